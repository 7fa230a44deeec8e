# Only Chinese characters are looked up: a Latin letter, a full-width digit
# or a sign, by the button or by Enter, is not searched and not added to the
# history; the field empties and a hint bubble says what to type instead.
# Enter searches a Chinese character as the button does.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 3.5
expect no-img game626_game_tip.png
tap img:game626_search_editbox.png
type a
tap img:game626_search_btn.png
wait 0.7
print scene
expect img game626_game_tip_chinese.png
expect no-text "a"
shot hint
tap img:game626_search_editbox.png
type ９
key enter
wait 0.7
expect img game626_game_tip_chinese.png
tap img:game626_search_editbox.png
type 。
key enter
wait 3.5
expect no-img game626_game_tip_chinese.png
tap img:game626_search_editbox.png
type 大
key enter
wait 0.7
expect text "dà"
expect text "大"
print settings
#! has ^scene Game626GameSence$
#! has "searchfont_font_game626":"大"
#! db select font from t_searchfont_game626 order by id = 大
