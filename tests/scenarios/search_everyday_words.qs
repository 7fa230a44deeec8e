# The explanation a child reads lists everyday words: 账 shows 账本 and
# 记账, not the bank's 账户 and 账号; 股 shows 一股 in its definition, not the shareholder's
# 股份 and 入股. The character's own definition stays.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 账
tap img:game626_search_btn.png
wait 0.7
print texts
shot search-zhang
tap img:game626_search_editbox.png
key backspace
type 股
tap img:game626_search_btn.png
wait 0.7
print texts
shot search-gu
#! has ^text "\\n    读音：zhàng\\n[^"]*释义：[^"]*记账
#! has ^text "\\n    读音：zhàng\\n[^"]*组词：[^"]*账本
#! lacks 账户|账号
#! has ^text "\\n    读音：gǔ\\n[^"]*释义：[^"]*一股水
#! lacks 股份|入股|炒股|个股
#! run
#! size 1280x720
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 股
tap img:game626_search_btn.png
wait 0.7
shot search-gu-wide
