# usescan: the file list of a component test (sources plus the files defining the modules they use).
add_library(kelvane_usescan STATIC
  ${CMAKE_CURRENT_LIST_DIR}/usescan/source_facts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/usescan/component.cpp)
target_include_directories(kelvane_usescan PUBLIC ${CMAKE_CURRENT_LIST_DIR}/usescan)
target_link_libraries(kelvane_usescan PUBLIC kelvane_toolcommon)
kelvane_warnings(kelvane_usescan)

add_executable(usescan ${CMAKE_CURRENT_LIST_DIR}/usescan/main.cpp)
target_link_libraries(usescan PRIVATE kelvane_usescan)
kelvane_warnings(usescan)
install(TARGETS usescan RUNTIME DESTINATION ${KELVANE_BIN_DIR})
