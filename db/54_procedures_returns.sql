-- Stored procedures of the customer returns.

SET TERM ^ ;

-- The information row of one sub-account as the return window shows it: the
-- sub-account, its customer and agent, and its figures (those of
-- EKHESAP_DURUM).  A season-closed sub-account (code 5) is given too, so
-- that the window can refuse it; a deleted one or one whose customer is
-- deleted gives no row.
CREATE OR ALTER PROCEDURE prcdrEkHesapGenelBilgiler (
  EkHspRCRDNO INTEGER)
RETURNS (
  EkHesapRECORDNO INTEGER,
  EkHesapRECORDCode INTEGER,
  EkHesapOrtak VARCHAR(48),
  EkHesapGrup1 VARCHAR(24),
  EkHesapGrup2 VARCHAR(24),
  MusteriRECORDNO INTEGER,
  MusteriRECORDID INTEGER,
  MusteriID VARCHAR(8),
  MusteriAdi VARCHAR(24),
  MusteriSoyadi VARCHAR(24),
  MusteriTelefon VARCHAR(16),
  KomisyoncuAdiSoyadi VARCHAR(49),
  TumSatislar DOUBLE PRECISION,
  MusteridenTahsilatlar DOUBLE PRECISION,
  KomisyoncudanTahsilatlar DOUBLE PRECISION,
  TumTahsilatlar DOUBLE PRECISION,
  Bakiye DOUBLE PRECISION,
  Geciken DOUBLE PRECISION)
AS
BEGIN
  -- PK_EKHESAP, then the customer and the agent by their primary keys.
  FOR SELECT E.RECORD_NO, E.RECORD_CODE, E.ORTAK, E.GRUP1, E.GRUP2,
             M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, M.SOYADI, M.TELEFON,
             SUBSTRING(TRIM(COALESCE(K.ADI, '')) || ' ' || TRIM(COALESCE(K.SOYADI, '')) FROM 1 FOR 49)
        FROM EKHESAP E
        JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO
        LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO
       WHERE E.RECORD_NO = :EkHspRCRDNO
         AND E.RECORD_CODE + 0 > 0
         AND M.RECORD_CODE + 0 > 0
        INTO :EkHesapRECORDNO, :EkHesapRECORDCode, :EkHesapOrtak, :EkHesapGrup1,
             :EkHesapGrup2, :MusteriRECORDNO, :MusteriRECORDID, :MusteriID,
             :MusteriAdi, :MusteriSoyadi, :MusteriTelefon, :KomisyoncuAdiSoyadi
  DO
  BEGIN
    SELECT SATIS, E_TAHSILAT, K_TAHSILAT, T_TAHSILAT, BAKIYE, GECIKEN
      FROM EKHESAP_DURUM(:EkHspRCRDNO, NULL)
      INTO :TumSatislar, :MusteridenTahsilatlar, :KomisyoncudanTahsilatlar,
           :TumTahsilatlar, :Bakiye, :Geciken;
    SUSPEND;
  END
END^

SET TERM ; ^
