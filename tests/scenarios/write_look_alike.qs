# A look-alike on the pad is marked as a teacher would: 土 written when 士 is
# asked (its top line short, its bottom line long) is right stroke by stroke
# until the last, which is longer than the top one although 士's is shorter.
# The pad then shows the due stroke with bars at the ends it should reach
# (the length hint), plays the soft sound, and the sheet keeps fewer than
# three stars with the last stroke's fault named "length". 士 written as
# asked shows no hint and keeps three stars. (The points are the stroke
# data's centre lines laid over the search pad's writing square at 800x480.)
#! requires strokes/medians.bin
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 士
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_write.png
wait 1.2
down 67.27 43.76
move 68.06 43.40
move 68.88 43.32
move 69.71 43.32
move 70.53 43.32
move 71.35 43.51
move 72.17 43.70
move 72.98 43.88
move 73.80 44.07
move 74.61 44.31
move 75.42 44.58
move 76.23 44.85
move 77.04 45.12
move 77.85 45.39
move 78.66 45.66
move 79.47 45.93
move 80.27 46.20
move 81.08 46.47
move 81.91 46.41
move 82.73 46.36
up 82.73 46.36
down 73.28 61.57
move 74.16 60.38
move 75.05 59.19
move 75.20 57.41
move 75.16 55.54
move 75.11 53.67
move 75.07 51.80
move 75.02 49.92
move 74.98 48.05
move 74.93 46.18
move 74.89 44.31
move 74.85 42.44
move 74.80 40.56
move 74.76 38.69
move 74.71 36.82
move 74.67 34.95
move 74.62 33.08
move 74.58 31.20
move 74.53 29.33
move 73.78 28.00
up 73.78 28.00
wait 0.1
expect no-img stroke_guide_dot.png
down 62.07 25.01
move 63.46 24.54
move 64.87 24.54
move 66.28 24.88
move 67.69 25.22
move 69.10 25.56
move 70.51 25.90
move 71.93 26.12
move 73.35 26.33
move 74.77 26.55
move 76.19 26.77
move 77.61 26.98
move 79.03 27.20
move 80.45 27.42
move 81.87 27.63
move 83.29 27.85
move 84.70 28.07
move 86.12 27.97
move 87.50 27.45
move 88.84 26.67
up 88.84 26.67
wait 0.1
expect img stroke_hint_extent.png
expect img stroke_guide_dot.png
shot length_hint
print audio
wait 0.7
expect no-img stroke_hint_extent.png
tap img:game626_write_btn_save.png
settle
wait 1.6
settle
#! has ^effect ef_wrong.mp3$
#! db select font, stars < 3, replace(strokes, ',', ';') from t_sheet_grade = 士|1|[{"ok": true}; {"ok": true}; {"ok": false; "why": "length"}]
#! sheets --size 800x480 --search-sheets 1 --files 1
#! run
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 士
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_write.png
wait 1.2
down 62.13 41.88
move 63.46 41.32
move 64.80 41.06
move 66.15 41.44
move 67.50 41.83
move 68.85 42.21
move 70.20 42.59
move 71.55 42.90
move 72.92 43.15
move 74.28 43.40
move 75.64 43.65
move 77.00 43.91
move 78.36 44.16
move 79.73 44.41
move 81.09 44.66
move 82.45 44.91
move 83.81 45.16
move 85.16 45.22
move 86.46 44.52
move 87.76 43.81
up 87.76 43.81
down 73.45 61.29
move 74.32 60.22
move 75.04 58.85
move 75.05 57.05
move 75.04 55.24
move 75.02 53.42
move 75.01 51.61
move 74.99 49.79
move 74.98 47.98
move 74.96 46.17
move 74.95 44.35
move 74.93 42.54
move 74.92 40.72
move 74.90 38.91
move 74.89 37.09
move 74.87 35.28
move 74.85 33.46
move 74.84 31.65
move 74.81 29.83
move 74.16 28.44
up 74.16 28.44
down 66.86 26.01
move 67.70 25.75
move 68.54 25.50
move 69.39 25.58
move 70.24 25.74
move 71.09 25.90
move 71.94 26.05
move 72.79 26.21
move 73.63 26.37
move 74.48 26.53
move 75.33 26.69
move 76.18 26.85
move 77.03 27.01
move 77.88 27.17
move 78.73 27.33
move 79.58 27.43
move 80.43 27.37
move 81.27 27.15
move 82.08 26.75
move 82.90 26.34
up 82.90 26.34
wait 0.1
expect no-img stroke_guide_dot.png
print audio
tap img:game626_write_btn_save.png
settle
wait 1.6
settle
#! lacks ^effect ef_wrong.mp3$
#! db select font, stars, replace(strokes, ',', ';') from t_sheet_grade order by rowid = 士|2|[{"ok": true}; {"ok": true}; {"ok": false; "why": "length"}],士|3|[{"ok": true}; {"ok": true}; {"ok": true}]
