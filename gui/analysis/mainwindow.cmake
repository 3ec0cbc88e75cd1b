# kelvane_mainwindow: the main window, its start-up and its states.
add_library(kelvane_mainwindow STATIC
  ${CMAKE_CURRENT_LIST_DIR}/main_startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window_states.cpp
)
target_include_directories(kelvane_mainwindow PUBLIC ${CMAKE_SOURCE_DIR}/gui ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kelvane_mainwindow PUBLIC kelvane_widgets kelvane_project kelvane_util)
kelvane_warnings(kelvane_mainwindow)
