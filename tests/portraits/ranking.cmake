# The ranking lookup: its pure rules, the command and the network's end against a local HTTPS
# server.
add_executable(corvanel_ranking_tests
  ${CMAKE_CURRENT_LIST_DIR}/fetch_ranking_portrait_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranking_lookup_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranking_network_test.cpp
)
target_link_libraries(corvanel_ranking_tests PRIVATE corvanel_ranking corvanel_test_support GTest::gtest_main)
target_compile_definitions(corvanel_ranking_tests PRIVATE
  CORVANEL_UI_PORTRAIT_HOST_FILE="${PROJECT_SOURCE_DIR}/ui/src/config/portraitHost.ts")
gtest_discover_tests(corvanel_ranking_tests DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120)
