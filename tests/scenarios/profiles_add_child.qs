# Adding and changing children is a parent's: a quick tap on the add tile
# only says to hold it; an empty name or one another child has is refused
# in words and nothing is kept; 返回 keeps nothing; holding a child's face
# opens its name and face for a change. Six children fill the picker: the add
# tile goes, and --profile cannot add a seventh.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:profile_panda.png
wait 0.8
tap img:profile_add.png
wait 0.2
expect text "请家长按住3秒钟"
print scene
# Held not long enough: still the picker.
down 60.5 50
wait 1.5
up 60.5 50
wait 0.8
print scene
down 60.5 50
wait 3.3
up 60.5 50
wait 0.8
print scene
expect text "添加一个孩子"
tap img:profile_btn_done.png
expect text "请先输入孩子的名字。"
tap img:comment_editbox_bg.png
type 小红
tap img:profile_btn_done.png
wait 0.8
print scene
down 71 50
wait 3.3
up 71 50
wait 0.8
tap img:comment_editbox_bg.png
type 　小红 
tap img:profile_btn_done.png
expect text "已经有孩子叫这个名字了。"
print scene
tap img:yszc_btn_back.png
wait 0.8
print scene
expect no-text "小红 "
# 小红 becomes 小兰 with the rabbit's face.
down 50 50
wait 3.3
up 50 50
wait 0.8
expect text "改名字和头像"
tap img:comment_editbox_bg.png
key backspace
type 兰
tap img:profile_rabbit.png
tap img:profile_btn_done.png
wait 0.8
expect text "小兰"
expect no-text "小红"
expect img profile_rabbit.png
expect no-img profile_fox.png
shot picker-renamed
tap img:btn_fallback.png
wait 0.8
print scene
#> scene ProfilePickerSence
#> scene ProfilePickerSence
#> scene ProfileEditSence
#> scene ProfilePickerSence
#> scene ProfileEditSence
#> scene ProfilePickerSence
#> scene MenuSence
#! tool quillora-db children --data @DATA@
#! tool-has "name": "小兰"
#! tool-has "face": "rabbit"
#! tool-lacks 小红
#! run
#! args --profile 孩子3
settle
print scene
#> scene MenuSence
#! run
#! args --profile 孩子4
settle
#! run
#! args --profile 孩子5
settle
#! run
#! args --profile 孩子6
settle
#! run
# Six children: who is learning, and no room for another.
settle
wait 0.1
print scene
expect text "孩子6"
expect text "小兰"
expect no-img profile_add.png
shot picker-six
#> scene ProfilePickerSence
#! run
#! args --profile 孩子7
#! exit 1
settle
