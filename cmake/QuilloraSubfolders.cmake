# quillora_add_subfolders(): adds every direct subfolder of the current source
# folder that has a CMakeLists.txt, so a new tool, test program, benchmark or
# fuzz target needs no edit of its parent folder.
function(quillora_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(child ${children})
    get_filename_component(dir ${child} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
