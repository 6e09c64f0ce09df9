# The benchmarks of bench/ (`make bench` runs them against their baselines).
add_executable(catalog_search_bench ${CMAKE_SOURCE_DIR}/bench/catalog_search_bench.cpp)
target_link_libraries(catalog_search_bench PRIVATE noctaris_core)
target_compile_definitions(catalog_search_bench PRIVATE NOCTARIS_FULL_CAT="${CMAKE_SOURCE_DIR}/data/FULL.CAT")
add_executable(tonight_bench ${CMAKE_SOURCE_DIR}/bench/tonight_bench.cpp)
target_link_libraries(tonight_bench PRIVATE noctaris_core)
add_executable(sky_chart_bench ${CMAKE_SOURCE_DIR}/bench/sky_chart_bench.cpp)
target_link_libraries(sky_chart_bench PRIVATE noctaris_core)
target_compile_definitions(sky_chart_bench PRIVATE NOCTARIS_DATA="${CMAKE_SOURCE_DIR}/data")
