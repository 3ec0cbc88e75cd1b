!> The solver's driver: settings, a field, a few steps, timings.
program solver
  use precision, only: wp, i8, stdout
  use fields, only: field_t, field_norm, get_size, field_stats
  use config, only: run_config_t, config_describe
  implicit none
  type(field_t) :: u
  type(run_config_t) :: cfg
  integer :: nseed, step, n, ierr, alen, status
  integer(i8) :: t0, t1, rate
  integer, allocatable :: seed(:)
  integer :: picks(3), spare_count
  real(wp) :: x, mean, lo, hi, residual, total
  real :: c0, c1
  character(len=128) :: arg

  call get_command_argument(1, value=arg, length=alen, status=status)
  if (status /= 0 .or. alen == 0) arg = 'solver'
  call random_seed(size=nseed)
  allocate (seed(nseed))
  seed = 7
  call random_seed(put=seed)
  call random_number(harvest=x)
  call system_clock(count=t0, count_rate=rate)
  call cpu_time(time=c0)

  call u%init('u', 16, fill=x)
  call config_describe(cfg, verbose=.true.)
  picks = [1, 4, 9]
  do step = 1, cfg%nsteps
    call u%scale(0.5_wp, offset=0.0_wp)
    call u%get(picks(1 + mod(step, 3)), x, ierr)
    if (ierr /= 0) exit
  end do
  call get_size(u, n=n)
  call field_stats(u, mean=mean, lo=lo, hi=hi)
  residual = field_norm(u) + field_norm(x)
  write (stdout, '(a,1x,i0,4es12.4)') trim(arg), n, mean, lo, hi, residual
  write (stdout, '(es12.4)') total

  call cpu_time(time=c1)
  call system_clock(count=t1)
  call print_clock(t0, t1, rate)
  write (stdout, '(f8.3)') c1 - c0
end program solver

subroutine print_clock(t0, t1, rate)
  use precision, only: i8, stdout
  implicit none
  integer(i8), intent(in) :: t0, t1, rate
  write (stdout, '(a,f10.4)') 'wall ', real(t1 - t0) / real(max(rate, 1_i8))
end subroutine print_clock
