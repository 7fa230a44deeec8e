# The layer rules, enforced by the compiler: every source folder is its own
# target whose include root holds only that folder, so `#include "app/X.h"`
# resolves only in targets that link the app library. The allowed directions
# (ARCHITECTURE.md draws them): program -> scenes/<module> -> app -> gif, data,
# review, strokes, catalogue, engine; data and review -> store; the engine alone
# -> SDL family; common/ (std and POSIX only) below all of them and the tools.

set(QUILLORA_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

# quillora_include_root(TARGET FOLDER [PRIVATE]): TARGET (and, unless PRIVATE,
# whatever links it) may include "FOLDER/X.h". The root is a folder in the
# build tree holding one symbolic link, FOLDER -> the source folder.
function(quillora_include_root target folder)
  cmake_parse_arguments(ARG "PRIVATE" "" "" ${ARGN})
  string(REPLACE "/" "-" root_name ${folder})
  set(root ${QUILLORA_INCLUDE_ROOTS}/${root_name})
  set(link ${root}/${folder})
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(ARG_PRIVATE)
    set(scope PRIVATE)
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# Headers of the SDL family, each replaced by one that stops the build with a
# message. Every target but the engine puts this folder first on its include
# path, so <SDL2/SDL.h> fails there as <SDL.h> already does (the engine keeps
# SDL's include path to itself).
function(quillora_make_sdl_guards)
  set(guards ${CMAKE_BINARY_DIR}/layer-guards)
  set(QUILLORA_SDL_GUARDS ${guards} PARENT_SCOPE)
  if(EXISTS ${guards}/SDL2/SDL.h)
    return()
  endif()
  set(headers "")
  foreach(dir ${SDL2_INCLUDE_DIRS})
    file(GLOB found RELATIVE ${dir} ${dir}/SDL*.h)
    list(APPEND headers ${found})
  endforeach()
  list(APPEND headers SDL.h SDL_image.h SDL_ttf.h SDL_mixer.h)
  list(REMOVE_DUPLICATES headers)
  foreach(header ${headers})
    file(WRITE ${guards}/SDL2/${header}
      "#error \"SDL belongs to the engine: use the engine's classes (engine/<part>/*.h) instead of <SDL2/${header}>\"\n")
  endforeach()
endfunction()

# quillora_layer(TARGET FOLDER): gives a library other than the engine its
# include root and the SDL guard.
function(quillora_layer target folder)
  quillora_include_root(${target} ${folder})
  target_include_directories(${target} BEFORE PRIVATE ${QUILLORA_SDL_GUARDS})
endfunction()

# quillora_scene_module(MODULE): scenes/MODULE/*.cpp as quillora_scenes_MODULE,
# over the app frame, the data stores and the GIF sprite. A module folder with
# no sources yet adds nothing.
function(quillora_scene_module module)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target quillora_scenes_${module})
  add_library(${target} STATIC ${sources})
  quillora_layer(${target} scenes/${module})
  target_link_libraries(${target} PUBLIC quillora_app quillora_data quillora_gif)
  foreach(optional quillora_strokes quillora_review)
    if(TARGET ${optional})
      target_link_libraries(${target} PUBLIC ${optional})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUILLORA_SCENE_MODULES ${target})
endfunction()

# quillora_check_include_roots(): no library may hand the whole source tree to
# its users as an include path, which would undo every rule above.
function(quillora_check_include_roots dir)
  get_filename_component(source_root "${CMAKE_SOURCE_DIR}" REALPATH)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
    if(NOT includes)
      continue()
    endif()
    foreach(include ${includes})
      if(include MATCHES "\\$<")
        continue() # a generator expression; only plain paths are checked
      endif()
      get_filename_component(resolved "${include}" REALPATH)
      if(resolved STREQUAL source_root)
        message(FATAL_ERROR "${target} exports the whole source tree as an include path; "
          "give it its own folder with quillora_include_root(${target} <folder>) instead")
      endif()
    endforeach()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    quillora_check_include_roots(${child})
  endforeach()
endfunction()
