# qzfs1, the Fortran-aware include tool; its engine is a library for the tests and the fuzz target.
kelvane_install_tool(qzfs1 LIBRARY kelvane_qzpp
  SOURCES macro_table.cpp expression.cpp directive.cpp preprocessor.cpp command_line.cpp)
