# Every test of `make test`: the GoogleTest binaries, the fuzz corpora replayed, the kill test,
# the layers and format checks, the end-to-end tests in tmux and the tools' tests.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
# The astronomy's accuracy is measured against ERFA, the IAU's reference routines.
find_path(ERFA_INCLUDE_DIR erfa.h REQUIRED)
find_library(ERFA_LIBRARY NAMES erfa REQUIRED)
set(TESTS ${CMAKE_SOURCE_DIR}/tests)

# A GoogleTest binary of the given sources, linking the given libraries; ctest runs each test
# of it by its own name.
function(noctaris_test_binary name)
  cmake_parse_arguments(BINARY "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${BINARY_SOURCES})
  target_include_directories(${name} PRIVATE ${TESTS})
  target_include_directories(${name} SYSTEM PRIVATE ${ERFA_INCLUDE_DIR})
  target_link_libraries(${name} PRIVATE ${BINARY_LINKS} GTest::gtest GTest::gtest_main
                        GTest::gmock)
  target_compile_definitions(${name} PRIVATE
                             NOCTARIS_FIXTURES="${TESTS}/fixtures"
                             NOCTARIS_GOLDEN="${TESTS}/golden"
                             NOCTARIS_DATA="${CMAKE_SOURCE_DIR}/data"
                             NOCTARIS_SKY_FIXTURES="${TESTS}/sky"
                             NOCTARIS_FULL_CAT="${CMAKE_SOURCE_DIR}/data/FULL.CAT"
                             NOCTARIS_IMPORT_FIXTURES="${TESTS}/fixtures/import")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# The tests of platform/, base/ and sky/ link their own layer and those below it only, so that
# a test of the astronomy cannot reach the program state, the panel or a command.
file(GLOB_RECURSE PLATFORM_TESTS CONFIGURE_DEPENDS ${TESTS}/platform/*_test.cpp)
noctaris_test_binary(noctaris_platform_tests
                     SOURCES ${PLATFORM_TESTS} ${TESTS}/support/pseudo_terminal.cpp
                             ${TESTS}/support/loopback_server.cpp
                     LINKS noctaris_platform)
file(GLOB_RECURSE BASE_TESTS CONFIGURE_DEPENDS ${TESTS}/base/*_test.cpp)
noctaris_test_binary(noctaris_base_tests SOURCES ${BASE_TESTS} LINKS noctaris_base)
file(GLOB_RECURSE SKY_TESTS CONFIGURE_DEPENDS ${TESTS}/sky/*_test.cpp)
noctaris_test_binary(noctaris_sky_tests
                     SOURCES ${SKY_TESTS} ${TESTS}/support/erfa_reference.cpp
                             ${TESTS}/support/model_clock.cpp
                     LINKS noctaris_sky ${ERFA_LIBRARY})

# Every other test, with the fake platform and the whole program.
file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS ${TESTS}/*_test.cpp ${TESTS}/support/*.cpp)
list(REMOVE_ITEM TEST_SOURCES ${PLATFORM_TESTS} ${BASE_TESTS} ${SKY_TESTS})
noctaris_test_binary(noctaris_tests SOURCES ${TEST_SOURCES} LINKS noctaris_core ${ERFA_LIBRARY})

# Every fuzz target replays its corpus once, so an input that once broke it stays fixed.
file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS ${TESTS}/fuzz/fuzz_*.cpp)
foreach(source ${FUZZ_TARGETS})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" corpus ${name})
  add_executable(replay_${corpus} ${source} ${TESTS}/fuzz/replay_main.cpp
                 ${TESTS}/support/fake_platform.cpp)
  target_include_directories(replay_${corpus} PRIVATE ${TESTS})
  target_link_libraries(replay_${corpus} PRIVATE noctaris_core)
  add_test(NAME fuzz_replay_${corpus} COMMAND replay_${corpus} ${TESTS}/fuzz/corpus/${corpus})
endforeach()

# Kill test: SIGKILL at random moments of home file saves never loses the file.
add_executable(home_save_loop ${TESTS}/fault/home_save_loop.cpp)
target_link_libraries(home_save_loop PRIVATE noctaris_core)
add_test(NAME kill_home_save
         COMMAND python3 ${TESTS}/fault/kill_home_save.py $<TARGET_FILE:home_save_loop> 1000)
set_tests_properties(kill_home_save PROPERTIES TIMEOUT 300)

# The layers (NOCTARIS_LAYERS of the top CMakeLists.txt): no include points up or goes round a
# circle, system headers only in platform/posix/; the check's own self-test shows it catches
# each kind of fault.
add_test(NAME layers COMMAND python3 ${TESTS}/layers/check_layers.py ${CMAKE_SOURCE_DIR})
add_test(NAME layers_self_test COMMAND python3 ${TESTS}/layers/check_layers.py --self-test)

# Every C++ file is formatted as .clang-format says, by the one clang-format version CI
# installs (formatting differs between versions).
find_program(CLANG_FORMAT clang-format-14 REQUIRED)
file(GLOB_RECURSE FORMATTED_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${TESTS}/*.cpp ${TESTS}/*.h
     ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_test(NAME format COMMAND ${CLANG_FORMAT} --dry-run -Werror ${FORMATTED_SOURCES})

# ---- the slow-read shim of test_signals.py (found beside the program): reads of FULL.CAT
# sleep first ----
add_library(slow_catalogue_read SHARED ${TESTS}/e2e/slow_catalogue_read.cpp)
# It is preloaded before the sanitizer runtime, so it is built without the sanitizers.
target_compile_options(slow_catalogue_read PRIVATE -fno-sanitize=all)
target_link_options(slow_catalogue_read PRIVATE -fno-sanitize=all)
target_link_libraries(slow_catalogue_read PRIVATE ${CMAKE_DL_LIBS})
# ---- end of the shim block ----

# End-to-end tests: the real binary in an 80 x 25 tmux pane.
file(GLOB E2E_TESTS CONFIGURE_DEPENDS ${TESTS}/e2e/test_*.py)
foreach(script ${E2E_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e_${name} COMMAND python3 ${script} $<TARGET_FILE:noctaris>)
  # A script exits 77 (SKIP_EXIT of tmux_harness.py) when a test cannot run on this machine.
  set_tests_properties(e2e_${name} PROPERTIES TIMEOUT 300 LABELS e2e SKIP_RETURN_CODE 77
    ENVIRONMENT "PYTHONPATH=${TESTS}/e2e;NOCTARIS_SOURCE=${CMAKE_SOURCE_DIR}")
endforeach()

# The catalogue tools (importer/noctaris-import, data/build/build_full_cat.py).
file(GLOB TOOL_TESTS CONFIGURE_DEPENDS ${TESTS}/tools/test_*.py)
foreach(script ${TOOL_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME tools_${name} COMMAND python3 ${script})
  # A script exits 77 when one of its tests was skipped.
  set_tests_properties(tools_${name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "NOCTARIS_SOURCE=${CMAKE_SOURCE_DIR}")
endforeach()
