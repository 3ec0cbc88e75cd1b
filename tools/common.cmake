# Fortran lexing and file reading shared by the install tools.
add_library(kelvane_toolcommon STATIC
  ${CMAKE_CURRENT_LIST_DIR}/common/text_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/fortran_source.cpp)
target_include_directories(kelvane_toolcommon PUBLIC ${CMAKE_CURRENT_LIST_DIR}/common)
kelvane_warnings(kelvane_toolcommon)
