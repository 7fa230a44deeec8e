# Record names are stored as the app always wrote them ("2027-1-4 7:5") and
# shown with two-digit minutes ("2027-1-4 7:05") in the textbook record list,
# on a record's page and on the search sheet cards; what is stored stays.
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
drag 64 58 86 22 10
tap img:game560_write_btn_save.png
settle
wait 1.6
#! db select count(*) from t_record_game560 = 1
#! run
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 山
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_write.png
wait 1.2
drag 62 60 88 60 12
tap img:game626_write_btn_save.png
settle
wait 1.6
#! db select count(*) from t_writefont_game626 = 1
#! run
#! sql fixtures/record-names-early-minute.sql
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
tap img:game560_gamebtn_record.png
wait 1.2
expect text "第17课 中午 2027-1-4 7:05"
expect no-text "第17课 中午 2027-1-4 7:5"
shot record-list
tap 48.5 47.3
wait 1.2
expect scene GameSence560RecordDetail
expect text "第17课 中午 2027-1-4 7:05"
shot record-detail
#! run
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_btn_writerecord.png
wait 1.2
expect scene Game626RecordSence
expect text "查字练习->2027-1-4 7:05"
expect no-text "查字练习->2027-1-4 7:5"
shot search-records
#! db select record_name from t_record_game560 = 第17课 中午 2027-1-4 7:5
#! db select font_title from t_writefont_game626 = 查字练习->2027-1-4 7:5
