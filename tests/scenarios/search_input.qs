# What is searched is stored exactly, bound as a parameter, and only a
# Chinese character is searched: a quote, a percent sign, a letter, an
# emoji, a space and an injection attempt are not searched and leave no
# history row (the field empties and a hint says what to type). The first
# of several characters is searched (the box holds one). An empty box does
# not search. A character without a dictionary row or an animation shows
# the big character and the captions, the values empty. A stroke-order file
# that does not decode falls back to the big character while the
# dictionary data still shows.
#! package bihua/6C38.gif fixtures/search-truncated.gif
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type x
key backspace
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type '
tap img:game626_search_btn.png
wait 0.7
expect img game626_game_tip_chinese.png
tap img:game626_search_editbox.png
type %
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type a
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 😀
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type  
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type '); drop table t_searchfont_game626;--
tap img:game626_search_btn.png
wait 0.7
print settings
tap img:game626_search_editbox.png
type 你好
tap img:game626_search_btn.png
wait 0.7
print settings
tap img:game626_search_editbox.png
type 𪜀
tap img:game626_search_btn.png
wait 0.7
print settings
print texts
tap img:game626_search_editbox.png
type 永
tap img:game626_search_btn.png
wait 0.7
print settings
dump
#! has ^settings \{"appUseTime_new":2,"savedItemNo":2\}$
#! lacks ^settings .*"searchfont_font_game626":"[^你𪜀永]"
#! has ^settings .*"searchfont_font_game626":"你","searchfont_id_game626":1}
#! has ^settings .*"searchfont_font_game626":"𪜀","searchfont_id_game626":2}
#! has ^text "𪜀"$
#! has ^text "部首："$
#! lacks ^text "\\n    读音
#! lacks 6C38\.gif_instant
#! has "text":"yǒng"
#! db select id, font from t_searchfont_game626 = 1|你,2|𪜀,3|永
