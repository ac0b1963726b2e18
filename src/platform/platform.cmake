# The desktop web-view host layer: toolkit-free rules beside the GTK/WebKitGTK implementation.
add_library(corvanel_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/bridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content_policy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/embedded.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/updater/updater_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtk/app_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtk/window_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtk/dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtk/images.cpp
)
target_include_directories(corvanel_platform PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(corvanel_platform
  PUBLIC nlohmann_json::nlohmann_json
  PRIVATE corvanel_updater PkgConfig::GTK3 PkgConfig::WEBKIT PkgConfig::BROTLIDEC Threads::Threads)
