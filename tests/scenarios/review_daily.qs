# The daily review from what the child did: 人, 儿 and 女 studied and 人
# written on 1 March make three recognise cards and a write card, which the
# review tool lists as due two days later; the same day the review has none
# yet and says that four come the next day. On that day the bookshelf's 复习
# button counts them, the review shows the write card first (its pinyin, its
# words with 人 hidden, the pad; 人 written along its own strokes earns three
# stars and shows its animation), then the recognise cards (the character, then
# its pinyin and words on 听一听). Every answer lands in the review log, and
# the count on the button falls with the cards answered; the last card ends
# with the summary and leads back to the bookshelf, which shows no count.
# The sheet earns two stars (the second stroke written backwards), so the
# write card is due again the next day: a first good answer would put it
# further out than the day after tomorrow. Weeks later every card is due
# again, and the daily limit caps the day.
#! requires strokes/medians.bin
#! package books.plist fixtures/books-write.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":5}
#! args --today 2027-03-01
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
# Nothing studied yet: no count, and the review has nothing for today.
expect no-img game560_review_badge.png
tap img:game560_review_btn.png
wait 1.2
print scene
expect img game560_review_note_empty.png
expect text "今天没有要复习的字。"
key back
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "人"
wait 1.5
tap img:game560_playbtn_next.png
wait 1.5
tap img:game560_playbtn_next.png
wait 1.5
print texts
tap img:game560_gamebtn_write.png
wait 1.2
down 74.01 60.44
move 74.22 59.96
move 74.44 59.49
move 74.65 59.01
move 74.86 58.54
move 74.89 58.21
move 74.91 57.87
move 74.94 57.53
move 74.97 57.20
move 74.64 55.44
move 74.32 53.68
move 73.99 51.92
move 73.67 50.16
move 73.12 48.26
move 72.56 46.36
move 72.01 44.47
move 71.45 42.57
move 70.77 40.99
move 70.09 39.41
move 69.41 37.83
move 68.73 36.26
move 68.24 35.43
move 67.75 34.61
move 67.27 33.78
move 66.78 32.96
move 65.70 31.49
move 64.62 30.03
move 63.53 28.56
move 62.45 27.10
move 61.84 26.48
move 61.22 25.87
move 60.61 25.25
move 60.00 24.64
up 60.00 24.64
down 91.16 24.36
move 89.56 24.77
move 87.96 25.17
move 86.35 25.57
move 84.75 25.98
move 84.37 26.34
move 83.98 26.71
move 83.60 27.07
move 83.22 27.43
move 82.69 28.20
move 82.16 28.97
move 81.63 29.74
move 81.10 30.50
move 80.08 32.36
move 79.06 34.22
move 78.03 36.07
move 77.01 37.93
move 76.32 39.41
move 75.63 40.89
move 74.94 42.37
move 74.25 43.85
move 74.14 44.13
move 74.03 44.41
move 73.92 44.69
move 73.81 44.97
move 73.78 45.22
move 73.76 45.47
move 73.73 45.72
move 73.70 45.97
up 73.70 45.97
wait 0.8
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
#! has ^scene GameSence560Review$
#! db select character, kind from t_review_card order by id = 人|1,儿|1,女|1,人|2
#! db select c.character, c.kind, l.rating, l.source from t_review_log l join t_review_card c on c.id = l.card_id order by l.id = 人|2|2|2
#! tool quillora-review due --data @DATA@ --today 2027-03-03
#! tool-has "character": "人"
#! tool-has "character": "儿"
#! tool-has "character": "女"
#! tool-has "kind": "write"
#! tool-has "kind": "recognise"
#! tool quillora-review due --data @DATA@ --today 2027-03-01
#! tool-lacks "character"
#! run
#! args --today 2027-03-01
# Later the same day nothing is asked yet, but the note tells when to come back.
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
expect no-img game560_review_badge.png
tap img:game560_review_btn.png
wait 1.2
expect img game560_review_note_empty.png
expect text "今天没有要复习的字。"
expect text "明天有4个字要复习。"
#! run
#! args --today 2027-03-03
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
expect img game560_review_badge.png
expect text "4"
tap img:game560_review_btn.png
wait 1.2
print scene
expect text "1/4"
expect text "rén"
expect text "□行道 家□ □们"
print audio
down 71.17 64.11
move 71.35 63.71
move 71.53 63.32
move 71.71 62.92
move 71.88 62.52
move 71.91 62.25
move 71.92 61.96
move 71.95 61.68
move 71.97 61.40
move 71.70 59.93
move 71.43 58.45
move 71.15 56.98
move 70.89 55.51
move 70.43 53.92
move 69.96 52.32
move 69.50 50.74
move 69.03 49.15
move 68.46 47.83
move 67.89 46.51
move 67.32 45.18
move 66.75 43.87
move 66.34 43.17
move 65.93 42.49
move 65.53 41.79
move 65.12 41.11
move 64.21 39.88
move 63.31 38.65
move 62.40 37.42
move 61.49 36.20
move 60.98 35.68
move 60.46 35.17
move 59.95 34.65
move 59.44 34.14
up 59.44 34.14
down 70.91 52.00
move 70.94 51.79
move 70.96 51.58
move 70.98 51.37
move 71.00 51.16
move 71.10 50.93
move 71.19 50.69
move 71.28 50.46
move 71.37 50.22
move 71.95 48.98
move 72.53 47.75
move 73.11 46.51
move 73.68 45.27
move 74.54 43.71
move 75.40 42.16
move 76.25 40.60
move 77.11 39.05
move 77.55 38.41
move 77.99 37.77
move 78.44 37.12
move 78.88 36.48
move 79.20 36.17
move 79.52 35.87
move 79.84 35.56
move 80.16 35.26
move 81.50 34.92
move 82.85 34.58
move 84.19 34.25
move 85.53 33.91
up 85.53 33.91
wait 0.1
tap img:game560_write_btn_save.png
wait 0.5
expect img sheet_star_on.png
expect no-img sheet_star_off.png
expect text "人行道 家人 人们"
dump
tap img:game560_review_btn_next.png
wait 0.5
expect text "2/4"
expect text "人"
expect no-text "rén"
tap img:game560_review_btn_show.png
wait 0.2
expect text "rén"
print audio
tap img:game560_review_btn_know.png
wait 0.5
expect text "3/4"
expect text "儿"
tap img:game560_review_btn_show.png
wait 0.2
tap img:game560_review_btn_unknown.png
wait 0.5
expect text "4/4"
expect text "女"
key back
wait 1.2
print scene
# One card is left for today.
expect text "1"
#! has ^scene GameSence560Review$
#! has ^music fayin/b1_xzb5_1.mp3 playing$
#! has "texture":"4EBA\.gif_instant
#! db select c.character, c.kind, l.rating, l.source from t_review_log l join t_review_card c on c.id = l.card_id order by l.id = 人|2|2|2,人|2|3|1,人|1|3|1,儿|1|1|1
#! run
#! args --today 2027-03-03
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_review_btn.png
wait 1.2
expect text "1/1"
expect text "女"
tap "女"
wait 0.2
expect text "nǚ"
tap img:game560_review_btn_know.png
wait 0.5
print texts
expect img game560_review_note_done.png
tap img:game560_review_btn_finish.png
wait 1.2
print scene
expect no-img game560_review_badge.png
#! has ^text "今天复习了1个字"$
#! has ^text "读了1个字，认识1个"$
#! has ^scene Game560SelectBookSence$
#! db select count(*) from t_review_log where source = 1 = 4
#! run
#! settings {"appUseTime_new":1,"review_daily_limit":2}
#! args --today 2027-03-20
# Weeks later every card is due again, but a day holds no more than the limit.
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
expect text "2"
tap img:game560_review_btn.png
wait 1.2
expect text "1/2"
