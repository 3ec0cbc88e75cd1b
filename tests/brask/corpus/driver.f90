program driver
  use mesh_types, only: wp, point, circle, polygon, shape, operator(+), distance, visitor
  use mesh_ops, only: block_starts, total_area, checksum, banner
  implicit none
  integer, parameter :: n = 3
  integer, parameter :: unused_limit = 99
  type(point) :: p, q
  type(circle) :: c
  class(shape), allocatable :: shapes(:)
  integer :: i, starts(n), ios, counts(n)
  real(wp) :: values(n)
  character(len=80) :: line

  p = point(1.0_wp, 2.0_wp)
  q = p + point(0.5_wp, 0.5_wp)
  c%radius = distance(p, q)
  visitor => shift
  counts = [(2 * i, i = 1, n)]
  starts = block_starts(counts, n)
  allocate (shapes, source=[c, c])
  write (*, '(a)') banner()
  write (*, '(3i6)') (starts(i), i = 1, n)
  read (*, *, iostat=ios) (values(i), i = 1, n)
  if (ios /= 0) values = 0.0_wp
  write (line, '(f10.4, i8)') total_area(shapes) + sum(values), checksum('mesh')
  print '(a)', trim(line)
  call report_done(n)

contains

  subroutine shift(pts, m)
    integer, intent(in) :: m
    type(point), intent(inout) :: pts(m)
    pts%x = pts%x + 1.0_wp
  end subroutine shift

end program driver
