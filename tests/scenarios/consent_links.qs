# The two links of the first dialog show the package's own pages inside the
# program, over the dialog, and hand nothing to the desktop; the back button
# or the back key closes a page and the dialog is still there.
settle
wait 0.1
tap 45 28
wait 0.2
expect text "隐私政策"
expect text "一、我们保存什么"
expect text "本页面和用户协议就显示在软件里面，查看时不会打开浏览器，也不会上网。"
expect img yszc_btn_back.png
shot privacy-page
# Nothing under the page takes a tap: not the dialog's agree button, not the link.
tap 63 11
tap 61 28
expect text "一、我们保存什么"
expect no-text "一、软件能做什么"
drag 50 60 50 25 10
wait 1
shot privacy-page-scrolled
tap img:yszc_btn_back.png
expect no-text "一、我们保存什么"
expect no-img yszc_btn_back.png
expect img yszc_btn_ok.png
tap 61 28
wait 0.2
expect text "用户协议"
expect text "一、软件能做什么"
key back
wait 0.2
expect no-text "一、软件能做什么"
expect img yszc_btn_ok.png
print browser
#! lacks ^browser
#! run
#! settings {"web_base_url":"HTTPS://pages.example/"}
# A web home for the pages is named under the text, as text: nothing opens.
settle
wait 0.1
tap 61 28
wait 0.2
expect text "网上也能看到这份文件：https://pages.example/html/yhxy/yhxy_quilloratrace.html"
print browser
#! lacks ^browser
#! run
#! settings {"web_base_url":"file:///etc/"}
# An address that is no web address is not shown at all.
settle
wait 0.1
tap 45 28
wait 0.2
expect text "一、我们保存什么"
expect no-text "网上也能看到这份文件：file:///etc/html/yszc/yszc_quilloratrace.html"
print browser
#! lacks ^browser
