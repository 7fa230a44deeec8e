# A parent may give a child a name of twelve letters. Under the picker's
# faces each name keeps to its face's share of the row, shrinking rather than
# running into its neighbour's (and taking its taps), and the parent's corner
# fits its title between the report and back buttons, at 800x480 and in a
# wide window. (A headless run's first sum is 77 + 65.)
#! requires-text parent_corner_title
#! settings {"appUseTime_new":1}
#! args --profile 欧阳娜娜娜娜娜娜娜娜娜娜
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
wait 1.5
expect scene ParentCornerSence
expect text "欧阳娜娜娜娜娜娜娜娜娜娜的学习情况"
dump
# At most 448 of the 800 points wide: clear of both buttons.
#! has "box":\[[0-9.]+,[0-9.]+,(([0-9]{1,2}|[1-3][0-9]{2}|4[0-3][0-9]|44[0-7])(\.[0-9]+)?|448\.0),[0-9.]+\],"children":\[\],"class":"Label"[^}]*"text":"欧阳娜娜娜娜娜娜娜娜娜娜的学习情况"
#! run
#! args --profile WWWWWWWWWWWW
settle
wait 0.1
expect text "WWWWWWWWWWWW"
#! run
# Three children: 宝贝, then the two long names side by side, each within
# the 160 of 800 points its face has.
settle
wait 0.5
expect scene ProfilePickerSence
dump
tap "WWWWWWWWWWWW"
wait 1
expect scene MenuSence
expect text "WWWWWWWWWWWW"
#! has "box":\[[0-9.]+,[0-9.]+,(([0-9]{1,2}|1[0-5][0-9])(\.[0-9]+)?|160\.0),[0-9.]+\],"children":\[\],"class":"Label"[^}]*"text":"欧阳娜娜娜娜娜娜娜娜娜娜"
#! has "box":\[[0-9.]+,[0-9.]+,(([0-9]{1,2}|1[0-5][0-9])(\.[0-9]+)?|160\.0),[0-9.]+\],"children":\[\],"class":"Label"[^}]*"text":"WWWWWWWWWWWW"
#! run
#! size 1280x600
# 20 % of 1280 points.
settle
wait 0.5
dump
#! has "box":\[[0-9.]+,[0-9.]+,(([0-9]{1,2}|1[0-9]{2}|2[0-4][0-9]|25[0-5])(\.[0-9]+)?|256\.0),[0-9.]+\],"children":\[\],"class":"Label"[^}]*"text":"欧阳娜娜娜娜娜娜娜娜娜娜"
