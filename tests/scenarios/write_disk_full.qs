# A full disk while a sheet is saved. Every file the app writes in the
# limited runs may hold only so many kilobytes, as on a nearly full disk: the
# sheet's picture (about 14 KB) cannot be written, or, with no byte free,
# nothing at all. The sheet then stays on the pad and a notice says so in
# words and a picture; saving again says it again; nothing of the failed
# sheet is left in the folder, and the sheet saved before is still there.
# Once there is room, the same pad saves and the pass goes on.
#! package books.plist fixtures/books-write.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":17}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "从"
wait 1.5
tap img:game560_gamebtn_write.png
wait 1.2
drag 64 58 86 22 10
drag 64 22 86 58 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
expect text "第17课 中午 - 生字2"
#! sheets --size 800x480 --records 1 --sheets 1 --files 1 --kept 0 --no-unrecorded
#! run
# Room for the kept row (a few hundred bytes), not for the picture.
#! file-size-limit 4
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "从"
wait 1.5
tap img:game560_gamebtn_write.png
wait 1.2
drag 64 58 86 22 10
drag 64 22 86 58 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
expect img notice_sheet_not_saved.png
expect text "这张字没有存好。再试一次，或者请爸爸妈妈帮忙。"
expect text "第17课 中午 - 生字1"
# The notice goes; the ink and the save button stay, and a second try is said too.
wait 7
expect no-img notice_sheet_not_saved.png
tap img:game560_write_btn_save.png
settle
wait 0.5
expect img notice_sheet_not_saved.png
expect text "第17课 中午 - 生字1"
print audio
#! lacks ^effect .*ef_right
#! sheets --size 800x480 --records 1 --sheets 1 --files 1 --kept 0 --no-unrecorded
#! run
# No byte free: not even the kept row can be written.
#! file-size-limit 0
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "从"
wait 1.5
tap img:game560_gamebtn_write.png
wait 1.2
drag 64 58 86 22 10
tap img:game560_write_btn_save.png
settle
wait 0.5
expect img notice_sheet_not_saved.png
expect text "第17课 中午 - 生字1"
#! sheets --size 800x480 --records 1 --sheets 1 --files 1 --kept 0 --no-unrecorded
#! run
# Room for the picture but not for the database to grow: the sheet is kept
# with its row beside it, flies away with the notice that it is not recorded
# yet, and the pass goes on.
#! file-size-limit 16
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "从"
wait 1.5
tap img:game560_gamebtn_write.png
wait 1.2
drag 64 58 86 22 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
expect no-img notice_sheet_not_saved.png
expect text "这张字先收好了，过一会儿就记下来。"
expect img notice_sheet_kept.png
wait 3
expect text "第17课 中午 - 生字2"
#! sheets --size 800x480 --records 1 --sheets 1 --files 2 --kept 1
#! run
# Room again: the start records the kept sheet, the same character is saved
# and recorded, and the pass moves on.
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "从"
wait 1.5
tap img:game560_gamebtn_write.png
wait 1.2
drag 64 58 86 22 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
expect no-img notice_sheet_not_saved.png
expect text "第17课 中午 - 生字2"
#! sheets --size 800x480 --records 3 --sheets 3 --files 3 --kept 0 --no-unrecorded
