# The parent's corner behind its gate. A tap on the round button, or a press
# shorter than three seconds, leaves the gate shut (and the keypad hidden, so
# a tap where it would be does nothing); holding it three seconds shows a
# sum. A wrong answer shuts the gate again with a new sum, which needs the
# hold once more; the right one opens the corner. There the child's three
# forgotten characters are listed with their lapses, most first, the summary
# counts the characters and the answers remembered, the practice sheet of
# exactly those characters and the weekly report are printed, and a tap on a
# character opens it in the study scene. A second child's corner, the next
# start, shows none of the first child's records. (A headless run draws the
# same sums every time: 77 + 65, then 85 + 47.)
#! requires-text parent_corner_title
#! settings {"appUseTime_new":1}
#! sql fixtures/corner-records.sql
#! args --today 2027-03-10
settle
wait 0.1
tap "家长专区"
wait 1.2
expect scene ParentGateSence
expect text "请家长按住圆形按钮3秒"
tap "按住"
wait 0.5
expect text "要一直按住3秒哦"
expect no-text "77 + 65 = ?"
down 50 36
wait 2.5
up 50 36
wait 0.6
expect no-text "77 + 65 = ?"
# Where the keys 1, 4 and 2 are once the sum shows: the right answer, but
# the keypad is hidden.
tap 29 29
tap 60.5 29
tap 39.5 29
wait 0.2
expect no-text "142"
expect no-text "14＿"
expect scene ParentGateSence
# Held long enough: the sum and its keys.
down 50 36
wait 3.1
up 50 36
wait 0.1
expect text "77 + 65 = ?"
expect text "＿＿＿"
tap "1"
expect text "1＿＿"
tap "4"
expect text "14＿"
tap "删除"
expect text "1＿＿"
tap "5"
tap "0"
wait 0.2
expect scene ParentGateSence
expect text "不对哦，请家长再试一次"
expect no-text "77 + 65 = ?"
expect no-text "1"
down 50 36
wait 3.1
up 50 36
wait 0.1
expect text "85 + 47 = ?"
tap "1"
tap "3"
tap "2"
wait 1.2
expect scene ParentCornerSence
expect text "一共学会3个字，复习时记住75%"
expect text "忘了3次"
expect text "忘了2次"
expect text "忘了1次"
expect no-text "还没有忘记过的字"
tap "打印练习纸"
settle
wait 0.2
print texts
tap "打印周报告"
settle
wait 0.2
print texts
tap "地"
wait 1.5
expect scene GameSence560
expect text "第1课 天地人 - 生字2"
expect text "dì"
#! has ^text "练习纸保存好了：.*/documents/characters\.pdf"$
#! has ^text "周报告保存好了：.*/documents/report-2027-03-10\.pdf"$
#! run
# A second child, 小红, new today: her corner is hers alone, named for her,
# with nothing of the first child's records.
#! args --profile 小红 --today 2027-03-10
settle
wait 0.1
tap "家长专区"
wait 1.2
down 50 36
wait 3.1
up 50 36
wait 0.1
tap "1"
tap "4"
tap "2"
wait 1.2
expect scene ParentCornerSence
expect text "小红的学习情况"
expect text "一共学会0个字，还没有复习过"
expect text "还没有忘记过的字"
expect no-text "忘了3次"
expect no-text "地"
tap "打印周报告"
settle
wait 0.2
print texts
#! has ^text "周报告保存好了：.*/documents/report-小红-2027-03-10\.pdf"$
