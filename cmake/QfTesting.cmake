include(GoogleTest)

# qf_add_gtest(<target> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program; each test case becomes a CTest test.
function(qf_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  # Fixtures sit beside the test sources; generated resources in the build tree.
  target_compile_definitions(${target} PRIVATE
    QF_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    QF_BUILD_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST)
endfunction()

# qf_add_benchmark(<target> SOURCES <files...> LIBS <targets...>)
# Built with everything else so benchmarks cannot rot; never run by CTest.
function(qf_add_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
endfunction()

# qf_add_fuzzer(<target> SOURCES <files...> LIBS <targets...> [CORPUS <dir>] [SECONDS <n>])
# A libFuzzer program, and a CTest test that runs it for a bounded time.
function(qf_add_fuzzer target)
  cmake_parse_arguments(ARG "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 20)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_dependencies(qf_fuzzers ${target})
  set(work_corpus ${CMAKE_CURRENT_BINARY_DIR}/${target}-corpus)
  file(MAKE_DIRECTORY ${work_corpus})
  set(seeds "")
  if(ARG_CORPUS)
    set(seeds ${ARG_CORPUS})
  endif()
  add_test(NAME ${target}
    COMMAND ${target} -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048 -print_final_stats=1 ${work_corpus} ${seeds})
endfunction()

# qf_glob_library(<target> [LIBS <targets...>])
# A static library of every .cpp in the current folder (not below it).
function(qf_glob_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${ARG_INCLUDES})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()
