# The data file and snapshots under SIGKILL at random moments of a saving process.
add_executable(corvanel_save_crash_test ${CMAKE_CURRENT_LIST_DIR}/save_crash_test.cpp)
target_link_libraries(corvanel_save_crash_test PRIVATE corvanel_commands corvanel_reference_tree GTest::gtest_main)
add_test(NAME save_crash COMMAND corvanel_save_crash_test)
set_tests_properties(save_crash PROPERTIES TIMEOUT 180)
