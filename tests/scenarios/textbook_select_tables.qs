# The table switch opens the other table on the lesson saved for it, and
# switching back returns to this table's saved lesson, not to the one shown
# before. The table shown last is what book selection opens next time, also
# after a restart. A drag that starts on a play button scrolls and plays nothing.
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2,"game560_savedbook_3_xzb_catalog_index":5}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
# Lesson 2 is centred: character 7's play button (column 3, row 2).
tap 59.25 49.45
print audio
tap img:game560_gate_btn_xiezi.png
wait 1.2
print settings
# The write table opens on its saved lesson 5, centred likewise: character 8.
tap 71.25 49.45
print audio
# A drag from character 7's play button scrolls the strip and plays nothing.
drag 59.25 49.45 20 49.45
wait 1
print audio
tap img:game560_gate_btn_shizi.png
wait 1.2
# Back on lesson 2 of the recognise table: character 6.
tap 47.25 49.45
print audio
tap img:game560_gate_btn_xiezi.png
wait 1.2
key back
wait 1.2
print scene
#! has ^music fayin/b3_szb2_7.mp3 playing$
#! has "game560_savedbook_3_type": ?2[,}]
#! has "game560_savedbook_3_szb_catalog_index": ?2[,}]
#! has "game560_savedbook_3_xzb_catalog_index": ?5[,}]
#! has ^music fayin/b3_xzb5_8.mp3 playing$
#! lacks ^music fayin/b3_xzb5_7.mp3
#! has ^music fayin/b3_szb2_6.mp3 playing$
#! lacks ^music fayin/b3_szb5
#! has ^scene Game560SelectBookSence$
#! run
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
expect img game560_gate_btn_shizi.png
tap 71.25 49.45
print audio
#! has ^music fayin/b3_xzb5_8.mp3 playing$
