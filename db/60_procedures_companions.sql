-- The report procedures of the companion programs: the stock at a date of
-- ZELP_OZEL1, the lines of the prescription slips, the BA and BS reports of
-- ZELP_OZEL2 and the sale lines of one goods item of ZELP_ILCE.  They ship in
-- the schema, so the programs, connected as the programs' user, run no DDL.
--
-- As in 58_procedures_goods_reports.sql, only rows with RECORD_CODE above 0
-- count ("RECORD_CODE + 0 > 0"), and the lists over every goods item read
-- each line table once in storage order, grouped by goods, beside the goods
-- rows; "TARIHI + 0" keeps a date that takes in most lines from walking the
-- date index.

SET TERM ^ ;

-- 1 when a stock line (of any table MALSTOKLISTE_TARIH reads) is dated
-- after the day D, else 0: then the stock at D is not the running totals.
-- Read off the start of each table's date index walked in order (a range
-- of an index read as a whole would read every line since the day first).
-- The stock list asks it too, to read the running totals itself.
CREATE OR ALTER PROCEDURE STOK_HAREKETI_SONRA (
  D DATE)
RETURNS (
  VAR SMALLINT)
AS
BEGIN
  VAR = 0;
  IF (EXISTS (SELECT 1 FROM SATISKALEM WHERE ISLEMTARIHI > :D
                     PLAN (SATISKALEM ORDER NDXSATISKALEMISLEMTARIHI) ORDER BY ISLEMTARIHI)
      OR EXISTS (SELECT 1 FROM ALISKALEM WHERE FATURATARIHI > :D
                     PLAN (ALISKALEM ORDER NDXALISKALEMFATURATARIHI) ORDER BY FATURATARIHI)
      OR EXISTS (SELECT 1 FROM ALISGKALEM WHERE FATURATARIHI > :D
                     PLAN (ALISGKALEM ORDER NDXALISGKALEMFATURATARIHI) ORDER BY FATURATARIHI)
      OR EXISTS (SELECT 1 FROM SATISFATURAKALEM WHERE FATURATARIHI > :D
                     PLAN (SATISFATURAKALEM ORDER NDXSATISFATURAKALEMFATURATARIHI) ORDER BY FATURATARIHI)
      OR EXISTS (SELECT 1 FROM IADEKALEM WHERE ISLEMTARIHI > :D
                     PLAN (IADEKALEM ORDER NDXIADEKALEMISLEMTARIHI) ORDER BY ISLEMTARIHI)
      OR EXISTS (SELECT 1 FROM ALISIADEKALEM WHERE ISLEMTARIHI > :D
                     PLAN (ALISIADEKALEM ORDER IX_ALISIADEKALEM_TARIH) ORDER BY ISLEMTARIHI)) THEN
    VAR = 1;
  SUSPEND;
END^

