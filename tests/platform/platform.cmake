# The platform layer's rules, without a display.
add_executable(corvanel_platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/bridge_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content_policy_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_state_test.cpp
)
target_link_libraries(corvanel_platform_tests PRIVATE corvanel_platform GTest::gtest_main)
gtest_discover_tests(corvanel_platform_tests DISCOVERY_TIMEOUT 30)
