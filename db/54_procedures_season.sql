-- Season end of a sub-account and the cost of what it bought.

SET TERM ^ ;

-- Season end of one sub-account: its desk collections (3) become 9 and its
-- agent collections (5) become 17, its live sale lines (1) become 3.  The
-- amount of each agent collection recoded here is added to SEZONSONUMEBLAG
-- of its agent slip (KASACARIRECORDNO).  Shares keep their codes.  The
-- sub-account row itself and the commit stay with the caller.
CREATE OR ALTER PROCEDURE SEZON_SONU_ISLEM (
  EKHESAPNO INTEGER)
AS
  DECLARE VARIABLE kasa INTEGER;
  DECLARE VARIABLE meblag DOUBLE PRECISION;
BEGIN
  -- NdxEkHesapTahsilatEkHesap
  FOR SELECT KASACARIRECORDNO, MEBLAG
        FROM EKHESAPTAHSILAT
       WHERE EKHESAPRECORDNO = :EKHESAPNO
         AND RECORD_CODE + 0 = 5
         AND KASACARIRECORDNO > 0
        INTO :kasa, :meblag
  DO
    UPDATE KOMISYONCUTAHSILAT
       SET SEZONSONUMEBLAG = COALESCE(SEZONSONUMEBLAG, 0) + :meblag
     WHERE RECORD_NO = :kasa;

  UPDATE EKHESAPTAHSILAT
     SET RECORD_CODE = IIF(RECORD_CODE = 3, 9, 17)
   WHERE EKHESAPRECORDNO = :EKHESAPNO
     AND RECORD_CODE + 0 IN (3, 5);

  -- NdxSatisKalemEkHesap
  UPDATE SATISKALEM
     SET RECORD_CODE = 3
   WHERE EKHESAPRECORDNO = :EKHESAPNO
     AND RECORD_CODE + 0 = 1;
END^

-- What the goods sold on a sub-account cost: one row per sale line of code
-- above 0, by sale date.  TOPLAM is the sale without interest, VADE_FARKI
-- the interest added, ODENEN what was collected, each at the cents the line
-- keeps (45_money.sql).  MALIYET and NET_MALIYET are the average costs of
-- the goods (MALMALIYET at the purchase price, NETMALMALIYET net of the
-- purchase discounts) with the goods' VAT; the _TOPLAM columns are the same
-- for the line's quantity at their cents, so that the cost views' sums are
-- the sums of the rows they show.
CREATE OR ALTER PROCEDURE EKHESAP_MAL_MALIYET (
  EKHESAPNO INTEGER)
RETURNS (
  MAL_ADI VARCHAR(24),
  SATIS_TARIH DATE,
  VADE_TARIH DATE,
  ADET DOUBLE PRECISION,
  FIYAT DOUBLE PRECISION,
  TOPLAM DOUBLE PRECISION,
  VADE_FARKI DOUBLE PRECISION,
  ODENEN DOUBLE PRECISION,
  MALIYET DOUBLE PRECISION,
  MALIYET_TOPLAM DOUBLE PRECISION,
  NET_MALIYET DOUBLE PRECISION,
  NET_MALIYET_TOPLAM DOUBLE PRECISION)
AS
  DECLARE VARIABLE mal INTEGER;
  DECLARE VARIABLE kdv DOUBLE PRECISION;
  DECLARE VARIABLE son_mal INTEGER = -1;
  DECLARE VARIABLE brut DOUBLE PRECISION = 0;
  DECLARE VARIABLE net DOUBLE PRECISION = 0;
BEGIN
  -- NdxSatisKalemEkHesap, the goods by key
  FOR SELECT K.MALRECORDNO, M.ADI, M.KDVORANI, K.ISLEMTARIHI, K.VADETARIHI, K.ADET, K.FIYAT,
             (K.TOPLAM_KURUS - K.VADEFARKI_KURUS) / 100e0, K.VADEFARKI_KURUS / 100e0,
             K.TAHSILAT_KURUS / 100e0
        FROM SATISKALEM K
        LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO
       WHERE K.EKHESAPRECORDNO = :EKHESAPNO
         AND K.RECORD_CODE + 0 > 0
       ORDER BY K.ISLEMTARIHI, K.RECORD_NO
        INTO :mal, :MAL_ADI, :kdv, :SATIS_TARIH, :VADE_TARIH, :ADET, :FIYAT,
             :TOPLAM, :VADE_FARKI, :ODENEN
  DO
  BEGIN
    IF (mal IS DISTINCT FROM son_mal) THEN
    BEGIN
      brut = 0;
      net = 0;
      SELECT ORTMALIYET FROM MALMALIYET(:mal) INTO :brut;
      SELECT ORTMALIYET FROM NETMALMALIYET(:mal) INTO :net;
      son_mal = mal;
    END
    MALIYET = COALESCE(brut, 0) * (1 + COALESCE(kdv, 0) / 100);
    NET_MALIYET = COALESCE(net, 0) * (1 + COALESCE(kdv, 0) / 100);
    MALIYET_TOPLAM = KURUSLU(ADET * MALIYET);
    NET_MALIYET_TOPLAM = KURUSLU(ADET * NET_MALIYET);
    SUSPEND;
  END
END^

SET TERM ; ^
