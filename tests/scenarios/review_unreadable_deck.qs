# A record database that cannot be read: the bookshelf shows no count, the
# review shows a kind message instead of a card and leads back to the
# bookshelf; the file is not replaced.
#! settings {"appUseTime_new":1}
#! create user_record.db3 these are not the child's records
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
expect img game560_review_btn.png
expect no-img game560_review_badge.png
tap img:game560_review_btn.png
wait 1.2
print scene
expect img game560_review_note_error.png
expect text "复习本现在打不开。"
expect no-img game560_review_btn_show.png
tap img:game560_review_btn_finish.png
wait 1.2
print scene
#! has ^scene GameSence560Review$
#! has ^scene Game560SelectBookSence$
#! file user_record.db3
