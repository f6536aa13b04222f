# Compiles the layers that take or hide an engine touch hook by mistake and
# fails unless the compiler flagged each mistake, as an error or a warning.
# -DBUILD_DIR=<build tree> -DPROBE_TARGET=<target> -DPROBE_OBJECT=<its object>
file(REMOVE ${PROBE_OBJECT})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBE_TARGET}
  OUTPUT_VARIABLE output ERROR_VARIABLE output)
# The diagnostic's tag, not the compile command that names the same options.
foreach(option suggest-override overloaded-virtual)
  if(NOT output MATCHES "${option}\\]")
    message(FATAL_ERROR "no -W${option} diagnostic for the mistaken hooks:\n${output}")
  endif()
endforeach()
