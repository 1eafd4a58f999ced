-- The account statement: every sale, return and collection of a customer,
-- a sub-account or a commission agent, one row per document, in date order.

-- The later changes of a sale line's money.  A line keeps its figures as
-- they stand now; what changed them after the sale (a revaluation, a
-- corrected line of the slip, interest charged later) is kept here, one row
-- per change: the day it was made (TARIH) and how many cents the line's
-- TOPLAM and its interest VADEFARKITOPLAMI moved (TOPLAM_KURUS and
-- VADEFARKI_KURUS, new less old; TOPLAM holds the interest).  The database
-- writes them whoever changes the line (SATISKALEM_DEGISIKLIK), so that the
-- statement shows a sale as it was made and each change on its own day.  A
-- return is not such a change (it lowers IADEMIKTARI and has rows of its
-- own), nor is a line's cents filled in for copied books.  The rows go with
-- their line.
CREATE TABLE SATISKALEMDEGISIKLIK (
  SATISKALEMRECORDNO   INTEGER NOT NULL,
  TARIH                DATE NOT NULL,
  TOPLAM_KURUS         BIGINT NOT NULL,
  VADEFARKI_KURUS      BIGINT NOT NULL
);
CREATE INDEX IX_SATISKALEMDEGISIKLIK_KALEM ON SATISKALEMDEGISIKLIK (SATISKALEMRECORDNO);
COMMIT;

SET TERM ^ ;

CREATE TRIGGER SATISKALEM_DEGISIKLIK FOR SATISKALEM ACTIVE AFTER UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (DELETING) THEN
    DELETE FROM SATISKALEMDEGISIKLIK WHERE SATISKALEMRECORDNO = OLD.RECORD_NO;
  ELSE IF (OLD.TOPLAM_KURUS IS NOT NULL AND OLD.VADEFARKI_KURUS IS NOT NULL
           AND NEW.IADEMIKTARI = OLD.IADEMIKTARI
           AND (NEW.TOPLAM_KURUS <> OLD.TOPLAM_KURUS OR NEW.VADEFARKI_KURUS <> OLD.VADEFARKI_KURUS)) THEN
    INSERT INTO SATISKALEMDEGISIKLIK (SATISKALEMRECORDNO, TARIH, TOPLAM_KURUS, VADEFARKI_KURUS)
    VALUES (NEW.RECORD_NO, CURRENT_DATE, NEW.TOPLAM_KURUS - OLD.TOPLAM_KURUS,
            NEW.VADEFARKI_KURUS - OLD.VADEFARKI_KURUS);
END^

SET TERM ; ^
COMMIT;

-- The changes of each sale line made after its sale date, with the line's
-- slip and owners: what the statement shows on the days they were made and
-- takes out of the sale's own row.  Changes made on the sale's day or
-- before it stay in the sale's row.
CREATE VIEW SATISKALEM_SONRAKI_DEGISIKLIK AS
  SELECT K.RECORD_NO, K.RECORD_CODE, K.SATISFISRECORDNO, K.MUSTERIRECORDNO, K.EKHESAPRECORDNO,
         K.KOMISYONCURECORDNO, K.PESIN, D.TARIH, D.TOPLAM_KURUS, D.VADEFARKI_KURUS
    FROM SATISKALEM K
    JOIN SATISKALEMDEGISIKLIK D ON D.SATISKALEMRECORDNO = K.RECORD_NO
   WHERE D.TARIH > K.ISLEMTARIHI;
COMMIT;

SET TERM ^ ;

