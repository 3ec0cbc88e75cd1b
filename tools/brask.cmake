# The analyzer brask: a library with the scanner, checks and report writers
# (used by the tests and the fuzz target) and the installed executable.
set(_brask_dir ${CMAKE_CURRENT_SOURCE_DIR}/brask)
add_library(brask_core STATIC
  ${_brask_dir}/analysis.cpp
  ${_brask_dir}/banner.cpp
  ${_brask_dir}/brask_run.cpp
  ${_brask_dir}/command_file.cpp
  ${_brask_dir}/console.cpp
  ${_brask_dir}/dummy_intents.cpp
  ${_brask_dir}/file_io.cpp
  ${_brask_dir}/intrinsic_args.cpp
  ${_brask_dir}/intrinsics.cpp
  ${_brask_dir}/loader.cpp
  ${_brask_dir}/messages.cpp
  ${_brask_dir}/options.cpp
  ${_brask_dir}/parser.cpp
  ${_brask_dir}/portability.cpp
  ${_brask_dir}/process_unix.cpp
  ${_brask_dir}/report_analysis.cpp
  ${_brask_dir}/report_calltree.cpp
  ${_brask_dir}/report_sarif.cpp
  ${_brask_dir}/report_statistics.cpp
  ${_brask_dir}/report_writer.cpp
  ${_brask_dir}/report_xref.cpp
  ${_brask_dir}/scanner.cpp
  ${_brask_dir}/text_util.cpp
  ${_brask_dir}/tokens.cpp
  ${_brask_dir}/type_bindings.cpp
  ${_brask_dir}/use_lookup.cpp
  ${_brask_dir}/user_line.cpp)
target_include_directories(brask_core PUBLIC ${_brask_dir})
target_link_libraries(brask_core PUBLIC kelvane_base kelvane_toolcommon)
kelvane_warnings(brask_core)

add_executable(brask ${_brask_dir}/main.cpp)
target_link_libraries(brask PRIVATE brask_core)
kelvane_warnings(brask)
install(TARGETS brask RUNTIME DESTINATION ${KELVANE_PROG_DIR}/main)
