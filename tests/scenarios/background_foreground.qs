# Going to the background and back resumes the scene where it was, also in
# the middle of a transition.
#! settings {"appUseTime_new":1}
settle
wait 0.1
background
wait 2
foreground
wait 0.1
print scene
expect img btn_start1.png
tap img:btn_start1.png
wait 0.3
background
wait 2
foreground
wait 1.2
print scene
print audio
#> scene MenuSence
#> scene GateSence
#> music bgmusic_gate.mp3 playing
#> effect ef_btn.mp3
