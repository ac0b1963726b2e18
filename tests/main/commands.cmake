# The library's own tree, the reference of the compact data tree, for the tests and the benchmark.
add_library(corvanel_reference_tree STATIC ${CMAKE_CURRENT_LIST_DIR}/reference_tree.cpp)
target_include_directories(corvanel_reference_tree PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(corvanel_reference_tree PUBLIC corvanel_commands)

# Unit tests of the command library.
add_executable(corvanel_commands_tests
  ${CMAKE_CURRENT_LIST_DIR}/base64_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_folder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_schema_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_tree_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invoke_handler_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reference_tree_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_name_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf8_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/write_atomic_test.cpp
)
target_link_libraries(corvanel_commands_tests PRIVATE corvanel_commands corvanel_reference_tree GTest::gtest_main)
gtest_discover_tests(corvanel_commands_tests DISCOVERY_TIMEOUT 30)
