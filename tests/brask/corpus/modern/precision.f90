!> Working precision, integer kinds and the output unit shared by the solver library.
module precision
  use, intrinsic :: iso_fortran_env, only: real64, int64, output_unit
  implicit none
  private
  public :: wp, i8, stdout, pi, verbosity

  integer, parameter :: wp = real64
  integer, parameter :: i8 = int64
  integer, parameter :: stdout = output_unit
  real(wp), parameter :: pi = 3.141592653589793_wp

  !> How much the library writes: 0 nothing, 1 a summary, 2 every step.
  integer :: verbosity = 1
end module precision
