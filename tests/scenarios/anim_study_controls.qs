# The stroke-order animation under the child's control in the study scene:
# pause, back to the empty character, three strokes on (the dump shows 永
# with its first three strokes finished and nothing moving for ten virtual
# seconds), speed 1x -> 0.5x -> 2x written on its button and stored; a tap
# on the animation resumes it and still speaks the character. After a
# restart the animation plays at the stored speed.
#! package books.plist fixtures/books-anim.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "永"
wait 1.5
expect img gif_ctrl_pause.png
expect text "1×"
tap img:gif_ctrl_pause.png
expect img gif_ctrl_play.png
# Back to the empty character wherever the pause fell (at most five strokes).
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_next.png
tap img:gif_ctrl_next.png
tap img:gif_ctrl_next.png
wait 10
dump
tap img:gif_ctrl_speed.png
expect text "0.5×"
tap img:gif_ctrl_speed.png
expect text "2×"
print audio
tap 27 34
print audio
expect img gif_ctrl_pause.png
dump
print settings
#! has "gif":\{"frame":[0-9]+,"playing":false,"speed":100,"stroke":3,"strokes":5\}
#! has "gif":\{"frame":[0-9]+,"playing":true,"speed":200,"stroke":[0-9],"strokes":5\}
#! has ^effect .*ef_btn.mp3
#! has ^music .*b3_szb2_4.mp3 playing
#! has "gif_speed_percent":200
#! run
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "永"
wait 1.5
expect text "2×"
dump
#! has "gif":\{"frame":[0-9]+,"playing":true,"speed":200,"stroke":[0-9],"strokes":5\}
