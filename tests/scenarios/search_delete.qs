# Pruning the history. Deleting entry 2 of three shows entry 1; deleting the
# shown first entry shows the entry after it, which is now first (so next
# moves on instead of showing it again). After a restart the module opens on
# the entry shown last; a single entry played hands-free is built again every
# four ticks; deleting the only entry leaves its character shown over an
# empty strip with the history controls off.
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
# entries: 1 水, 2 山, 3 永; delete 山
tap 17.6 13.1
wait 0.7
print settings
tap img:game626_search_editbox.png
type 山
tap img:game626_search_btn.png
wait 0.7
# entries: 1 山 (shown), 2 水, 3 永; delete 山
tap 7.8 13.1
wait 0.7
print settings
tap img:game626_btn_next.png
wait 0.7
print settings
# entries: 1 水, 2 永 (shown); delete 永
tap 17.6 13.1
wait 0.7
print settings
#> settings {"appUseTime_new":2,"itemId_game626":1,"savedItemNo":2,"searchfont_font_game626":"水","searchfont_id_game626":3}
#> settings {"appUseTime_new":2,"itemId_game626":1,"savedItemNo":2,"searchfont_font_game626":"水","searchfont_id_game626":3}
#> settings {"appUseTime_new":2,"itemId_game626":2,"savedItemNo":2,"searchfont_font_game626":"永","searchfont_id_game626":1}
#> settings {"appUseTime_new":2,"itemId_game626":1,"savedItemNo":2,"searchfont_font_game626":"水","searchfont_id_game626":3}
#! db select id, font from t_searchfont_game626 = 3|水
#! run
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
expect img gate2.png
tap img:gate2.png
wait 1.2
print scene
expect text "shuǐ"
tap img:game626_btn_play.png
dump
wait 4.1
dump
wait 1
tap img:game626_btn_pause.png
tap 7.8 13.1
wait 0.7
expect text "shuǐ"
expect no-img game626_listbg.png
expect no-img game626_listbg_light.png
dump
tap img:game626_btn_next.png
tap img:game626_btn_play.png
wait 5
print settings
#! has ^scene Game626GameSence$
#! has "texture":"6C34\.gif_instant_1"
#! has "texture":"6C34\.gif_instant_2"
#! has "opacity":110,"scale":0\.65,"tag":3,"text":null,"texture":"game626_btn_next\.png"
#! has "opacity":110,"scale":0\.65,"tag":2,"text":null,"texture":"game626_btn_play\.png"
#! has "enabled":true,"name":"","opacity":255,"scale":0\.65,"tag":5,"text":null,"texture":"game626_btn_write\.png"
#! has ^settings .*"itemId_game626":1,.*"searchfont_font_game626":"水","searchfont_id_game626":3}
#! db select id, font from t_searchfont_game626 =
