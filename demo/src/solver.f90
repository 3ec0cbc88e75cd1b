! Explicit time stepping of the heat equation u_t = alpha * u_xx.
module solver
  use kinds, only: dp, ip
  use grid, only: grid_t, grid_spacing
  implicit none
  private
  public :: solve_heat, residual_norm

contains

  subroutine solve_heat(g, u, alpha, dt, nsteps)
    type(grid_t), intent(in) :: g
    real(dp), intent(inout) :: u(:)
    real(dp), intent(in) :: alpha, dt
    integer(ip), intent(in) :: nsteps
    integer(ip) :: step, iter_max
    real(dp) :: r

    r = alpha * dt / grid_spacing(g)**2
    do step = 1, nsteps
      call apply_boundary(u)
      call explicit_step(u, r)
    end do
  end subroutine solve_heat

  subroutine explicit_step(u, r)
    real(dp), intent(inout) :: u(:)
    real(dp), intent(in) :: r
    real(dp) :: old(size(u))
    integer :: i

    old = u
    do i = 2, size(u) - 1
      u(i) = old(i) + r * (old(i-1) - 2.0_dp * old(i) + old(i+1))
    end do
  end subroutine explicit_step

  subroutine apply_boundary(u)
    real(dp), intent(inout) :: u(:)
    u(1) = 0.0_dp
    u(size(u)) = 0.0_dp
  end subroutine apply_boundary

  function residual_norm(u) result(res)
    real(dp), intent(in) :: u(:)
    real(dp) :: res
    res = sqrt(sum(u**2) / real(size(u), dp))
  end function residual_norm

end module solver
