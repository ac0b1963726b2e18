# Pasted-image benchmark: a target that runs bench/paste/run.mjs against build/corvanel and the
# minimal web view of bench/startup under a private Xvfb (`cmake --build build --target bench_paste`).
add_custom_target(bench_paste
  COMMAND ${CMAKE_COMMAND} -E env CORVANEL_BUILD_DIR=${CMAKE_BINARY_DIR} node ${CMAKE_CURRENT_LIST_DIR}/paste/run.mjs
  DEPENDS corvanel corvanel_bench_minimal_webview
  USES_TERMINAL)
