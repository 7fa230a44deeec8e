# Practice starts from the shown character: the write button is off before
# anything was searched, then opens handwriting practice; the records button
# opens the search module's writing records; coming back from either shows
# the same entry again, hands-free play off.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_btn_write.png
wait 1.2
print scene
tap img:game626_search_editbox.png
type 永
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_write.png
wait 1.2
print scene
key back
wait 1.2
print scene
expect text "yǒng"
expect img game626_btn_play.png
#> scene Game626GameSence
#> scene Game626WriteSence
#> scene Game626GameSence
#! run
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_btn_play.png
tap img:game626_btn_writerecord.png
wait 1.2
print scene
key back
wait 1.2
print scene
expect text "yǒng"
expect img game626_btn_play.png
#> scene Game626RecordSence
#> scene Game626GameSence
