# A package without stroke data: writing could find nothing, so the search
# screen shows no pencil, and typing a character still searches it.
#! without strokes/medians.bin
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
expect no-img game626_btn_handwrite.png
expect img game626_search_btn.png
tap img:game626_search_editbox.png
type 人
tap img:game626_search_btn.png
wait 0.7
print scene
expect no-img game626_btn_handwrite.png
#> scene Game626GameSence
#! db select font from t_searchfont_game626 = 人
