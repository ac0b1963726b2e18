# The update benchmark: a program to run by hand, not a test.
add_executable(corvanel_update_bench ${CMAKE_CURRENT_LIST_DIR}/update/update_bench.cpp)
target_link_libraries(corvanel_update_bench PRIVATE corvanel_updater corvanel_test_packages corvanel_test_support CURL::libcurl)
