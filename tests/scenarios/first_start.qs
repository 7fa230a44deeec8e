# A fresh data directory: the loading scene first, then the menu under the
# first consent dialog, whose shade keeps every menu button from reacting.
# The menu replaces the loading scene in the frame the last image arrives,
# without a fade.
print scene
expect text "0%"
wait 0.025
print scene
expect no-text "0%"
settle
expect img yszc_btn_ok.png
expect img yszc_btn_cancel.png
expect no-img yszc_btn_second_ok.png
print audio
tap img:btn_start1.png
tap img:btn_sound_open.png
tap img:comment_showbtn.png
tap img:yszc_showbtn1.png
tap img:yszc_showbtn2.png
tap img:btn_exit.png
wait 1.5
print scene
expect img btn_sound_open.png
expect img yszc_btn_ok.png
print audio
#> scene LoadingSence
#> scene MenuSence
#> music bgmusic_menu.mp3 playing
#> scene MenuSence
#> music bgmusic_menu.mp3 playing
