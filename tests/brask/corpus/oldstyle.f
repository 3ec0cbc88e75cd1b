C     Table set-up in the style of an old numerical library: blanks
C     anywhere outside strings, any continuation mark in column 6.
      BLOCK DATA TABSET
      INTEGER NTAB
      DOUBLE PRECISION COEF( 3, 2 )
      COMMON / TABCOM / COEF, NTAB
      INTEGER I, J
      DATA ( ( COEF( I, J ), I = 1, 3 ), J = 1, 2 )
     * / 1.0D0, 2.0D0, 3.0D0,
     . 4.0D0, 5.0D0, 6.0 D0 /
      DATA NTAB / 1 000 /
      END
C
      SUBROUTINE TABEVL( X, Y, MODE, IERR )
      DOUBLEPRECISION X, Y
      INTEGER MODE, IERR
      DOUBLE PRECISION COEF( 3, 2 ), ACC
      INTEGER NTAB, K, LW ORK
      COMMON / TABCOM / COEF, NTAB
      CHARACTER*60 NOTE
      IERR = 0
      LWORK = NTAB
      IF( MODE .LT. 1 . OR. MODE .GT. 2 ) THEN
         IERR = 1
         G O TO 90
      E N D IF
      ACC = 0.0D0
      DO K = 1, 3
         ACC = ACC*X + COEF( K, MODE )
      E N D D O
      GO TO ( 10, 20 ), MODE
   10 Y = ACC
      GOTO 30
   20 Y = - ACC
   30 CONTINUE
      IF( LW ORK ) 90, 90, 40
   40 NOTE = 'TABEVL: evaluated the polynomial of the table with the sel
     aected mode'
      IF( L WORK .GT. 1 0 0 0 0 ) WRITE( *, '(A)' ) NOTE
   90 RETURN
      END
