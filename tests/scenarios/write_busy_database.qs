# Another program reading the records (a backup, the review tool) while a
# sheet is saved: the save waits for it and the sheet is recorded. A reader
# that holds on longer than the app waits costs the moment's row, never the
# sheet: the file stays with its row kept beside it, a notice says it was not
# recorded, and the pass goes on. The next start records it from the kept
# row; so does the next save of the same run, into the same pass's record,
# with the sheet's stars and the review card's answer.
#! package books.plist fixtures/books-write.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":17}
#! hold-read 1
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
drag 64 22 86 58 10
shot hold-read
pause 0.5
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
expect no-img comment_tip_bg.png
print texts
#! held-before 0
#! has ^text "第17课 中午 - 生字2"$
#! db select record_id, font_index from t_font_game560 = 1|1
#! sheets --size 800x480 --records 1 --sheets 1 --files 1
#! run
#! settings {"appUseTime_new":2,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":17}
#! hold-read 6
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
drag 64 22 86 58 10
shot hold-read
pause 0.5
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
# The save waited as long as the app waits and then gave up on the row.
expect img comment_tip_bg.png
expect img notice_sheet_kept.png
expect text "第17课 中午 - 生字1"
shot not-recorded
wait 3
print texts
#! held-before 1
#! has ^text "第17课 中午 - 生字2"$
#! db select record_id, font_index from t_font_game560 = 1|1
#! sheets --size 800x480 --records 1 --sheets 1 --files 2
#! run
# The restart records the kept sheet, in a record of its own pass.
settle
quit
#! sheets --size 800x480 --records 2 --sheets 2 --files 2
#! db select record_id, font_index from t_font_game560 order by id = 1|1,2|1
#! db select count(*) from t_sheet_grade = 2
#! run
# 人 written along its strokes (3 stars) while the reader holds on: kept. The
# next character is saved once the reader has let go, and both go in.
#! settings {"appUseTime_new":3,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":5}
#! hold-read 4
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
down 73.70 45.97
move 73.73 45.72
move 73.76 45.47
move 73.78 45.22
move 73.81 44.97
move 73.92 44.69
move 74.03 44.41
move 74.14 44.13
move 74.25 43.85
move 74.94 42.37
move 75.63 40.89
move 76.32 39.41
move 77.01 37.93
move 78.03 36.07
move 79.06 34.22
move 80.08 32.36
move 81.10 30.50
move 81.63 29.74
move 82.16 28.97
move 82.69 28.20
move 83.22 27.43
move 83.60 27.07
move 83.98 26.71
move 84.37 26.34
move 84.75 25.98
move 86.35 25.57
move 87.96 25.17
move 89.56 24.77
move 91.16 24.36
up 91.16 24.36
shot hold-read
pause 0.5
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
expect img comment_tip_bg.png
wait 3
drag 64 58 86 22 10
drag 64 22 86 58 10
tap img:game560_write_btn_save.png
settle
wait 1.6
settle
wait 0.1
expect no-img comment_tip_bg.png
#! held-before 2
#! sheets --size 800x480 --records 3 --sheets 4 --files 4 --no-unrecorded
#! db select f.record_id, f.font_index, g.stars from t_font_game560 f join t_sheet_grade g on g.image_path = f.file_path where g.font = '人' = 3|1|3
#! db select record_id, font_index from t_font_game560 where record_id = 3 order by font_index = 3|1,3|2
#! db select reps from t_review_card where character = '人' and kind = 2 = 1
