# seteditor: prints the saved editor definitions ("seteditor -load") for the editor catalogue.
add_library(kelvane_seteditor STATIC ${CMAKE_CURRENT_LIST_DIR}/seteditor/seteditor_load.cpp)
target_include_directories(kelvane_seteditor PUBLIC ${CMAKE_CURRENT_LIST_DIR}/seteditor)
target_link_libraries(kelvane_seteditor PUBLIC kelvane_base)
kelvane_warnings(kelvane_seteditor)

add_executable(seteditor ${CMAKE_CURRENT_LIST_DIR}/seteditor/main.cpp)
target_link_libraries(seteditor PRIVATE kelvane_seteditor)
kelvane_warnings(seteditor)
install(TARGETS seteditor RUNTIME DESTINATION ${KELVANE_BIN_DIR})
