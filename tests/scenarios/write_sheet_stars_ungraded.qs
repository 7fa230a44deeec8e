# A sheet written without stroke data was never graded: it flies away
# without stars (the search module's pad).
#! settings {"appUseTime_new":1}
#! without strokes/medians.bin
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
tap img:game626_btn_write.png
wait 1.2
drag 70 50 80 30
drag 80 50 70 30
tap img:game626_write_btn_save.png
wait 0.1
settle
wait 0.4
expect no-img sheet_star_on.png
expect no-img sheet_star_off.png
shot flying_no_stars
