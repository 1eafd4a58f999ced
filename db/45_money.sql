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

-- A sale line keeps its money's cents beside it (TOPLAM_KURUS,
-- VADEFARKI_KURUS, TAHSILAT_KURUS: KURUS of TOPLAM, VADEFARKITOPLAMI and
-- TAHSILATTOPLAMI), worked once as the line is written, so that a report
-- adding many lines at their cents adds whole numbers.  Whatever a client
-- writes to them is replaced; the last of the line's triggers before the
-- write, after any that set the amounts.
CREATE TRIGGER SATISKALEM_KURUS FOR SATISKALEM ACTIVE
BEFORE INSERT OR UPDATE POSITION 32000 AS
BEGIN
  -- A line an upgrade copied in, its cents filled: no change of the line,
  -- so it keeps its change stamp.
  IF (UPDATING AND (OLD.TOPLAM_KURUS IS NULL OR OLD.VADEFARKI_KURUS IS NULL
                    OR OLD.TAHSILAT_KURUS IS NULL)) THEN
    NEW.RECORD_DATETIME = OLD.RECORD_DATETIME;
  NEW.TOPLAM_KURUS = KURUS(NEW.TOPLAM);
  NEW.VADEFARKI_KURUS = KURUS(NEW.VADEFARKITOPLAMI);
  NEW.TAHSILAT_KURUS = KURUS(NEW.TAHSILATTOPLAMI);
END^

CREATE OR ALTER PROCEDURE SATISKALEM_KURUS_YAP
AS
BEGIN
  UPDATE SATISKALEM SET TOPLAM_KURUS = NULL
   WHERE TOPLAM_KURUS IS NULL OR VADEFARKI_KURUS IS NULL OR TAHSILAT_KURUS IS NULL;
END^

SET TERM ; ^
COMMIT;

-- Lines copied in by an upgrade (the triggers off) get their cents.
EXECUTE PROCEDURE SATISKALEM_KURUS_YAP;
COMMIT;

-- The sale lines with the rules above as columns, for statements that read
-- many lines: ACIK (SATIS_ACIK), ODENMEMIS (SATIS_ODENMEMIS), GECIKMIS
-- (SATIS_GECIKMIS) and KALAN (SATIS_KALAN), the same for every line, from
-- the cents each line keeps (TOPLAM_KURUS, TAHSILAT_KURUS): no call per
-- line.  The engine puts the view's conditions into the statement that
-- reads it: SATISKALEM's indexes serve as before (the due date by no index:
-- the reader's own conditions choose the index).
CREATE VIEW SATISKALEM_KURAL AS
  SELECT SK.*,
         (SK.TOPLAM_KURUS > SK.TAHSILAT_KURUS) AS ACIK,
         (SK.TOPLAM_KURUS <> SK.TAHSILAT_KURUS) AS ODENMEMIS,
         (SK.VADETARIHI + 0 > DATE '1899-12-30' AND SK.VADETARIHI + 0 < CURRENT_DATE
          AND SK.TOPLAM_KURUS > SK.TAHSILAT_KURUS) AS GECIKMIS,
         IIF(SK.TOPLAM_KURUS > SK.TAHSILAT_KURUS, SK.TOPLAM - SK.TAHSILATTOPLAMI, 0e0) AS KALAN
    FROM SATISKALEM SK;
COMMIT;

-- The sale lines' amounts at their cents (KURUSLU), as the lines keep them.
CREATE VIEW SATISKALEM_KURUSLU AS
  SELECT K.*,
         K.TOPLAM_KURUS / 100e0 AS TOPLAM_K,
         K.VADEFARKI_KURUS / 100e0 AS VADEFARKI_K,
         K.TAHSILAT_KURUS / 100e0 AS TAHSILAT_K
    FROM SATISKALEM_KURAL K;
COMMIT;
