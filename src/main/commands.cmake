find_package(simdjson 3 REQUIRED)

# The command library: dispatcher, Store, storage and image commands and their shared operations.
add_library(corvanel_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/base64.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_dir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_schema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_reads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_interfaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invoke_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/leftover_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/write_atomic.cpp
)
target_include_directories(corvanel_commands PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(corvanel_commands PUBLIC corvanel_bridge corvanel_matched_texts nlohmann_json::nlohmann_json Threads::Threads PRIVATE PkgConfig::SODIUM simdjson::simdjson)
