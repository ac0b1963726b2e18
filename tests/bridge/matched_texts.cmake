# The host texts that the user interface matches, written at build time for its test
# (ui/src/host/matchedTexts.test.ts reads build/matched_texts.json).
add_executable(write_matched_texts ${CMAKE_CURRENT_LIST_DIR}/write_matched_texts.cpp)
target_link_libraries(write_matched_texts PRIVATE corvanel_ranking corvanel_updater corvanel_matched_texts)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/matched_texts.json
  COMMAND write_matched_texts ${CMAKE_BINARY_DIR}/matched_texts.json
  DEPENDS write_matched_texts
  COMMENT "Writing the host texts the user interface matches")
add_custom_target(matched_texts ALL DEPENDS ${CMAKE_BINARY_DIR}/matched_texts.json)
