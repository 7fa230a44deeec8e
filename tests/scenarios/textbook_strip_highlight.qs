# The lesson strip lights the card of the character being studied and keeps
# it in view: the 15th character of a 15-character lesson opens with its lit
# card on screen (a tap on the lit card is a tap on that character), and so
# does the oldest of twelve favourites, far down the favourites strip.
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "眉"
wait 1.5
expect text "第2课 数字 - 生字15"
print audio
tap img:game560_game_listbg_light.png
wait 1.5
print scene
print audio
shot strip-end
#> music fayin/b3_szb2_15.mp3 playing
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> scene GameSence560
#> music fayin/b3_szb2_15.mp3 playing
#> effect ef_btn.mp3
#! run
# Twelve favourites: 群 .. 睛 (characters 1 to 12 of lesson 2), newest last.
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "群"
wait 1.5
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap 5.1 34
wait 1.2
tap 13 58.5
tap img:game560_gamebtn_likefont.png
wait 1.5
print scene
# The newest, 睛, is shown and lit at the strip's start.
expect text "第2课 数字 - 生字12"
print audio
tap img:game560_game_listbg_light.png
wait 1.5
print audio
# Drag to the strip's far end and open the oldest, 群.
drag 80 75 5 75 20
wait 2
tap "群"
wait 1.5
expect text "第2课 数字 - 生字1"
print audio
shot mylike-far
# Its lit card is in view although the strip was rebuilt.
tap img:game560_game_listbg_light.png
wait 1.5
print audio
#! has ^scene GameSence560MyLike$
#! has ^music fayin/b3_szb2_12.mp3 playing$
#! has ^music fayin/b3_szb2_1.mp3 playing$
#! lacks ^music fayin/b3_szb2_(2|3|4|5|6|7|8|9|10|11).mp3 playing$
