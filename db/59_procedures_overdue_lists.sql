-- The overdue sale lines of the general overdue list.
--
-- GENEL_GECIKEN_SATIRLAR: every overdue sale line (GECIKMIS of
-- SATISKALEM_KURAL, the rule of SATIS_GECIKMIS in the statement) of the
-- customers of a branch, season-closed lines left out, with the goods name
-- and what the line still owes.  Only the sub-accounts that owe something
-- under a due date before today (EKHESAPGECIKEN, the open amounts kept per
-- sub-account and due date) are read, each by its own lines' index, so the
-- list never walks the paid lines of the whole book.  The lines of one
-- sub-account come together, in no particular order.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE GENEL_GECIKEN_SATIRLAR (
  SUBE_ VARCHAR(16))
RETURNS (
  EKHESAPRECORDNO INTEGER,
  SATISFISRECORDNO INTEGER,
  ISLEMTARIHI DATE,
  VADETARIHI DATE,
  MAL_ADI VARCHAR(24),
  ADET DOUBLE PRECISION,
  FIYAT DOUBLE PRECISION,
  VADEFARKITOPLAMI DOUBLE PRECISION,
  TOPLAM DOUBLE PRECISION,
  TAHSILATTOPLAMI DOUBLE PRECISION,
  KALAN DOUBLE PRECISION)
AS
  DECLARE VARIABLE e INTEGER;
BEGIN
  FOR SELECT G.EKHESAPRECORDNO
        FROM EKHESAPGECIKEN G
        JOIN MUSTERI M ON M.RECORD_NO = G.MUSTERIRECORDNO
       WHERE M.SUBE = :SUBE_
       GROUP BY G.EKHESAPRECORDNO
      HAVING KURUS(SUM(G.ACIK)) > 0
        INTO :e
  DO
  BEGIN
    EKHESAPRECORDNO = e;
    FOR SELECT SK.SATISFISRECORDNO, SK.ISLEMTARIHI, SK.VADETARIHI, ML.ADI, SK.ADET, SK.FIYAT,
               SK.VADEFARKITOPLAMI, SK.TOPLAM, SK.TAHSILATTOPLAMI, SK.TOPLAM - SK.TAHSILATTOPLAMI
          FROM SATISKALEM_KURAL SK
          LEFT JOIN MAL ML ON ML.RECORD_NO = SK.MALRECORDNO
         WHERE SK.EKHESAPRECORDNO = :e
           AND SK.RECORD_CODE <> 3
           -- The rule in the statement (45_money.sql): the sub-account's
           -- index alone reads its lines.
           AND SK.GECIKMIS
          INTO :SATISFISRECORDNO, :ISLEMTARIHI, :VADETARIHI, :MAL_ADI, :ADET, :FIYAT,
               :VADEFARKITOPLAMI, :TOPLAM, :TAHSILATTOPLAMI, :KALAN
    DO
      SUSPEND;
  END
END^

SET TERM ; ^
COMMIT;
