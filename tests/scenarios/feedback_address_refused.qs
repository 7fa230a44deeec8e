# A feedback_url that is no plain web address (a settings.json can come with
# a restore) is not posted to: the form says feedback is not set up and the
# text stays in the box, even when the address would reach a live server.
# The same server takes the text once the address is plain.
#! server
#! settings {"appUseTime_new":1,"feedback_url":"@SERVER@/ok?to=elsewhere","feedback_timeout":5}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type 你好
tap img:comment_btn_commit.png
settle
wait 0.5
expect text "意见反馈还没有设置好，请爸爸妈妈帮忙。"
expect text "你好"
expect no-img comment_dialog_bg.png
#! nothing-posted
#! run
#! settings {"appUseTime_new":1,"feedback_url":"file:///etc/passwd","feedback_timeout":5}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type 你好
tap img:comment_btn_commit.png
settle
wait 0.5
expect text "意见反馈还没有设置好，请爸爸妈妈帮忙。"
expect text "你好"
#! nothing-posted
#! run
#! settings {"appUseTime_new":1,"feedback_url":"@SERVER@/ok","feedback_timeout":5}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type 你好
tap img:comment_btn_commit.png
settle
expect img comment_dialog_bg.png
#! posted packge=com.norwen.quillora&comment=%E4%BD%A0%E5%A5%BD
