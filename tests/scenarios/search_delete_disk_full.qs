# Taking a search off the history on a disk with no byte free: the entry
# stays, and the child is told once in words and a picture, not again on the
# next try of the same trouble. After it, both searches are still there.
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
tap img:game626_search_editbox.png
type 水
tap img:game626_search_btn.png
wait 0.7
quit
#! db select font from t_searchfont_game626 order by id = 山,水
#! run
#! file-size-limit 0
settle
wait 0.1
tap img:btn_start1.png
wait 1.2
tap img:gate2.png
wait 1.2
tap img:game626_record_list_btn_del.png
wait 1.2
expect img notice_search_not_deleted.png
expect text "这个字没有删掉，请爸爸妈妈帮忙。"
expect text "山"
expect text "水"
wait 7
expect no-img notice_search_not_deleted.png
tap img:game626_record_list_btn_del.png
wait 1.2
expect no-img notice_search_not_deleted.png
expect text "山"
expect text "水"
quit
#! db select font from t_searchfont_game626 order by id = 山,水
#! run
