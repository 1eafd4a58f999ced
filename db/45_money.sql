-- Money in whole cents, and what a sale line's figures say of it.
--
-- Amounts are doubles.  An amount's cents are its product with 100 as a
-- double, rounded to the nearest whole number, a tie to the even one
-- (ROUND takes a tie away from zero, so it is not used).  The program rounds
-- by the same rule (platform/text/Money) and reads the predicates below
-- through one file of statement pieces (data/SaleLineSql).
--
-- A sale line (SATISKALEM) owes TOPLAM - TAHSILATTOPLAMI:
-- * open (SATIS_ACIK): TOPLAM above TAHSILATTOPLAMI in cents;
-- * unpaid (SATIS_ODENMEMIS): TOPLAM and TAHSILATTOPLAMI differ in cents,
--   either way;
-- * overdue (SATIS_GECIKMIS): open, with a due date VADETARIHI that is a
--   real date (VADE_GERCEK: neither empty nor the zero date 30.12.1899)
--   before today (VADE_GECMIS); it is overdue by what it still owes
--   (SATIS_KALAN).
-- A NULL amount gives NULL, as any comparison with it does.
--
-- Statements that read many lines test the same rules in the statement
-- (SATISKALEM_KURAL below; the program's pieces in data/SaleLineSql), for a
-- call costs about 16 microseconds a line.

SET TERM ^ ;

CREATE OR ALTER FUNCTION KURUS (
  TUTAR DOUBLE PRECISION)
RETURNS BIGINT DETERMINISTIC
AS
  DECLARE VARIABLE p DOUBLE PRECISION;
  DECLARE VARIABLE w DOUBLE PRECISION;
BEGIN
  IF (TUTAR IS NULL) THEN
    RETURN NULL;
  p = ABS(TUTAR * 100);
  w = FLOOR(p);
  IF (p - w > 0.5 OR (p - w = 0.5 AND w - 2 * FLOOR(w / 2) > 0)) THEN
    w = w + 1;
  IF (TUTAR < 0) THEN
    w = -w;
  RETURN CAST(w AS BIGINT);
END^

CREATE OR ALTER FUNCTION SATIS_ACIK (
  TOPLAM DOUBLE PRECISION,
  TAHSILAT DOUBLE PRECISION)
RETURNS BOOLEAN DETERMINISTIC
AS
BEGIN
  RETURN KURUS(TOPLAM) > KURUS(TAHSILAT);
END^

CREATE OR ALTER FUNCTION SATIS_ODENMEMIS (
  TOPLAM DOUBLE PRECISION,
  TAHSILAT DOUBLE PRECISION)
RETURNS BOOLEAN DETERMINISTIC
AS
BEGIN
  RETURN KURUS(TOPLAM) <> KURUS(TAHSILAT);
END^

-- A real due date: neither empty nor the zero date 30.12.1899.
CREATE OR ALTER FUNCTION VADE_GERCEK (
  VADE DATE)
RETURNS BOOLEAN DETERMINISTIC
AS
BEGIN
  RETURN VADE > DATE '1899-12-30';
END^

-- A real due date before today: what is still owed on it is overdue.
CREATE OR ALTER FUNCTION VADE_GECMIS (
  VADE DATE)
RETURNS BOOLEAN
AS
BEGIN
  RETURN VADE_GERCEK(VADE) AND VADE < CURRENT_DATE;
END^

-- What an open line still owes, TOPLAM - TAHSILATTOPLAMI; 0 for a line that
-- is not open (paid, or paid over).
CREATE OR ALTER FUNCTION SATIS_KALAN (
  TOPLAM DOUBLE PRECISION,
  TAHSILAT DOUBLE PRECISION)
RETURNS DOUBLE PRECISION DETERMINISTIC
AS
BEGIN
  IF (SATIS_ACIK(TOPLAM, TAHSILAT)) THEN
    RETURN TOPLAM - TAHSILAT;
  RETURN 0;
END^

-- An amount at its cents, as every figure is shown and counted: a line
-- keeps its exact TOPLAM, its customer's sales and balance count the line's
-- cents, so that a total equals the figures listed above it.
CREATE OR ALTER FUNCTION KURUSLU (
  TUTAR DOUBLE PRECISION)
RETURNS DOUBLE PRECISION DETERMINISTIC
AS
BEGIN
  RETURN KURUS(TUTAR) / 100e0;
END^

-- What an open line still owes at cents, KURUSLU(TOPLAM) -
-- KURUSLU(TAHSILAT); 0 for a line that is not open.
CREATE OR ALTER FUNCTION SATIS_KALAN_KURUSLU (
  TOPLAM DOUBLE PRECISION,
  TAHSILAT DOUBLE PRECISION)
RETURNS DOUBLE PRECISION DETERMINISTIC
AS
BEGIN
  IF (SATIS_ACIK(TOPLAM, TAHSILAT)) THEN
    RETURN (KURUS(TOPLAM) - KURUS(TAHSILAT)) / 100e0;
  RETURN 0;
END^

CREATE OR ALTER FUNCTION SATIS_GECIKMIS (
  TOPLAM DOUBLE PRECISION,
  TAHSILAT DOUBLE PRECISION,
  VADE DATE)
RETURNS BOOLEAN
AS
BEGIN
  RETURN VADE_GECMIS(VADE) AND SATIS_ACIK(TOPLAM, TAHSILAT);
END^

SET TERM ; ^
COMMIT;

-- The sale lines with the rules above as columns, for statements that read
-- many lines: ACIK (SATIS_ACIK), ODENMEMIS (SATIS_ODENMEMIS), GECIKMIS
-- (SATIS_GECIKMIS) and KALAN (SATIS_KALAN), the same for every line, NULL
-- amounts included.  Cents are rounded from the amounts times 100: where
-- those two products differ by more than 1 (in the double the engine
-- computes), their cents differ for certain, so the line is open (unpaid)
-- with no call; equal amounts never are; only a line within a cent of paid
-- calls the function.  The engine puts the view's conditions into the
-- statement that reads it: SATISKALEM's indexes serve as before (the due
-- date by no index: the reader's own conditions choose the index).
CREATE VIEW SATISKALEM_KURAL AS
  SELECT SK.*,
         (SK.TOPLAM * 100 - SK.TAHSILATTOPLAMI * 100 > 1
          OR (SK.TOPLAM > SK.TAHSILATTOPLAMI
              AND SATIS_ACIK(SK.TOPLAM, SK.TAHSILATTOPLAMI))) AS ACIK,
         (ABS(SK.TOPLAM * 100 - SK.TAHSILATTOPLAMI * 100) > 1
          OR (SK.TOPLAM <> SK.TAHSILATTOPLAMI
              AND SATIS_ODENMEMIS(SK.TOPLAM, SK.TAHSILATTOPLAMI))) AS ODENMEMIS,
         (SK.VADETARIHI + 0 > DATE '1899-12-30' AND SK.VADETARIHI + 0 < CURRENT_DATE
          AND (SK.TOPLAM * 100 - SK.TAHSILATTOPLAMI * 100 > 1
               OR (SK.TOPLAM > SK.TAHSILATTOPLAMI
                   AND SATIS_ACIK(SK.TOPLAM, SK.TAHSILATTOPLAMI)))) AS GECIKMIS,
         IIF(SK.TOPLAM * 100 - SK.TAHSILATTOPLAMI * 100 > 1
             OR (SK.TOPLAM > SK.TAHSILATTOPLAMI
                 AND SATIS_ACIK(SK.TOPLAM, SK.TAHSILATTOPLAMI)),
             SK.TOPLAM - SK.TAHSILATTOPLAMI, 0e0) AS KALAN
    FROM SATISKALEM SK;
COMMIT;

-- The sale lines' amounts at their cents (KURUSLU, SATIS_KALAN_KURUSLU),
-- written in the statement for statements that sum many lines: away from a
-- half the cents are the floor of the product with 100 or one above it, a
-- product within a millionth of a half calls KURUS.
CREATE VIEW SATISKALEM_KURUSLU AS
  SELECT K.*,
         (CASE WHEN ABS(K.TOPLAM * 100 - FLOOR(K.TOPLAM * 100) - 0.5) < 1e-6 THEN KURUS(K.TOPLAM)
               WHEN K.TOPLAM * 100 - FLOOR(K.TOPLAM * 100) > 0.5 THEN FLOOR(K.TOPLAM * 100) + 1
               ELSE FLOOR(K.TOPLAM * 100) END) / 100e0 AS TOPLAM_K,
         (CASE WHEN ABS(K.VADEFARKITOPLAMI * 100 - FLOOR(K.VADEFARKITOPLAMI * 100) - 0.5) < 1e-6
                 THEN KURUS(K.VADEFARKITOPLAMI)
               WHEN K.VADEFARKITOPLAMI * 100 - FLOOR(K.VADEFARKITOPLAMI * 100) > 0.5
                 THEN FLOOR(K.VADEFARKITOPLAMI * 100) + 1
               ELSE FLOOR(K.VADEFARKITOPLAMI * 100) END) / 100e0 AS VADEFARKI_K,
         (CASE WHEN ABS(K.TAHSILATTOPLAMI * 100 - FLOOR(K.TAHSILATTOPLAMI * 100) - 0.5) < 1e-6
                 THEN KURUS(K.TAHSILATTOPLAMI)
               WHEN K.TAHSILATTOPLAMI * 100 - FLOOR(K.TAHSILATTOPLAMI * 100) > 0.5
                 THEN FLOOR(K.TAHSILATTOPLAMI * 100) + 1
               ELSE FLOOR(K.TAHSILATTOPLAMI * 100) END) / 100e0 AS TAHSILAT_K
    FROM SATISKALEM_KURAL K;
COMMIT;
