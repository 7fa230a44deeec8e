# Deleting is undoable: the bin of a practice record shows it as deleted
# with a large 撤销 button; 撤销 brings it back with its sheets, leaving the
# screen completes the deletion, and after 5 s it is removed as before. The
# same for a card of the search writing records.
#! package books.plist fixtures/books-write.plist
#! package btn_undo.png fixtures/btn_undo.png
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
# Two passes: the first of two sheets, the second of one.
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
tap img:game560_gamebtn_write.png
wait 1.2
drag 64 58 86 22 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
key back
wait 1.2
tap img:game560_gamebtn_record.png
wait 1.2
# The newest record (one sheet): deleted, then taken back.
tap 48.5 47.3
wait 1.2
expect no-img btn_undo.png
tap img:game560_recorddetail_delbtn.png
wait 0.5
shot record-deleted
expect img btn_undo.png
expect no-img game560_recorddetail_listitem.png
expect no-img game560_recorddetail_delbtn.png
expect no-img btn_print.png
tap img:btn_undo.png
wait 0.3
expect no-img btn_undo.png
expect img game560_recorddetail_listitem.png
expect img game560_recorddetail_delbtn.png
expect img btn_print.png
# Waiting past the seconds changes nothing once 撤销 was taken.
wait 6
print scene
#! db select count(*) from t_record_game560 = 2
#! db select record_id, count(*) from t_font_game560 group by record_id = 1|2,2|1
#! sheets --size 800x480 --records 2 --sheets 3 --files 3
#! has ^scene GameSence560RecordDetail$
#! run
#! settings {"appUseTime_new":2,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":17}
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
# Leaving in those seconds completes the deletion of the newest record.
tap 48.5 47.3
wait 1.2
tap img:game560_recorddetail_delbtn.png
wait 0.5
key back
wait 1.2
print scene
# The older one is removed once the seconds are over, and the list is back.
tap 48.5 47.3
wait 1.2
tap img:game560_recorddetail_delbtn.png
wait 4.5
print scene
wait 1
wait 1.2
print scene
#! has ^scene GameSence560Record$
#! db select count(*) from t_record_game560 = 0
#! db select count(*) from t_font_game560 = 0
#! sheets --size 800x480 --records 0 --sheets 0 --files 0
#! run
# A search sheet card: deleted and taken back, then deleted for good.
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 水
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_write.png
wait 1.2
drag 62 50 88 30 12
tap img:game626_write_btn_save.png
settle
wait 1.6
settle
wait 1.2
print scene
tap 26.1 74.8
wait 0.3
shot card-deleted
expect no-text "水"
tap img:btn_undo.png
wait 0.3
expect text "水"
wait 6
expect text "水"
tap 26.1 74.8
wait 5.5
expect no-text "水"
#! has ^scene Game626RecordSence$
#! db select count(*) from t_writefont_game626 = 0
#! sheets --size 800x480 --search-sheets 0 --files 0
