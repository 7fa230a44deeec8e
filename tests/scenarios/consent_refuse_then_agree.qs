# Refusing leads to the second dialog; agreeing there tells the host and
# frees the menu. The next start asks no more.
settle
wait 0.1
tap img:yszc_btn_cancel.png
expect no-img yszc_btn_ok.png
expect img yszc_btn_second_ok.png
expect img yszc_btn_second_exit.png
tap img:yszc_btn_second_ok.png
expect no-img yszc_btn_second_ok.png
print host
print audio
tap img:btn_start1.png
wait 1.2
print scene
#> host agree
#> music bgmusic_menu.mp3 playing
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> scene GateSence
#! run
settle
wait 0.1
expect scene MenuSence
expect no-img yszc_btn_ok.png
expect no-img yszc_btn_second_ok.png
print settings
#! has "appUseTime_new": ?2[,}]
