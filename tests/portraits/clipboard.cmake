# The clipboard's file-list texts, and the GTK read under a private Xvfb with xclip.
add_executable(corvanel_clipboard_uri_tests ${CMAKE_CURRENT_LIST_DIR}/clipboard_uri_list_test.cpp)
target_link_libraries(corvanel_clipboard_uri_tests PRIVATE corvanel_clipboard_gtk GTest::gtest_main)
gtest_discover_tests(corvanel_clipboard_uri_tests DISCOVERY_TIMEOUT 30)

# One run of the whole program: it starts and stops its own X server.
add_executable(corvanel_clipboard_gtk_tests ${CMAKE_CURRENT_LIST_DIR}/clipboard_gtk_test.cpp)
target_link_libraries(corvanel_clipboard_gtk_tests PRIVATE corvanel_clipboard_gtk PkgConfig::GTK3 GTest::gtest)
add_test(NAME clipboard_gtk COMMAND corvanel_clipboard_gtk_tests)
set_tests_properties(clipboard_gtk PROPERTIES TIMEOUT 120)
