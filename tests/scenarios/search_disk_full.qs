# A nearly full disk in the search (every file may hold only 16 KB): the
# folder's records were made before, without the search tables, which now
# cannot be added. The search that cannot go into the history says so once in
# words and a picture, and not again on the next search of the same trouble.
# The sheet written for it is kept beside with its row; the next start records
# that row without the child visiting the search first, so the sheet shown as
# kept is there after the restart.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
quit
#! db select count(*) from sqlite_master where name like 't_%font_game626' = 0
#! run
#! file-size-limit 16
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 山
tap img:game626_search_btn.png
wait 1.2
expect img notice_search_not_saved.png
expect text "查过的字没有记下来，请爸爸妈妈帮忙。"
expect text "山"
wait 7
expect no-img notice_search_not_saved.png
tap img:game626_search_editbox.png
type 水
tap img:game626_search_btn.png
wait 1.2
expect no-img notice_search_not_saved.png
tap img:game626_btn_write.png
wait 1.2
drag 62 60 88 60 12
drag 75 72 75 10 12
tap img:game626_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
expect img notice_sheet_kept.png
expect text "这张字先收好了，过一会儿就记下来。"
#! sheets --size 800x480 --search-sheets 0 --files 1
#! run
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
quit
#! sheets --size 800x480 --search-sheets 1 --files 1 --no-unrecorded
#! db select searchfont_font, font_title like '查字练习->%' from t_writefont_game626 = 水|1
