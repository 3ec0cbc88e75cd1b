! Heat conduction in a rod: the demo program of Kelvane.
program heat
  use kinds, only: dp, ip
  use grid, only: grid_t, grid_init
  use solver, only: solve_heat, residual_norm
  implicit none

  type(grid_t) :: g
  real(dp), allocatable :: u(:)
  real(dp) :: alpha, dt, t_end
  integer(ip) :: n, nsteps, i
  integer :: ierr

  n = 51
  alpha = 0.01_dp
  dt = 0.1_dp
  nsteps = 500

  call grid_init(g, n, 1.0_dp)
  allocate(u(n), stat=ierr)
  do i = 1, n
    u(i) = sin(3.14159265358979_dp * g%x(i))
  end do

#ifdef DEBUG_TRACE
  print *, 'initial norm: ', residual_norm(u)
#endif

  call solve_heat(g, u, alpha, dt, nsteps)
  print '(a, f8.3, a, es12.4)', 'time ', t_end, '  norm ', residual_norm(u)

  call wrttab(n, g%x)
  call write_checkpoint(u, n)
end program heat
