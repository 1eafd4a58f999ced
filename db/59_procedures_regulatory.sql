-- The regulatory reports: the district agriculture file of plant-protection
-- goods bought and sold in a period, the VAT report's sums per rate and the
-- collections of a branch for the sales and collection analysis.
--
-- Conventions as in 51_procedures_goods.sql: only rows with RECORD_CODE above
-- 0 count; carried-over sale lines (DEVIRKODU 1) are no sales of the period.

SET TERM ^ ;

-- A date given as text: "dd.mm.yy", "dd.mm.yyyy", "ddmmyyyy" or "ddmmyy"
-- (the separator may be ".", "/" or "-").  A two-digit year is taken within
-- fifty years of the current year, as the engine reads such years ("05" is
-- 2005, "99" is 1999 in 2026).  Any other text is refused by the engine's
-- conversion error, which names it.

CREATE OR ALTER PROCEDURE ZELP_TARIH_METIN (
  METIN VARCHAR(20))
RETURNS (
  TARIH DATE)
AS
  DECLARE RAKAMLAR VARCHAR(20);
  DECLARE I INTEGER;
  DECLARE C CHAR(1);
  DECLARE GUN INTEGER;
  DECLARE AY INTEGER;
  DECLARE YIL INTEGER;
  DECLARE BUYIL INTEGER;
BEGIN
  RAKAMLAR = '';
  I = 1;
  WHILE (I <= CHAR_LENGTH(COALESCE(METIN, ''))) DO
  BEGIN
    C = SUBSTRING(METIN FROM I FOR 1);
    IF (C BETWEEN '0' AND '9') THEN
      RAKAMLAR = RAKAMLAR || C;
    ELSE IF (C NOT IN ('.', '/', '-', ' ')) THEN
      TARIH = CAST(METIN AS DATE);
    I = I + 1;
  END
  IF (CHAR_LENGTH(RAKAMLAR) NOT IN (6, 8)) THEN
    TARIH = CAST('?' || COALESCE(METIN, '') AS DATE);
  GUN = CAST(SUBSTRING(RAKAMLAR FROM 1 FOR 2) AS INTEGER);
  AY = CAST(SUBSTRING(RAKAMLAR FROM 3 FOR 2) AS INTEGER);
  YIL = CAST(SUBSTRING(RAKAMLAR FROM 5) AS INTEGER);
  IF (CHAR_LENGTH(RAKAMLAR) = 6) THEN
  BEGIN
    BUYIL = EXTRACT(YEAR FROM CURRENT_DATE);
    YIL = BUYIL - MOD(BUYIL, 100) + YIL;
    IF (YIL > BUYIL + 50) THEN
      YIL = YIL - 100;
    ELSE IF (YIL <= BUYIL - 50) THEN
      YIL = YIL + 100;
  END
  -- A day or month that cannot be (31.02, 13) is refused by the conversion.
  TARIH = CAST(LPAD(YIL, 4, '0') || '-' || LPAD(AY, 2, '0') || '-' || LPAD(GUN, 2, '0') AS DATE);
  SUSPEND;
END^

-- The plant-protection goods (LISTE_SEKLI not 1) bought on invoices and sold
-- on sale slips between the two dates inclusive, one row per goods line:
-- purchases (ISLEM_KODU '0', the supplier firm) first, then sales ('1', the
-- customer, or the walk-in buyer of a slip without one), each ordered by the
-- party's number, the document date and key, and the line, so the lines of
-- one document come together.  Customers marked out of the district list
-- (ILCETARIM 0) are left out.  The dates are texts (ZELP_TARIH_METIN).
-- Reads the headers through their date indexes and the lines through their
-- header indexes.
CREATE OR ALTER PROCEDURE ZELP_ILCE (
  ILK_TARIH VARCHAR(20),
  SON_TARIH VARCHAR(20))
RETURNS (
  ISLEM_KODU CHAR(1),
  RECORD_NO INTEGER,
  KODU INTEGER,
  ADI VARCHAR(50),
  ADRES VARCHAR(128),
  TELEFON VARCHAR(17),
  FAX VARCHAR(17),
  TIP CHAR(1),
  URUN VARCHAR(30),
  ARAZI_DURUM CHAR(1),
  ARAZI_ALAN DOUBLE PRECISION,
  BELGE_TARIH DATE,
  BELGE_NO VARCHAR(11),
  MAL_REC INTEGER,
  BARKOD VARCHAR(50),
  ILAC_ADI VARCHAR(50),
  BIRIM VARCHAR(8),
  MIKTAR DOUBLE PRECISION,
  UYGULANACAK_URUN VARCHAR(30),
  ZARARLISI VARCHAR(50),
  AKTIFMADDE VARCHAR(40),
  GRUP VARCHAR(24),
  AMBALAJ VARCHAR(24),
  FORMULASYON VARCHAR(40),
  RUHSAT_FIRMA VARCHAR(48),
  RUHSAT_TARIH_NO VARCHAR(50),
  SARJ_NO VARCHAR(50),
  IMAL_TARIH DATE)
