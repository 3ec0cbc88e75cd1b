!> Named fields of values on a grid: a derived type with type-bound procedures, a generic
!> norm over scalars and fields, and queries that return their results through INTENT(OUT).
module fields
  use precision, only: wp
  implicit none
  private
  public :: field_t, field_norm, get_size, field_stats, field_apply, field_reset_first, field_print

  type :: field_t
    character(len=32) :: name = ''
    real(wp), allocatable :: values(:)
    integer :: version = 0
  contains
    procedure :: init => field_init
    procedure :: get => field_get
    procedure :: scale => field_scale
  end type field_t

  interface field_norm
    module procedure norm_scalar, norm_field
  end interface field_norm

contains

  subroutine field_init(self, name, n, fill)
    class(field_t), intent(inout) :: self
    character(len=*), intent(in) :: name
    integer, intent(in) :: n
    real(wp), intent(in), optional :: fill
    self%name = name
    allocate (self%values(n))
    self%values = 0.0_wp
    if (present(fill)) self%values = fill
    self%version = 1
  end subroutine field_init

  !> One value by index; ierr is 1 outside the field.
  subroutine field_get(self, i, value, ierr)
    class(field_t), intent(in) :: self
    integer, intent(in) :: i
    real(wp), intent(out) :: value
    integer, intent(out) :: ierr
    ierr = 0
    value = 0.0_wp
    if (i < 1 .or. i > size(self%values)) then
      ierr = 1
      return
    end if
    value = self%values(i)
  end subroutine field_get

  subroutine field_scale(self, factor, offset)
    class(field_t), intent(inout) :: self
    real(wp), intent(in) :: factor
    real(wp), intent(in) :: offset
    self%values = self%values * factor
    self%version = self%version + 1
  end subroutine field_scale

  !> Applies a caller's procedure to the values in place.
  subroutine field_apply(self, fcn)
    type(field_t), intent(inout) :: self
    call fcn(self%values, size(self%values))
    self%version = self%version + 1
  end subroutine field_apply

  !> Clears the first value, through a pointer to the field.
  subroutine field_reset_first(self)
    type(field_t), target, intent(inout) :: self
    type(field_t), pointer :: p
    p => self
    p%values(1) = 0.0_wp
  end subroutine field_reset_first

  !> Writes the field's name and size when the caller's verbosity asks for it.
  subroutine field_print(self, verbosity)
    type(field_t), intent(in) :: self
    integer, intent(in) :: verbosity
    call show()
  contains
    subroutine show()
      use precision, only: stdout
      if (verbosity > 1) write (stdout, '(a,1x,i0)') trim(self%name), size(self%values)
    end subroutine show
  end subroutine field_print

  real(wp) function norm_scalar(x) result(r)
    real(wp), intent(in) :: x
    r = abs(x)
  end function norm_scalar

  real(wp) function norm_field(f) result(r)
    type(field_t), intent(in) :: f
    r = sqrt(sum(f%values**2))
  end function norm_field

  subroutine get_size(f, n, nbytes)
    type(field_t), intent(in) :: f
    integer, intent(out) :: n
    integer, intent(out), optional :: nbytes
    n = size(f%values)
    if (present(nbytes)) nbytes = n * storage_size(f%values) / 8
  end subroutine get_size

  !> Mean and extremes of a field, through keyword arguments of the intrinsics.
  subroutine field_stats(f, mean, lo, hi)
    type(field_t), intent(in) :: f
    real(wp), intent(out) :: mean, lo, hi
    integer :: n
    real(wp) :: spread
    real(wp), parameter :: half = 0.5_wp
    real(wp) :: sq, t
    sq(t) = t * t
    n = size(f%values, dim=1)
    mean = sum(f%values) / real(max(n, 1), kind=wp)
    lo = minval(f%values, dim=1)
    hi = maxval(array=f%values)
    spread = hi - lo
  end subroutine field_stats

end module fields
