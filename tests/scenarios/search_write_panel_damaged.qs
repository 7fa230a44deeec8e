# Stroke data that cannot be read: the pencil still opens the writing panel,
# which tells the child kindly that writing cannot find characters yet and to
# type instead; writing on the pad offers nothing and harms nothing, and the
# search box still searches.
#! package strokes/medians.bin fixtures/medians-damaged.bin
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_btn_handwrite.png
settle
expect text "这里还不能写字找字，请在上面的框里输入吧"
down 49.7 77.8
move 48.9 69.8
move 46.4 61.7
move 42.8 54.5
up 42.8 54.5
expect no-img game626_handwrite_tile.png
expect text "这里还不能写字找字，请在上面的框里输入吧"
tap img:game626_handwrite_close.png
tap img:game626_search_editbox.png
type 人
tap img:game626_search_btn.png
wait 0.7
print scene
expect text "rén"
#> scene Game626GameSence
#! db select font from t_searchfont_game626 = 人
