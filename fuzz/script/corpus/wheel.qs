wheel 70 30 -3
wheel img:game626_listbg.png 1.5
wheel "text" -100
