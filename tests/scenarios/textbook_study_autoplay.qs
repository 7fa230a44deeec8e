# Hands-free study and its settings. The settings scene shows the stored
# choice (the first options when nothing or something unknown is stored);
# confirm stores it, cancel and the back key store nothing, and every way
# out returns to the same character. The choice survives a restart and is
# obeyed: order 2 goes back to the lesson's first character after its last,
# order 1 goes on into the next lesson, each character staying the interval
# in virtual seconds, counted again from 0 after a pause and in every new
# instance, also one built on the way back from a sub-scene.
#! package books.plist fixtures/books-study.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "互"
wait 1.5
# First use: the first options are shown; confirm stores them.
tap img:game560_gamebtn_playsetting.png
wait 1.2
print scene
tap img:game560_playset_dialog_btn1.png
wait 1.2
print scene
print settings
# Order 2 and 10 s chosen, then left by the back key, then by cancel.
tap img:game560_gamebtn_playsetting.png
wait 1.2
tap 62.2 51
tap 54.2 35
key back
wait 1.2
print settings
tap img:game560_gamebtn_playsetting.png
wait 1.2
tap 62.2 51
tap 54.2 35
tap img:game560_playset_dialog_btn2.png
wait 1.2
print settings
tap img:game560_gamebtn_playsetting.png
wait 1.2
tap 62.2 51
tap 54.2 35
tap img:game560_playset_dialog_btn1.png
wait 1.2
print scene
print settings
#> scene GameSence560PlaySet
#> scene GameSence560
#> settings {"appUseTime_new":2,"game560_autoplay_changetime":5,"game560_autoplay_type":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2,"game560_savedbook_3_type":1,"savedItemNo":1}
#> settings {"appUseTime_new":2,"game560_autoplay_changetime":5,"game560_autoplay_type":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2,"game560_savedbook_3_type":1,"savedItemNo":1}
#> settings {"appUseTime_new":2,"game560_autoplay_changetime":5,"game560_autoplay_type":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2,"game560_savedbook_3_type":1,"savedItemNo":1}
#> scene GameSence560
#> settings {"appUseTime_new":2,"game560_autoplay_changetime":10,"game560_autoplay_type":2,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2,"game560_savedbook_3_type":1,"savedItemNo":1}
#! run
# After a restart the stored choice is shown selected.
#! package books.plist fixtures/books-study.plist
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "少"
wait 1.5
tap img:game560_gamebtn_playsetting.png
wait 1.2
dump
shot playset
#! has "texture":"game560_playset_radionoff.png".*"text":"学下一课".*"texture":"game560_playset_radionon.png".*"text":"再学本课".*"texture":"game560_playset_radionoff.png".*"text":"5秒".*"texture":"game560_playset_radionon.png".*"text":"10秒".*"texture":"game560_playset_radionoff.png".*"text":"15秒"
#! run
# ...and obeyed from the lesson's last character.
#! package books.plist fixtures/books-study.plist
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "少"
wait 1.5
print audio
tap 5.1 58
expect img game560_playbtn_pause.png
wait 8.9
print audio
wait 1.2
print audio
# Pause after 3 s, wait, resume: the count starts again from 0.
wait 3
tap 5.1 58
expect img game560_playbtn_start.png
wait 20
print audio
tap 5.1 58
wait 8.9
print audio
wait 1.2
print audio
# Leave for the settings and come back: study goes on, the new instance counting from 0.
wait 1
tap img:game560_gamebtn_playsetting.png
wait 1.2
tap img:game560_playset_dialog_btn2.png
wait 9.4
print audio
wait 1.2
print audio
#> music fayin/b3_szb2_5.mp3 playing
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> music fayin/b3_szb2_5.mp3 playing
#> music fayin/b3_szb2_1.mp3 playing
#> music fayin/b3_szb2_1.mp3 stopped
#> music fayin/b3_szb2_1.mp3 playing
#> music fayin/b3_szb2_2.mp3 playing
#> music fayin/b3_szb2_2.mp3 playing
#> effect ef_btn.mp3
#> effect ef_btn.mp3
#> music fayin/b3_szb2_3.mp3 playing
#! run
# Order 1 with 5 s goes on into the next lesson; unknown stored values show the first options.
#! package books.plist fixtures/books-study.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2,"game560_autoplay_type":1,"game560_autoplay_changetime":5}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "少"
wait 1.5
print audio
tap 5.1 58
wait 3.9
print audio
wait 1.2
print audio
#! has ^music fayin/b3_szb2_5.mp3 playing$
#! has ^music fayin/b3_szb3_1.mp3 playing$
#! run
#! package books.plist fixtures/books-study.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2,"game560_autoplay_type":5,"game560_autoplay_changetime":7}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "少"
wait 1.5
tap img:game560_gamebtn_playsetting.png
wait 1.2
tap img:game560_playset_dialog_btn1.png
wait 1.2
print settings
#! has "game560_autoplay_changetime":5,"game560_autoplay_type":1
#! run
# The words beside a bubble choose it too.
#! package books.plist fixtures/books-study.plist
#! settings {"appUseTime_new":1,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
tap "少"
wait 1.5
tap img:game560_gamebtn_playsetting.png
wait 1.2
tap "再学本课"
tap "15秒"
tap img:game560_playset_dialog_btn1.png
wait 1.2
print settings
#! has "game560_autoplay_changetime":15,"game560_autoplay_type":2
