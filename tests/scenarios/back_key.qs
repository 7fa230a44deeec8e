# The back key on the menu ends the app at once, even over the consent
# dialog; a dialog left that way comes back at the next start.
settle
wait 0.1
expect img yszc_btn_ok.png
key back
print scene
#! lacks .
#! run
settle
wait 0.1
expect img yszc_btn_ok.png
tap img:yszc_btn_ok.png
print host
key back
print scene
#> host agree
#! run
settle
wait 0.1
expect no-img yszc_btn_ok.png
print settings
#! has "appUseTime_new": ?2[,}]
