# qzfs1, the Fortran-aware include tool; its engine is a library for the tests and the fuzz target.
add_library(kelvane_qzpp STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qzfs1/macro_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qzfs1/expression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qzfs1/directive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qzfs1/preprocessor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qzfs1/command_line.cpp)
target_include_directories(kelvane_qzpp PUBLIC ${CMAKE_CURRENT_LIST_DIR}/qzfs1)
target_link_libraries(kelvane_qzpp PUBLIC kelvane_toolcommon)
kelvane_warnings(kelvane_qzpp)

add_executable(qzfs1 ${CMAKE_CURRENT_LIST_DIR}/qzfs1/main.cpp)
target_link_libraries(qzfs1 PRIVATE kelvane_qzpp)
kelvane_warnings(qzfs1)
install(TARGETS qzfs1 RUNTIME DESTINATION ${KELVANE_BIN_DIR})
