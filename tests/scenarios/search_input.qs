# Whatever is typed is stored exactly as searched, bound as a parameter: a
# quote, a percent sign, the first of several characters (the box holds
# one), a letter, an emoji, a space, the first character of an injection
# attempt. An empty box does not search. A letter has no animation and no
# dictionary row: the big character and the captions show, the values stay
# empty. A stroke-order file that does not decode falls back to the big
# character while the dictionary data still shows.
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
print settings
tap img:game626_search_editbox.png
type %
tap img:game626_search_btn.png
wait 0.7
print settings
tap img:game626_search_editbox.png
type 你好
tap img:game626_search_btn.png
wait 0.7
print settings
tap img:game626_search_editbox.png
type a
tap img:game626_search_btn.png
wait 0.7
print settings
print texts
tap img:game626_search_editbox.png
type 😀
tap img:game626_search_btn.png
wait 0.7
print settings
tap img:game626_search_editbox.png
type  
tap img:game626_search_btn.png
wait 0.7
print settings
tap img:game626_search_editbox.png
type '); drop table t_searchfont_game626;--
tap img:game626_search_btn.png
wait 0.7
print settings
tap img:game626_search_editbox.png
type 永
tap img:game626_search_btn.png
wait 0.7
print settings
dump
#! has ^settings .*"searchfont_font_game626":"'","searchfont_id_game626":1}
#! has ^settings .*"searchfont_font_game626":"%","searchfont_id_game626":2}
#! has ^settings .*"searchfont_font_game626":"你","searchfont_id_game626":3}
#! has ^settings .*"searchfont_font_game626":"a","searchfont_id_game626":4}
#! has ^settings .*"searchfont_font_game626":"😀","searchfont_id_game626":5}
#! has ^settings .*"searchfont_font_game626":" ","searchfont_id_game626":6}
#! has ^settings .*"searchfont_font_game626":"'","searchfont_id_game626":7}
#! has ^text "a"$
#! has ^text "部首："$
#! lacks ^text "\\n    读音
#! lacks 6C38\.gif_instant
#! has "text":"yǒng"
#! db select id, font from t_searchfont_game626 = 1|',2|%,3|你,4|a,5|😀,6| ,7|',8|永
