# The dictionary ends up complete in the data directory: a cut-off temporary
# and a partial copy from an earlier run are cleaned up and replaced.
#! requires zidian_v3.db3
#! create zidian_v3.db3.part cut off
#! create zidian_v3.db3 partial
#! settings {"appUseTime_new":1}
settle
wait 0.5
expect scene MenuSence
#! same zidian_v3.db3
#! no-file zidian_v3.db3.part
#! run
settle
wait 5
expect scene MenuSence
#! same zidian_v3.db3
#! no-file zidian_v3.db3.part
