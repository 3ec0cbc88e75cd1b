!> Halo exchange between images of a coarray run.
module halo
  use mesh_types, only: wp
  implicit none
  private
  public :: exchange

contains

  subroutine exchange(field, n)
    integer, intent(in) :: n
    real(wp), intent(inout) :: field(0:n + 1)[*]
    integer :: me, left, right, nimg
    me = this_image()
    nimg = num_images()
    left = merge(nimg, me - 1, me == 1)
    right = merge(1, me + 1, me == nimg)
    sync all
    field(0) = field(n)[left]
    field(n + 1) = field(1)[right]
    sync all
  end subroutine exchange

end module halo
