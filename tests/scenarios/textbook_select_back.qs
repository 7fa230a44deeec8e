# Only where a touch ends counts for the back buttons: one that begins on the
# back button and ends elsewhere stays, one that begins elsewhere and ends on
# it goes back. With music switched off on the menu, book selection starts
# none and the lesson selection's play button still speaks.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_sound_open.png
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
print scene
print audio
down 93 90
move 60 92
up 50 95
wait 1.2
expect scene Game560SelectBookSence
tap img:game560_bookgate1.png
wait 1.2
tap 10.25 63.06
print audio
down 93 90
up 50 95
wait 1.2
expect scene Game560SelectFontSence
down 50 95
move 80 92
up 93 90
wait 1.2
print scene
down 50 95
up 93 90
wait 1.2
print scene
#> scene Game560SelectBookSence
#> music bgmusic_menu.mp3 stopped
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> music fayin/b1_szb1_1.mp3 playing
#> effect ef_btn.mp3
#> scene Game560SelectBookSence
#> scene GateSence
