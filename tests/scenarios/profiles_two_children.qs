# Two children on one computer. With one child the program starts as it
# always did (no picker); a parent adds a second child from the picker the
# menu's face opens, holding the add tile (a quick tap only says so). From
# then on the picker comes after loading, and each child's search history,
# sheets, favourites and review cards are that child's alone, in the app and
# in the tools; --profile starts straight into a child.
#! settings {"appUseTime_new":1}
settle
wait 0.1
print scene
tap img:profile_panda.png
wait 0.8
print scene
tap "添加孩子"
wait 0.2
expect text "请家长按住3秒钟"
print scene
down 60.5 50
wait 3.3
up 60.5 50
wait 0.8
print scene
tap img:comment_editbox_bg.png
type 小红
tap img:profile_fox.png
tap img:profile_btn_done.png
wait 0.8
print scene
expect text "小红"
expect text "宝贝"
# The first child searches and writes 山.
tap "宝贝"
wait 0.8
print scene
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
drag 62 60 88 60 12
tap img:game626_write_btn_save.png
settle
wait 1.6
settle
wait 1.2
print scene
#> scene MenuSence
#> scene ProfilePickerSence
#> scene ProfilePickerSence
#> scene ProfileEditSence
#> scene ProfilePickerSence
#> scene MenuSence
#> scene Game626RecordSence
#! file profiles.txt
#! file profiles/2
#! db select font from t_searchfont_game626 = 山
#! sheets --size 800x480 --search-sheets 1 --files 1
#! run
# Two children: the picker after loading. The first child studies 一 and
# keeps it as a favourite.
settle
wait 0.1
print scene
tap "宝贝"
wait 0.8
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "一"
wait 1.5
tap 13 58.5
expect img game560_game_h_full.png
print scene
#> scene ProfilePickerSence
#> scene GameSence560
#! db select count(*) from t_likefont_game560 = 1
#! db select character from t_review_card = 一
#! run
# 小红 by name: straight to the menu, with her own settings beside the
# shared ones (not her brother's book). Her search has no history of his,
# and she writes 水. What a kill left in her folder is cleaned away first.
#! args --profile 小红
#! create profiles/2/settings.json.tmp-Ab12Cd {"half":
#! no-file profiles/2/settings.json.tmp-Ab12Cd
settle
wait 0.1
print scene
print settings
#! has ^settings .*"appUseTime_new"
#! lacks ^settings .*game560_savedbook
#! has ^scene MenuSence$
#! has ^scene Game626RecordSence$
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
expect no-text "山"
tap img:game626_search_editbox.png
type 水
tap img:game626_search_btn.png
wait 0.7
tap img:game626_btn_write.png
wait 1.2
drag 75 72 75 10 12
tap img:game626_write_btn_save.png
settle
wait 1.6
settle
wait 1.2
print scene
#! run
# 一, her brother's favourite, has no heart of hers, and she has no
# favourites to open; she studies 二 too.
#! args --profile 小红
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate1.png
wait 1.2
tap "一"
wait 1.5
expect img game560_game_h_empty.png
tap img:game560_gamebtn_likefont.png
wait 1.2
print scene
key back
wait 1.2
tap "二"
wait 1.5
print scene
# The first child's records are as he left them.
#> scene GameSence560
#> scene GameSence560
#! db select font from t_searchfont_game626 = 山
#! db select searchfont_font from t_writefont_game626 = 山
#! db select count(*) from t_likefont_game560 = 1
#! db select character from t_review_card = 一
#! sheets --size 800x480 --search-sheets 1 --files 1
#! tool quillora-db records --data @DATA@ --profile 小红
#! tool-has "font": "水"
#! tool-has "searchfont_font": "水"
#! tool-lacks 山
#! tool-lacks "font_index"
#! tool quillora-review due --data @DATA@ --profile 小红 --today 2099-01-01
#! tool-has "character": "二"
#! tool quillora-review due --data @DATA@ --today 2099-01-01
#! tool-lacks "character": "二"
#! run
# A child the list does not have yet is added by --profile.
#! args --profile 小明
settle
wait 0.1
print scene
#> scene MenuSence
#! tool quillora-db records --data @DATA@ --profile 小明
#! tool-lacks 山
#! tool-lacks 水
#! run
# Turns in one run: the menu's face, the picker, the other child. Each sees
# their own search history only.
settle
wait 0.1
tap "小红"
wait 0.8
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
expect text "水"
expect no-text "山"
key back
wait 1.2
key back
wait 1.2
print scene
tap img:profile_fox.png
wait 0.8
tap "宝贝"
wait 0.8
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
expect text "山"
expect no-text "水"
print scene
#> scene MenuSence
#> scene Game626GameSence
