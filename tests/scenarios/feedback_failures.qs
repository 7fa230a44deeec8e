# Sending fails in every way a network can fail: nothing listens on the
# port, the server answers 500, it answers garbage, it never answers (the
# time limit ends the wait). Each time the form says so, shows no
# confirmation, keeps the typed text in the box and lets it be sent again.
#! server
#! settings {"appUseTime_new":1,"feedback_url":"@CLOSED@","feedback_timeout":5}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type 我喜欢写字 a&b
tap img:comment_btn_commit.png
settle
expect text "没有发送成功，请过一会儿再点“发送”。"
expect text "我喜欢写字 a&b"
expect no-img comment_dialog_bg.png
shot feedback_failed
tap img:comment_editbox_bg.png
type !
tap img:comment_btn_commit.png
settle
expect text "我喜欢写字 a&b!"
expect no-img comment_dialog_bg.png
tap img:comment_btn_cancel.png
wait 1.2
expect scene MenuSence
#! run
#! settings {"appUseTime_new":1,"feedback_url":"@SERVER@/fail","feedback_timeout":5}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type 500
tap img:comment_btn_commit.png
settle
expect text "没有发送成功，请过一会儿再点“发送”。"
expect text "500"
expect no-img comment_dialog_bg.png
#! posted packge=com.norwen.quillora&comment=500
#! run
#! settings {"appUseTime_new":1,"feedback_url":"@SERVER@/garbage","feedback_timeout":5}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type garbage
tap img:comment_btn_commit.png
settle
expect text "没有发送成功，请过一会儿再点“发送”。"
expect text "garbage"
expect no-img comment_dialog_bg.png
#! posted packge=com.norwen.quillora&comment=garbage
#! run
# A server that takes the text and never answers: the request gives up
# after its time limit; until then the form shows that it is sending.
#! settings {"appUseTime_new":1,"feedback_url":"@SERVER@/hang","feedback_timeout":1}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type hang
tap img:comment_btn_commit.png
wait 0.1
expect text "正在发送，请稍等…"
shot feedback_sending
settle
expect text "没有发送成功，请过一会儿再点“发送”。"
expect text "hang"
expect no-img comment_dialog_bg.png
#! posted packge=com.norwen.quillora&comment=hang
#! run
# Leaving while the request still runs: its late answer finds no form and
# changes nothing.
#! settings {"appUseTime_new":1,"feedback_url":"@SERVER@/hang","feedback_timeout":1}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type late
tap img:comment_btn_commit.png
wait 0.1
tap img:comment_btn_cancel.png
wait 1.2
settle
wait 0.5
expect scene MenuSence
expect no-text "没有发送成功，请过一会儿再点“发送”。"
#! posted packge=com.norwen.quillora&comment=late
