# first start
wait 2
settle
expect scene MenuSence
expect text "同意"
tap img:yszc_btn_ok.png
tap #3
drag 10 50 90 50 5
key back
type 你好 # kept
shot menu
print audio
dump
