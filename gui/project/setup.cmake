# Project commands, option controls, the setup screen and the source file list.
# kelvane_setup_rules holds the rules that need no window, so that they test without Tk.
add_library(kelvane_setup_rules STATIC
  ${CMAKE_CURRENT_LIST_DIR}/option_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_session.cpp
  ${CMAKE_SOURCE_DIR}/gui/analysis/file_list.cpp
)
target_include_directories(kelvane_setup_rules PUBLIC ${CMAKE_SOURCE_DIR}/gui)
target_link_libraries(kelvane_setup_rules PUBLIC kelvane_project kelvane_util)
kelvane_warnings(kelvane_setup_rules)

add_library(kelvane_setup STATIC
  ${CMAKE_CURRENT_LIST_DIR}/project_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup_binding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup_tabs.cpp
  ${CMAKE_SOURCE_DIR}/gui/analysis/file_list_view.cpp
)
target_include_directories(kelvane_setup PUBLIC ${CMAKE_SOURCE_DIR}/gui)
target_link_libraries(kelvane_setup PUBLIC kelvane_setup_rules kelvane_mainwindow kelvane_widgets
  kelvane_project kelvane_util)
kelvane_warnings(kelvane_setup)
