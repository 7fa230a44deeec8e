# Leaving and coming back: the back button and the back key both return to
# module selection, which opens the search module again on the
# entry shown last. A stored position past the end of the history (settings
# from an older history) is taken as the last entry.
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
tap img:btn_fallback4.png
wait 1.2
print scene
expect img gate2.png
tap img:gate2.png
wait 1.2
print scene
expect text "shān"
tap img:game626_btn_prev.png
wait 0.7
key back
wait 1.2
print scene
tap img:gate2.png
wait 1.2
expect text "yǒng"
print settings
#> scene GateSence
#> scene Game626GameSence
#> scene GateSence
#> settings {"appUseTime_new":2,"itemId_game626":2,"savedItemNo":2,"searchfont_font_game626":"永","searchfont_id_game626":1}
#! run
#! settings {"appUseTime_new":3,"savedItemNo":2,"itemId_game626":9,"searchfont_id_game626":1,"searchfont_font_game626":"永"}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
expect text "yǒng"
tap img:game626_btn_prev.png
wait 0.7
print settings
#> settings {"appUseTime_new":4,"itemId_game626":1,"savedItemNo":2,"searchfont_font_game626":"山","searchfont_id_game626":2}
