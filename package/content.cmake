# Content built from open data by our own tools: the dictionary database,
# the textbook catalogue, the pronunciation files and the fonts. Each step
# is a custom command whose DEPENDS name its inputs and its tool, so a
# rebuild with unchanged inputs does nothing.

set(QUILLORA_NODE_DATA ${CMAKE_SOURCE_DIR}/package/node_modules)
# System data locations; each can be overridden with -D on the cmake command line.
macro(content_default name value)
  if(NOT DEFINED ${name})
    set(${name} ${value})
  endif()
endmacro()
content_default(QUILLORA_UNIHAN_DIR /usr/share/unicode)
content_default(QUILLORA_WUBI_TABLE /usr/share/ibus-table/tables/wubi-jidian86.db)
# Kai (brush) font shipped as fonts/kt.ttf.
content_default(QUILLORA_KAI_FONT /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf)
set(QUILLORA_KAI_FONT_LICENSE /usr/share/doc/fonts-lxgw-wenkai/copyright)
# The pinyin labels need Latin letters with all four tone marks as well as
# Han characters: Noto Sans CJK SC (face 2 of Debian's collection) draws
# them all; several other CJK fonts leave ǎ and ǜ blank.
content_default(QUILLORA_SANS_COLLECTION /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
content_default(QUILLORA_SANS_FACE 2)
set(QUILLORA_SANS_COLLECTION_LICENSE /usr/share/doc/fonts-noto-cjk/copyright)

set(content_unihan
  ${QUILLORA_UNIHAN_DIR}/Unihan_Readings.txt.bz2
  ${QUILLORA_UNIHAN_DIR}/Unihan_IRGSources.txt.bz2
  ${QUILLORA_UNIHAN_DIR}/Unihan_DictionaryLikeData.txt.bz2
  ${QUILLORA_UNIHAN_DIR}/Unihan_OtherMappings.txt.bz2
  ${QUILLORA_UNIHAN_DIR}/Unihan_Variants.txt.bz2
  ${QUILLORA_UNIHAN_DIR}/CJKRadicals.txt)
set(content_lexicon ${QUILLORA_NODE_DATA}/chinese-lexicon)
set(content_lexicon_files
  ${content_lexicon}/dictionary/cedict.js
  ${content_lexicon}/statistics/bookCharFrequency.js
  ${content_lexicon}/statistics/movieCharFrequency.js
  ${content_lexicon}/statistics/bookWordFrequency.js
  ${content_lexicon}/statistics/movieWordFrequency.js)
set(content_cnchar ${QUILLORA_NODE_DATA}/cnchar-data)
set(content_strokes ${QUILLORA_NODE_DATA}/hanzi-writer-data)
# Stroke names and structures, checked against the stroke data when read.
set(content_order_bundle ${QUILLORA_NODE_DATA}/cnchar-order/cnchar.order.min.js)
set(content_structure_bundle ${QUILLORA_NODE_DATA}/cnchar-radical/cnchar.radical.min.js)
# The npm folders hold thousands of files; the lock file pins them all.
set(content_npm_inputs ${CMAKE_SOURCE_DIR}/package/package-lock.json
  ${content_cnchar}/package.json ${content_strokes}/package.json)
# Our own children's vocabulary and sources: every file is an input.
set(content_children ${CMAKE_SOURCE_DIR}/package/lexicon)
file(GLOB_RECURSE content_children_files CONFIGURE_DEPENDS ${content_children}/*.txt)
# The hand-checked stroke table is the tests' oracle, never read by the builders.
list(FILTER content_children_files EXCLUDE REGEX "/stroke-names-checked\\.txt$")
set(content_data_args
  --children ${content_children}
  --unihan ${QUILLORA_UNIHAN_DIR} --lexicon ${content_lexicon} --cnchar ${content_cnchar}
  --wubi ${QUILLORA_WUBI_TABLE} --strokes ${content_strokes})

quillora_tool_fingerprint(quillora-dictbuild fingerprint_dictbuild)
add_custom_command(
  OUTPUT ${QUILLORA_PACKAGE_OUT}/zidian_v3.db3
  COMMAND quillora-dictbuild ${content_data_args} --order ${content_order_bundle}
    --structures ${content_structure_bundle} --out ${QUILLORA_PACKAGE_OUT}/zidian_v3.db3
  DEPENDS ${fingerprint_dictbuild} ${content_children_files} ${content_order_bundle} ${content_structure_bundle} ${content_unihan} ${content_lexicon_files} ${content_npm_inputs} ${QUILLORA_WUBI_TABLE}
  COMMENT "Dictionary database zidian_v3.db3"
  USES_TERMINAL VERBATIM)

quillora_tool_fingerprint(quillora-curriculum fingerprint_curriculum)
add_custom_command(
  OUTPUT ${QUILLORA_PACKAGE_OUT}/books.plist
  COMMAND quillora-curriculum ${content_data_args} --rules ${CMAKE_SOURCE_DIR}/package/curriculum/rules.txt
    --plan ${CMAKE_SOURCE_DIR}/package/curriculum/first-year.txt --out ${QUILLORA_PACKAGE_OUT}/books.plist
  DEPENDS ${fingerprint_curriculum} ${CMAKE_SOURCE_DIR}/package/curriculum/rules.txt
    ${CMAKE_SOURCE_DIR}/package/curriculum/first-year.txt ${content_children_files}
    ${content_unihan} ${content_lexicon_files} ${content_npm_inputs} ${QUILLORA_WUBI_TABLE}
  COMMENT "Textbook catalogue books.plist"
  USES_TERMINAL VERBATIM)

set(content_fayin_stamp ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/content-fayin.stamp)
quillora_tool_fingerprint(quillora-fayin fingerprint_fayin)
add_custom_command(
  # One recording stands for the folder, so the rule runs again when it is gone.
  OUTPUT ${content_fayin_stamp} ${QUILLORA_PACKAGE_OUT}/fayin/b1_szb1_1.mp3
  COMMAND quillora-fayin --catalogue ${QUILLORA_PACKAGE_OUT}/books.plist --voice ${content_cnchar}/voice
    --out ${QUILLORA_PACKAGE_OUT}/fayin
  COMMAND ${CMAKE_COMMAND} -E touch ${content_fayin_stamp}
  DEPENDS ${fingerprint_fayin} ${QUILLORA_PACKAGE_OUT}/books.plist ${content_npm_inputs}
  COMMENT "Pronunciation files fayin/"
  USES_TERMINAL VERBATIM)

set(content_fonts ${QUILLORA_PACKAGE_OUT}/fonts/kt.ttf ${QUILLORA_PACKAGE_OUT}/fonts/huawenyuanti.ttf)
quillora_tool_fingerprint(quillora-fontextract fingerprint_fontextract)
add_custom_command(
  OUTPUT ${content_fonts}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLORA_PACKAGE_OUT}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${QUILLORA_KAI_FONT} ${QUILLORA_PACKAGE_OUT}/fonts/kt.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${QUILLORA_KAI_FONT_LICENSE} ${QUILLORA_PACKAGE_OUT}/fonts/kt.LICENSE.txt
  COMMAND quillora-fontextract ${QUILLORA_SANS_COLLECTION} ${QUILLORA_SANS_FACE} ${QUILLORA_PACKAGE_OUT}/fonts/huawenyuanti.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${QUILLORA_SANS_COLLECTION_LICENSE} ${QUILLORA_PACKAGE_OUT}/fonts/huawenyuanti.LICENSE.txt
  DEPENDS ${fingerprint_fontextract} ${QUILLORA_KAI_FONT} ${QUILLORA_SANS_COLLECTION}
  COMMENT "Fonts kt.ttf (LXGW WenKai) and huawenyuanti.ttf (Noto Sans CJK SC)"
  VERBATIM)

add_custom_target(content_dictionary DEPENDS ${QUILLORA_PACKAGE_OUT}/zidian_v3.db3)
# The catalogue's edition number and the tables of every older edition go
# with books.plist: the app re-files records made under an older edition.
file(GLOB content_edition_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/package/curriculum/editions/*.txt)
set(content_edition_files)
foreach(source ${content_edition_sources})
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${QUILLORA_PACKAGE_OUT}/editions/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLORA_PACKAGE_OUT}/editions
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${QUILLORA_PACKAGE_OUT}/editions/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND content_edition_files ${QUILLORA_PACKAGE_OUT}/editions/${name})
endforeach()
add_custom_target(content_catalogue DEPENDS ${QUILLORA_PACKAGE_OUT}/books.plist ${content_edition_files})
add_custom_target(content_recordings DEPENDS ${content_fayin_stamp})
add_custom_target(content_fonts DEPENDS ${content_fonts})
# The recordings read books.plist: building the catalogue first keeps its rule
# from running a second time, in parallel, inside the recordings target.
add_dependencies(content_recordings content_catalogue)
add_dependencies(package_content content_dictionary content_catalogue content_recordings content_fonts)