AS
  DECLARE ILK DATE;
  DECLARE SON DATE;
  DECLARE SATIR INTEGER;
BEGIN
  SELECT TARIH FROM ZELP_TARIH_METIN(:ILK_TARIH) INTO :ILK;
  SELECT TARIH FROM ZELP_TARIH_METIN(:SON_TARIH) INTO :SON;

  FOR SELECT '0', A.RECORD_NO, FR.RECORD_ID, FR.ADI, FR.ADRES, FR.TELEFON, FR.FAX, 'F',
             NULL, NULL, NULL, A.FATURATARIHI, CAST(A.FATURANO AS VARCHAR(11)),
             K.MALRECORDNO, K.ADET, NULL, NULL, K.SARZNUMARASI, K.IMALTARIHI, K.RECORD_NO
        FROM ALISFATURA A
        JOIN ALISKALEM K ON K.ALISFATURARECORDNO = A.RECORD_NO
        JOIN FIRMA FR ON FR.RECORD_NO = A.FIRMARECORDNO
        JOIN MAL ML ON ML.RECORD_NO = K.MALRECORDNO
        WHERE A.FATURATARIHI BETWEEN :ILK AND :SON
          AND A.RECORD_CODE + 0 > 0 AND K.RECORD_CODE + 0 > 0
          AND COALESCE(ML.LISTE_SEKLI, 0) <> 1
      UNION ALL
      SELECT '1', F.RECORD_NO, COALESCE(M.RECORD_ID, 0),
             IIF(COALESCE(F.MUSTERIRECORDNO, 0) = 0, P.PESIN_ADI, TRIM(M.ADI || ' ' || M.SOYADI)),
             IIF(COALESCE(F.MUSTERIRECORDNO, 0) = 0, P.PESIN_ADRES, M.ADRES),
             IIF(COALESCE(F.MUSTERIRECORDNO, 0) = 0, P.PESIN_TELEFON,
                 COALESCE(NULLIF(TRIM(M.TELEFON), ''), M.CEPTLFN)),
             M.FAX, 'U', F.URUN,
             IIF(F.TARLA_TUR BETWEEN 0 AND 9, CAST(F.TARLA_TUR AS CHAR(1)), NULL),
             F.ALAN, F.FISTARIHI, CAST(F.RECORD_NO AS VARCHAR(11)),
             K.MALRECORDNO, K.ADET, F.URUN, K.ZARARLI, K.SARZNUMARASI, K.IMALTARIHI, K.RECORD_NO
        FROM SATISFIS F
        JOIN SATISKALEM K ON K.SATISFISRECORDNO = F.RECORD_NO
        JOIN MAL ML ON ML.RECORD_NO = K.MALRECORDNO
        LEFT JOIN MUSTERI M ON M.RECORD_NO = F.MUSTERIRECORDNO AND F.MUSTERIRECORDNO <> 0
        LEFT JOIN PESIN P ON P.PESIN_SATISFIS_NO = F.RECORD_NO AND COALESCE(F.MUSTERIRECORDNO, 0) = 0
        WHERE F.FISTARIHI BETWEEN :ILK AND :SON
          AND F.RECORD_CODE + 0 > 0 AND K.RECORD_CODE + 0 > 0
          AND COALESCE(K.DEVIRKODU, 0) <> 1
          AND COALESCE(M.ILCETARIM, 1) <> 0
          AND COALESCE(ML.LISTE_SEKLI, 0) <> 1
      ORDER BY 1, 3, 12, 2, 20
      INTO :ISLEM_KODU, :RECORD_NO, :KODU, :ADI, :ADRES, :TELEFON, :FAX, :TIP,
           :URUN, :ARAZI_DURUM, :ARAZI_ALAN, :BELGE_TARIH, :BELGE_NO,
           :MAL_REC, :MIKTAR, :UYGULANACAK_URUN, :ZARARLISI, :SARJ_NO, :IMAL_TARIH, :SATIR
  DO
  BEGIN
    SELECT ML.BARKOD, ML.ADI, ML.BIRIM,
           COALESCE(NULLIF(TRIM(R.AKTIF_MADDE_ADI), ''), SUBSTRING(ML.ETKILIMADDE FROM 1 FOR 40)),
           ML.GRUP1, ML.AMBALAJI,
           COALESCE(NULLIF(TRIM(R.FORMULASYONU), ''), ML.FORMULASYON),
           ML.RUHSAT_FIRMASI,
           TRIM(IIF(ML.RUHSAT_TARIHI IS NULL OR ML.RUHSAT_TARIHI <= DATE '1899-12-30', '',
                    LPAD(EXTRACT(DAY FROM ML.RUHSAT_TARIHI), 2, '0') || '.' ||
                    LPAD(EXTRACT(MONTH FROM ML.RUHSAT_TARIHI), 2, '0') || '.' ||
                    EXTRACT(YEAR FROM ML.RUHSAT_TARIHI) || ' ') || COALESCE(ML.RUHSAT_NUMARASI, ''))
      FROM MAL ML
      LEFT JOIN MAL_RUHSAT R ON R.MAL_RECORD_NO = ML.RECORD_NO
      WHERE ML.RECORD_NO = :MAL_REC
      INTO :BARKOD, :ILAC_ADI, :BIRIM, :AKTIFMADDE, :GRUP, :AMBALAJ, :FORMULASYON,
           :RUHSAT_FIRMA, :RUHSAT_TARIH_NO;
    SUSPEND;
  END
