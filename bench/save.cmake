# The save benchmark: a program to run by hand, not a test.
add_executable(corvanel_save_bench ${CMAKE_CURRENT_LIST_DIR}/save_bench.cpp)
target_link_libraries(corvanel_save_bench PRIVATE corvanel_commands corvanel_reference_tree)
