-- Card-terminal receivables (POST_TAHSILAT): what the banks owe by due date,
-- per bank up to a date, and their booking as collected.

-- A bank's open receivables by due date, and the open receivables of every
-- bank up to a date.
CREATE INDEX IX_POST_TAHSILAT_BANKA_ACIK ON POST_TAHSILAT (BANKA_ID, RECORD_CODE, VADE_TARIHI);
CREATE INDEX IX_POST_TAHSILAT_ACIK_VADE ON POST_TAHSILAT (RECORD_CODE, VADE_TARIHI);
COMMIT;

SET TERM ^ ;

-- The open receivables (RECORD_CODE 1) of the bank whose RECORD_ID is given,
-- one row per due date: the same receivables that the bank's list of one due
-- date shows, which selects BANKA_ID by the bank's RECORD_NO.
CREATE OR ALTER PROCEDURE BANKA_POST_TOPLAM (
  BANKAID INTEGER)
RETURNS (
  VADE DATE,
  TOPLAM DOUBLE PRECISION,
  ADET INTEGER)
AS
  DECLARE VARIABLE banka INTEGER;
BEGIN
  SELECT RECORD_NO FROM BANKA WHERE RECORD_ID = :BANKAID INTO :banka;
  IF (banka IS NULL) THEN
    EXIT;
  -- IX_POST_TAHSILAT_BANKA_ACIK
  FOR SELECT VADE_TARIHI, SUM(MEBLAG), COUNT(*)
        FROM POST_TAHSILAT
       WHERE BANKA_ID = :banka
         AND RECORD_CODE = 1
       GROUP BY VADE_TARIHI
       ORDER BY VADE_TARIHI
        INTO :VADE, :TOPLAM, :ADET
  DO
    SUSPEND;
END^

-- Per bank, the open receivables due on or before the date.  A receivable
-- of a bank no longer there is listed with an empty name.
CREATE OR ALTER PROCEDURE BANKALAR_POST_LISTE (
  TARIH DATE)
RETURNS (
  BANKA_ADI VARCHAR(24),
  ADET INTEGER,
  MEBLAG DOUBLE PRECISION,
  BANKA_ID INTEGER)
AS
BEGIN
  -- IX_POST_TAHSILAT_ACIK_VADE
  FOR SELECT MAX(b.ADI), COUNT(*), SUM(p.MEBLAG), p.BANKA_ID
        FROM POST_TAHSILAT p
        LEFT JOIN BANKA b ON b.RECORD_NO = p.BANKA_ID
       WHERE p.RECORD_CODE = 1
         AND p.VADE_TARIHI <= :TARIH
       GROUP BY p.BANKA_ID
       ORDER BY MAX(b.ADI) COLLATE PXW_TURK
        INTO :BANKA_ADI, :ADET, :MEBLAG, :BANKA_ID
  DO
  BEGIN
    BANKA_ADI = COALESCE(BANKA_ADI, '');
    SUSPEND;
  END
END^

-- Books every open receivable due on or before the date as collected
-- (RECORD_CODE 2).  It writes no money movement: a card receivable is
-- booked on no ledger account, so none has its amount to give up.
CREATE OR ALTER PROCEDURE BANKALAR_POST_TAHSILATI (
  TARIH DATE)
AS
BEGIN
  -- IX_POST_TAHSILAT_ACIK_VADE
  UPDATE POST_TAHSILAT
     SET RECORD_CODE = 2
   WHERE RECORD_CODE = 1
     AND VADE_TARIHI <= :TARIH;
END^

SET TERM ; ^
COMMIT;