END^

-- The VAT report's sums per VAT rate, the rate exact as stored (0.5 is a
-- rate of its own): ALIS_MATRAH the invoiced purchase lines' NETFIYAT × ADET,
-- SATIS_TOPLAM the sales invoice lines' (every kind) FIYAT × ADET less the
-- first discount, both dated between the two dates inclusive; DEVIR_MATRAH,
-- with DEVIRLER 1, the opening stock DEVIRMALIYETI × DEVIRMIKTARI of the
-- goods in use.  A rate is listed when purchase or sales lines of the period
-- carry it or, with DEVIRLER 1, a goods item in use with an opening cost
-- above 0; in the order found: the purchases' rates, then the sales', then
-- the goods', each ascending.  Reads the lines through their date indexes.
CREATE OR ALTER PROCEDURE KDV_RAPORU (
  ILK_TARIH DATE,
  SON_TARIH DATE,
  DEVIRLER SMALLINT)
RETURNS (
  ORAN DOUBLE PRECISION,
  DEVIR_MATRAH DOUBLE PRECISION,
  ALIS_MATRAH DOUBLE PRECISION,
  SATIS_TOPLAM DOUBLE PRECISION)
AS
  DECLARE SIRA INTEGER;
BEGIN
  FOR SELECT K.ORAN, MIN(K.SIRA), SUM(K.DEVIR), SUM(K.ALIS), SUM(K.SATIS)
        FROM (
          SELECT KDVORANI AS ORAN, 1 AS SIRA, CAST(0 AS DOUBLE PRECISION) AS DEVIR,
                 CAST(NETFIYAT * ADET AS DOUBLE PRECISION) AS ALIS,
                 CAST(0 AS DOUBLE PRECISION) AS SATIS
            FROM ALISKALEM
            WHERE FATURATARIHI BETWEEN :ILK_TARIH AND :SON_TARIH
          UNION ALL
          SELECT KDVORANI, 2, 0, 0, FIYAT * ADET - FIYAT * ADET * ISKONTO1 / 100
            FROM SATISFATURAKALEM
            WHERE FATURATARIHI BETWEEN :ILK_TARIH AND :SON_TARIH
          UNION ALL
          SELECT KDVORANI, IIF(DEVIRMALIYETI > 0, 3, 9), DEVIRMALIYETI * DEVIRMIKTARI, 0, 0
            FROM MAL
            WHERE :DEVIRLER = 1 AND RECORD_CODE + 0 > 0
        ) K
        GROUP BY K.ORAN
        HAVING MIN(K.SIRA) < 9
        ORDER BY 2, 1
        INTO :ORAN, :SIRA, :DEVIR_MATRAH, :ALIS_MATRAH, :SATIS_TOPLAM
  DO
    SUSPEND;
END^

-- Every collection of a branch: the sub-accounts' desk collections
-- (EKHESAPTAHSILAT kinds 3 and 9) as TUR 2 with the sub-account as KODU,
-- and the collections from agents (KOMISYONCUTAHSILAT) as TUR 3 with the
-- agent as KODU.  What an agent's collection distributes to sub-accounts
-- (kinds 5 and 17) is its agent's collection already and is not counted
-- again.  Oldest first.
CREATE OR ALTER PROCEDURE TUMTAHSILATLAR (
  SUBE VARCHAR(16))
RETURNS (
  FISTARIHI DATE,
  MEBLAG DOUBLE PRECISION,
  TUR INTEGER,
  KODU INTEGER,
  ISKONTO DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT T.FISTARIHI, T.MEBLAG, T.TUR, T.KODU, T.ISKONTO
        FROM (
          SELECT FISTARIHI, MEBLAG, 2 AS TUR, EKHESAPRECORDNO AS KODU, ISKONTO
            FROM EKHESAPTAHSILAT
            WHERE SUBE = :SUBE AND RECORD_CODE IN (3, 9)
          UNION ALL
          SELECT FISTARIHI, MEBLAG, 3, KOMISYONCURECORDNO, ISKONTO
            FROM KOMISYONCUTAHSILAT
            WHERE SUBE = :SUBE AND RECORD_CODE + 0 > 0
        ) T
        ORDER BY T.FISTARIHI
        INTO :FISTARIHI, :MEBLAG, :TUR, :KODU, :ISKONTO
  DO
    SUSPEND;
END^

SET TERM ; ^
COMMIT;
