-- The daily reports of a branch: the goods sold and the goods returned in a
-- date range, one row per goods item.
--
-- Both read the lines of the range through their ISLEMTARIHI index, group
-- them by goods item and name each group from MAL once.  Every line of the
-- range counts, season-closed ones (RECORD_CODE 3) among them, as the daily
-- line lists show them.  A sale line's TOPLAM already holds the
-- late-payment interest VADEFARKITOPLAMI; what it still owes and whether it
-- is overdue follow 45_money.sql (KALAN and GECIKMIS of SATISKALEM_KURAL,
-- the rules of SATIS_KALAN and SATIS_GECIKMIS in the statement: a due date
-- that is empty or the zero date is never overdue).

-- The card-terminal receivables of a day (the daily cash totals).
CREATE INDEX IX_POST_TAHSILAT_ISLEM_TARIH ON POST_TAHSILAT (ISLEM_TARIH);

SET TERM ^ ;

-- The goods sold at branch SB between ILKTARIH and SONTARIH (inclusive):
-- SATIS_FIS the number of slips, SATIS_ADET the quantity, SATIS_ORTALA the
-- average price without interest (the lines' exact TOPLAM - interest over
-- the quantity, so that goods always sold at one price average that price;
-- 0 for no quantity), SATIS_VFARKI the interest, SATIS_TOPLAM the total,
-- SATIS_ODENEN what was collected, SATIS_KALAN what is still open and
-- SATIS_GECIKEN what of it is overdue today.  Goods item by goods item, by
-- name, each one's lines of the range summed straight from
-- IX_SATISKALEM_MAL_TARIH: no sort of a long range's lines.  Every amount
-- is the sum of the lines' kept cents, the open and overdue tests
-- SATISKALEM_KURAL's on them, so that the rows add what the line lists
-- show.
CREATE OR ALTER PROCEDURE GUNLUKMALKUMULATIF (
  ILKTARIH DATE,
  SONTARIH DATE,
  SB VARCHAR(16))
RETURNS (
  MAL_NO INTEGER,
  MAL_KODU VARCHAR(8),
  MAL_ADI VARCHAR(24),
  SATIS_FIS INTEGER,
  SATIS_ADET DOUBLE PRECISION,
  SATIS_ORTALA DOUBLE PRECISION,
  SATIS_VFARKI DOUBLE PRECISION,
  SATIS_TOPLAM DOUBLE PRECISION,
  SATIS_ODENEN DOUBLE PRECISION,
  SATIS_KALAN DOUBLE PRECISION,
  SATIS_GECIKEN DOUBLE PRECISION)
AS
  DECLARE VARIABLE mal INTEGER;
  DECLARE VARIABLE satir INTEGER;
  DECLARE VARIABLE tutar DOUBLE PRECISION;
BEGIN
  FOR SELECT RECORD_NO, RECORD_ID, ID, ADI
        FROM MAL
       ORDER BY ADI COLLATE PXW_TURK, RECORD_ID
        INTO :mal, :MAL_NO, :MAL_KODU, :MAL_ADI
  DO
  BEGIN
    -- Each line's money at the cents it keeps (45_money.sql): whole
    -- numbers added, open where the cents collected are fewer.
    SELECT COUNT(*), COUNT(DISTINCT SATISFISRECORDNO), SUM(ADET), SUM(VADEFARKI_KURUS) / 100e0,
           SUM(TOPLAM_KURUS) / 100e0, SUM(TAHSILAT_KURUS) / 100e0,
           SUM(IIF(TOPLAM_KURUS > TAHSILAT_KURUS, TOPLAM_KURUS - TAHSILAT_KURUS, 0)) / 100e0,
           SUM(IIF(TOPLAM_KURUS > TAHSILAT_KURUS
                   AND VADETARIHI > DATE '1899-12-30' AND VADETARIHI < CURRENT_DATE,
                   TOPLAM_KURUS - TAHSILAT_KURUS, 0)) / 100e0,
           SUM(TOPLAM - VADEFARKITOPLAMI)
      FROM SATISKALEM
     WHERE MALRECORDNO = :mal AND ISLEMTARIHI BETWEEN :ILKTARIH AND :SONTARIH
       AND SUBE = :SB
      PLAN (SATISKALEM INDEX (IX_SATISKALEM_MAL_TARIH))
      INTO :satir, :SATIS_FIS, :SATIS_ADET, :SATIS_VFARKI, :SATIS_TOPLAM,
           :SATIS_ODENEN, :SATIS_KALAN, :SATIS_GECIKEN, :tutar;
    IF (satir > 0) THEN
    BEGIN
      SATIS_ORTALA = 0;
      IF (SATIS_ADET <> 0) THEN
        SATIS_ORTALA = tutar / SATIS_ADET;
      SUSPEND;
    END
  END
END^

-- The goods returned at branch SB between ILKTARIH and SONTARIH
-- (inclusive), by name: IADE_ADET the quantity, IADE_TOPLAM the amount (each
-- line at its cents, as the return lists show it) and IADE_ORTALA the
-- lines' exact amounts, each its price times its quantity, per unit (0 for
-- no quantity): goods always taken back at 65,45 average 65,45, whatever
-- cents a return came to.
CREATE OR ALTER PROCEDURE GUNLUKIADEMALTOPLAM (
  ILKTARIH DATE,
  SONTARIH DATE,
  SB VARCHAR(16))
RETURNS (
  MAL_NO INTEGER,
  MAL_KODU VARCHAR(8),
  MAL_ADI VARCHAR(24),
  IADE_ADET DOUBLE PRECISION,
  IADE_ORTALA DOUBLE PRECISION,
  IADE_TOPLAM DOUBLE PRECISION)
AS
  DECLARE VARIABLE tam DOUBLE PRECISION;
BEGIN
  FOR SELECT M.RECORD_ID, M.ID, M.ADI, S.ADET, S.TUTAR, S.TAM
        FROM (
          SELECT MALRECORDNO + 0 AS MAL, SUM(ADET) AS ADET, SUM(KURUS(TUTAR)) / 100e0 AS TUTAR,
                 SUM(FIYAT * ADET) AS TAM
            FROM IADEKALEM
            WHERE ISLEMTARIHI BETWEEN :ILKTARIH AND :SONTARIH
              AND SUBE = :SB
            GROUP BY 1
        ) S
        JOIN MAL M ON M.RECORD_NO = S.MAL
        ORDER BY M.ADI COLLATE PXW_TURK, M.RECORD_ID
        INTO :MAL_NO, :MAL_KODU, :MAL_ADI, :IADE_ADET, :IADE_TOPLAM, :tam
  DO
  BEGIN
    IADE_ORTALA = 0;
    IF (IADE_ADET <> 0) THEN
      IADE_ORTALA = tam / IADE_ADET;
    SUSPEND;
  END
END^

SET TERM ; ^
COMMIT;
