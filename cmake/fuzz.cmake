# The libFuzzer targets (`make fuzz`, clang only): each tests/fuzz/fuzz_*.cpp with its seed
# corpus in tests/fuzz/corpus/<name>. The libraries are instrumented for the fuzzer (see the
# top CMakeLists.txt); each target links the fuzzer's own main.
file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
foreach(source ${FUZZ_TARGETS})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/tests/support/fake_platform.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE noctaris_core)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endforeach()
