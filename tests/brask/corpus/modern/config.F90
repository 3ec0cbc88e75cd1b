!> The run's settings: read from a namelist, described through internal writes.
#include "version.h"
module config
  use precision, only: wp, stdout, verbosity
  implicit none
  private
  public :: run_config_t, config_read, config_describe
  include 'defaults.inc'

  type :: run_config_t
    integer :: nsteps = default_steps
    real(wp) :: dt = default_dt
    character(len=64) :: title = 'untitled'
    integer :: output_every = 10
  end type run_config_t

contains

  subroutine config_read(unit, cfg, ok)
    integer, intent(in) :: unit
    type(run_config_t), intent(out) :: cfg
    logical, intent(out) :: ok
    integer :: nsteps, ios, every
    real(wp) :: dt
    character(len=64) :: title
    character(len=256) :: msg
    namelist /run/ nsteps, dt, title, verbosity
    namelist /output/ every
    nsteps = default_steps
    dt = default_dt
    title = 'untitled'
    read (unit, nml=run, iostat=ios, iomsg=msg)
    ok = ios == 0
    if (.not. ok) then
      write (stdout, '(a)') trim(msg)
      return
    end if
    cfg%nsteps = nsteps
    cfg%dt = dt
    cfg%title = title
    read (unit, output, iostat=ios)
    if (ios == 0) cfg%output_every = every
  end subroutine config_read

  subroutine config_describe(cfg, verbose)
    type(run_config_t), intent(in) :: cfg
    logical, intent(in) :: verbose
    character(len=80) :: line
    character(len=16) :: steps, stamp
    integer :: unused_width, width
    write (steps, '(i0)') cfg%nsteps
    write (stdout, '(a,i0)') 'width ', width + len_trim(steps)
    write (line, '(3a,es10.3)') 'steps ', trim(steps), ' dt ', cfg%dt
    write (stdout, '(a)') trim(line)
    write (stamp, 100) cfg%nsteps, cfg%dt
100 format (i6, f9.5)
    write (stdout, '(a)') stamp
#ifdef CONFIG_VERSION
    write (stdout, '(a,i0)') 'config version ', CONFIG_VERSION
#endif
  end subroutine config_describe

end module config
