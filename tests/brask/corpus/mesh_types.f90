!> Mesh entities, their operators and the C interface of the mesh library.
module mesh_types
  use, intrinsic :: iso_c_binding, only: c_char, c_int, c_double, c_ptr, c_null_ptr, c_associated
  implicit none
  private

  integer, parameter, public :: wp = kind(1.0d0)
  integer, parameter :: max_name = 32

  type, public :: point
    real(wp) :: x = 0.0_wp, y = 0.0_wp
  end type point

  type, abstract, public :: shape
    character(len=max_name) :: label = ''
  contains
    procedure(area_iface), deferred :: area
    procedure :: describe => shape_describe
  end type shape

  type, extends(shape), public :: circle
    type(point) :: centre
    real(wp) :: radius = 1.0_wp
  contains
    procedure :: area => circle_area
  end type circle

  type, extends(shape), public :: polygon
    type(point), allocatable :: vertex(:)
  contains
    procedure :: area => polygon_area
  end type polygon

  abstract interface
    pure function area_iface(self) result(a)
      import :: shape, wp
      class(shape), intent(in) :: self
      real(wp) :: a
    end function area_iface
    subroutine visit_iface(p, n)
      import :: point
      integer, intent(in) :: n
      type(point), intent(inout) :: p(n)
    end subroutine visit_iface
  end interface

  interface operator(+)
    module procedure point_add
  end interface operator(+)

  interface distance
    module procedure distance_pp, distance_pxy
  end interface distance

  interface
    function mesh_open(path, n) bind(c, name="mesh_open") result(handle)
      import :: c_ptr, c_int, c_char
      character(kind=c_char), intent(in) :: path(*)
      integer(c_int), value :: n
      type(c_ptr) :: handle
    end function mesh_open
    subroutine mesh_scale(h, f) bind(c, name="mesh_scale")
      import :: c_ptr, c_double
      type(c_ptr), value :: h
      real(c_double), value :: f
    end subroutine mesh_scale
  end interface

  procedure(visit_iface), pointer, public :: visitor => null()

  public :: operator(+), distance, mesh_open, mesh_scale, handle_valid, visit_all

contains

  pure function point_add(a, b) result(c)
    type(point), intent(in) :: a, b
    type(point) :: c
    c%x = a%x + b%x
    c%y = a%y + b%y
  end function point_add

  pure real(wp) function distance_pp(a, b)
    type(point), intent(in) :: a, b
    distance_pp = hypot(a%x - b%x, a%y - b%y)
  end function distance_pp

  pure real(wp) function distance_pxy(a, x, y)
    type(point), intent(in) :: a
    real(wp), intent(in) :: x, y
    distance_pxy = sqrt((a%x - x)**2 + (a%y - y)**2)
  end function distance_pxy

  subroutine shape_describe(self, unit)
    class(shape), intent(in) :: self
    integer, intent(in) :: unit
    write (unit, '(a, " with area ", es12.5)') trim(self%label), self%area()
  end subroutine shape_describe

  pure function circle_area(self) result(a)
    class(circle), intent(in) :: self
    real(wp) :: a
    a = acos(-1.0_wp) * self%radius**2
  end function circle_area

  pure function polygon_area(self) result(a)
    class(polygon), intent(in) :: self
    real(wp) :: a
    integer :: i, n
    n = size(self%vertex)
    a = 0.0_wp
    do i = 1, n
      associate (p => self%vertex(i), q => self%vertex(modulo(i, n) + 1))
        a = a + (p%x * q%y - q%x * p%y)
      end associate
    end do
    a = 0.5_wp * abs(a)
  end function polygon_area

  logical function handle_valid(h)
    type(c_ptr), intent(in) :: h
    type(c_ptr) :: none
    none = c_null_ptr
    handle_valid = c_associated(h) .and. .not. c_associated(h, none)
  end function handle_valid

  subroutine visit_all(p)
    type(point), intent(inout) :: p(:)
    if (associated(visitor)) call visitor(p, size(p))
  end subroutine visit_all

end module mesh_types
