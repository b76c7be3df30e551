# bp_library(<name> [DEPS <targets/libs>...])
#   A static library of every .cpp in the calling folder; headers are included
#   from src/ ("platform/os/os.h").
function(bp_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY BP_ALL_LIBS ${name})
endfunction()

# bp_executable(<name> SOURCES <files>)
#   A program linked against every subsystem library defined so far.
function(bp_executable name)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  get_property(libs GLOBAL PROPERTY BP_ALL_LIBS)
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE "$<LINK_GROUP:RESCAN,${libs}>")
endfunction()

# bp_test(<name> [DEPS <targets>...])
#   One GoogleTest executable of every .cpp in the calling test folder.
#   Tests run with HOME and the XDG folders pointed at a fresh temporary
#   folder (see tests/support/testenv.h) so no test touches the real home.
function(bp_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # bench_*.cpp and fuzz_*.cpp are built by bp_benchmark / bp_fuzz instead.
  list(FILTER srcs EXCLUDE REGEX "/(bench|fuzz)_[^/]*\\.cpp$")
  if(NOT BP_TESTS OR NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BP_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BP_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
    BP_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 300)
endfunction()

# bp_benchmark(<name> SOURCES <files> DEPS <targets>...)
function(bp_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(BP_BENCHMARKS)
    add_executable(${name} ${A_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  endif()
endfunction()

# bp_fuzz(<name> SOURCES <files> DEPS <targets>...)
#   A libFuzzer target, built only with clang and BP_FUZZ=ON (make fuzz).
function(bp_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(BP_FUZZ)
    add_executable(${name} ${A_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${A_DEPS})
  endif()
endfunction()
