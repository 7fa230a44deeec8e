# Stroke medians: strokes/medians.bin, every character of the stroke data with
# its strokes' centre lines, for judging a child's strokes on the pads; and
# strokes/outlines.bin, the same strokes' outlines as polygons, for the
# stroke-by-stroke cells of the printed sheets.
# strokes.cmake names the data folder too; this file may be read first.
set(QUILLORA_STROKE_DATA ${CMAKE_SOURCE_DIR}/package/node_modules/hanzi-writer-data
    CACHE PATH "Folder of the stroke data files (<character>.json)")
# Our writing orders for the characters the data draws otherwise.
set(QUILLORA_STROKE_REORDERS ${CMAKE_SOURCE_DIR}/package/lexicon/stroke-reorders.txt)
set(medians_out ${QUILLORA_PACKAGE_OUT}/strokes/medians.bin)
set(outlines_out ${QUILLORA_PACKAGE_OUT}/strokes/outlines.bin)
quillora_tool_fingerprint(quillora-strokedata fingerprint_strokedata)
add_custom_command(
  OUTPUT ${medians_out}
  COMMAND $<TARGET_FILE:quillora-strokedata> --data ${QUILLORA_STROKE_DATA} --out ${medians_out}
    --reorders ${QUILLORA_STROKE_REORDERS}
  DEPENDS ${fingerprint_strokedata} ${CMAKE_SOURCE_DIR}/package/package-lock.json ${QUILLORA_STROKE_REORDERS}
  COMMENT "Stroke medians into ${medians_out}"
  VERBATIM)
add_custom_target(medians_content DEPENDS ${medians_out})
add_dependencies(package_content medians_content)
# Outlines only of the catalogue's characters: the sheets print no others,
# and the package keeps within its size budget.
add_custom_command(
  OUTPUT ${outlines_out}
  COMMAND $<TARGET_FILE:quillora-strokedata> --data ${QUILLORA_STROKE_DATA} --outlines ${outlines_out}
    --catalogue ${QUILLORA_PACKAGE_OUT}/books.plist --reorders ${QUILLORA_STROKE_REORDERS}
  DEPENDS ${fingerprint_strokedata} ${CMAKE_SOURCE_DIR}/package/package-lock.json ${QUILLORA_STROKE_REORDERS}
    ${QUILLORA_PACKAGE_OUT}/books.plist
  COMMENT "Stroke outlines of the catalogue's characters into ${outlines_out}"
  VERBATIM)
add_custom_target(outlines_content DEPENDS ${outlines_out})
# books.plist comes from the catalogue's own target; depending on it keeps
# its rule from running a second time here.
add_dependencies(outlines_content content_catalogue)
add_dependencies(package_content outlines_content)
