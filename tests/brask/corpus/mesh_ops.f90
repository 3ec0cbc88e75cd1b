!> Operations on meshes: interfaces here, bodies in the submodule mesh_ops_impl.
module mesh_ops
  use mesh_types, only: wp, point, shape, circle, polygon
  implicit none
  private
  public :: block_starts, total_area, checksum, banner

  interface
    module function block_starts(local_count, num_dims) result(starts)
      integer, intent(in) :: local_count(:), num_dims
      integer :: starts(num_dims)
    end function block_starts
    module function total_area(shapes) result(total)
      class(shape), intent(in) :: shapes(:)
      real(wp) :: total
    end function total_area
  end interface

contains

  integer function checksum(words) result(sum_bits)
    character(len=*), intent(in) :: words
    integer(kind=1) :: bytes(len(words))
    integer :: k
    bytes = transfer(words, bytes)
    sum_bits = sum([(int(bytes(k)), k = 1, size(bytes))])
  end function checksum

  function banner() result(text)
    character(len=:), allocatable :: text
    text = 'mesh operations: areas, offsets and checksums &
           &of labelled shapes'
  end function banner

end module mesh_ops

submodule (mesh_ops) mesh_ops_impl
  implicit none
contains

  module procedure block_starts
    integer :: counter
    starts = (/ 1, (product(local_count(:counter)), counter = 1, num_dims - 1) /)
  end procedure block_starts

  module procedure total_area
    integer :: i
    real(wp) :: part
    total = 0.0_wp
    do i = 1, size(shapes)
      select type (s => shapes(i))
      type is (circle)
        part = s%area()
      class is (polygon)
        block
          real(wp) :: scale
          scale = merge(1.0_wp, 0.0_wp, allocated(s%vertex))
          part = scale * s%area()
        end block
      class default
        part = 0.0_wp
      end select
      total = total + part
    end do
  end procedure total_area

end submodule mesh_ops_impl
