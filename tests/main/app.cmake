# Start-up and configuration: grants, policy, embedded table, context thread, exit statuses.
add_executable(corvanel_app_tests
  ${CMAKE_CURRENT_LIST_DIR}/app_config_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_up_test.cpp
)
target_link_libraries(corvanel_app_tests PRIVATE corvanel_app corvanel_ui_files corvanel_release_update_settings GTest::gtest_main)
target_compile_definitions(corvanel_app_tests PRIVATE CORVANEL_UI_DIST="${PROJECT_SOURCE_DIR}/ui/dist"
                                                     CORVANEL_UI_SOURCE="${PROJECT_SOURCE_DIR}/ui")
gtest_discover_tests(corvanel_app_tests DISCOVERY_TIMEOUT 30)

add_test(NAME corvanel_exit_without_display
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/exit_without_display.sh $<TARGET_FILE:corvanel>)

# The real host with a page that never shows its window, for the desktop end-to-end test of
# the delayed show.
corvanel_embedded_files(corvanel_never_shown_files "${PROJECT_SOURCE_DIR}/tests/desktop/never-shown")
add_executable(corvanel_never_shown ${PROJECT_SOURCE_DIR}/src/main/main.cpp)
target_link_libraries(corvanel_never_shown PRIVATE corvanel_app corvanel_never_shown_files corvanel_release_update_settings)
set_target_properties(corvanel_never_shown PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
