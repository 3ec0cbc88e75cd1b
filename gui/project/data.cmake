# kelvane_project: the settings file, the project record and the project file. No toolkit:
# dialogs go through the foundation's UI seam, the widgets through the seams of ProjectStore.
add_library(kelvane_project STATIC
  ${CMAKE_CURRENT_LIST_DIR}/editor_catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_file_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_file_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_file.cpp
)
target_include_directories(kelvane_project PUBLIC ${CMAKE_SOURCE_DIR}/gui)
target_link_libraries(kelvane_project PUBLIC kelvane_profile kelvane_util)
kelvane_warnings(kelvane_project)
