# Another program reading the records (a backup, the review tool) while a
# sheet is saved: the save waits for it and the sheet is recorded. A reader
# that holds on longer than the app waits costs the row, never the sheet: the
# file stays, a notice says it was not recorded, and the pass goes on.
#! package books.plist fixtures/books-write.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":17}
#! hold-read 1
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
expect no-img comment_tip_bg.png
print texts
#! held-before 0
#! has ^text "第17课 中午 - 生字2"$
#! db select record_id, font_index from t_font_game560 = 1|1
#! sheets --size 800x480 --records 1 --sheets 1 --files 1
#! run
#! settings {"appUseTime_new":2,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":17}
#! hold-read 6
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
# The save waited as long as the app waits and then gave up on the row.
expect img comment_tip_bg.png
expect text "第17课 中午 - 生字1"
shot not-recorded
wait 3
print texts
#! held-before 1
#! has ^text "第17课 中午 - 生字2"$
#! db select record_id, font_index from t_font_game560 = 1|1
#! sheets --size 800x480 --records 1 --sheets 1 --files 2
#! run
# A restart keeps the young unrecorded sheet: the sweep takes only old ones.
settle
quit
#! sheets --size 800x480 --records 1 --sheets 1 --files 2
