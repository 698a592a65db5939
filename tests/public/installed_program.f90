! A Fortran program built only from an installed copy of the library, through pkg-config, calling
! the classic entry points as Fortran does (every argument by address, the option letters' hidden
! lengths at the end, a complex function result by value): the library's own DGEMM and ZDOTC and a
! triangular solve of those the library takes from OpenBLAS. Exit status 0 when every result is
! right.
program installed_program
  implicit none
  external :: dgemm, dtrsm
  complex(kind=8), external :: zdotc
  double precision :: a(2, 2), b(2, 2), c(2, 2), u(2, 2), x(2)
  complex(kind=8) :: zx(3), zy(3)
  integer :: failures = 0

  ! [1 2; 3 4] * [5 6; 7 8]
  a = reshape([1d0, 3d0, 2d0, 4d0], [2, 2])
  b = reshape([5d0, 7d0, 6d0, 8d0], [2, 2])
  c = 0
  call dgemm('N', 'N', 2, 2, 2, 1d0, a, 2, b, 2, 0d0, c, 2)
  call expect(all(c == reshape([19d0, 43d0, 22d0, 50d0], [2, 2])), 'dgemm')

  ! conj(1+i)*3 + conj(2)*(1-i) + conj(-i)*2i = 3-3i + 2-2i - 2 (ZDOTU would give 7+i)
  zx = [(1d0, 1d0), (2d0, 0d0), (0d0, -1d0)]
  zy = [(3d0, 0d0), (1d0, -1d0), (0d0, 2d0)]
  call expect(zdotc(3, zx, 1, zy, 1) == (3d0, -5d0), 'zdotc')

  ! Upper triangular [2 1; 0 4] \ [4; 8] = [1; 2]
  u = reshape([2d0, 0d0, 1d0, 4d0], [2, 2])
  x = [4d0, 8d0]
  call dtrsm('L', 'U', 'N', 'N', 2, 1, 1d0, u, 2, x, 2)
  call expect(all(x == [1d0, 2d0]), 'dtrsm')

  if (failures /= 0) stop 1
  print '(a)', 'installed library from Fortran: all results right'

contains

  ! A wrong result is named on the standard error stream and counted in failures.
  subroutine expect(good, what)
    use, intrinsic :: iso_fortran_env, only: error_unit
    logical, intent(in) :: good
    character(*), intent(in) :: what
    if (.not. good) then
      write (error_unit, '(a, a)') 'wrong result: ', what
      failures = failures + 1
    end if
  end subroutine expect

end program installed_program
