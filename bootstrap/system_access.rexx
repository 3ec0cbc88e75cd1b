/* One field of the system information: S(ystem name), V(ersion), M(achine
   name) or A(ll fields). */
SysInfo: procedure expose os
  parse arg field
  return uname(field)

/* Runs a listing command and leaves its output lines in out. (the filter is
   the text the command itself searches for). */
ListingLines: procedure expose os out.
  parse arg command, filter
  address system command with output stem out.
  return
