# The search scene's animation takes the speed stored by any screen (a value
# the buttons cannot give counts as 1x), pauses on its button and steps to
# the end of the next stroke; a tap on the animation resumes it.
#! settings {"appUseTime_new":1,"gif_speed_percent":200}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 永
tap img:game626_search_btn.png
wait 1.5
expect text "2×"
tap img:gif_ctrl_pause.png
# Back to the empty character wherever the pause fell (at most five strokes).
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_next.png
wait 5
dump
tap 36 53
expect img gif_ctrl_pause.png
dump
#! has "gif":\{"frame":[0-9]+,"playing":false,"speed":200,"stroke":1,"strokes":5\}
#! has "gif":\{"frame":[0-9]+,"playing":true,"speed":200,"stroke":1,"strokes":5\}
#! run
#! settings {"appUseTime_new":1,"gif_speed_percent":73}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 永
tap img:game626_search_btn.png
wait 1.5
expect text "1×"
dump
#! has "gif":\{"frame":[0-9]+,"playing":true,"speed":100,
