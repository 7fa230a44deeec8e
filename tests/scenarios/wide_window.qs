# A wide window: every entry screen lays itself out from the size it is
# built with, and stays usable.
#! size 1280x600
settle
wait 0.5
expect img yszc_btn_ok.png
shot menu-consent-wide
tap img:yszc_btn_ok.png
wait 0.5
shot menu-wide
tap img:btn_start1.png
wait 1.5
expect scene GateSence
expect img gate1.png
expect img gate2.png
shot gate-wide
tap img:btn_fallback4.png
wait 1.2
print scene
#> scene MenuSence
