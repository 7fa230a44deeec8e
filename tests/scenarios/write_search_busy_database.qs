# A searched character's sheet saved while another program holds the records
# longer than the app waits: the file stays with its row kept beside it and a
# notice says so; the next start records it with its character and title.
#! settings {"appUseTime_new":1}
#! hold-read 6
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 山
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_write.png
wait 1.2
drag 62 60 88 60 12
drag 75 72 75 10 12
shot hold-read
pause 0.5
tap img:game626_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
expect img comment_tip_bg.png
wait 3
print scene
#! held-before 0
#! has ^scene Game626RecordSence$
#! sheets --size 800x480 --search-sheets 0 --files 1
#! run
settle
quit
#! sheets --size 800x480 --search-sheets 1 --files 1 --no-unrecorded
#! db select searchfont_font, font_title like '查字练习->%' from t_writefont_game626 = 山|1
