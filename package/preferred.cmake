# The recogniser's preferred list: strokes/preferred.txt, the characters a
# child most likely means when two fit a drawing alike (the catalogue's, then
# the common ones), one a line, best first.
if(NOT DEFINED QUILLORA_UNIHAN_DIR)
  set(QUILLORA_UNIHAN_DIR /usr/share/unicode)
endif()
set(preferred_out ${QUILLORA_PACKAGE_OUT}/strokes/preferred.txt)
quillora_tool_fingerprint(quillora-preferred fingerprint_preferred)
add_custom_command(
  OUTPUT ${preferred_out}
  COMMAND quillora-preferred --catalogue ${QUILLORA_PACKAGE_OUT}/books.plist --unihan ${QUILLORA_UNIHAN_DIR}
    --out ${preferred_out}
  DEPENDS ${fingerprint_preferred} ${QUILLORA_PACKAGE_OUT}/books.plist ${QUILLORA_UNIHAN_DIR}/Unihan_OtherMappings.txt.bz2
  COMMENT "Preferred characters into ${preferred_out}"
  VERBATIM)
add_custom_target(preferred_content DEPENDS ${preferred_out})
# books.plist comes from the catalogue's own target; depending on it keeps
# its rule from running a second time here.
add_dependencies(preferred_content content_catalogue)
add_dependencies(package_content preferred_content)

# The recogniser's index, built once here from the medians and the list above
# so that the app and `quillora-strokes recognise` read it instead of building it.
set(recogniser_out ${QUILLORA_PACKAGE_OUT}/strokes/recogniser.idx)
quillora_tool_fingerprint(quillora-strokes fingerprint_strokes)
add_custom_command(
  OUTPUT ${recogniser_out}
  COMMAND $<TARGET_FILE:quillora-strokes> index ${recogniser_out}
    --medians ${QUILLORA_PACKAGE_OUT}/strokes/medians.bin
  DEPENDS ${fingerprint_strokes} ${preferred_out} ${QUILLORA_PACKAGE_OUT}/strokes/medians.bin
  COMMENT "Recogniser index into ${recogniser_out}"
  VERBATIM)
add_custom_target(recogniser_content DEPENDS ${recogniser_out})
add_dependencies(recogniser_content preferred_content medians_content)
add_dependencies(package_content recogniser_content)
