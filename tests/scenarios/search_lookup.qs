# A first visit: the hint blinks, the search button waits for a character and
# the history controls are off. Searching 永 shows its stroke-order animation,
# radical, strokes and pinyin, stores one history row and the shown entry;
# tapping the pinyin speaks the reading; deleting the typed character turns
# the search button off again.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
print scene
expect text "输入一个字"
dump
tap img:game626_search_btn.png
wait 0.7
print scene
tap img:game626_search_editbox.png
type 永
expect no-text "输入一个字"
key backspace
expect text "输入一个字"
type 永
tap img:game626_search_btn.png
wait 0.7
print scene
expect no-img game626_game_tip.png
print texts
print settings
dump
print audio
tap "yǒng"
print audio
#! has ^scene Game626GameSence$
#! lacks ^scene GateSence$
#! has "texture":"game626_game_tip.png"
#! has "enabled":false,"name":"","opacity":110,"scale":0.65,"tag":-1,"text":null,"texture":"game626_search_btn.png"
#! has "enabled":false,"name":"","opacity":110,"scale":0.65,"tag":4,"text":null,"texture":"game626_btn_prev.png"
#! has "enabled":false,"name":"","opacity":110,"scale":0.65,"tag":5,"text":null,"texture":"game626_btn_write.png"
#! has "class":"InstantGifData"
#! has ^text "yǒng"$
#! has ^text "水"$
#! has ^text "5"$
#! has ^text "部首："$
#! has ^text "笔画："$
#! has ^text "拼音："$
#! has ^text "\\n    读音：yǒng\\n
#! has "itemId_game626":1[,}]
#! has "searchfont_id_game626":1[,}]
#! has "searchfont_font_game626":"永"
#! has ^music .*fayin/syllables/yong3\.mp3 playing$
#! db select id, font from t_searchfont_game626 = 1|永
