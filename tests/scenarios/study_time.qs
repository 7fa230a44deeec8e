# The time spent counts while the child is at it: four taps 25 seconds
# apart, then nothing for two and a half minutes. Every half minute counts
# when a touch began in it or in the half minute before, so the counts at
# 30, 60, 90 and 120 seconds go in (2 minutes) and the later ones do not:
# a child who walked away stops counting within a minute. The parent's
# corner shows the count for that day.
#! settings {"appUseTime_new":1}
#! args --today 2027-03-10
settle
tap 50 50
wait 25
tap 50 50
wait 25
tap 50 50
wait 25
tap 50 50
wait 150
#! db select day, seconds from t_time_day = 20887|120
#! tool quillora-print report --package @PACKAGE@ --data @DATA@ --weeks 1 --today 2027-03-10 --out @DATA@/report.pdf
