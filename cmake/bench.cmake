# The benchmarks of bench/ (`make bench` runs them against their baselines).
add_executable(catalog_search_bench
  ${CMAKE_SOURCE_DIR}/bench/catalog_search_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/catalog_bench_files.cpp
  ${CMAKE_SOURCE_DIR}/bench/erfa_limit.cpp
  ${CMAKE_SOURCE_DIR}/bench/search_child.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_figures.cpp
  ${CMAKE_SOURCE_DIR}/bench/spawned_process.cpp)
target_link_libraries(catalog_search_bench PRIVATE noctaris_core)
target_compile_definitions(catalog_search_bench PRIVATE NOCTARIS_FULL_CAT="${CMAKE_SOURCE_DIR}/data/FULL.CAT")
add_executable(tonight_bench
  ${CMAKE_SOURCE_DIR}/bench/tonight_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_figures.cpp)
target_compile_definitions(tonight_bench PRIVATE
  NOCTARIS_PYEPHEM_NIGHT="${CMAKE_SOURCE_DIR}/bench/pyephem_night.py")
target_link_libraries(tonight_bench PRIVATE noctaris_core)
add_executable(best_tonight_bench ${CMAKE_SOURCE_DIR}/bench/best_tonight_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/mpcorb_lines.cpp)
target_link_libraries(best_tonight_bench PRIVATE noctaris_core)
target_compile_definitions(best_tonight_bench PRIVATE NOCTARIS_FULL_CAT="${CMAKE_SOURCE_DIR}/data/FULL.CAT")
add_executable(sky_chart_bench ${CMAKE_SOURCE_DIR}/bench/sky_chart_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/mpcorb_lines.cpp)
target_link_libraries(sky_chart_bench PRIVATE noctaris_core)
target_compile_definitions(sky_chart_bench PRIVATE NOCTARIS_DATA="${CMAKE_SOURCE_DIR}/data")
add_executable(orbit_file_bench ${CMAKE_SOURCE_DIR}/bench/orbit_file_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/mpcorb_lines.cpp)
target_link_libraries(orbit_file_bench PRIVATE noctaris_core)
