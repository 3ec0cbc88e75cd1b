# Helpers shared by every area of the build.

# Warnings for our own targets; errors unless KELVANE_WERROR is off.
function(kelvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(KELVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A static library of the GUI, named after its folder (kelvane_<folder>, kelvane_<folder>_<sub>):
# kelvane_library(NAME SOURCES... LIBS ...). Its headers are reached from gui/ as
# "folder/file.h"; LIBS are the libraries below it that its headers or code use.
function(kelvane_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/gui)
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  kelvane_warnings(${name})
endfunction()

# A GoogleTest executable registered with CTest: kelvane_test(NAME [OWN_DISPLAY] SOURCES... LIBS ...)
# OWN_DISPLAY: each of its tests runs on an X display of its own (tests/widgets/own_display.sh),
# for tests that move the pointer, send keys (Tk gives them to the window with the display's
# focus, which another test may take) or wait for a balloon. So they run beside other tests.
function(kelvane_test name)
  cmake_parse_arguments(T "OWN_DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  kelvane_warnings(${name})
  if(T_OWN_DISPLAY)
    # The test discovery runs each test's command through this launcher (it lists without one).
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/widgets/own_display.sh)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()

# Where `cmake --install` puts things, relative to the prefix.
set(KELVANE_BIN_DIR bin)
set(KELVANE_PROG_DIR braskgui.dir)
# Where the Debian package puts the install tree (cmake/Package.cmake).
set(KELVANE_PACKAGE_PREFIX /usr/lib/kelvane)

# Adds every subfolder of the current source folder that has a CMakeLists.txt, in name order.
function(kelvane_add_subfolders)
  file(GLOB _parts LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _parts)
  foreach(_part IN LISTS _parts)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_part}/CMakeLists.txt)
      add_subdirectory(${_part})
    endif()
  endforeach()
endfunction()

# Fuzzing (-DKELVANE_FUZZ=ON, clang only): every library is built with the sanitizers and the
# coverage that libFuzzer needs, so that a fuzz target links the same libraries as the program.
macro(kelvane_fuzz_instrument)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KELVANE_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endmacro()

# A libFuzzer target: kelvane_fuzz_target(NAME SOURCES... LIBS ...). tests/fuzz/run_fuzz.sh
# builds and runs one.
function(kelvane_fuzz_target name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
