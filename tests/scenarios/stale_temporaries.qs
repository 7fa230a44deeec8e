# What a kill between writing and renaming leaves behind is removed at the
# next start; files that merely look alike stay.
#! create settings.json.tmp-Q7xk2P {"appUseTime_new":9}
#! create zidian_v3.db3.tmp-000aZ9 cut off
#! create notes.tmp-1 kept
#! settings {"appUseTime_new":1}
settle
wait 0.1
expect scene MenuSence
print settings
#! no-file settings.json.tmp-Q7xk2P
#! no-file zidian_v3.db3.tmp-000aZ9
#! file notes.tmp-1
#! has "appUseTime_new": ?2[,}]
