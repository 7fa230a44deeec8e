# Stepping through book 3's recognise table (lessons of 3, 5 and 2
# characters) from lesson 2, character 4: past a lesson's end into the next
# lesson, past the last lesson to lesson 1, back before character 1 to the
# previous lesson's last character (by that lesson's own count), the lesson
# controls wrapping round the table, and a strip card opening its character.
# The left-column controls play no click; a strip card does.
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
print scene
# (drains the clicks of the way here)
print audio
# next (x4): 2-5, 3-1, 3-2, then lesson 1 after the last lesson
tap 5.1 34
wait 1.2
print audio
tap 5.1 34
wait 1.2
print audio
tap 5.1 34
wait 1.2
print audio
tap 5.1 34
wait 1.2
print audio
# previous from 1-1: the last lesson's last character, 3-2
tap 5.1 46
wait 1.2
print audio
# previous lesson (x3): 2-1, 1-1, then the last lesson 3-1
tap 5.1 22
wait 1.2
print audio
tap 5.1 22
wait 1.2
print audio
tap 5.1 22
wait 1.2
print audio
# next lesson from the last lesson: 1-1
tap 5.1 10
wait 1.2
print audio
# previous from 1-1 to 3-2, then 3-1, then lesson 2's fifth and last
tap 5.1 46
wait 1.2
tap 5.1 46
wait 1.2
tap 5.1 46
wait 1.2
print audio
expect text "第2课 大和小 - 生字5"
expect text "shǎo"
# a strip card: character 3 of lesson 2
tap "多"
wait 1.2
print audio
key back
wait 1.5
print scene
print settings
#> scene GameSence560
#> music fayin/b3_szb2_4.mp3 playing
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> music fayin/b3_szb2_5.mp3 playing
#> music fayin/b3_szb3_1.mp3 playing
#> music fayin/b3_szb3_2.mp3 playing
#> music fayin/b3_szb1_1.mp3 playing
#> music fayin/b3_szb3_2.mp3 playing
#> music fayin/b3_szb2_1.mp3 playing
#> music fayin/b3_szb1_1.mp3 playing
#> music fayin/b3_szb3_1.mp3 playing
#> music fayin/b3_szb1_1.mp3 playing
#> music fayin/b3_szb2_5.mp3 playing
#> music fayin/b3_szb2_3.mp3 playing
#> effect ef_btn.mp3
#> scene Game560SelectFontSence
#> settings {"appUseTime_new":2,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2,"game560_savedbook_3_type":1,"savedItemNo":1}
