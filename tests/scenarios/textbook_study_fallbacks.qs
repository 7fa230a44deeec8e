# A write table whose lesson 1 counts two characters but holds one, and
# whose lesson 2 is empty: the missing character shows empty texts and an
# empty big character, the empty lesson an empty strip, and stepping goes on
# through both and round the table without failing.
#! package books.plist fixtures/books-study.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_type":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "人"
wait 1.5
print audio
expect text "二年级上册 - 写字表"
expect text "第1课 写一写 - 生字1"
# the counted but missing character 2
tap 5.1 34
wait 1.2
print audio
expect text "第1课 写一写 - 生字2"
expect no-text "rén"
shot missing
# into the empty lesson 2, then round to lesson 1
tap 5.1 34
wait 1.2
print audio
expect text "第2课 空课 - 生字1"
expect no-text "人"
tap 5.1 34
wait 1.2
print audio
expect text "rén"
# back from lesson 1 into the empty lesson: its character 1
tap 5.1 46
wait 1.2
print audio
tap 5.1 22
wait 1.2
print audio
tap 13 58.5
tap img:game560_gamebtn_likefont.png
wait 1.2
print scene
#> music fayin/b3_xzb1_1.mp3 playing
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> music fayin/b3_xzb1_2.mp3 playing
#> music fayin/b3_xzb2_1.mp3 playing
#> music fayin/b3_xzb1_1.mp3 playing
#> music fayin/b3_xzb2_1.mp3 playing
#> music fayin/b3_xzb1_1.mp3 playing
#> scene GameSence560MyLike
