# Leaving through the second dialog tells the host "refuse", resets the use
# count and ends the app about 0.2 s later; the next start asks again.
settle
wait 0.1
tap img:yszc_btn_cancel.png
tap img:yszc_btn_second_exit.png
print host
wait 0.1
print scene
wait 0.25
print scene
#> host refuse
#> scene MenuSence
#! run
print settings
settle
wait 0.1
expect img yszc_btn_ok.png
#! has "appUseTime_new": ?0[,}]
