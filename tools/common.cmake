# Fortran lexing and file reading shared by the install tools.
add_library(kelvane_toolcommon STATIC
  ${CMAKE_CURRENT_LIST_DIR}/common/text_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/fortran_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/line_marker.cpp)
target_include_directories(kelvane_toolcommon PUBLIC ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(kelvane_toolcommon PUBLIC kelvane_base)
kelvane_warnings(kelvane_toolcommon)

# An install tool in tools/<name>/: its engine as a static library (which tests and fuzz
# targets use) and a thin executable from main.cpp, installed in bin/.
#   kelvane_install_tool(<name> LIBRARY <target> SOURCES <files in tools/<name>>...)
function(kelvane_install_tool name)
  cmake_parse_arguments(T "" "LIBRARY" "SOURCES" ${ARGN})
  set(_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name})
  list(TRANSFORM T_SOURCES PREPEND ${_dir}/)
  add_library(${T_LIBRARY} STATIC ${T_SOURCES})
  target_include_directories(${T_LIBRARY} PUBLIC ${_dir})
  target_link_libraries(${T_LIBRARY} PUBLIC kelvane_toolcommon)
  kelvane_warnings(${T_LIBRARY})
  add_executable(${name} ${_dir}/main.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBRARY})
  kelvane_warnings(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${KELVANE_BIN_DIR})
endfunction()
