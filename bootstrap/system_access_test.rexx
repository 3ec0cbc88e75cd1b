/* The test build's system access.  When KELVANE_TEST_OVERRIDE names a file,
   its lines "sysname S", "version V", "machine M" and "all A" are the system
   information fields, and its "listing L" lines (one captured line of a
   directory listing each) are the output of every listing command, filtered
   as the system's find tool would.  Without it the system is asked.  Only the
   test copy of the bootstrap has this; the installed one always asks the
   system. */

/* One field of the system information: S(ystem name), V(ersion), M(achine
   name) or A(ll fields). */
SysInfo: procedure expose os
  parse arg field
  ovrfile = value('KELVANE_TEST_OVERRIDE', , 'ENVIRONMENT')
  if ovrfile == '' then return uname(field)
  call OverrideValues ovrfile, word('SYSNAME VERSION MACHINE ALL', pos(field, 'SVMA')), ''
  if out.0 == 0 then return ''
  return out.1

/* Runs a listing command and leaves its output lines in out.; under the
   override the lines are the override's listing lines that hold `filter`
   (ignoring case). */
ListingLines: procedure expose os out.
  parse arg command, filter
  ovrfile = value('KELVANE_TEST_OVERRIDE', , 'ENVIRONMENT')
  if ovrfile \== '' then do
    call OverrideValues ovrfile, 'LISTING', filter
    return
  end
  address system command with output stem out.
  return

/* The values of the override file's lines whose first word is `key` (any
   case) and that hold `filter` (ignoring case), in out. */
OverrideValues: procedure expose out.
  parse arg ovrfile, key, filter
  n = 0
  do while lines(ovrfile) > 0
    ovrline = linein(ovrfile)
    if translate(word(ovrline, 1)) \== key then iterate
    ovrvalue = substr(ovrline, length(word(ovrline, 1)) + 2)
    if filter \== '' & pos(translate(filter), translate(ovrvalue)) == 0 then iterate
    n = n + 1
    out.n = ovrvalue
  end
  call stream ovrfile, 'C', 'CLOSE'
  out.0 = n
  return
