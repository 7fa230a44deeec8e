# The feedback form end to end against a real server on 127.0.0.1: from the
# menu into the form, an empty or emptied box cannot be sent, the typed
# text (spaces, "&", "=", "%", "+", Chinese and an emoji) arrives as one
# form value byte for byte, the confirmation shows only once the server
# said yes, and its button leads back to the menu.
#! server
#! settings {"appUseTime_new":1,"feedback_url":"@SERVER@/ok/","feedback_timeout":5}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
expect scene CommentSence
expect img comment_editbox_bg.png
shot feedback_empty
tap img:comment_btn_commit.png
settle
expect no-img comment_dialog_bg.png
tap img:comment_editbox_bg.png
type x
key backspace
tap img:comment_btn_commit.png
settle
expect no-img comment_dialog_bg.png
tap img:comment_editbox_bg.png
type Hi & =%+ 你好😀
shot feedback_typed
tap img:comment_btn_commit.png
settle
expect img comment_dialog_bg.png
shot feedback_sent
print audio
tap img:comment_btn_back.png
wait 1.2
expect scene MenuSence
#! posted packge=com.norwen.quillora&comment=Hi+%26+%3D%25%2B+%E4%BD%A0%E5%A5%BD%F0%9F%98%80
#! has ^effect ef_btn.mp3$
#! run
# At most 500 characters go into the box and out to the server; the back
# key leaves the confirmation for the menu.
#! settings {"appUseTime_new":1,"feedback_url":"@SERVER@/ok","feedback_timeout":5}
settle
wait 0.1
tap img:comment_showbtn.png
wait 1.2
tap img:comment_editbox_bg.png
type bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
shot feedback_full
tap img:comment_btn_commit.png
settle
expect img comment_dialog_bg.png
key back
wait 1.2
expect scene MenuSence
#! posted packge=com.norwen.quillora&comment=bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