-- The two stock figures of each goods item as of the end of the day TARIH
-- (a date as text, "dd.mm.yyyy" or "yyyy-mm-dd"): the movements dated after
-- it do not count.
--   STOK_R = DEVIR_R + ALIS_R - SATIS_R - IADE_R
--   STOK_G = ALIS_R + DEVIR_R + ALIS_G + DEVIR_G - SATIS_G - G_IADE - IADE_R
-- G_FIRMA (the licence holder RUHSAT_FIRMASI), G_GRUP1, G_GRUP2 and ILCE
-- (LISTE_SEKLI: 0 the district list's goods) narrow the goods; NULL matches
-- every one.  Ordered by name (Turkish), then number; the warehouse columns
-- are 0.
--
-- The goods come straight from their Turkish name index, nothing sorted
-- (names are unique, UQ_MAL_ADI, and no two are equal in Turkish order, so
-- the name alone is the list's whole order), and each row's figures are
-- summed through indexes as the row is fetched, so a first page costs its
-- own rows only.
-- As of today (nothing after the day) the figures are the running totals
-- (47_goods_totals.sql); as of a past day the quantities kept per year
-- (MALYILTOPLAMI) and the lines of the day's own year from each line
-- table's goods item and date index: the years before the day's own plus
-- its lines from the 1st of January up to the day, or, when that part of
-- the year is the longer one (up to today), the years up to the day's own
-- less its lines after the day.  A line table without a line in that part
-- of the year is not read per goods item.  Whether a table has a line after
-- the day (STOK_HAREKETI_SONRA) or in that part of the year is read off the
-- start of its date index walked in order: a range of an index read as a
-- whole would read every line since the day first.
CREATE OR ALTER PROCEDURE MALSTOKLISTE_TARIH (
  G_FIRMA VARCHAR(48),
  G_GRUP1 VARCHAR(24),
  G_GRUP2 VARCHAR(24),
  TARIH VARCHAR(48),
  ILCE INTEGER)
RETURNS (
  KAYIT_NO INTEGER,
  NOSU INTEGER,
  KODU VARCHAR(8),
  MALADI VARCHAR(24),
  DEVIR_R DOUBLE PRECISION,
  DEVIR_G DOUBLE PRECISION,
  ALIS_R DOUBLE PRECISION,
  ALIS_G DOUBLE PRECISION,
  SATIS_R DOUBLE PRECISION,
  SATIS_G DOUBLE PRECISION,
  IADE_R DOUBLE PRECISION,
  IADE_G DOUBLE PRECISION,
  G_IADE DOUBLE PRECISION,
  DEPO_S DOUBLE PRECISION,
  DEPO_I DOUBLE PRECISION,
  DEPO_ISL DOUBLE PRECISION,
  DEPO_A_R DOUBLE PRECISION,
  DEPO_A_G DOUBLE PRECISION,
  DEPO_R_I DOUBLE PRECISION,
  DEPO_G_I DOUBLE PRECISION,
  STOK_R DOUBLE PRECISION,
  STOK_G DOUBLE PRECISION,
  STOK_DI DOUBLE PRECISION,
  RUH_FIRMA VARCHAR(48),
  ETKEN VARCHAR(150),
  RUH_TARIH DATE,
  RUH_NO VARCHAR(30),
  BARKOD VARCHAR(24))
AS
  DECLARE VARIABLE D DATE;
  DECLARE VARIABLE bas DATE;
  DECLARE VARIABLE son DATE;
  DECLARE VARIABLE ilk DATE;
  DECLARE VARIABLE sonra DATE;
  DECLARE VARIABLE yil_siniri SMALLINT;
  DECLARE VARIABLE isaret DOUBLE PRECISION;
  DECLARE VARIABLE gecmis SMALLINT = 0;
  -- The line tables with lines in the part of the year read.
  DECLARE VARIABLE satis SMALLINT = 0;
  DECLARE VARIABLE alis SMALLINT = 0;
  DECLARE VARIABLE alisg SMALLINT = 0;
  DECLARE VARIABLE fatura SMALLINT = 0;
  DECLARE VARIABLE iade SMALLINT = 0;
  DECLARE VARIABLE alisiade SMALLINT = 0;
BEGIN
  D = CAST(TRIM(:TARIH) AS DATE);
  DEPO_S = 0; DEPO_I = 0; DEPO_ISL = 0; DEPO_A_R = 0; DEPO_A_G = 0;
  DEPO_R_I = 0; DEPO_G_I = 0; STOK_DI = 0;
  SELECT VAR FROM STOK_HAREKETI_SONRA(:D) INTO :gecmis;
  IF (gecmis = 1) THEN
  BEGIN
    bas = DATEADD(-EXTRACT(YEARDAY FROM D) DAY TO D);
    son = DATEADD(-1 DAY TO DATEADD(1 YEAR TO bas));
    IF (D - bas <= MINVALUE(son, CURRENT_DATE) - D) THEN
    BEGIN
      yil_siniri = EXTRACT(YEAR FROM D);
      ilk = bas;
      sonra = D;
      isaret = 1;
    END
    ELSE
    BEGIN
      yil_siniri = EXTRACT(YEAR FROM D) + 1;
      ilk = DATEADD(1 DAY TO D);
      sonra = son;
      isaret = -1;
    END
    IF (EXISTS (SELECT 1 FROM SATISKALEM WHERE ISLEMTARIHI BETWEEN :ilk AND :sonra
                   PLAN (SATISKALEM ORDER NDXSATISKALEMISLEMTARIHI) ORDER BY ISLEMTARIHI)) THEN satis = 1;
    IF (EXISTS (SELECT 1 FROM ALISKALEM WHERE FATURATARIHI BETWEEN :ilk AND :sonra
                   PLAN (ALISKALEM ORDER NDXALISKALEMFATURATARIHI) ORDER BY FATURATARIHI)) THEN alis = 1;
    IF (EXISTS (SELECT 1 FROM ALISGKALEM WHERE FATURATARIHI BETWEEN :ilk AND :sonra
                   PLAN (ALISGKALEM ORDER NDXALISGKALEMFATURATARIHI) ORDER BY FATURATARIHI)) THEN alisg = 1;
    IF (EXISTS (SELECT 1 FROM SATISFATURAKALEM WHERE FATURATARIHI BETWEEN :ilk AND :sonra
                   PLAN (SATISFATURAKALEM ORDER NDXSATISFATURAKALEMFATURATARIHI) ORDER BY FATURATARIHI)) THEN fatura = 1;
    IF (EXISTS (SELECT 1 FROM IADEKALEM WHERE ISLEMTARIHI BETWEEN :ilk AND :sonra
                   PLAN (IADEKALEM ORDER NDXIADEKALEMISLEMTARIHI) ORDER BY ISLEMTARIHI)) THEN iade = 1;
    IF (EXISTS (SELECT 1 FROM ALISIADEKALEM WHERE ISLEMTARIHI BETWEEN :ilk AND :sonra
                   PLAN (ALISIADEKALEM ORDER IX_ALISIADEKALEM_TARIH) ORDER BY ISLEMTARIHI)) THEN alisiade = 1;
  END
  FOR SELECT M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, M.DEVIRMIKTARI, M.DEVIRMIKTARIFATURASIZ,
             M.RUHSAT_FIRMASI, M.ETKILIMADDE, M.RUHSAT_TARIHI, M.RUHSAT_NUMARASI, M.BARKOD
        FROM MAL M
       WHERE M.RECORD_CODE + 0 > 0
         AND (:G_FIRMA IS NULL OR M.RUHSAT_FIRMASI = :G_FIRMA)
         AND (:G_GRUP1 IS NULL OR M.GRUP1 = :G_GRUP1)
         AND (:G_GRUP2 IS NULL OR M.GRUP2 = :G_GRUP2)
         AND (:ILCE IS NULL OR M.LISTE_SEKLI = :ILCE)
        PLAN (M ORDER IX_MAL_AD)
       ORDER BY M.ADI COLLATE PXW_TURK
        INTO :KAYIT_NO, :NOSU, :KODU, :MALADI, :DEVIR_R, :DEVIR_G,
             :RUH_FIRMA, :ETKEN, :RUH_TARIH, :RUH_NO, :BARKOD
  DO
  BEGIN
    IF (gecmis = 0) THEN
      SELECT COALESCE(SUM(ALIS_R), 0), COALESCE(SUM(ALIS_G), 0),
             COALESCE(SUM(SATIS_R), 0), COALESCE(SUM(SATIS_G), 0),
             COALESCE(SUM(IADE_R), 0), COALESCE(SUM(IADE_G), 0),
             COALESCE(SUM(G_IADE), 0)
        FROM MALTOPLAMI
       WHERE MALRECORDNO = :KAYIT_NO
        PLAN (MALTOPLAMI INDEX (IX_MALTOPLAMI_MAL))
        INTO :ALIS_R, :ALIS_G, :SATIS_R, :SATIS_G, :IADE_R, :IADE_G, :G_IADE;
    ELSE
    BEGIN
      SELECT COALESCE(SUM(ALIS_R), 0), COALESCE(SUM(ALIS_G), 0),
             COALESCE(SUM(SATIS_R), 0), COALESCE(SUM(SATIS_G), 0),
             COALESCE(SUM(IADE_R), 0), COALESCE(SUM(IADE_G), 0),
             COALESCE(SUM(G_IADE), 0)
        FROM MALYILTOPLAMI
       WHERE MALRECORDNO = :KAYIT_NO AND YIL < :yil_siniri
        PLAN (MALYILTOPLAMI INDEX (IX_MALYILTOPLAMI_MAL))
        INTO :ALIS_R, :ALIS_G, :SATIS_R, :SATIS_G, :IADE_R, :IADE_G, :G_IADE;
      IF (satis = 1) THEN
        SELECT :SATIS_G + :isaret * COALESCE(SUM(ADET), 0)
          FROM SATISKALEM
         WHERE MALRECORDNO = :KAYIT_NO AND ISLEMTARIHI BETWEEN :ilk AND :sonra
           AND RECORD_CODE + 0 > 0 AND COALESCE(DEVIRKODU, 0) <> 1
          PLAN (SATISKALEM INDEX (IX_SATISKALEM_MAL_TARIH))
          INTO :SATIS_G;
      IF (alis = 1) THEN
        SELECT :ALIS_R + :isaret * COALESCE(SUM(ADET), 0)
          FROM ALISKALEM
         WHERE MALRECORDNO = :KAYIT_NO AND FATURATARIHI BETWEEN :ilk AND :sonra
           AND RECORD_CODE + 0 > 0
          PLAN (ALISKALEM INDEX (IX_ALISKALEM_MAL_TARIH))
          INTO :ALIS_R;
      IF (alisg = 1) THEN
        SELECT :ALIS_G + :isaret * COALESCE(SUM(ADET), 0)
          FROM ALISGKALEM
         WHERE MALRECORDNO = :KAYIT_NO AND FATURATARIHI BETWEEN :ilk AND :sonra
           AND RECORD_CODE + 0 > 0
          PLAN (ALISGKALEM INDEX (IX_ALISGKALEM_MAL_TARIH))
          INTO :ALIS_G;
      IF (fatura = 1) THEN
        SELECT :SATIS_R + :isaret * COALESCE(SUM(IIF(RECORD_CODE IN (3, 7), ADET, 0)), 0),
               :IADE_R + :isaret * COALESCE(SUM(IIF(RECORD_CODE = 5, ADET, 0)), 0)
          FROM SATISFATURAKALEM
         WHERE MALRECORDNO = :KAYIT_NO AND FATURATARIHI BETWEEN :ilk AND :sonra
           AND RECORD_CODE + 0 IN (3, 5, 7)
          PLAN (SATISFATURAKALEM INDEX (IX_SATISFATURAKALEM_MAL_TARIH))
          INTO :SATIS_R, :IADE_R;
      IF (iade = 1) THEN
        SELECT :IADE_G + :isaret * COALESCE(SUM(ADET), 0)
          FROM IADEKALEM
         WHERE MALRECORDNO = :KAYIT_NO AND ISLEMTARIHI BETWEEN :ilk AND :sonra
           AND RECORD_CODE + 0 > 0 AND COALESCE(DEVIRKODU, 0) <> 1
          PLAN (IADEKALEM INDEX (IX_IADEKALEM_MAL_TARIH))
          INTO :IADE_G;
      IF (alisiade = 1) THEN
        SELECT :G_IADE + :isaret * COALESCE(SUM(ADET), 0)
          FROM ALISIADEKALEM
         WHERE MALRECORDNO = :KAYIT_NO AND ISLEMTARIHI BETWEEN :ilk AND :sonra
           AND RECORD_CODE + 0 = 1
          PLAN (ALISIADEKALEM INDEX (IX_ALISIADEKALEM_MAL_TARIH))
          INTO :G_IADE;
    END
    STOK_R = ALIS_R + DEVIR_R - (SATIS_R + IADE_R);
    STOK_G = ALIS_R + DEVIR_R + ALIS_G + DEVIR_G - (SATIS_G + G_IADE + IADE_R);
    SUSPEND;
  END
END^

-- The prescription slips of RECETE_FIS_LISTE (same arguments), one row per
-- live sale line of each, with the goods' name, active substance and
-- barcode.  A slip without lines gives no row.
CREATE OR ALTER PROCEDURE RECETE_FIS_LISTE_DETAY (
  ILK_TARIH DATE,
  SON_TARIH DATE,
  DANISMAN VARCHAR(40),
  URETICI INTEGER,
  INP_URUN VARCHAR(24),
  TUR INTEGER)
RETURNS (
  RECORD_NO INTEGER,
  RECETE_NO VARCHAR(15),
  RECETE_TARIH DATE,
  FISTARIHI DATE,
  RECETE_MUHENDIS VARCHAR(40),
  URUN VARCHAR(24),
  ADSOY VARCHAR(49),
  MUSTERI_REC INTEGER,
  ILAC_ADI VARCHAR(24),
  ETKEN VARCHAR(150),
  BARKOD VARCHAR(24),
  ADET DOUBLE PRECISION,
  ZARARLI VARCHAR(50),
  SARJNO VARCHAR(16),
  IMAL_TAR DATE,
  SON_TAR DATE)
AS
BEGIN
  FOR SELECT RECORD_NO, RECETE_NO, RECETE_TARIH, FISTARIHI, RECETE_MUHENDIS,
             URUN, ADSOY, MUSTERI_REC
        FROM RECETE_FIS_LISTE(:ILK_TARIH, :SON_TARIH, :DANISMAN, :URETICI, :INP_URUN, :TUR)
        INTO :RECORD_NO, :RECETE_NO, :RECETE_TARIH, :FISTARIHI, :RECETE_MUHENDIS,
             :URUN, :ADSOY, :MUSTERI_REC
  DO
    FOR SELECT M.ADI, M.ETKILIMADDE, M.BARKOD, K.ADET, K.ZARARLI, K.SARZNUMARASI,
               K.IMALTARIHI, K.SONKULLANIMTARIHI
          FROM SATISKALEM K  -- NdxSatisKalemSatisFis
          JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO
          WHERE K.SATISFISRECORDNO = :RECORD_NO AND K.RECORD_CODE + 0 > 0
          ORDER BY K.RECORD_NO
          INTO :ILAC_ADI, :ETKEN, :BARKOD, :ADET, :ZARARLI, :SARJNO, :IMAL_TAR, :SON_TAR
    DO
      SUSPEND;
END^

-- BA: the supplier firms whose purchase invoices dated from ILK_TARIH to
-- SON_TARIH (both included) add up to more than DEGER (compared in cents),
-- with their count and sum.  A firm without invoices in the range is never
-- returned.
CREATE OR ALTER PROCEDURE BA_RAPOR (
  ILK_TARIH DATE,
  SON_TARIH DATE,
  DEGER DOUBLE PRECISION)
RETURNS (
  FIRMA_ID INTEGER,
  FIRMA_ADI VARCHAR(80),
  FIRMA_VERGI_NO VARCHAR(20),
  SAYI INTEGER,
  TOPLAM DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT A.FIRMARECORDNO, MAX(F.ADI), MAX(F.VERGINO), COUNT(*), SUM(A.TOPLAM)
        FROM ALISFATURA A  -- NdxAlisFaturaTarih
        JOIN FIRMA F ON F.RECORD_NO = A.FIRMARECORDNO
        WHERE A.FATURATARIHI BETWEEN :ILK_TARIH AND :SON_TARIH
          AND A.RECORD_CODE + 0 > 0
        GROUP BY A.FIRMARECORDNO
        INTO :FIRMA_ID, :FIRMA_ADI, :FIRMA_VERGI_NO, :SAYI, :TOPLAM
  DO
    IF (KURUS(TOPLAM) > KURUS(COALESCE(DEGER, 0))) THEN
      SUSPEND;
END^

-- BS: per customer tax number, the sales invoices dated from ILK_TARIH to
-- SON_TARIH (both included) that add up to more than DEGER (in cents), with
-- their count and sum; the name is the last of the names written on them.
-- Invoices without a tax number are left out.
CREATE OR ALTER PROCEDURE BS_RAPOR (
  ILK_TARIH DATE,
  SON_TARIH DATE,
  DEGER DOUBLE PRECISION)
RETURNS (
  FIRMA_ADI VARCHAR(80),
  FIRMA_VERGI_NO VARCHAR(20),
  SAYI INTEGER,
  TOPLAM DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT MAX(S.MUSTERIADI), S.MUSTERIVERGINO, COUNT(*), SUM(S.TOPLAM)
        FROM SATISFATURA S  -- NdxSatisFaturaTarih
        WHERE S.FATURATARIHI BETWEEN :ILK_TARIH AND :SON_TARIH
          AND S.RECORD_CODE + 0 > 0
          AND TRIM(S.MUSTERIVERGINO) <> ''
        GROUP BY S.MUSTERIVERGINO
        INTO :FIRMA_ADI, :FIRMA_VERGI_NO, :SAYI, :TOPLAM
  DO
    IF (KURUS(TOPLAM) > KURUS(COALESCE(DEGER, 0))) THEN
      SUSPEND;
END^

-- The sale lines of one goods item that went out to growers, with the
-- slip's crop, field kind and area and the grower (the customer, or the
-- walk-in buyer of a cash sale).  Carried-over lines are left out.
CREATE OR ALTER PROCEDURE SATIS_MALLAR (
  MAL_REC INTEGER)
RETURNS (
  ISLEMTARIH DATE,
  ADET DOUBLE PRECISION,
  ZARARLI VARCHAR(50),
  SARZNUMARASI VARCHAR(16),
  IMALTARIH DATE,
  URUN VARCHAR(24),
  TARLA INTEGER,
  ALAN DOUBLE PRECISION,
  URETICI_ID INTEGER,
  SATIS_FIS INTEGER,
  URETICI_ADI VARCHAR(50),
  ADRES VARCHAR(128),
  TELEFON VARCHAR(24))
AS
BEGIN
  FOR SELECT K.ISLEMTARIHI, K.ADET, K.ZARARLI, K.SARZNUMARASI, K.IMALTARIHI,
             F.URUN, F.TARLA_TUR, F.ALAN, K.MUSTERIRECORDNO, K.SATISFISRECORDNO,
             IIF(K.MUSTERIRECORDNO > 0, M.ADI || ' ' || M.SOYADI,
                 (SELECT FIRST 1 P.PESIN_ADI FROM PESIN P
                   WHERE P.PESIN_SATISFIS_NO = K.SATISFISRECORDNO ORDER BY P.PESIN_ID DESC)),
             IIF(K.MUSTERIRECORDNO > 0, M.ADRES,
                 (SELECT FIRST 1 P.PESIN_ADRES FROM PESIN P
                   WHERE P.PESIN_SATISFIS_NO = K.SATISFISRECORDNO ORDER BY P.PESIN_ID DESC)),
             IIF(K.MUSTERIRECORDNO > 0, COALESCE(M.CEPTLFN, M.TELEFON),
                 (SELECT FIRST 1 P.PESIN_TELEFON FROM PESIN P
                   WHERE P.PESIN_SATISFIS_NO = K.SATISFISRECORDNO ORDER BY P.PESIN_ID DESC))
        FROM SATISKALEM K  -- NdxSatisKalemMal
        LEFT JOIN SATISFIS F ON F.RECORD_NO = K.SATISFISRECORDNO
        LEFT JOIN MUSTERI M ON M.RECORD_NO = K.MUSTERIRECORDNO
        WHERE K.MALRECORDNO = :MAL_REC AND K.RECORD_CODE + 0 > 0
          AND COALESCE(K.DEVIRKODU, 0) <> 1
        ORDER BY K.ISLEMTARIHI, K.RECORD_NO
        INTO :ISLEMTARIH, :ADET, :ZARARLI, :SARZNUMARASI, :IMALTARIH, :URUN, :TARLA,
             :ALAN, :URETICI_ID, :SATIS_FIS, :URETICI_ADI, :ADRES, :TELEFON
  DO
    SUSPEND;
END^

SET TERM ; ^
