# kelvane_run: the analysis run: argument list, command file and component test, the "Go"
# command, and its binding to the main window.
add_library(kelvane_run STATIC
  ${CMAKE_CURRENT_LIST_DIR}/arg_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_binding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_execute.cpp
)
target_include_directories(kelvane_run PUBLIC ${CMAKE_SOURCE_DIR}/gui)
target_link_libraries(kelvane_run PUBLIC kelvane_setup kelvane_mainwindow kelvane_process kelvane_profile kelvane_util)
kelvane_warnings(kelvane_run)
