# A data folder whose favourites and practice record were made under the
# previous edition of the catalogue: after the update the favourites scene
# and the record detail show the characters the child chose and wrote, not
# what now sits at their old positions. The record's sheets now belong to two
# lessons, so it becomes two records of the same name.
#! package books.plist fixtures/books-study.plist
#! package editions/edition.txt fixtures/editions/edition-2.txt
#! package editions/edition-1-keys.txt fixtures/editions/study-edition-1-keys.txt
#! settings {"appUseTime_new":1}
settle
# Rows as the previous edition stored them: 旧 (lesson 2, 5th), 水 (lesson
# 1, 2nd) and 互 (lesson 2, 1st) liked; a record of lesson 2 with sheets of
# 互 少 一 旧. 旧 is no longer taught: its rows stay, and are not shown as the
# character now at their place.
#! db pragma user_version=0
#! db create table t_likefont_game560(id integer primary key autoincrement,book_no integer,book_type integer,book_calalog_index integer,font_index integer)
#! db create table t_record_game560(id integer primary key autoincrement,record_name text,book_no integer,book_type integer,book_calalog_index integer)
#! db create table t_font_game560(id integer primary key autoincrement,record_id integer,font_index integer,file_path text)
#! db insert into t_likefont_game560 values(NULL,3,1,2,5),(NULL,3,1,1,2),(NULL,3,1,2,1)
#! db insert into t_record_game560 values(NULL,'二年级上册-识字表-第2课 旧课',3,1,2)
#! db insert into t_font_game560 values(NULL,1,1,'image_1_1.png'),(NULL,1,2,'image_1_2.png'),(NULL,1,3,'image_1_3.png'),(NULL,1,5,'image_1_4.png')
#! copy image_1_1.png ball.png
#! copy image_1_2.png ball.png
#! copy image_1_3.png ball.png
#! copy image_1_4.png ball.png
# A backup of the folder as it was before the update.
#! tool quillora-db backup --data @DATA@ --out @DATA@/../edition-1.tar.gz
#! run
#! settings {"appUseTime_new":2,"game560_savedbookNo":3}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
print texts
tap "互"
wait 1.5
tap img:game560_gamebtn_likefont.png
wait 1.2
print scene
# The newest favourite first: 互, 4th of lesson 2 now; then 水.
expect text "第2课 大和小 - 生字4"
expect text "互"
expect no-text "旧"
expect no-text "少"
shot favourites
tap 13.06 75
wait 1.2
print texts
tap 22.19 75
wait 1.2
expect text "第3课 山水 - 生字2"
key back
wait 1.2
tap img:game560_gamebtn_record.png
wait 1.2
print scene
shot records
# The newest record first: the part of the old record now in lesson 1.
tap 48.5 47.3
wait 1.2
print scene
expect text "一"
expect no-text "互"
shot detail-lesson-1
key back
wait 1.2
tap 48.5 36
wait 1.2
print scene
expect text "互"
expect text "少"
expect text "旧"
expect no-text "一"
shot detail-lesson-2
#! has ^scene GameSence560MyLike$
#! has ^text "第3课 山水 - 生字2"$
#! has ^scene GameSence560RecordDetail$
#! db pragma user_version = 2
#! db select book_no, book_type, book_calalog_index, font_index from t_likefont_game560 order by id = 3|1|2|5,3|1|3|2,3|1|2|4
#! db select kept_table, row_id, font from t_edition_kept order by kept_table = t_font_game560|4|旧,t_likefont_game560|1|旧
#! db select id, record_name, book_calalog_index from t_record_game560 order by id = 1|二年级上册-识字表-第2课 旧课|2,2|二年级上册-识字表-第2课 旧课|1
#! db select record_id, font_index, file_path from t_font_game560 order by id = 1|4|image_1_1.png,1|5|image_1_2.png,2|1|image_1_3.png,1|5|image_1_4.png
# A backup from before the update restores as it was, and the next start
# re-files it the same way.
#! tool quillora-db restore @DATA@/../edition-1.tar.gz --data @DATA@
#! db pragma user_version = 0
#! run
settle
#! db pragma user_version = 2
#! db select book_no, book_type, book_calalog_index, font_index from t_likefont_game560 order by id = 3|1|2|5,3|1|3|2,3|1|2|4
#! db select kept_table, row_id, font from t_edition_kept order by kept_table = t_font_game560|4|旧,t_likefont_game560|1|旧
# The restore points the sheets' paths into the data folder: their file names.
#! db select record_id, font_index, replace(file_path, rtrim(file_path, replace(file_path, '/', '')), '') from t_font_game560 order by id = 1|4|image_1_1.png,1|5|image_1_2.png,2|1|image_1_3.png,1|5|image_1_4.png
