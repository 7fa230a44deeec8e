# The search records show each sheet from its thumbnail, loaded off the main
# thread once the card is near the view: written, the sheet is there once the
# strip has settled; after a restart at another size it is read again from
# the thumbnails folder; a deleted card's thumbnail goes with its sheet.
#! settings {"appUseTime_new":1}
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
drag 75 72 75 10 12
tap img:game626_write_btn_save.png
settle
wait 1.6
settle
wait 1.2
settle
print scene
expect img sheet-thumbnail
#! has ^scene Game626RecordSence$
#! sheets --size 800x480 --search-sheets 1 --files 1
#! run
#! size 1280x600
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_btn_writerecord.png
wait 1.2
settle
print scene
expect img sheet-thumbnail
shot search_records_thumbnail
tap img:game626_record_list_btn_del.png
wait 6
settle
expect no-img sheet-thumbnail
#! has ^scene Game626RecordSence$
#! db select count(*) from t_writefont_game626 = 0
#! sheets --search-sheets 0 --files 0
