# Start-up and configuration, the embedded user interface and the executable build/corvanel.
find_program(CORVANEL_BROTLI brotli REQUIRED)
find_program(CORVANEL_GPERF gperf REQUIRED)

# corvanel_embedded_files(<target> <folder>): a library with embedded_ui_files() serving every
# file below <folder>, each compressed with brotli -q 11 and found through a gperf hash.
# The glob is re-checked at every build, so added or removed files re-generate the table;
# changed files are re-compressed and re-assembled.
function(corvanel_embedded_files target folder)
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "${folder} is missing: build the user interface first (./scripts/build does it).")
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
  list(SORT files)
  if(NOT files)
    message(FATAL_ERROR "${folder} holds no files: build the user interface first (./scripts/build does it).")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  file(MAKE_DIRECTORY "${out}")
  set(list_text "")
  set(blobs "")
  set(index 0)
  foreach(file IN LISTS files)
    set(blob "${out}/blob_${index}.br")
    add_custom_command(OUTPUT "${blob}"
      COMMAND "${CORVANEL_BROTLI}" -q 11 -f -o "${blob}" -- "${folder}/${file}"
      DEPENDS "${folder}/${file}"
      COMMENT "" VERBATIM)
    string(APPEND list_text "/${file}\t${blob}\n")
    list(APPEND blobs "${blob}")
    math(EXPR index "${index} + 1")
  endforeach()
  file(CONFIGURE OUTPUT "${out}/files.txt" CONTENT "${list_text}" @ONLY)
  string(MAKE_C_IDENTIFIER "${target}" prefix)
  add_custom_command(OUTPUT "${out}/embedded_files.cpp" "${out}/paths.inc"
    COMMAND "${CMAKE_COMMAND}" -DLIST=${out}/files.txt -DOUT_DIR=${out} -DGPERF=${CORVANEL_GPERF} -DPREFIX=${prefix}
            -P "${PROJECT_SOURCE_DIR}/src/main/embed/generate_table.cmake"
    DEPENDS ${blobs} "${out}/files.txt" "${PROJECT_SOURCE_DIR}/src/main/embed/generate_table.cmake"
    COMMENT "Embedding ${index} files of ${folder}" VERBATIM)
  add_library(${target} STATIC "${out}/embedded_files.cpp")
  # .incbin pulls the blobs in behind the compiler's back.
  set_source_files_properties("${out}/embedded_files.cpp" PROPERTIES OBJECT_DEPENDS "${blobs}")
  target_include_directories(${target} PRIVATE "${out}")
  target_link_libraries(${target} PUBLIC corvanel_platform)
endfunction()

add_library(corvanel_app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/app_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delayed_show.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_up.cpp
)
target_include_directories(corvanel_app PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(corvanel_app PUBLIC corvanel_platform corvanel_commands corvanel_clipboard_gtk corvanel_ranking Threads::Threads)

corvanel_embedded_files(corvanel_ui_files "${PROJECT_SOURCE_DIR}/ui/dist")

# The update site and the key its packages are signed with. A release build passes both;
# the defaults reach no site and refuse every package.
set(CORVANEL_UPDATE_ENDPOINT "https://updates.corvanel.invalid/latest.json" CACHE STRING
    "The update manifest's https address; its path ends in /latest.json")
set(CORVANEL_UPDATE_PUBKEY "" CACHE STRING
    "Base64 of the minisign public key file that signs update packages (152 characters); empty refuses every package")

# corvanel_update_settings(<target> <endpoint> <public key>): the update_settings() of one executable.
function(corvanel_update_settings target endpoint public_key)
  if(NOT endpoint MATCHES "^https://[^/]+(/.*)?/latest\\.json$")
    message(FATAL_ERROR "${target}: the update endpoint must be an https address ending in /latest.json: ${endpoint}")
  endif()
  string(LENGTH "${public_key}" key_length)
  if(NOT (key_length EQUAL 0 OR (key_length EQUAL 152 AND public_key MATCHES "^[A-Za-z0-9+/]+=*$")))
    message(FATAL_ERROR "${target}: the update public key must be empty or 152 characters of Base64")
  endif()
  add_library(${target} STATIC ${PROJECT_SOURCE_DIR}/src/main/update_settings.cpp)
  target_compile_definitions(${target} PRIVATE CORVANEL_UPDATE_ENDPOINT="${endpoint}"
                                               CORVANEL_UPDATE_PUBKEY="${public_key}")
  target_link_libraries(${target} PUBLIC corvanel_platform)
endfunction()

corvanel_update_settings(corvanel_release_update_settings "${CORVANEL_UPDATE_ENDPOINT}" "${CORVANEL_UPDATE_PUBKEY}")

add_executable(corvanel ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(corvanel PRIVATE corvanel_app corvanel_ui_files corvanel_release_update_settings)
set_target_properties(corvanel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
