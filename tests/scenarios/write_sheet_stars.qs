# After 写好了 the sheet shows the stars its strokes earned while it jumps
# and shrinks away: 人 along its own strokes carries three gold stars, and
# the stars go with the sheet.
#! requires strokes/medians.bin
#! package books.plist fixtures/books-write.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":5}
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
wait 0.1
expect no-img sheet_star_on.png
tap img:game560_write_btn_save.png
wait 0.1
settle
wait 0.4
expect img sheet_star_on.png
expect no-img sheet_star_off.png
shot flying_stars
wait 1.2
settle
expect no-img sheet_star_on.png
#! run
# Two strokes of 人 written the other way round: the sheet flies with one
# star short.
#! settings {"appUseTime_new":1,"game560_savedbookNo":1,"game560_savedbook_1_type":2,"game560_savedbook_1_xzb_catalog_index":5}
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
wait 1
tap img:game560_write_btn_save.png
wait 0.1
settle
wait 0.4
expect img sheet_star_on.png
expect img sheet_star_off.png
