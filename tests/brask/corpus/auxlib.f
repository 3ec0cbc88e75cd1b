      LOGICAL FUNCTION LSAMEC( CA, CB )
*
*     LSAMEC returns .TRUE. if CA is the same letter as CB regardless
*     of case.
*
      CHARACTER          CA, CB
      INTEGER            INTA, INTB, ZCODE
*
      LSAMEC = CA.EQ.CB
      IF( LSAMEC )
     +   RETURN
      ZCODE = ICHAR( 'Z' )
      INTA = ICHAR( CA )
      INTB = ICHAR( CB )
      IF( ZCODE.EQ.90 .OR. ZCODE.EQ.122 ) THEN
         IF( INTA.GE.97 .AND. INTA.LE.122 ) INTA = INTA - 32
         IF( INTB.GE.97 .AND. INTB.LE.122 ) INTB = INTB - 32
      END IF
      LSAMEC = INTA.EQ.INTB
      RETURN
      END
*
      DOUBLE PRECISION FUNCTION DZNRM9( N, X, INCX )
      INTEGER            N, INCX
      COMPLEX*16         X( * )
      DOUBLE PRECISION   ONE, ZERO
      PARAMETER          ( ONE = 1.0D+0, ZERO = 0.0D+0 )
      INTEGER            IX
      DOUBLE PRECISION   NORM, SCALE, SSQ, TEMP
      DOUBLE PRECISION   TABLE( 4 )
      INTEGER            KK
      DATA               ( TABLE( KK ), KK = 1, 4 ) / 4*0.0D0 /
*
      IF( N.LT.1 .OR. INCX.LT.1 ) THEN
         NORM = ZERO + TABLE( 1 )
      ELSE
         SCALE = ZERO
         SSQ = ONE
         DO 10 IX = 1, 1 + ( N-1 )*INCX, INCX
            IF( DBLE( X( IX ) ).NE.ZERO ) THEN
               TEMP = ABS( DBLE( X( IX ) ) )
               IF( SCALE.LT.TEMP ) THEN
                  SSQ = ONE + SSQ*( SCALE / TEMP )**2
                  SCALE = TEMP
               ELSE
                  SSQ = SSQ + ( TEMP / SCALE )**2
               END IF
            END IF
            IF( DIMAG( X( IX ) ).NE.ZERO ) THEN
               TEMP = ABS( DIMAG( X( IX ) ) )
               SSQ = SSQ + ( TEMP / MAX( SCALE, TEMP ) )**2
            END IF
   10    CONTINUE
         NORM = SCALE*SQRT( SSQ )
      END IF
*
      DZNRM9 = NORM
      RETURN
      END
*
      SUBROUTINE STATS( X, N, XMEAN, XVAR )
      INTEGER N
      REAL X( N ), XMEAN, XVAR, SUMSQ, SPARE
      INTEGER I
      XMEAN = 0.0
      SUMSQ = 0.0
      DO 10 I = 1, N
         XMEAN = XMEAN + X( I )
   10 SUMSQ = SUMSQ + X( I )**2
      XMEAN = XMEAN / FLOAT( N )
      XVAR = SUMSQ / FLOAT( N ) - XMEAN**2
      RETURN
*     An alternative entry that only resets the mean.
      ENTRY STATS0( XMEAN )
      XMEAN = 0.0
      RETURN
      END
*
      SUBROUTINE PAIRS( A, B, N, IWORK )
      INTEGER N, IWORK( 2*N )
      REAL A( N ), B( N ), AB( 2 )
      REAL W1, W2
      EQUIVALENCE ( AB( 1 ), W1 ), ( AB( 2 ), W2 )
      INTEGER I
      DO 100 I = 1, N
         W1 = A( I )
         W2 = B( I )
         IF( W1 . GT. W2 ) THEN
            A( I ) = AB( 2 )
            B( I ) = AB( 1 )
         ENDIF
  100 CONTINUE
      WRITE( *, FMT = 9000 ) ( A( I ), B( I ), I = 1, N )
      RETURN
 9000 FORMAT( ' PAIRS: ', 4( F8.3, 1X ) )
      END
