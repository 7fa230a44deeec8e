# Module selection -> book 3 -> lesson 2 -> character 4 opens the study scene
# on that character: its stroke-order animation, pinyin, radical, strokes,
# words and explanation; it speaks the character when built and again when
# the pinyin or the animation is touched; the lesson is remembered and the
# back key returns to the lesson selection.
#! package books.plist fixtures/books-study.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "互"
wait 1.5
print scene
print audio
expect text "二年级上册 - 识字表"
expect text "第2课 大和小 - 生字4"
expect text "hù"
expect text "部首："
expect text "二"
expect text "笔画："
expect text "4"
expect text "组词："
expect text "互相 相互 互动"
expect img game560_game_h_empty.png
expect img game560_playbtn_start.png
print texts
dump
shot study
# The pinyin, then the animation.
tap 27 55
print audio
tap 27 34
print audio
print settings
key back
wait 1.5
print scene
#! has ^scene GameSence560$
#! has ^music fayin/b3_szb2_4.mp3 playing$
#! has ^effect ef_btn.mp3$
#! has "texture":"4E92\.gif_instant_[0-9]+"
# The strip lists the lesson's characters; the explanation opens on an empty
# line and indents every paragraph.
#! has ^text "大"$
#! has ^text "少"$
#! has ^text "\\n    [^"]*hù
#! has "game560_savedbook_3_szb_catalog_index": ?2[,}]
#! has ^scene Game560SelectFontSence$
#! run
#! size 1280x720
#! package books.plist fixtures/books-study.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "互"
wait 1.5
expect text "第2课 大和小 - 生字4"
shot study-wide
tap img:btn_fallback4.png
wait 1.5
print scene
#! has ^scene Game560SelectFontSence$
