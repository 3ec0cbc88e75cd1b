! Modern constructs that must not give findings: type-bound procedures,
! SELECT CASE, ASSOCIATE, construct names, namelists, array constructors.
module shapes
  implicit none
  private
  public :: shape_t, circle_t, total_area, describe

  type, abstract :: shape_t
    character(len=16) :: label = 'shape'
  contains
    procedure(area_iface), deferred :: area
  end type shape_t

  abstract interface
    pure real function area_iface(self)
      import :: shape_t
      class(shape_t), intent(in) :: self
    end function area_iface
  end interface

  type, extends(shape_t) :: circle_t
    real :: r = 1.0
  contains
    procedure :: area => circle_area
  end type circle_t

contains

  pure real function circle_area(self)
    class(circle_t), intent(in) :: self
    circle_area = 3.14159 * self%r**2
  end function circle_area

  real function total_area(items, n)
    integer, intent(in) :: n
    type(circle_t), intent(in) :: items(n)
    integer :: k
    total_area = 0.0
    do k = 1, n
      total_area = total_area + items(k)%area()
    end do
  end function total_area

  subroutine describe(c, unit, verbose)
    type(circle_t), intent(in) :: c
    integer, intent(in) :: unit
    logical, intent(in), optional :: verbose
    character(len=:), allocatable :: text
    logical :: loud
    loud = .false.
    if (present(verbose)) loud = verbose
    text = trim(c%label) // ' of radius '
    select case (nint(c%r))
    case (0)
      write (unit, '(a)') text // 'zero'
    case (1:9)
      write (unit, '(a, f6.2)') text, c%r
    case default
      if (loud) write (unit, *) 'large: ', c%r
    end select
  end subroutine describe

end module shapes

program cx
  use shapes, only: circle_t, total_area, describe
  implicit none
  type(circle_t), allocatable :: cs(:)
  integer :: i, n, ios, values(5)
  real :: a, weights(3)
  character(len=80) :: line
  namelist /opts/ n

  n = 3
  open (unit=10, file='opts.nml', status='old', action='read', iostat=ios)
  if (ios == 0) then
    read (10, nml=opts)
    close (10)
  end if
  allocate (cs(n))
  values = [(i*i, i = 1, 5)]
  weights = (/ 1.0, 2.0, 3.0 /)
  outer: do i = 1, n
    cs(i)%r = real(i) * weights(min(i, 3))
    if (cs(i)%r > 100.0) exit outer
    if (mod(i, 2) == 0) cycle outer
    call describe(c=cs(i), unit=6, verbose=.true.)
  end do outer
  a = total_area(cs, n)
  where (values > 10) values = 10
  associate (m => maxval(values))
    print *, 'max', m
  end associate
  write (line, '(i0)') sum(values)
  print *, trim(line), a, fact(5)
  if (a < 0.0) stop 'negative area'
contains
  recursive integer function fact(k) result(f)
    integer, intent(in) :: k
    if (k <= 1) then
      f = 1
    else
      f = k * fact(k - 1)
    end if
  end function fact
end program cx
