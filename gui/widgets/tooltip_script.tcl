# Prints the script that loads the balloon package (tooltip), as Tcl's package search finds it.
catch {package require kelvane-no-such-package}
set versions [lsort -dictionary [package versions tooltip]]
if {[llength $versions]} { puts [package ifneeded tooltip [lindex $versions end]] }
