# Both writing scenes control their demonstration: the stored speed (0.5x
# here) applies, pause and the stroke steps work, a tap on the animation
# resumes it.
#! settings {"appUseTime_new":1,"gif_speed_percent":50}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 永
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_write.png
wait 1.2
print scene
expect text "0.5×"
tap img:gif_ctrl_pause.png
# Back to the empty character wherever the pause fell, then two strokes on.
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_prev.png
tap img:gif_ctrl_next.png
tap img:gif_ctrl_next.png
wait 5
dump
tap 25 49
dump
#! has ^scene Game626WriteSence$
#! has "gif":\{"frame":[0-9]+,"playing":false,"speed":50,"stroke":2,"strokes":5\}
#! has "gif":\{"frame":[0-9]+,"playing":true,"speed":50,"stroke":2,"strokes":5\}
#! run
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
tap img:game560_gamebtn_write.png
wait 1.5
print scene
expect text "1×"
tap img:gif_ctrl_speed.png
expect text "0.5×"
tap img:gif_ctrl_pause.png
wait 3
dump
print settings
#! has ^scene GameSence560Write$
#! has "gif":\{"frame":[0-9]+,"playing":false,"speed":50,
#! has "gif_speed_percent":50
