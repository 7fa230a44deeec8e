# A catalogue with gaps and malformed counts: an empty lesson, a missing
# character, a lesson without count or title, a count that is no number, a
# lesson longer than one card and counts far beyond any textbook. Every
# table still opens, shows what there is, and the switch and back keys work.
#! package books.plist fixtures/books-malformed.plist
#! settings {"appUseTime_new":1,"game560_savedbook_1_szb_catalog_index":9}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
expect text "一年级上册-识字表-第1课 一二"
expect text "一年级上册-识字表-第2课 空课"
expect text "一年级上册-识字表-第3课 山水"
expect text "一年级上册-识字表-"
expect text "水"
# Lesson 9 is not in the table: the strip stays at its start, on lesson 1.
tap 10.25 63.06
print audio
# The write table's lesson count is no number: an empty strip.
tap img:game560_gate_btn_xiezi.png
wait 1.2
expect scene Game560SelectFontSence
expect no-text "一年级上册-写字表-"
tap img:game560_gate_btn_shizi.png
wait 1.2
expect text "一年级上册-识字表-第1课 一二"
key back
wait 1.2
print scene
#! has ^music fayin/b1_szb1_1.mp3 playing$
#! has ^scene Game560SelectBookSence$
#! run
# Characters 21 and 22 continue on a second card instead of covering 1 and 2.
#! settings {"appUseTime_new":1,"game560_savedbookNo":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate2.png
wait 1.2
expect text "一年级下册-识字表-第1课 长课（1/2）"
expect text "一年级下册-识字表-第1课 长课（2/2）"
expect text "田"
# The first slot of the second card.
tap 60 62.5
print audio
#! has ^music fayin/b2_szb1_21\.mp3 (playing|stopped)$
#! run
# Counts of two billion lessons and a million characters stay bounded.
#! settings {"appUseTime_new":1,"game560_savedbookNo":3}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
expect text "二年级上册-识字表-第1课 大数（1/10）"
tap 10.25 63.06
print audio
key back
wait 1.2
print scene
#! has ^music fayin/b3_szb1_1.mp3 playing$
#! has ^scene Game560SelectBookSence$
