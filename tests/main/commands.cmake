# Unit tests of the command library.
add_executable(corvanel_commands_tests
  ${CMAKE_CURRENT_LIST_DIR}/base64_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_tree_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invoke_handler_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_name_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf8_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/write_atomic_test.cpp
)
target_link_libraries(corvanel_commands_tests PRIVATE corvanel_commands GTest::gtest_main)
gtest_discover_tests(corvanel_commands_tests DISCOVERY_TIMEOUT 30)
