# Five searches fill the strip newest first (the first tile is the last
# search, the fifth the first); a tile opens its entry; previous and next
# wrap round the ends; a drag that starts on a tile scrolls and opens
# nothing; searching a character again adds a second row.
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
tap img:game626_search_editbox.png
type 火
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 木
tap img:game626_search_btn.png
wait 0.7
print settings
drag 43.8 7.3 10 7.3
wait 0.7
print settings
tap 4.3 7.3
wait 0.7
print settings
tap 43.8 7.3
wait 0.7
print settings
tap img:game626_btn_next.png
wait 0.7
print settings
tap img:game626_btn_prev.png
wait 0.7
print settings
tap img:game626_btn_prev.png
wait 0.7
print settings
tap img:game626_search_editbox.png
type 山
tap img:game626_search_btn.png
wait 0.7
print settings
#> settings {"appUseTime_new":2,"itemId_game626":1,"savedItemNo":2,"searchfont_font_game626":"木","searchfont_id_game626":5}
#> settings {"appUseTime_new":2,"itemId_game626":1,"savedItemNo":2,"searchfont_font_game626":"木","searchfont_id_game626":5}
#> settings {"appUseTime_new":2,"itemId_game626":1,"savedItemNo":2,"searchfont_font_game626":"木","searchfont_id_game626":5}
#> settings {"appUseTime_new":2,"itemId_game626":5,"savedItemNo":2,"searchfont_font_game626":"永","searchfont_id_game626":1}
#> settings {"appUseTime_new":2,"itemId_game626":1,"savedItemNo":2,"searchfont_font_game626":"木","searchfont_id_game626":5}
#> settings {"appUseTime_new":2,"itemId_game626":5,"savedItemNo":2,"searchfont_font_game626":"永","searchfont_id_game626":1}
#> settings {"appUseTime_new":2,"itemId_game626":4,"savedItemNo":2,"searchfont_font_game626":"山","searchfont_id_game626":2}
#> settings {"appUseTime_new":2,"itemId_game626":1,"savedItemNo":2,"searchfont_font_game626":"山","searchfont_id_game626":6}
#! db select id, font from t_searchfont_game626 order by id = 1|永,2|山,3|水,4|火,5|木,6|山
