# A whole lesson written from the study screen: one sheet per character,
# saved as a full-window transparent PNG with black ink, all four recorded
# under one record of the lesson, then the record detail shows them beside
# their characters and touching one speaks it. Saving is blocked until there
# is ink; the study screen is back with the back key.
# Lessons 17 and 18 of book 1's write table stay 在以中从 and 可长自行 however
# the shipped catalogue is regrouped.
#! package books.plist fixtures/books-write.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":17}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "从"
wait 1.5
tap img:game560_gamebtn_write.png
wait 1.2
print scene
print audio
# Nothing written: save does nothing, a tap on the pad leaves no ink.
tap img:game560_write_btn_save.png
tap 75 40
wait 2
print scene
drag 64 58 86 22 10
drag 64 22 86 58 10
tap img:game560_write_btn_save.png
settle
print audio
wait 1.6
settle
wait 0.1
print texts
drag 64 58 86 22 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
drag 75 60 75 20 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
print audio
drag 64 40 86 40 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 1.2
print scene
print texts
# The first sheet speaks its character.
tap 45 51
print audio
#! has ^scene GameSence560Write$
#! has ^music fayin/b1_xzb17_1.mp3 playing$
#! has ^effect ef_right.mp3$
#! has ^text "第17课 中午 - 生字2"$
#! has ^scene GameSence560RecordDetail$
#! has ^text "一年级上册-写字表-第17课 中午 [0-9]+-[0-9]+-[0-9]+ [0-9]+:[0-9]+"$
#! has ^music fayin/b1_xzb17_1.mp3 playing$
#! has ^music fayin/b1_xzb17_4.mp3 playing$
#! db select id, book_no, book_type, book_calalog_index from t_record_game560 = 1|1|2|17
#! db select record_id, font_index from t_font_game560 order by id = 1|1,1|2,1|3,1|4
#! sheets --size 800x480 --records 1 --sheets 4 --files 4
#! run
# The record list shows the newest record first; a record's delete removes
# its rows and its sheet files and returns to the list, where it is gone.
# Going back from a pass after two sheets keeps a record with two sheets.
#! settings {"appUseTime_new":2,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":18}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "长"
wait 1.5
tap img:game560_gamebtn_write.png
wait 1.2
drag 64 58 86 22 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
drag 64 58 86 22 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
key back
wait 1.2
print scene
tap img:game560_gamebtn_record.png
wait 1.2
print scene
print texts
# The first item is the newest record, lesson 18; the older one follows.
tap 48.5 47.3
wait 1.2
print scene
expect no-text "从"
print texts
tap img:game560_recorddetail_delbtn.png
wait 5.2
wait 1.2
print scene
print texts
#! has ^scene GameSence560$
#! has ^scene GameSence560Record$
#! has ^text "一年级上册-写字表-第18课 长长 .*"$
#! has ^scene GameSence560RecordDetail$
#! db select id, book_calalog_index from t_record_game560 = 1|17
#! db select count(*) from t_font_game560 where record_id = 2 = 0
#! sheets --size 800x480 --records 1 --sheets 4 --files 4
# From here on the database silently drops new practice records.
#! db create trigger drop_records before insert on t_record_game560 begin select raise(ignore); end
#! run
# A pass whose record cannot be written attaches its sheets to no other
# record; each sheet's file stays and a notice says it was not recorded
# before the pass goes on.
#! settings {"appUseTime_new":3,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":18}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "长"
wait 1.5
tap img:game560_gamebtn_write.png
wait 1.2
drag 64 58 86 22 10
tap img:game560_write_btn_save.png
settle
print audio
wait 1.6
settle
wait 0.1
expect img comment_tip_bg.png
wait 2.6
drag 64 58 86 22 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
expect img comment_tip_bg.png
wait 2.6
print texts
#! has ^effect ef_right.mp3$
#! has ^text "第18课 长长 - 生字3"$
#! db select record_id, count(*) from t_font_game560 group by record_id = 1|4
#! sheets --size 800x480 --records 1 --sheets 4 --files 6
#! db create trigger keep_sheets before delete on t_font_game560 begin select raise(abort, 'refused'); end
#! run
# A record whose rows cannot be deleted keeps its sheet files; the delete
# still returns to the list, where the record is still shown.
#! settings {"appUseTime_new":4,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":18}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "长"
wait 1.5
tap img:game560_gamebtn_record.png
wait 1.2
tap 48.5 47.3
wait 1.2
tap img:game560_recorddetail_delbtn.png
wait 5.2
wait 1.2
print scene
print texts
#! has ^scene GameSence560Record$
#! has ^text "一年级上册-写字表-第17课 中午 .*"$
#! sheets --size 800x480 --records 1 --sheets 4 --files 6
