# How the build finds its areas: each is a folder with its own CMakeLists.txt.

# An area without its CMakeLists.txt stops the configure step rather than
# dropping out of the build unseen.
function(qf_add_area dir)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    message(FATAL_ERROR "qf_add_area: no CMakeLists.txt in the area\n  ${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  endif()
  add_subdirectory(${dir})
endfunction()

# Adds every sub-folder of the current folder but those excluded. A folder
# without a CMakeLists.txt stops the configure step: an area that lost it by
# accident would otherwise drop out of the build and its tests unseen.
# qf_add_subfolders([EXCLUDE <names...>])
function(qf_add_subfolders)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    get_filename_component(name ${child} NAME)
    if(name IN_LIST ARG_EXCLUDE OR NOT IS_DIRECTORY ${child})
      continue()
    endif()
    if(NOT EXISTS ${child}/CMakeLists.txt)
      message(FATAL_ERROR "qf_add_subfolders: no CMakeLists.txt in the area (add one, or EXCLUDE it)\n  ${child}")
    endif()
    add_subdirectory(${child})
  endforeach()
endfunction()
