! Numeric kinds shared by the whole heat-conduction demo.
module kinds
  implicit none
  private
  integer, parameter, public :: dp = selected_real_kind(12, 100)
  integer, parameter, public :: ip = selected_int_kind(9)
end module kinds
