# The print button of a lesson card writes that lesson's practice sheet to the
# documents folder, opens it and says where it went; the record detail prints
# its record the same way, and the search records print the searched
# character's sheets. A record that cannot be printed (its history entry was
# never saved) says so and opens nothing.
#! settings {"appUseTime_new":1,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":17}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
# The print button of the centred card, lesson 17.
tap 70.9 75
settle
wait 0.1
print browser
print texts
shot print_lesson
# The first character of the centred lesson.
tap 30.6 62.5
wait 1.5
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
tap 48.5 47.3
wait 1.2
print scene
tap img:btn_print.png
settle
wait 0.1
print browser
print texts
shot print_record
#! has ^browser file://.*/documents/lesson-b1-xzb-17\.pdf$
#! has ^text "练习纸保存好了：…/documents/lesson-b1-xzb-17\.pdf"$
#! has ^scene GameSence560RecordDetail$
#! has ^browser file://.*/documents/record-1\.pdf$
#! has ^text "练习纸保存好了：…/documents/record-1\.pdf"$
#! run
#! size 1280x720
# The same button at the large window size; a second sheet of the lesson
# takes a new name and leaves the first one.
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap 70.9 75
settle
wait 0.1
print browser
shot print_lesson_large
#! has ^browser file://.*/documents/lesson-b1-xzb-17-2\.pdf$
#! run
#! size 800x480
# The search records print the searched character's sheets (each search
# is a history entry of its own).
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
print scene
tap img:btn_print.png
settle
wait 0.1
print browser
print texts
shot print_search_record
#! has ^scene Game626RecordSence$
#! has ^browser file://.*/documents/search-record-1\.pdf$
#! has ^text "练习纸保存好了：…/documents/search-record-1\.pdf"$
#! run
#! size 1280x720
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
print scene
tap img:btn_print.png
settle
wait 0.1
print browser
print texts
shot print_search_record_large
#! has ^scene Game626RecordSence$
#! has ^browser file://.*/documents/search-record-2\.pdf$
#! has ^text "练习纸保存好了：…/documents/search-record-2\.pdf"$
#! run
#! size 800x480
# A named child's record: the app hands her name over, and the printout's
# default name says whose it is.
#! args --profile 小红
#! settings {"appUseTime_new":1,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":17}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
# The print button of the centred card, lesson 17.
tap 70.9 75
settle
wait 0.1
print browser
print texts
# The first character of the centred lesson.
tap 30.6 62.5
wait 1.5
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
tap 48.5 47.3
wait 1.2
print scene
tap img:btn_print.png
settle
wait 0.1
print browser
print texts
#! has ^browser file://.*/documents/record-小红-1\.pdf$
#! has ^text "练习纸保存好了：…/documents/record-小红-1\.pdf"$
