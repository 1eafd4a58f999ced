-- Cheques and notes given to suppliers and free payees (VERILENCEKSENET):
-- the given papers of one state, and the indexes the payment calendars and
-- lists read them by.

-- The papers of one state by due date (lists, day list), all papers by due
-- date (calendars).
CREATE INDEX IX_VERILENCEKSENET_DURUM_VADE ON VERILENCEKSENET (DURUMU, VADETARIHI);
CREATE INDEX IX_VERILENCEKSENET_VADE ON VERILENCEKSENET (VADETARIHI);
COMMIT;

SET TERM ^ ;

-- The given papers in the state DURUM (1 open, 2 paid), oldest due date
-- first: the paper's key, due date, amount and amount paid, its kind
-- ('CEK' or 'SENET'), the payee (the supplier's name, or the free payee as
-- typed), its number as text, and the bank of a cheque.
CREATE OR ALTER PROCEDURE VERILENCEKDOKUM (
  DURUM INTEGER)
RETURNS (
  CS_REC_ INTEGER,
  VADE_ DATE,
  MEBLAG_ DOUBLE PRECISION,
  ODENEN_ DOUBLE PRECISION,
  TUR_ VARCHAR(5),
  ADI_ VARCHAR(48),
  EVRAKNO_ VARCHAR(20),
  BANKA_ADI VARCHAR(24),
  BANKAREC_ INTEGER)
AS
BEGIN
  -- IX_VERILENCEKSENET_DURUM_VADE
  FOR SELECT v.RECORD_NO, v.VADETARIHI, v.MEBLAG, v.ODENENMEBLAG,
             TRIM(IIF(v.RECORD_CODE = 1, 'CEK', 'SENET')),
             COALESCE(f.ADI, v.VERILENYER, ''),
             CAST(v.EVRAKNO AS VARCHAR(20)),
             IIF(v.RECORD_CODE = 1, b.ADI, NULL),
             v.BANKARECORDNO
        FROM VERILENCEKSENET v
        LEFT JOIN FIRMA f ON f.RECORD_NO = v.FIRMARECORDNO AND v.FIRMARECORDNO > 0
        LEFT JOIN BANKA b ON b.RECORD_NO = v.BANKARECORDNO AND v.BANKARECORDNO > 0
       WHERE v.DURUMU = :DURUM
       ORDER BY v.VADETARIHI, v.RECORD_NO
        INTO :CS_REC_, :VADE_, :MEBLAG_, :ODENEN_, :TUR_, :ADI_, :EVRAKNO_, :BANKA_ADI, :BANKAREC_
  DO
    SUSPEND;
END^

SET TERM ; ^
COMMIT;
