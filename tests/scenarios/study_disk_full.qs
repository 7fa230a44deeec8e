# A full disk while the child changes favourites and settings. Every file the
# app writes in the limited runs may hold only so many kilobytes, as on a
# nearly full disk. A favourite that cannot be stored leaves the heart as it
# was and a notice says so in words and a picture, once: tapping again while
# the trouble lasts says nothing more. A setting that cannot be stored (with
# no byte free, the book just chosen) is said once too, on the screen that
# comes next. Nothing stored before is lost, and with room again the same
# heart works.
#! package books.plist fixtures/books-study.plist
#! settings {"appUseTime_new":2147483647,"game560_savedbookNo":3,"game560_savedbook_3_szb_catalog_index":2}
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
tap 13 58.5
expect img game560_game_h_full.png
#! db select count(*) from t_likefont_game560 = 1
#! run
# Room for the settings (a few hundred bytes), not for the records to change.
#! file-size-limit 1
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
expect no-img notice_setting_not_saved.png
tap 13 58.5
wait 0.2
expect img notice_favourite_not_saved.png
expect text "小红心没有存好，请爸爸妈妈帮忙。"
expect img game560_game_h_full.png
wait 7
expect no-img notice_favourite_not_saved.png
tap 13 58.5
wait 0.2
expect no-img notice_favourite_not_saved.png
expect img game560_game_h_full.png
#! db select count(*) from t_likefont_game560 = 1
#! run
# No byte free: choosing the book cannot be remembered.
#! file-size-limit 0
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
expect no-img notice_setting_not_saved.png
tap img:gate1.png
wait 1.2
tap img:game560_bookgate3.png
wait 1.2
expect img notice_setting_not_saved.png
expect text "这次的选择记不住了，请爸爸妈妈帮忙。"
wait 7
expect no-img notice_setting_not_saved.png
tap "互"
wait 1.5
key back
wait 1.5
expect no-img notice_setting_not_saved.png
#! run
# Room again: the favourite kept through it all is taken back without a notice.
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
expect img game560_game_h_full.png
tap 13 58.5
wait 0.2
expect img game560_game_h_empty.png
expect no-img notice_favourite_not_saved.png
#! db select count(*) from t_likefont_game560 = 0
