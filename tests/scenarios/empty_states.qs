# Empty places say something a child understands, with a picture: the
# search history shelf before the first search, the search module's
# records, printing them while the searched character has no sheet (there
# is nothing to print yet, not a failure), the textbook records, and the
# favourites button with no favourite (the refusal sound plays and the
# scene stays, as before, and a card says how to make one; it goes by itself),
# and the favourites strip once its last favourite is gone.
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
expect img empty_searches.png
expect text "查过的字会放在这里。"
tap img:game626_btn_writerecord.png
wait 1.5
print scene
expect img empty_sheets.png
expect text "还没有练字记录哦。"
expect text "查一个字，再点“练字”写一写吧！"
tap img:btn_print.png
settle
wait 0.2
expect text "还没有写好的字，先写一写再打印吧。"
expect no-text "练习纸没能保存，请再试一次。"
key back
wait 1.5
tap img:game626_search_editbox.png
type 大
key enter
wait 1
expect no-img empty_searches.png
expect no-text "查过的字会放在这里。"
tap img:game626_btn_writerecord.png
wait 1.5
tap img:btn_print.png
settle
wait 0.2
expect text "还没有写好的字，先写一写再打印吧。"
key back
wait 1.5
key back
wait 1.5
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "群"
wait 1.5
print audio
tap img:game560_gamebtn_likefont.png
wait 0.5
print scene
print audio
expect img empty_favourites.png
expect text "还没有收藏的字哦。"
expect text "点一点小爱心，就能收藏啦。"
shot no_favourites
wait 4
expect no-img empty_favourites.png
expect no-text "还没有收藏的字哦。"
tap img:game560_gamebtn_record.png
wait 1.5
print scene
expect img empty_sheets.png
expect text "点“练字”，写一个字吧！"
shot no_records
#! has ^scene Game626RecordSence$
#! has ^scene GameSence560Record$
#! has ^effect ef_wrong.mp3$
#! lacks ^scene GameSence560MyLike$
#! run
# The favourites strip after the only favourite was unliked and the strip
# rebuilt: it says how to make new ones.
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "群"
wait 1.5
tap 13 58.5
tap img:game560_gamebtn_likefont.png
wait 1.5
expect no-img empty_favourites.png
tap 13 58.5
tap 3.94 75
wait 1.5
print scene
expect img empty_favourites.png
expect text "点一点小爱心，就能收藏啦。"
#! has ^scene GameSence560MyLike$
#! run
# The search records once the only sheet is deleted (saving a sheet opens
# them): the note comes while 撤销 is offered, and goes again when the sheet
# is taken back.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 山
key enter
wait 1
tap img:game626_btn_write.png
wait 1.2
drag 70 50 80 30
tap img:game626_write_btn_save.png
settle
wait 1.6
settle
wait 1.2
settle
print scene
expect no-img empty_sheets.png
tap img:game626_record_list_btn_del.png
wait 0.2
expect img empty_sheets.png
tap img:btn_undo.png
wait 0.2
expect no-img empty_sheets.png
#! has ^scene Game626RecordSence$
#! db select count(*) from t_writefont_game626 = 1
