# The chosen module is stored and comes back after a restart; the back
# button returns to the menu; a stale stored item opens the list on item 1.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
print scene
expect img gate1.png
expect img gate2.png
tap img:gate2.png
wait 1.2
print settings
#! has ^scene GateSence$
#! has "savedItemNo": ?2[,}]
#! run
settle
wait 0.1
print settings
tap img:btn_start1.png
wait 1.2
print scene
expect img gate2.png
tap img:btn_fallback4.png
wait 1.2
print scene
#! has "savedItemNo": ?2[,}]
#! has "appUseTime_new": ?3[,}]
#! has ^scene GateSence$
#! has ^scene MenuSence$
#! run
#! settings {"appUseTime_new":1,"savedItemNo":7}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
expect scene GateSence
expect img gate1.png
key back
wait 1.2
print scene
#> scene MenuSence
