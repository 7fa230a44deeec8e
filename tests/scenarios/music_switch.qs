# Music off on the menu: module selection starts none, the switch stays off
# for the rest of the process; a new process starts with music on.
#! settings {"appUseTime_new":1}
settle
wait 0.1
print audio
tap img:btn_sound_open.png
expect img btn_sound_close.png
expect no-img btn_sound_open.png
print audio
tap img:btn_start1.png
wait 1.2
print scene
print audio
key back
wait 1.2
print scene
expect img btn_sound_close.png
print audio
tap img:btn_sound_close.png
expect img btn_sound_open.png
print audio
#> music bgmusic_menu.mp3 playing
#> music bgmusic_menu.mp3 stopped
#> effect ef_btn.mp3
#> scene GateSence
#> music bgmusic_menu.mp3 stopped
#> effect ef_btn.mp3
#> scene MenuSence
#> music bgmusic_menu.mp3 stopped
#> effect ef_btn.mp3
#> music bgmusic_menu.mp3 playing
#> effect ef_btn.mp3
#! run
settle
wait 0.1
expect img btn_sound_open.png
tap img:btn_start1.png
wait 1.2
print audio
#> music bgmusic_gate.mp3 playing
#> effect ef_btn.mp3
