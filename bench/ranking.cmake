# The portrait lookup benchmark: a program to run by hand (or `cmake --build build --target bench_ranking`).
add_executable(corvanel_ranking_bench ${CMAKE_CURRENT_LIST_DIR}/ranking/ranking_bench.cpp)
target_link_libraries(corvanel_ranking_bench PRIVATE corvanel_ranking corvanel_test_support)
set_target_properties(corvanel_ranking_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_custom_target(bench_ranking COMMAND corvanel_ranking_bench DEPENDS corvanel_ranking_bench USES_TERMINAL)
