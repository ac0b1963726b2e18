# Start-up benchmark: the minimal WebKitGTK comparison program, and a target that runs
# bench/startup/run.mjs against it and build/corvanel under a private Xvfb.
add_executable(corvanel_bench_minimal_webview ${CMAKE_CURRENT_LIST_DIR}/startup/minimal_webview.cpp)
target_link_libraries(corvanel_bench_minimal_webview PRIVATE corvanel_platform PkgConfig::GTK3 PkgConfig::WEBKIT)
set_target_properties(corvanel_bench_minimal_webview PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

add_custom_target(bench_startup
  COMMAND ${CMAKE_COMMAND} -E env CORVANEL_BUILD_DIR=${CMAKE_BINARY_DIR} node ${CMAKE_CURRENT_LIST_DIR}/startup/run.mjs
  DEPENDS corvanel corvanel_bench_minimal_webview
  USES_TERMINAL)
