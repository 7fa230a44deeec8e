# Finding a character by writing it: the pencil beside the search button
# opens the writing panel; 人 written in two strokes comes first in the row
# of characters, and tapping it searches it exactly as the search button
# does: one new history row, shown as entry 1. Taps beside the board reach
# nothing underneath, the back key closes the panel and not the screen, and
# the clear button empties the pad and the row.
#! requires strokes/medians.bin
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 永
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_handwrite.png
settle
print scene
expect img game626_handwrite_pad.png
expect text "写完一笔，就在这里选字"
# Beside the board: the back button and a history tile lie under these.
tap 93 90
tap 5 5
wait 1.2
print scene
# 人: the left-falling stroke, then the right-falling one.
down 49.7 77.8
move 48.9 69.8
move 46.4 61.7
move 42.8 54.5
move 38.2 48.7
up 38.2 48.7
expect no-text "写完一笔，就在这里选字"
down 49.1 65.7
move 51.9 59.5
move 55.7 52.7
move 62.8 48.7
up 62.8 48.7
dump
tap "人"
wait 0.7
print scene
expect no-img game626_handwrite_pad.png
expect text "rén"
print settings
#! has ^scene Game626GameSence$
#! lacks ^scene GateSence$
#! has "name":"candidate_1","opacity":255,[^{}]*"text":"人"
#! has "itemId_game626":1[,}]
#! has "searchfont_id_game626":2[,}]
#! has "searchfont_font_game626":"人"
#! db select id, font from t_searchfont_game626 order by id = 1|永,2|人
#! run
# The back key closes the panel and leaves the screen as it was; hands-free
# play waits while the panel is open; the clear button wipes the writing and
# its row of characters.
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_btn_play.png
tap img:game626_btn_handwrite.png
settle
wait 5
expect img game626_handwrite_pad.png
down 49.7 77.8
move 48.9 69.8
move 46.4 61.7
move 42.8 54.5
move 38.2 48.7
up 38.2 48.7
expect img game626_handwrite_tile.png
key back
wait 1.2
print scene
expect no-img game626_handwrite_pad.png
expect text "人"
tap img:game626_btn_handwrite.png
expect no-img game626_handwrite_tile.png
down 49.7 77.8
move 48.9 69.8
move 46.4 61.7
move 42.8 54.5
move 38.2 48.7
up 38.2 48.7
expect img game626_handwrite_tile.png
tap img:game626_write_btn_clear.png
expect no-img game626_handwrite_tile.png
expect text "写完一笔，就在这里选字"
tap img:game626_handwrite_close.png
expect no-img game626_handwrite_pad.png
print scene
#> scene Game626GameSence
#> scene Game626GameSence
#! db select id, font from t_searchfont_game626 order by id = 1|永,2|人
