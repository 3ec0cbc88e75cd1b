*> \brief ZBANDSV scales and checks a complex band of vectors.
*
      SUBROUTINE ZBANDSV( N, NRHS, ALPHA, ZX, LDX, LWORK, INFO )
*
*     .. Scalar Arguments ..
      INTEGER            N, NRHS, LDX, LWORK, INFO
      COMPLEX*16         ALPHA
*     ..
*     .. Array Arguments ..
      COMPLEX*16         ZX( LDX, * )
*     ..
      INCLUDE 'consts.inc'
*     .. Local Scalars ..
      LOGICAL            LQUERY, UPPER
      INTEGER            I, J, LWREQ, K
      DOUBLE PRECISION   SMAX, TEMP
      COMPLEX*16         ZDUM, ZT
      CHARACTER*40       MSG
*     ..
*     .. External Functions ..
      LOGICAL            LSAMEC
      DOUBLE PRECISION   DZNRM9
      EXTERNAL           LSAMEC, DZNRM9
*     ..
*     .. External Subroutines ..
      EXTERNAL           XERBLA
*     ..
*     .. Intrinsic Functions ..
      INTRINSIC          ABS, DBLE, DCONJG, DIMAG, MAX, MIN
*     ..
*     .. Statement Functions ..
      DOUBLE PRECISION   CABS1, ABSSQ
*     ..
*     .. Statement Function definitions ..
      CABS1( ZDUM ) = ABS( DBLE( ZDUM ) ) + ABS( DIMAG( ZDUM ) )
      ABSSQ( ZDUM ) = DBLE( ZDUM )**2 + DIMAG( ZDUM )**2
*     ..
*     .. Executable Statements ..
*
      INFO = 0
      UPPER = LSAMEC( 'U', 'u' )
      LQUERY = ( LWORK. EQ. -1 )
      LWREQ = MAX( 1, N*NRHS )
      IF( N.LT.0 ) THEN
         INFO = -1
      ELSE IF( NRHS .LT. 0 ) THEN
         INFO = -2
      ELSE IF( LDX.LT.MAX( 1, N ) ) THEN
         INFO = -5
      ELSE IF( ( LWORK.LT.LWREQ ) .AND .( .NOT.LQUERY ) ) THEN
         INFO = -6
      END IF
      IF( INFO.NE.0 ) THEN
         MSG = 'ZBANDSV: an argument had an illegal value; see
     $the description of INFO'
         CALL XERBLA( MSG( 1: 7 ), -INFO )
         RETURN
      ELSE IF( LQUERY ) THEN
         RETURN
      END IF
      IF( N.EQ.0 .OR. NRHS.EQ.0 )
     $   GO TO 40
*
      NCALLS = NCALLS + 1
      SMAX = ZERO
      DO 20 J = 1, NRHS
         DO 20 I = 1, N
            IF( CABS1( ZX( I, J ) ).GT.SMAX ) SMAX = CABS1( ZX( I, J ) )
            ZX( I, J ) = ALPHA*DCONJG( ZX( I, J ) )
   20 CONTINUE
      DO 30 J = 1, MIN( NRHS, NBMAX )
         WORK( J ) = DZNRM9( N, ZX( 1, J ), 1 )
         TEMP = ABSSQ( ZX( 1, J ) )
         IF( TEMP .GT. HALF*SMAX ) GO TO 30
         ZT = DCMPLX( DREAL( ZX( 1, J ) ), ZERO )
         ZX( 1, J ) = ZT*DFLOAT( J )
   30 CONTINUE
      DO K = 1, N
         IF( UPPER ) ZX( K, 1 ) = ZX( K, 1 )*ONE
      END DO
   40 CONTINUE
      SCALE = SMAX
      RETURN
*
*     End of ZBANDSV
*
      END
