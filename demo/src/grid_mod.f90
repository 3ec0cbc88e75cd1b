! A uniform one-dimensional grid.
module grid
  use kinds, only: dp, ip
  implicit none
  private
  public :: grid_t, grid_init, grid_spacing

  type :: grid_t
    integer(ip) :: n = 0
    real(dp) :: length = 1.0_dp
    real(dp), allocatable :: x(:)
  end type grid_t

contains

  subroutine grid_init(g, n, length)
    type(grid_t), intent(out) :: g
    integer(ip), intent(in) :: n
    real(dp), intent(in) :: length
    integer(ip) :: i
    real(dp) :: h

    g%n = n
    g%length = length
    allocate(g%x(n))
    h = length / real(n - 1, dp)
    do i = 1, n
      g%x(i) = real(i - 1, dp) * h
    end do
  end subroutine grid_init

  pure function grid_spacing(g) result(h)
    type(grid_t), intent(in) :: g
    real(dp) :: h
    h = g%length / real(g%n - 1, dp)
  end function grid_spacing

end module grid
