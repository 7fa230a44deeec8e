# The mouse wheel scrolls as a drag does, wherever the pointer is over a
# scrolling view: the study scene's explanation (量's is longer than its
# viewport: three notches bring its last lines up) and its lesson strip (ten
# notches bring the 15th card into view, and a tap on it opens that
# character); the search screen's history strip likewise (its oldest tile).
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "量"
wait 1.5
dump
wheel 70 40 -3
wait 0.5
dump
shot explanation-scrolled
wheel 50 75 -10
wait 0.5
tap "眉"
wait 1.5
print audio
# The explanation opens with its top at the viewport's (its box's bottom
# at y -56.4 at 800x480) and ends 90 px higher, at the end of its text.
#! has "box":\[390\.4,-56\.4,310\.0,350\.0\],"children":\[\],"class":"Label"[^}]*"text":"\\n    读音：liàng
#! has "box":\[390\.4,33\.6,310\.0,350\.0\],"children":\[\],"class":"Label"[^}]*"text":"\\n    读音：liàng
#! has ^music fayin/b3_szb2_15.mp3 playing$
#! run
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 一
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 二
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 三
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 四
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 五
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 六
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 七
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 八
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 九
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 十
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 百
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 千
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 万
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 上
tap img:game626_search_btn.png
wait 0.7
tap img:game626_search_editbox.png
type 下
tap img:game626_search_btn.png
wait 0.7
# The oldest entry, 一, is far off to the right; the wheel brings it in.
wheel 50 7.3 -20
wait 0.5
tap "一"
wait 1
print settings
#! has "itemId_game626":15,.*"searchfont_font_game626":"一"
