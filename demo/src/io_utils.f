C     Table output in the style of the old post-processing library.
C
      SUBROUTINE WRTTAB(N, X, U)
      INCLUDE 'params.inc'
      INTEGER N
      DOUBLE PRECISION X(N), U(N)
      INTEGER I
C
      WRITE (LUNOUT, 100) NCOLS
      DO 10 I = 1, N
         WRITE (LUNOUT, 110) X(I), U(I)
   10 CONTINUE
      TOTAL = 0.0D0
      WIDTH = X(N) - X(1)
      DO 20 K = 1, N - 1
               TOTAL = TOTAL + 0.5D0 * (U(K) + U(K+1)) * (X(K+1) - X(K)) / WIDTH
   20 CONTINUE
      WRITE (LUNOUT, 120) TOTAL, 'mean temperature'
  100 FORMAT (' Table with ', I2, ' columns')
  110 FORMAT (1X, 2F12.6)
  120 FORMAT (1X, F12.6, 2X, A)
      END
C
C     Superseded printer of the first release; kept for reference.
      SUBROUTINE OLDPRT(N, U)
      INTEGER N
      DOUBLE PRECISION U(N)
      INTEGER I
      DO 30 I = 1, N
         PRINT *, I, U(I)
   30 CONTINUE
      END
