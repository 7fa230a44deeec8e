# The menu's use count stops at the largest int instead of turning negative
# (which would read as "never agreed" on some later start).
#! settings {"appUseTime_new":2147483647}
settle
wait 0.1
expect scene MenuSence
expect no-img yszc_btn_ok.png
print settings
#! has "appUseTime_new": ?2147483647[,}]
