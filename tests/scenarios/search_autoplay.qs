# Hands-free play: each entry stays four ticks, after the last entry the
# history starts again at the first; the pause button stops it; play pressed
# twice within four ticks advances nothing.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 永
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 山
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 水
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_prev.png
wait 0.7
print settings
tap img:game626_btn_play.png
wait 2.5
print settings
wait 1
expect img game626_btn_pause.png
print settings
wait 4
print settings
wait 1
tap img:game626_btn_pause.png
expect img game626_btn_play.png
wait 6
print settings
tap img:game626_btn_play.png
wait 1
tap img:game626_btn_pause.png
wait 6
print settings
#> settings {"appUseTime_new":2,"itemId_game626":3,"savedItemNo":2,"searchfont_font_game626":"永","searchfont_id_game626":1}
#> settings {"appUseTime_new":2,"itemId_game626":3,"savedItemNo":2,"searchfont_font_game626":"永","searchfont_id_game626":1}
#> settings {"appUseTime_new":2,"itemId_game626":1,"savedItemNo":2,"searchfont_font_game626":"水","searchfont_id_game626":3}
#> settings {"appUseTime_new":2,"itemId_game626":2,"savedItemNo":2,"searchfont_font_game626":"山","searchfont_id_game626":2}
#> settings {"appUseTime_new":2,"itemId_game626":2,"savedItemNo":2,"searchfont_font_game626":"山","searchfont_id_game626":2}
#> settings {"appUseTime_new":2,"itemId_game626":2,"savedItemNo":2,"searchfont_font_game626":"山","searchfont_id_game626":2}
