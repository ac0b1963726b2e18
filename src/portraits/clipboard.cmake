# The clipboard's file list through GTK, behind the ClipboardFiles interface of the commands.
add_library(corvanel_clipboard_gtk STATIC
  ${CMAKE_CURRENT_LIST_DIR}/clipboard_gtk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clipboard_uri_list.cpp
)
target_include_directories(corvanel_clipboard_gtk PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(corvanel_clipboard_gtk PUBLIC corvanel_commands PRIVATE PkgConfig::GTK3)
