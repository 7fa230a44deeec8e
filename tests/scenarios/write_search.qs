# A searched character is written once: its sheet is saved as a full-window
# transparent PNG with black ink, recorded with the character and a title,
# and the record strip opens on it; a card's delete removes its row and its
# file and hides the card. The back key and the back button both lead back to
# the search screen on the same entry.
#! settings {"appUseTime_new":1}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 山
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_write.png
wait 1.2
print scene
# Nothing written yet: clear and save are disabled; a tap leaves no ink.
tap img:game626_write_btn_save.png
tap 75 40
wait 0.2
print scene
drag 62 60 88 60 12
drag 75 72 75 10 12
tap img:game626_write_btn_save.png
settle
print audio
wait 1.6
settle
wait 1.2
print scene
expect text "山"
print texts
#! has ^scene Game626WriteSence$
#! has ^effect ef_success.mp3$
#! has ^scene Game626RecordSence$
#! has ^text "查字练习->[0-9]+-[0-9]+-[0-9]+ [0-9]+:[0-9]{2}"$
#! db select searchfont_font, font_title like '查字练习->%' from t_writefont_game626 = 山|1
#! sheets --size 800x480 --search-sheets 1 --files 1
#! run
# The record strip lists every sheet, newest first; deleting the second card
# hides it, removes its row and its file, and leaves the first in place.
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_search_editbox.png
type 水
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_write.png
wait 1.2
drag 62 50 88 30 12
tap img:game626_write_btn_save.png
# While the sheet is saved and animated away, nothing else is taken.
tap img:game626_write_btn_save.png
key back
drag 62 30 88 50 12
settle
wait 1.6
settle
wait 1.2
print scene
print texts
tap 56.1 74.8
wait 0.2
print texts
key back
wait 1.2
print scene
#! has ^scene Game626RecordSence$
#! has ^text "水"$
#! db select searchfont_font from t_writefont_game626 = 水
#! sheets --size 800x480 --search-sheets 1 --files 1
#! has ^scene Game626GameSence$
#! run
# Leaving the writing screen by its back button or the back key writes
# nothing and returns to the search screen on the entry shown before.
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_btn_write.png
wait 1.2
drag 62 50 88 30 12
tap img:btn_fallback4.png
wait 1.2
print scene
tap img:game626_btn_write.png
wait 1.2
key back
wait 1.2
print scene
expect text "水"
#> scene Game626GameSence
#> scene Game626GameSence
#! sheets --search-sheets 1 --files 1
# From here on the database refuses new sheet rows and their deletion.
#! db create trigger refuse_sheets before insert on t_writefont_game626 begin select raise(abort, 'refused'); end
#! db create trigger keep_sheets before delete on t_writefont_game626 begin select raise(abort, 'refused'); end
#! run
# A sheet whose row cannot be inserted keeps its file and a notice says it
# was not recorded; the screen then moves on to the record strip, which is
# unchanged. A card whose row cannot be deleted keeps its file and stays.
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_btn_write.png
wait 1.2
drag 62 50 88 30 12
tap img:game626_write_btn_save.png
settle
print audio
wait 1.6
settle
wait 0.1
expect img comment_tip_bg.png
wait 2.6
settle
wait 1.2
print scene
tap 26.1 74.8
wait 0.2
expect no-text "水"
wait 5.2
expect text "水"
#! has ^effect ef_success.mp3$
#! has ^scene Game626RecordSence$
#! sheets --search-sheets 1 --files 2
