# Stroke-order GIFs: bihua/XXXX.gif for every character of the open stroke
# data. Rendering all of them takes a while, so a stamp records the last
# complete run; it is redone only when the renderer or the data changes, or
# when the folder has gone (4E00.gif stands for it: 一 is in every data set).
set(QUILLORA_STROKE_DATA ${CMAKE_SOURCE_DIR}/package/node_modules/hanzi-writer-data
    CACHE PATH "Folder of the stroke data files (<character>.json)")
# Our writing orders for the characters the data draws otherwise.
set(QUILLORA_STROKE_REORDERS ${CMAKE_SOURCE_DIR}/package/lexicon/stroke-reorders.txt)
set(strokes_stamp ${CMAKE_CURRENT_BINARY_DIR}/strokes.stamp)
set(strokes_out ${QUILLORA_PACKAGE_OUT}/bihua)
quillora_tool_fingerprint(quillora-strokegif fingerprint_strokegif)
add_custom_command(
  OUTPUT ${strokes_stamp} ${strokes_out}/4E00.gif ${strokes_out}/LICENSE-ARPHICPL.TXT
  COMMAND $<TARGET_FILE:quillora-strokegif> --data ${QUILLORA_STROKE_DATA} --out ${strokes_out}
    --reorders ${QUILLORA_STROKE_REORDERS}
  # The outlines are Arphic's; their licence travels with what is drawn from them.
  COMMAND ${CMAKE_COMMAND} -E copy ${QUILLORA_STROKE_DATA}/ARPHICPL.TXT ${strokes_out}/LICENSE-ARPHICPL.TXT
  COMMAND ${CMAKE_COMMAND} -E touch ${strokes_stamp}
  DEPENDS ${fingerprint_strokegif} ${CMAKE_SOURCE_DIR}/package/package-lock.json ${QUILLORA_STROKE_REORDERS}
  COMMENT "Rendering stroke-order GIFs into ${strokes_out}"
  USES_TERMINAL
  VERBATIM)
add_custom_target(strokes_content DEPENDS ${strokes_stamp})
add_dependencies(package_content strokes_content)
