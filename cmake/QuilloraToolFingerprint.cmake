# A content tool is relinked whenever a library it links changes, mostly to
# the same bytes. Rules that run a tool depend on its fingerprint (its hash,
# rewritten only when it differs; Ninja restats custom command outputs)
# rather than on the binary, so an edit that leaves the tool as it was
# redoes nothing. The tool named in COMMAND is still built first.
#
# quillora_tool_fingerprint(<tool> <var>) sets <var> to the fingerprint file
# of <tool>, adding its rule to the current directory once.
function(quillora_tool_fingerprint tool var)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/fingerprints/${tool}.sha256)
  get_property(made DIRECTORY PROPERTY quillora_tool_fingerprints)
  if(NOT tool IN_LIST made)
    set_property(DIRECTORY APPEND PROPERTY quillora_tool_fingerprints ${tool})
    add_custom_command(
      OUTPUT ${file}
      COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:${tool}> -DOUT=${file}
        -P ${CMAKE_SOURCE_DIR}/cmake/ToolFingerprint.cmake
      DEPENDS ${tool} ${CMAKE_SOURCE_DIR}/cmake/ToolFingerprint.cmake
      VERBATIM)
  endif()
  set(${var} ${file} PARENT_SCOPE)
endfunction()
