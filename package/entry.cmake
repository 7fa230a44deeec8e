# Entry-scene package content: UI texts, images rendered from SVG templates,
# synthesised music and effects, and the consent pages. Every output is its
# own custom command with its real inputs as DEPENDS, so an unchanged rebuild
# does nothing.
set(entry_art_dir ${CMAKE_CURRENT_SOURCE_DIR}/art)
set(entry_sound_dir ${CMAKE_CURRENT_SOURCE_DIR}/sound)
set(entry_outputs)

# UI texts.
quillora_tool_fingerprint(quillora-strings fingerprint_strings)
add_custom_command(
  OUTPUT ${QUILLORA_PACKAGE_OUT}/strings.plist
  COMMAND quillora-strings ${CMAKE_CURRENT_SOURCE_DIR}/strings.json ${QUILLORA_PACKAGE_OUT}/strings.plist
  DEPENDS ${fingerprint_strings} ${CMAKE_CURRENT_SOURCE_DIR}/strings.json
  COMMENT "Converting UI texts to strings.plist"
  VERBATIM)
list(APPEND entry_outputs ${QUILLORA_PACKAGE_OUT}/strings.plist)

# Images: one manifest line per PNG, "OUT.png TEMPLATE.svg NAME=VALUE ...".
# Fragments shared by the templates start with "_" and feed every image.
set(entry_manifest ${entry_art_dir}/images.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${entry_manifest})
file(GLOB entry_fragments CONFIGURE_DEPENDS ${entry_art_dir}/_*.svg)
file(STRINGS ${entry_manifest} entry_manifest_lines ENCODING UTF-8)
quillora_tool_fingerprint(quillora-art fingerprint_art)
foreach(line IN LISTS entry_manifest_lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(POP_FRONT fields png template)
  if(NOT EXISTS ${entry_art_dir}/${template})
    message(FATAL_ERROR "${entry_manifest}: ${png} names a missing template ${template}")
  endif()
  add_custom_command(
    OUTPUT ${QUILLORA_PACKAGE_OUT}/${png}
    COMMAND quillora-art ${entry_art_dir}/${template} ${QUILLORA_PACKAGE_OUT}/${png} ${fields}
    DEPENDS ${fingerprint_art} ${entry_art_dir}/${template} ${entry_fragments} ${entry_manifest}
    COMMENT "Rendering ${png}"
    VERBATIM)
  list(APPEND entry_outputs ${QUILLORA_PACKAGE_OUT}/${png})
endforeach()

# Music and effects: each recipe is a sox script writing the mp3 named after it.
file(GLOB entry_sound_recipes CONFIGURE_DEPENDS ${entry_sound_dir}/*.sh)
list(FILTER entry_sound_recipes EXCLUDE REGEX "/_[^/]*$")
file(GLOB entry_sound_helpers CONFIGURE_DEPENDS ${entry_sound_dir}/_*.sh)
foreach(recipe IN LISTS entry_sound_recipes)
  get_filename_component(sound ${recipe} NAME_WE)
  add_custom_command(
    OUTPUT ${QUILLORA_PACKAGE_OUT}/${sound}.mp3
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLORA_PACKAGE_OUT}
    COMMAND sh ${recipe} ${QUILLORA_PACKAGE_OUT}/${sound}.mp3
    DEPENDS ${recipe} ${entry_sound_helpers}
    COMMENT "Synthesising ${sound}.mp3"
    VERBATIM)
  list(APPEND entry_outputs ${QUILLORA_PACKAGE_OUT}/${sound}.mp3)
endforeach()

# Consent pages, copied as they are.
file(GLOB_RECURSE entry_pages CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/html/*)
foreach(page IN LISTS entry_pages)
  add_custom_command(
    OUTPUT ${QUILLORA_PACKAGE_OUT}/${page}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${page} ${QUILLORA_PACKAGE_OUT}/${page}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${page}
    VERBATIM)
  list(APPEND entry_outputs ${QUILLORA_PACKAGE_OUT}/${page})
endforeach()

add_custom_target(entry_content DEPENDS ${entry_outputs})
add_dependencies(package_content entry_content)