-- The rows of PROC_MEK_DOKUM for the later changes of the owner's sale lines
-- (the owners as PROC_MEK_DOKUM takes them, the two not meant NULL; an
-- agent's lines are its live ones, code 1): per slip and day, the interest
-- charged or taken off ("Vade Farkı") and the rest of the change, a price
-- or a line corrected (the slip's text and " Düzeltmesi"), each on the
-- sale side and of the kind of its slip, so that a day's changes come
-- among its sales, before its collections.
CREATE OR ALTER PROCEDURE PROC_MEK_DEGISIKLIK (
  MUSTERI_ INTEGER,
  EKHESAP_ INTEGER,
  KOMISYONCU_ INTEGER)
RETURNS (
  ISLEM_TUR INTEGER,
  ISLEM_FIS INTEGER,
  ISLEM_TARIH DATE,
  ACIKLAMA VARCHAR(150),
  SATIS_TOPLAM DOUBLE PRECISION,
  TAHSILAT_TOPLAM DOUBLE PRECISION)
AS
  DECLARE VARIABLE pesin INTEGER;
  DECLARE VARIABLE vade_farki BIGINT;
  DECLARE VARIABLE duzeltme BIGINT;
BEGIN
  TAHSILAT_TOPLAM = 0;
  -- NdxSatisKalemMusteri / NdxSatisKalemEkHesap / NdxSatisKalemKomisyoncu,
  -- the changes by their line.
  FOR SELECT V.SATISFISRECORDNO + 0, V.TARIH, MAX(COALESCE(V.PESIN, 0)),
             SUM(V.VADEFARKI_KURUS), SUM(V.TOPLAM_KURUS - V.VADEFARKI_KURUS)
        FROM SATISKALEM_SONRAKI_DEGISIKLIK V
       WHERE (V.MUSTERIRECORDNO = :MUSTERI_ OR V.EKHESAPRECORDNO = :EKHESAP_
              OR (V.KOMISYONCURECORDNO = :KOMISYONCU_ AND V.RECORD_CODE + 0 = 1))
         AND V.RECORD_CODE + 0 > 0
       GROUP BY 1, 2
        INTO :ISLEM_FIS, :ISLEM_TARIH, :pesin, :vade_farki, :duzeltme
  DO
  BEGIN
    ISLEM_TUR = IIF(pesin = 1, 2, 1);
    IF (vade_farki <> 0) THEN
    BEGIN
      ACIKLAMA = 'Vade Farkı';
      SATIS_TOPLAM = vade_farki / 100e0;
      SUSPEND;
    END
    IF (duzeltme <> 0) THEN
    BEGIN
      ACIKLAMA = IIF(pesin = 1, CAST('Peşin Satış Fişi Düzeltmesi' AS VARCHAR(150)),
                     CAST('Satış Fişi Düzeltmesi' AS VARCHAR(150)));
      SATIS_TOPLAM = duzeltme / 100e0;
      SUSPEND;
    END
  END
END^

-- PROC_MEK_DOKUM(customer, sub-account, agent): the caller names one owner
-- and passes NULL (or 0) for the other two; the first one named wins in the
-- order customer, sub-account, agent.  No owner: no rows.
--
-- ISLEM_TUR, the kind of a row:
--   1  credit sale slip                          "Satış Fişi"; a later change
--                                                of it: "Vade Farkı",
--                                                "Satış Fişi Düzeltmesi"
--   2  cash sale slip                            "Peşin Satış Fişi"; its later
--                                                changes: "Vade Farkı",
--                                                "Peşin Satış Fişi Düzeltmesi"
--   3  desk collection                           "Tahsilat (Nakit)", "(Çek)",
--                                                "(Senet)", "(Kmsync)", "(POS)"
--   4  collection through an agent, booked on
--      the sub-account                           "Komisyoncu Tahsilatı"
--   5  return slip                               "İade Fişi"
--   6  collection taken from the agent           "Komisyoncu Tahsilatı (Nakit)", ...
-- ISLEM_FIS is the document's RECORD_NO: the sale slip, the collection, the
-- return slip, the agent collection slip.
--
-- Amounts.  The balance of the last row is the owner's balance (sum of the
-- sale lines' TOPLAM minus the collections' MEBLAG), with the returns shown:
-- * A sale slip shows what was sold on it on its day: the TOPLAM of its
--   standing lines (each line at its cents as the balance counts it) plus
--   what was returned of them since, less what changed them after that day
--   (SATISKALEMDEGISIKLIK).  Each such change is a row of its own on the day
--   it was made, of the slip's kind and number (PROC_MEK_DEGISIKLIK), so
--   that the balance of every day is the balance of that day.
-- * A return slip shows its amount (IADEKALEM.TUTAR, each line at its cents)
--   on the collection side.
--   A line returned in full is deleted with its sale, so its sale stands on
--   no slip any more: that part of the return is shown on the sale side of
--   the return row as well, sold and taken back at once.
-- * Collections show MEBLAG (the discount granted with a payment included).
--
-- Which rows count:
-- * Customer and sub-account: every row with RECORD_CODE above 0, season-end
--   rows included (codes 3 of sales, 9 and 17 of collections): a closed
--   sub-account keeps its whole history.  Desk collections are codes 3 and 9,
--   collections through an agent 5 and 17.
-- * Agent: the agent's current books as the agent's detail counts them: the
--   sale lines of code 1 sold through the agent, the desk collections (code 3)
--   on the agent's sub-accounts, and the collections taken from the agent
--   (KOMISYONCUTAHSILAT code 3) without their season-end part.  Returns are
--   found through the agent's standing sale lines, since a return names no
--   agent; the part of a line returned in full is on neither side.
--   The collections through an agent booked on the sub-accounts (code 5) are
--   the agent's own collections spread out, so they are not counted again.
--
-- Every read goes through the index of the owner column (the customer, the
-- sub-account or the agent), then by key; the row filters are written
-- "RECORD_CODE + 0" so that the engine keeps to those indexes.
CREATE OR ALTER PROCEDURE PROC_MEK_DOKUM (
  MUSTERI_ INTEGER,
  EKHESAP_ INTEGER,
  KOMISYONCU_ INTEGER)
RETURNS (
  ISLEM_TUR INTEGER,
  ISLEM_FIS INTEGER,
  ISLEM_TARIH DATE,
  ACIKLAMA VARCHAR(150),
  SATIS_TOPLAM DOUBLE PRECISION,
  TAHSILAT_TOPLAM DOUBLE PRECISION)
AS
BEGIN
  IF (MUSTERI_ = 0) THEN MUSTERI_ = NULL;
  IF (EKHESAP_ = 0) THEN EKHESAP_ = NULL;
  IF (KOMISYONCU_ = 0) THEN KOMISYONCU_ = NULL;
  IF (MUSTERI_ IS NOT NULL) THEN
  BEGIN
    EKHESAP_ = NULL;
    KOMISYONCU_ = NULL;
  END
  ELSE IF (EKHESAP_ IS NOT NULL) THEN
    KOMISYONCU_ = NULL;

  IF (MUSTERI_ IS NOT NULL OR EKHESAP_ IS NOT NULL) THEN
  BEGIN
    -- One of the two keys is NULL and finds nothing.
    FOR SELECT * FROM (
          -- Sale slips: NdxSatisKalemMusteri / NdxSatisKalemEkHesap; the
          -- returns of a slip's lines: NdxSatisKalemSatisFis,
          -- NdxIadeKalemSatisKalem.
          SELECT S.TUR, S.FIS, S.TARIH, S.ACIKLAMA,
                 (S.SATIS
                   + (SELECT COALESCE(SUM(KURUS(I.TUTAR)), 0)
                        FROM SATISKALEM K2
                        JOIN IADEKALEM I ON I.SATISKALEMRECORDNO = K2.RECORD_NO
                       WHERE K2.SATISFISRECORDNO = S.FIS
                         AND K2.RECORD_CODE + 0 > 0
                         AND I.RECORD_CODE + 0 > 0)
                   - (SELECT COALESCE(SUM(V.TOPLAM_KURUS), 0)
                        FROM SATISKALEM_SONRAKI_DEGISIKLIK V
                       WHERE V.SATISFISRECORDNO = S.FIS
                         AND V.RECORD_CODE + 0 > 0)) / 100e0 AS SATIS,
                 CAST(0 AS DOUBLE PRECISION) AS TAHSILAT
            FROM (SELECT IIF(MAX(COALESCE(K.PESIN, 0)) = 1, 2, 1) AS TUR,
                         K.SATISFISRECORDNO + 0 AS FIS,
                         MIN(K.ISLEMTARIHI) AS TARIH,
                         IIF(MAX(COALESCE(K.PESIN, 0)) = 1, CAST('Peşin Satış Fişi' AS VARCHAR(150)),
                             CAST('Satış Fişi' AS VARCHAR(150))) AS ACIKLAMA,
                         SUM(K.TOPLAM_KURUS) AS SATIS
                    FROM SATISKALEM K
                   WHERE (K.MUSTERIRECORDNO = :MUSTERI_ OR K.EKHESAPRECORDNO = :EKHESAP_)
                     AND K.RECORD_CODE + 0 > 0
                   GROUP BY 2) S
          UNION ALL
          -- Collections: NdxEkHesapTahsilatMusteri / NdxEkHesapTahsilatEkHesap.
          SELECT IIF(T.RECORD_CODE IN (5, 17), 4, 3),
                 T.RECORD_NO,
                 T.FISTARIHI,
                 IIF(T.RECORD_CODE IN (5, 17), CAST('Komisyoncu Tahsilatı' AS VARCHAR(150)),
                     'Tahsilat (' || DECODE(T.TAHSILATTURU, 1, 'Nakit', 2, 'Çek', 3, 'Senet',
                                            4, 'Kmsync', 5, 'POS', '') || ')'),
                 CAST(0 AS DOUBLE PRECISION),
                 T.MEBLAG
            FROM EKHESAPTAHSILAT T
           WHERE (T.MUSTERIRECORDNO = :MUSTERI_ OR T.EKHESAPRECORDNO = :EKHESAP_)
             AND T.RECORD_CODE + 0 > 0
          UNION ALL
          -- Return slips: NdxIadeKalemMusteri / NdxIadeKalemEkHesap, the sale
          -- line by its key.
          SELECT 5,
                 I.IADEFISRECORDNO + 0,
                 MIN(I.ISLEMTARIHI),
                 CAST('İade Fişi' AS VARCHAR(150)),
                 SUM(IIF(K.RECORD_NO IS NULL, KURUS(I.TUTAR), 0)) / 100e0,
                 SUM(KURUS(I.TUTAR)) / 100e0
            FROM IADEKALEM I
            LEFT JOIN SATISKALEM K ON K.RECORD_NO = I.SATISKALEMRECORDNO
                                  AND K.RECORD_CODE + 0 > 0
           WHERE (I.MUSTERIRECORDNO = :MUSTERI_ OR I.EKHESAPRECORDNO = :EKHESAP_)
             AND I.RECORD_CODE + 0 > 0
           GROUP BY 2
          UNION ALL
          -- The later changes of the sale lines, on their days.
          SELECT * FROM PROC_MEK_DEGISIKLIK(:MUSTERI_, :EKHESAP_, :KOMISYONCU_))
         ORDER BY 3, 1, 2
          INTO :ISLEM_TUR, :ISLEM_FIS, :ISLEM_TARIH, :ACIKLAMA, :SATIS_TOPLAM, :TAHSILAT_TOPLAM
    DO
      SUSPEND;
  END
  ELSE IF (KOMISYONCU_ IS NOT NULL) THEN
  BEGIN
    FOR SELECT * FROM (
          -- Sale slips: NdxSatisKalemKomisyoncu; returns as above.
          SELECT S.TUR, S.FIS, S.TARIH, S.ACIKLAMA,
                 (S.SATIS
                   + (SELECT COALESCE(SUM(KURUS(I.TUTAR)), 0)
                        FROM SATISKALEM K2
                        JOIN IADEKALEM I ON I.SATISKALEMRECORDNO = K2.RECORD_NO
                       WHERE K2.SATISFISRECORDNO = S.FIS
                         AND K2.KOMISYONCURECORDNO + 0 = :KOMISYONCU_
                         AND K2.RECORD_CODE + 0 = 1
                         AND I.RECORD_CODE + 0 > 0)
                   - (SELECT COALESCE(SUM(V.TOPLAM_KURUS), 0)
                        FROM SATISKALEM_SONRAKI_DEGISIKLIK V
                       WHERE V.SATISFISRECORDNO = S.FIS
                         AND V.KOMISYONCURECORDNO + 0 = :KOMISYONCU_
                         AND V.RECORD_CODE + 0 = 1)) / 100e0 AS SATIS,
                 CAST(0 AS DOUBLE PRECISION) AS TAHSILAT
            FROM (SELECT IIF(MAX(COALESCE(K.PESIN, 0)) = 1, 2, 1) AS TUR,
                         K.SATISFISRECORDNO + 0 AS FIS,
                         MIN(K.ISLEMTARIHI) AS TARIH,
                         IIF(MAX(COALESCE(K.PESIN, 0)) = 1, CAST('Peşin Satış Fişi' AS VARCHAR(150)),
                             CAST('Satış Fişi' AS VARCHAR(150))) AS ACIKLAMA,
                         SUM(K.TOPLAM_KURUS) AS SATIS
                    FROM SATISKALEM K
                   WHERE K.KOMISYONCURECORDNO = :KOMISYONCU_
                     AND K.RECORD_CODE + 0 = 1
                   GROUP BY 2) S
          UNION ALL
          -- Desk collections on the agent's sub-accounts:
          -- NdxEkHesapTahsilatKomisyoncu.
          SELECT 3,
                 T.RECORD_NO,
                 T.FISTARIHI,
                 'Tahsilat (' || DECODE(T.TAHSILATTURU, 1, 'Nakit', 2, 'Çek', 3, 'Senet',
                                        4, 'Kmsync', 5, 'POS', '') || ')',
                 CAST(0 AS DOUBLE PRECISION),
                 T.MEBLAG
            FROM EKHESAPTAHSILAT T
           WHERE T.KOMISYONCURECORDNO = :KOMISYONCU_
             AND T.RECORD_CODE + 0 = 3
          UNION ALL
          -- Collections taken from the agent: NdxKomisyoncuTahsilatKomisyoncu.
          SELECT 6,
                 C.RECORD_NO,
                 C.FISTARIHI,
                 'Komisyoncu Tahsilatı (' || DECODE(C.TAHSILATTURU, 1, 'Nakit', 2, 'Çek', 3, 'Senet',
                                                    4, 'Kmsync', 5, 'POS', '') || ')',
                 CAST(0 AS DOUBLE PRECISION),
                 C.MEBLAG - C.SEZONSONUMEBLAG
            FROM KOMISYONCUTAHSILAT C
           WHERE C.KOMISYONCURECORDNO = :KOMISYONCU_
             AND C.RECORD_CODE + 0 = 3
          UNION ALL
          -- Returns of the agent's standing sale lines: NdxSatisKalemKomisyoncu,
          -- NdxIadeKalemSatisKalem.
          SELECT 5,
                 I.IADEFISRECORDNO + 0,
                 MIN(I.ISLEMTARIHI),
                 CAST('İade Fişi' AS VARCHAR(150)),
                 CAST(0 AS DOUBLE PRECISION),
                 SUM(KURUS(I.TUTAR)) / 100e0
            FROM SATISKALEM K
            JOIN IADEKALEM I ON I.SATISKALEMRECORDNO = K.RECORD_NO + 0
           WHERE K.KOMISYONCURECORDNO = :KOMISYONCU_
             AND K.RECORD_CODE + 0 = 1
             AND I.RECORD_CODE + 0 > 0
           GROUP BY 2
          UNION ALL
          -- The later changes of the sale lines, on their days.
          SELECT * FROM PROC_MEK_DEGISIKLIK(:MUSTERI_, :EKHESAP_, :KOMISYONCU_))
         ORDER BY 3, 1, 2
          INTO :ISLEM_TUR, :ISLEM_FIS, :ISLEM_TARIH, :ACIKLAMA, :SATIS_TOPLAM, :TAHSILAT_TOPLAM
    DO
      SUSPEND;
  END
END^

SET TERM ; ^
