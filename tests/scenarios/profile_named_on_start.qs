# `quillora --profile 小红` on a folder nobody has learnt in makes 小红 its
# first child, not a second one beside an empty, nameless first child that
# every tool would take without --profile: the next start has one child and
# no picker. A folder whose first child has records keeps them to itself: a
# new name there is a second child, and the picker comes.
#! settings {"appUseTime_new":1}
#! args --profile 小红
settle
wait 0.1
print scene
expect text "小红"
#> scene MenuSence
#! tool quillora-db children --data @DATA@
#! tool-has "name": "小红"
#! tool-lacks "id": 2
#! run
settle
wait 0.1
print scene
expect text "小红"
#> scene MenuSence
#! run
#! args --profile 小明
settle
wait 0.1
print scene
expect text "小明"
#> scene MenuSence
#! run
settle
wait 0.1
print scene
#> scene ProfilePickerSence
