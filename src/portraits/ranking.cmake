# The ranking-portrait lookup: libcurl transfers on one network thread, and the command body.
add_library(corvanel_ranking STATIC
  ${CMAKE_CURRENT_LIST_DIR}/avatar_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fetch_ranking_portrait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranking_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ranking_network.cpp
)
target_include_directories(corvanel_ranking PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(corvanel_ranking PUBLIC corvanel_commands CURL::libcurl Threads::Threads)
