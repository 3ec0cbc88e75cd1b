# The Debian package (scripts/package.sh runs cpack on a build folder):
# kelvane_VERSION_ARCH.deb. The install tree goes to /usr/lib/kelvane as it is, with the
# desktop's files of install/package under /usr/share and /usr/bin/kelvane linking to the
# launcher. Included last, when every install rule and component is known; the prefix is
# set in cmake/Kelvane.cmake, since install/package names it too.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarrowin Software")
set(CPACK_PACKAGE_CONTACT "${KELVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop front end of a static analyzer for Fortran")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kelvane opens a project of Fortran sources, include directories, preprocessor
symbols and analysis options, runs the brask analyzer over the selected files
and shows its reports (messages, statistics, cross reference, call tree, use
hierarchy and include tree) in tabs where every file and line reference opens
the user's editor at that line. The package holds the program, the analyzer
and its install tools, the help pages and the manuals.")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # kelvane_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

# The install tree's own paths are relative to the prefix; the desktop's files are absolute.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${KELVANE_PACKAGE_PREFIX})
set(CPACK_PACKAGING_INSTALL_PREFIX ${KELVANE_PACKAGE_PREFIX})

# One package of every component, the desktop's files ("package", left out of a plain
# install) among them.
get_cmake_property(_components COMPONENTS)
set(CPACK_COMPONENTS_ALL ${_components})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

# Depends: the libraries that the programs link, found by dpkg-shlibdeps (libtcl8.6,
# libtk8.6, libregina3, the C and C++ run-time), and the packages that no program links
# but the GUI loads or runs:
#   tklib          the tooltip package that shows the balloon help (the GUI ends without it)
#   procps         ps, which the GUI needs at start-up (it ends without it)
#   sensible-utils sensible-browser, which the Help menu hands web pages and manuals to
#                  when no browser that it knows is on PATH
# Recommends, which the GUI does without:
#   libtk-img      the Img package for JPEG photo images, an optional component
#   xdg-utils      xdg-open, the other such opener, which hands them to the desktop
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# (uname, getent and the shell are in Debian's essential packages; the bootstrap runs inside
# the launcher through libregina3, so no REXX interpreter program is needed.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tklib, procps, sensible-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libtk-img, xdg-utils")

include(CPack)
