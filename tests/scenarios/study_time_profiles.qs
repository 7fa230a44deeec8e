# Time belongs to the child who was using the program. 宝贝 taps in the
# menu (half a minute counted), then the picker and the add-a-child screen
# show for minutes of taps: nobody's time. 小红, added and chosen, taps for
# a minute: hers, in her own folder. Back to 宝贝 by the picker: only what
# he does after it is his.
#! settings {"appUseTime_new":1}
#! args --today 2027-03-10
settle
tap 50 50
wait 25
tap 50 50
wait 10
tap img:profile_panda.png
wait 0.8
tap 50 90
wait 25
tap 50 90
wait 25
tap 50 90
wait 25
tap 50 90
wait 25
down 60.5 50
wait 3.3
up 60.5 50
wait 0.8
tap img:comment_editbox_bg.png
type 小红
wait 25
tap 50 90
wait 25
tap 50 90
wait 25
tap img:profile_fox.png
tap img:profile_btn_done.png
wait 0.8
tap 50 90
wait 25
tap 50 90
wait 25
tap 50 90
wait 25
tap "小红"
wait 0.8
print scene
tap 50 50
wait 25
tap 50 50
wait 25
tap 50 50
wait 10
tap img:profile_fox.png
wait 0.8
tap 50 90
wait 25
tap 50 90
wait 25
tap 50 90
wait 25
tap "宝贝"
wait 0.8
print scene
wait 150
#> scene MenuSence
#> scene MenuSence
#! db select day, seconds from t_time_day = 20887|30
#! db-in profiles/2 select day, seconds from t_time_day = 20887|60
#! run
