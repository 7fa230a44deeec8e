# A review answer that cannot be stored (no byte free on the disk): the
# child is told in words and a picture that this one was not kept and will
# come again, the review goes on to the next card, and the card is still due.
# The summary at the end counts only kept answers and says which were not.
#! package books.plist fixtures/books-write.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":5}
#! args --today 2027-03-01
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "人"
wait 1.5
#! db select character, kind from t_review_card order by id = 人|1
#! run
#! args --today 2027-03-03
#! file-size-limit 0
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_review_btn.png
wait 1.2
expect text "人"
tap img:game560_review_btn_show.png
wait 0.2
tap img:game560_review_btn_know.png
wait 0.2
expect img notice_answer_not_saved.png
expect text "这次没有记下来，明天还会再来的。"
expect img game560_review_note_done.png
expect text "今天复习了0个字"
expect text "有1个字没有记下来，明天还会再来。"
expect no-text "今天复习了1个字"
expect no-text "读了1个字，认识1个"
#! db select count(*) from t_review_log = 0
#! tool quillora-review due --data @DATA@ --today 2027-03-03
#! tool-has "character": "人"
