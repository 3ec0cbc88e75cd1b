# usescan: the file list of a component test (sources plus the files defining the modules they use).
kelvane_install_tool(usescan LIBRARY kelvane_usescan SOURCES source_facts.cpp component.cpp)
