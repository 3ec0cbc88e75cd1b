C     Classic Fortran 77 constructs that must not give findings: statement
C     functions, alternate returns, arithmetic IF, computed GO TO, COMMON,
C     EQUIVALENCE, DATA with implied DO, IMPLICIT DOUBLE PRECISION.
      PROGRAM OLDIE
      IMPLICIT DOUBLE PRECISION (A-H, O-Z)
      PARAMETER (NMAX = 10)
      DIMENSION VEC(NMAX)
      COMMON /WORK/ SCALE, ITER
      CHARACTER*8 NAME
      EXTERNAL FUNC
      DATA (VEC(I), I = 1, NMAX) / NMAX * 0.0D0 /
      DATA NAME /'oldie   '/
      SQ(X) = X * X
      SCALE = 2.0D0
      ITER = 0
      CALL FILL(VEC, NMAX, *900)
      DO 20 I = 1, NMAX
         IF (VEC(I)) 10, 20, 10
   10    VEC(I) = SQ(VEC(I)) + FUNC(VEC(I))
   20 CONTINUE
      GO TO (30, 40) ITER + 1
   30 WRITE (*, 100) NAME, (VEC(I), I = 1, NMAX)
   40 CONTINUE
      STOP
  900 WRITE (*, *) 'fill failed'
  100 FORMAT (1X, A8, 10F8.3)
      END

      SUBROUTINE FILL(V, N, *)
      DOUBLE PRECISION V(N)
      COMMON /WORK/ SCALE, ITER
      DOUBLE PRECISION SCALE
      IF (N .LE. 0) RETURN 1
      DO 10 J = 1, N
         V(J) = SCALE * DBLE(J)
   10 CONTINUE
      ITER = ITER + 1
      RETURN
      END

      DOUBLE PRECISION FUNCTION FUNC(Y)
      DOUBLE PRECISION Y
      EQUIVALENCE (T, U)
      T = Y / 2.0D0
      FUNC = U + 1.0D0
      END
