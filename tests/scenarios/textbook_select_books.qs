# Module selection -> book selection -> book 3's recognise table, lesson 1;
# the back keys lead back the way the child came; a first visit of books 11
# and 12 opens the write table; the strip opens on the book used last.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
print scene
print audio
expect img game560_bookgate1.png
tap img:game560_bookgate3.png
wait 1.2
print scene
print audio
print settings
print texts
# The play button of character 1 on the first card (the strip is at its start).
tap 10.25 63.06
print audio
key back
wait 1.2
print scene
print audio
tap img:btn_fallback4.png
wait 1.2
print scene
#! has ^scene Game560SelectBookSence$
#! has ^music bgmusic_game560_gate.mp3 playing$
#! has ^scene Game560SelectFontSence$
#! has ^music bgmusic_game560_gate.mp3 stopped$
#! has "game560_savedbookNo": ?3[,}]
#! has "game560_savedbook_3_type": ?1[,}]
#! has ^text "二年级上册-识字表-
#! has ^music fayin/b3_szb1_1.mp3 playing$
#! has ^effect ef_btn.mp3$
#! has ^scene GateSence$
#! file user_record.db3
#! run
# Book 11 was opened last (the strip opens on it); it has no saved table yet.
#! settings {"appUseTime_new":1,"game560_savedbookNo":11}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
expect img game560_bookgate11.png
tap img:game560_bookgate11.png
wait 1.2
print settings
print texts
expect img game560_gate_btn_shizi.png
key back
wait 1.2
expect scene Game560SelectBookSence
tap img:game560_bookgate12.png
wait 1.2
print texts
#! has "game560_savedbook_11_type": ?2[,}]
#! has ^text "六年级上册-写字表-
#! has ^text "六年级下册-写字表-
#! lacks 识字表
#! run
# Book 12 sits at the end of the strip; a stale book number leaves the strip at its start.
#! settings {"appUseTime_new":1,"game560_savedbookNo":12}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
# The last cover is centred as far as the strip goes: it ends at the right.
tap 87 40
wait 1.2
print settings
#! has "game560_savedbookNo": ?12[,}]
#! run
#! settings {"appUseTime_new":1,"game560_savedbookNo":40}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap 13 40
wait 1.2
print settings
#! has "game560_savedbookNo": ?1[,}]
#! run
# A character opens the study scene on it; its back key returns to the lesson
# selection on the lesson just studied.
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
# Lesson 2 is centred: its character 4 (column 4, row 1).
tap 67 63.5
wait 1.5
print scene
print audio
key back
wait 1.5
print scene
print settings
# Lesson 2 is centred again: character 7's play button.
tap 59.25 49.45
print audio
#! has ^scene GameSence560$
#! has ^music fayin/b3_szb2_4.mp3 playing$
#! has ^scene Game560SelectFontSence$
#! has "game560_savedbook_3_szb_catalog_index": ?2[,}]
#! has ^music fayin/b3_szb2_7.mp3 playing$
