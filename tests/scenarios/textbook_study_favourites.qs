# Favourites: with none stored the favourites button refuses; liked
# characters are listed newest first across lessons, the favourites scene
# opens on the newest, a strip card shows its favourite, the heart there
# removes it (the card goes at the next rebuild), and the back key returns
# to the character studied before. Quick toggling leaves one row or none.
#! package books.plist fixtures/books-study.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "互"
wait 1.5
print audio
tap img:game560_gamebtn_likefont.png
wait 1.2
print scene
print audio
# Like lesson 2's characters 4 and 5 and lesson 3's character 1, then move on to 3-2.
tap 13 58.5
expect img game560_game_h_full.png
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
expect img game560_game_h_empty.png
print audio
tap img:game560_gamebtn_likefont.png
wait 1.2
print scene
print audio
expect text "第3课 山水 - 生字1"
expect img game560_game_h_full.png
expect img game560_mylike_title.png
expect no-img game560_playbtn_start.png
shot mylike
# Cards 2 and 3: the two older favourites.
tap 13.06 75
wait 1.2
print audio
tap 22.19 75
wait 1.2
print audio
expect text "第2课 大和小 - 生字4"
# Unlike it; its card stays until the strip is rebuilt.
tap 13 58.5
expect img game560_game_h_empty.png
expect text "互"
tap 3.94 75
wait 1.2
print audio
expect no-text "互"
# Where the third card was there is none now.
tap 22.19 75
wait 1.2
print scene
print audio
tap 13.06 75
wait 1.2
print audio
key back
wait 1.2
print scene
print audio
#> music fayin/b3_szb2_4.mp3 playing
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> scene GameSence560
#> music fayin/b3_szb2_4.mp3 playing
#> effect ef_wrong.mp3
#> music fayin/b3_szb3_2.mp3 playing
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> scene GameSence560MyLike
#> music fayin/b3_szb3_1.mp3 playing
#> effect ef_btn.mp3
#> music fayin/b3_szb2_5.mp3 playing
#> effect ef_btn.mp3
#> music fayin/b3_szb2_4.mp3 playing
#> effect ef_btn.mp3
#> music fayin/b3_szb3_1.mp3 playing
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> scene GameSence560MyLike
#> music fayin/b3_szb3_1.mp3 playing
#> music fayin/b3_szb2_5.mp3 playing
#> effect ef_btn.mp3
#> scene GameSence560
#> music fayin/b3_szb3_2.mp3 playing
#> effect ef_btn.mp3
#! db select book_no,book_type,book_calalog_index,font_index from t_likefont_game560 order by id = 3|1|2|5,3|1|3|1
#! run
# Five quick taps on the heart of 2-4 leave one row for it.
#! package books.plist fixtures/books-study.plist
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "互"
wait 1.5
tap 13 58.5
tap 13 58.5
tap 13 58.5
tap 13 58.5
tap 13 58.5
expect img game560_game_h_full.png
#! db select count(*) from t_likefont_game560 where book_calalog_index=2 and font_index=4 = 1
#! run
# The favourites scene opens on it, the newest; three taps on its heart
# (unliked, liked, unliked) leave no row for it and the two others untouched.
#! package books.plist fixtures/books-study.plist
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "互"
wait 1.5
tap img:game560_gamebtn_likefont.png
wait 1.2
print audio
tap 13 58.5
tap 13 58.5
tap 13 58.5
expect img game560_game_h_empty.png
#! has ^music fayin/b3_szb2_4.mp3 playing$
#! db select count(*) from t_likefont_game560 where book_calalog_index=2 and font_index=4 = 0
#! db select book_no,book_type,book_calalog_index,font_index from t_likefont_game560 order by id = 3|1|2|5,3|1|3|1
#! db drop table t_likefont_game560; create table t_likefont_game560(id integer primary key autoincrement,book_no integer,book_type integer,book_calalog_index integer,font_index integer check(font_index < 0)) =
#! run
# A favourites table that refuses every row: the heart stays empty, as nothing was stored.
#! package books.plist fixtures/books-study.plist
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "互"
wait 1.5
tap 13 58.5
expect img game560_game_h_empty.png
expect no-img game560_game_h_full.png
tap img:game560_gamebtn_likefont.png
wait 1.2
print scene
print audio
#! has ^scene GameSence560$
#! has ^effect ef_wrong.mp3$
#! db select count(*) from t_likefont_game560 = 0
