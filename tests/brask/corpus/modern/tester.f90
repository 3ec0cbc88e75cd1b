!> A second executable of the same project: its own print_clock takes one argument.
program tester
  use precision, only: wp
  use fields, only: field_t
  use fields, only: fnorm => field_norm
  implicit none
  type(field_t) :: f
  integer :: values(8), n
  real(wp) :: v, tmp
  integer :: ierr
  call date_and_time(values=values)
  call f%init(name='probe', n=4)
  call f%get(2, v, ierr)
  tmp = v * 2.0_wp
  n = size(values)
  call print_clock(values(n))
  call check(fnorm(v), ierr)
contains
  subroutine check(value, code, label)
    real(wp), intent(in) :: value
    integer, intent(in) :: code
    character(len=*), intent(in), optional :: label
    if (code /= 0) print *, 'failed', value
  end subroutine check
end program tester

subroutine print_clock(ms)
  implicit none
  integer, intent(in) :: ms
  print '(a,i0)', 'ms ', ms
end subroutine print_clock
