# A data folder copied from elsewhere (cp -a) keeps the old folder's paths in
# its rows: the search records still show the sheet, found by its name in
# this folder, with its stars, and deleting the card deletes that sheet
# (and only it: the file the row's old path names is not this folder's).
#! settings {"appUseTime_new":1}
settle
# The rows as the folder brought them, and its sheet.
#! db create table t_searchfont_game626(id integer primary key autoincrement,font varchar(10))
#! db create table t_writefont_game626(id integer primary key autoincrement,searchfont_id integer,searchfont_font varchar(10),font_title text,file_path text)
#! db create table if not exists t_sheet_grade(image_path TEXT PRIMARY KEY, font TEXT, stars INTEGER, strokes TEXT)
#! db insert into t_searchfont_game626 values(1,'山')
#! db insert into t_writefont_game626 values(1,1,'山','山','/home/before-the-move/quillora/image_1_1.png')
#! db insert into t_sheet_grade values('/home/before-the-move/quillora/image_1_1.png','山',2,'[]')
#! run
#! copy image_1_1.png ball.png
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_btn_writerecord.png
wait 1.2
settle
print scene
expect img sheet-thumbnail
expect img sheet_star_on.png
shot search_moved_folder
#! has ^scene Game626RecordSence$
#! file thumbnails/image_1_1.png
#! run
#! size 1280x600
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_btn_writerecord.png
wait 1.2
settle
expect img sheet-thumbnail
shot search_moved_folder_wide
tap img:game626_record_list_btn_del.png
wait 6
settle
expect no-img sheet-thumbnail
#! db select count(*) from t_writefont_game626 = 0
#! no-file image_1_1.png
#! no-file thumbnails/image_1_1.png
