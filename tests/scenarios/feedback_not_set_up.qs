# Without a feedback server set up nothing is sent: the send button says
# so and the text stays in the box; the back sprite returns to the menu.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type 你好
tap img:comment_btn_commit.png
settle
expect text "意见反馈还没有设置好，请爸爸妈妈帮忙。"
expect text "你好"
expect no-img comment_dialog_bg.png
shot feedback_not_set_up
tap img:btn_fallback4.png
wait 1.2
expect scene MenuSence
