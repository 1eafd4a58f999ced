-- Returns to suppliers on the order track: their list reads the headers by
-- return date.
CREATE INDEX IX_ALISIADE_TARIH ON ALISIADE (ISLEMTARIHI);
COMMIT;

SET TERM ^ ;

-- The goods a return invoice to a supplier sent back leave the warehouse by
-- one stock out-movement per line (DEPOISLEM kind 90 naming the line).
-- Books of the versions before that wrote none keep those goods in stock:
-- this writes the movement of every live line of a live return invoice
-- (SATISFATURA and SATISFATURAKALEM kind 5) that has none, as the return
-- writes it: out of the warehouse DEPO_RECNO (the default warehouse the
-- returns were entered under), on the invoice date, of the line's
-- quantity.  A line that has its movement gets none, so a second call
-- writes nothing.  One row per invoice given movements, in key order: its
-- key, its serial number and how many movements it got.  Run by
-- scripts/upgrade-database on the copied books.
CREATE OR ALTER PROCEDURE FIRMA_IADE_STOK_CIKISLARI (
  DEPO_RECNO INTEGER)
RETURNS (
  FATURA INTEGER,
  SERINO INTEGER,
  SAYI INTEGER)
AS
  DECLARE VARIABLE tarih DATE;
  DECLARE VARIABLE satir INTEGER;
  DECLARE VARIABLE mal INTEGER;
  DECLARE VARIABLE adet DOUBLE PRECISION;
BEGIN
  FOR SELECT RECORD_NO, FATURASERINO, FATURATARIHI
        FROM SATISFATURA
       WHERE RECORD_CODE = 5
       ORDER BY RECORD_NO
        INTO :FATURA, :SERINO, :tarih
  DO
  BEGIN
    SAYI = 0;
    -- NdxSatisFaturaKalemSatisFatura; each line's movement looked for by
    -- IX_DEPOISLEM_REF_CODE.
    FOR SELECT K.RECORD_NO, K.MALRECORDNO, K.ADET
          FROM SATISFATURAKALEM K
         WHERE K.SATISFATURARECORDNO = :FATURA AND K.RECORD_CODE = 5
           AND K.MALRECORDNO > 0 AND K.ADET > 0
           AND NOT EXISTS (SELECT 1 FROM DEPOISLEM D
                            WHERE D.REFERANSRECORDNO = K.RECORD_NO AND D.RECORD_CODE = 90)
         ORDER BY K.RECORD_NO
          INTO :satir, :mal, :adet
    DO
    BEGIN
      INSERT INTO DEPOISLEM (RECORD_CODE, GIRISCIKIS, REFERANSRECORDNO, DEPORECORDNO, MALRECORDNO,
                             ISLEMTARIHI, ADET, DEVIRKODU)
      VALUES (90, 2, :satir, :DEPO_RECNO, :mal, :tarih, :adet, 0);
      SAYI = SAYI + 1;
    END
    IF (SAYI > 0) THEN
      SUSPEND;
  END
END^

SET TERM ; ^
COMMIT;
