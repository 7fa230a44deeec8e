# A package without the privacy page still opens a page for the link, titled
# by the link's text, saying it cannot be shown; the back key closes it.
#! without html/yszc/yszc_quilloratrace.html
settle
wait 0.1
tap 45 28
wait 0.2
expect text "隐私政策"
expect text "这一页现在打不开。请爸爸妈妈看看软件是不是完整地安装好了。"
key back
wait 0.2
expect no-text "这一页现在打不开。请爸爸妈妈看看软件是不是完整地安装好了。"
expect img yszc_btn_ok.png
