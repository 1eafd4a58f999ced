-- Stock, cost, batch and prescription procedures of the goods.
--
-- Conventions of this file:
-- * Only rows with RECORD_CODE above 0 count.  The test is written
--   "RECORD_CODE + 0 > 0" so that the optimizer never reaches for the
--   RECORD_CODE indexes (a handful of values over a million rows); every read
--   of a goods item's rows goes through the index on its MALRECORDNO.
-- * Stock is the balance of DEPOISLEM: in-movements (GIRISCIKIS 1) less
--   out-movements (GIRISCIKIS 2).  Transfers (kind 33) are one of each.
-- * Costs belong to the invoiced book: the opening quantity DEVIRMIKTARI at
--   its unit cost DEVIRMALIYETI and the invoiced purchase lines ALISKALEM
--   (gross at FIYAT, net of the line discounts at NETFIYAT).  The stock they
--   value is the invoiced stock: opening + purchases - invoiced sales
--   (SATISFATURAKALEM kinds 3 and 7) - return invoices to suppliers (kind 5).
-- * A batch is a purchase line's SARZNUMARASI with its IMALTARIHI and
--   SONKULLANMATARIHI; the sale lines (SATISKALEM) that carry the same number
--   and dates went out of it, and so did what return invoices to suppliers
--   drew on the batch's purchase lines (ALISSATISKALEM kind 5).  A missing
--   date counts as the zero date 30.12.1899, which is how purchase lines
--   store "no date".

-- Prescription slips dated by prescription date (RECETE_FIS_LISTE with TUR 2).
CREATE INDEX IX_SATISFIS_RECETE_TARIH ON SATISFIS (RECETE_TARIH);

SET TERM ^ ;

-- Stock of a goods item in one warehouse, or in all of them (warehouse 0).
CREATE OR ALTER PROCEDURE MAL_GENEL_STOK (
  MAL_RECNO INTEGER,
  DEPO_RECNO INTEGER)
RETURNS (
  GIREN DOUBLE PRECISION,
  CIKAN DOUBLE PRECISION,
  STOK DOUBLE PRECISION)
AS
BEGIN
  IF (COALESCE(DEPO_RECNO, 0) = 0) THEN
    -- IX_DEPOISLEM_MAL_DEPO / NdxDepoIslemMal (MALRECORDNO)
    SELECT SUM(IIF(GIRISCIKIS = 1, ADET, 0)), SUM(IIF(GIRISCIKIS = 2, ADET, 0))
      FROM DEPOISLEM
      WHERE MALRECORDNO = :MAL_RECNO AND RECORD_CODE + 0 > 0
      INTO :GIREN, :CIKAN;
  ELSE
    -- IX_DEPOISLEM_MAL_DEPO (MALRECORDNO, DEPORECORDNO)
    SELECT SUM(IIF(GIRISCIKIS = 1, ADET, 0)), SUM(IIF(GIRISCIKIS = 2, ADET, 0))
      FROM DEPOISLEM
      WHERE MALRECORDNO = :MAL_RECNO AND DEPORECORDNO = :DEPO_RECNO
        AND RECORD_CODE + 0 > 0
      INTO :GIREN, :CIKAN;
  GIREN = COALESCE(GIREN, 0);
  CIKAN = COALESCE(CIKAN, 0);
  STOK = GIREN - CIKAN;
  SUSPEND;
END^

-- Stock of a goods item per warehouse: one row for every warehouse in which
-- the goods item has moved, in warehouse key order.
CREATE OR ALTER PROCEDURE MALDEPOSTOK (
  MAL_RECNO INTEGER)
RETURNS (
  DEPOREC INTEGER,
  DEPOADI VARCHAR(48),
  G_MIKTAR DOUBLE PRECISION,
  C_MIKTAR DOUBLE PRECISION,
  STOK DOUBLE PRECISION)
AS
BEGIN
  -- NdxDepoIslemMal / IX_DEPOISLEM_MAL_DEPO (MALRECORDNO), then a sort of the
  -- item's few hundred rows; the "+ 0" keeps a walk of the whole
  -- NdxDepoIslemDepo out of the grouping.
  FOR SELECT DEPORECORDNO + 0,
             SUM(IIF(GIRISCIKIS = 1, ADET, 0)), SUM(IIF(GIRISCIKIS = 2, ADET, 0))
        FROM DEPOISLEM
        WHERE MALRECORDNO = :MAL_RECNO AND RECORD_CODE + 0 > 0
        GROUP BY 1
        ORDER BY 1
        INTO :DEPOREC, :G_MIKTAR, :C_MIKTAR
  DO
  BEGIN
    DEPOADI = NULL;
    SELECT ADI FROM DEPO WHERE RECORD_NO = :DEPOREC INTO :DEPOADI;  -- PK_DEPO
    STOK = G_MIKTAR - C_MIKTAR;
    SUSPEND;
  END
END^

-- Cost figures of a goods item in the invoiced book, gross (NET 0, purchase
-- lines at FIYAT) or net of the line discounts (NET 1, at NETFIYAT).  Shared
-- by MALMALIYET and NETMALMALIYET.
--   NOSU          the goods' RECORD_ID (0 when the goods row is missing)
--   ALISMIKTAR    quantity of the purchase lines; ALISFIYAT their mean price
--   SATISMIKTAR   invoiced sales (invoice and cash-register lines)
--   STOKMIKTAR    invoiced stock: opening + purchases - sales - return invoices
--   TOPLAMMIKTAR  opening + purchases; TOPLAMMALIYET what they cost
--   ORTMALIYET    TOPLAMMALIYET / TOPLAMMIKTAR (0 when nothing came in)
--   FIFOMALIYET   unit cost of the stock when the oldest units went out
--                 first: the stock is made of the newest purchases
--   LIFOMALIYET   unit cost of the stock when the newest units went out
--                 first: the stock is the opening and the oldest purchases
--   ORTTOPLAMMIK  the stock valued at the average cost
-- FIFO and LIFO are 0 when there is no stock to value.  With a date TARIH
-- only the documents dated up to that day count (NULL: all of them).
CREATE OR ALTER PROCEDURE MALMALIYET_HESAPLA (
  MAL_RECNO INTEGER,
  NET SMALLINT,
  TARIH DATE)
RETURNS (
  NOSU INTEGER,
  ORTMALIYET DOUBLE PRECISION,
  FIFOMALIYET DOUBLE PRECISION,
  LIFOMALIYET DOUBLE PRECISION,
  ALISMIKTAR DOUBLE PRECISION,
  ALISFIYAT DOUBLE PRECISION,
  SATISMIKTAR DOUBLE PRECISION,
  STOKMIKTAR DOUBLE PRECISION,
  TOPLAMMALIYET DOUBLE PRECISION,
  TOPLAMMIKTAR DOUBLE PRECISION,
  ORTTOPLAMMIK DOUBLE PRECISION,
  DEVIR_MIKTAR DOUBLE PRECISION,
  DEVIR_MALIYET DOUBLE PRECISION)
AS
  DECLARE VARIABLE alis_tutar DOUBLE PRECISION;
  DECLARE VARIABLE iade DOUBLE PRECISION;
  DECLARE VARIABLE kalan DOUBLE PRECISION;
  DECLARE VARIABLE alinan DOUBLE PRECISION;
  DECLARE VARIABLE deger DOUBLE PRECISION;
  DECLARE VARIABLE adet DOUBLE PRECISION;
  DECLARE VARIABLE fiyat DOUBLE PRECISION;
  DECLARE VARIABLE al DOUBLE PRECISION;
BEGIN
  NOSU = 0;
  DEVIR_MIKTAR = 0;
  DEVIR_MALIYET = 0;
  SELECT RECORD_ID, DEVIRMIKTARI, DEVIRMALIYETI FROM MAL
    WHERE RECORD_NO = :MAL_RECNO                                    -- PK_MAL
    INTO :NOSU, :DEVIR_MIKTAR, :DEVIR_MALIYET;

  -- NdxAlisKalemMal (MALRECORDNO)
  SELECT COALESCE(SUM(ADET), 0),
         COALESCE(SUM(ADET * IIF(:NET = 1, NETFIYAT, FIYAT)), 0)
    FROM ALISKALEM
    WHERE MALRECORDNO = :MAL_RECNO AND RECORD_CODE + 0 > 0
      AND (:TARIH IS NULL OR FATURATARIHI <= :TARIH)
    INTO :ALISMIKTAR, :alis_tutar;

  -- NdxSatisFaturaKalemMal (MALRECORDNO)
  SELECT COALESCE(SUM(IIF(RECORD_CODE = 5, 0, ADET)), 0),
         COALESCE(SUM(IIF(RECORD_CODE = 5, ADET, 0)), 0)
    FROM SATISFATURAKALEM
    WHERE MALRECORDNO = :MAL_RECNO AND RECORD_CODE + 0 IN (3, 5, 7)
      AND (:TARIH IS NULL OR FATURATARIHI <= :TARIH)
    INTO :SATISMIKTAR, :iade;

  ALISFIYAT = IIF(ALISMIKTAR <> 0, alis_tutar / ALISMIKTAR, 0);
  STOKMIKTAR = DEVIR_MIKTAR + ALISMIKTAR - SATISMIKTAR - iade;
  TOPLAMMIKTAR = DEVIR_MIKTAR + ALISMIKTAR;
  TOPLAMMALIYET = DEVIR_MIKTAR * DEVIR_MALIYET + alis_tutar;
  ORTMALIYET = IIF(TOPLAMMIKTAR > 0, TOPLAMMALIYET / TOPLAMMIKTAR, 0);
  ORTTOPLAMMIK = IIF(STOKMIKTAR > 0, STOKMIKTAR * ORTMALIYET, 0);

  FIFOMALIYET = 0;
  LIFOMALIYET = 0;
  IF (STOKMIKTAR > 0) THEN
  BEGIN
    -- FIFO: take the stock from the newest purchase lines backwards, the
    -- opening quantity last.  NdxAlisKalemMal; the "+ 0" keeps the sort on
    -- the item's own lines instead of walking NdxAlisKalemFaturaTarihi.
    kalan = STOKMIKTAR;
    alinan = 0;
    deger = 0;
    FOR SELECT ADET, IIF(:NET = 1, NETFIYAT, FIYAT)
          FROM ALISKALEM
          WHERE MALRECORDNO = :MAL_RECNO AND RECORD_CODE + 0 > 0 AND ADET > 0
            AND (:TARIH IS NULL OR FATURATARIHI <= :TARIH)
          ORDER BY FATURATARIHI + 0 DESC, RECORD_NO + 0 DESC
          INTO :adet, :fiyat
    DO
    BEGIN
      al = IIF(adet < kalan, adet, kalan);
      deger = deger + al * fiyat;
      alinan = alinan + al;
      kalan = kalan - al;
      IF (kalan <= 0) THEN
        LEAVE;
    END
    IF (kalan > 0 AND DEVIR_MIKTAR > 0) THEN
    BEGIN
      al = IIF(DEVIR_MIKTAR < kalan, DEVIR_MIKTAR, kalan);
      deger = deger + al * DEVIR_MALIYET;
      alinan = alinan + al;
    END
    IF (alinan > 0) THEN
      FIFOMALIYET = deger / alinan;

    -- LIFO: the opening quantity first, then the oldest purchase lines.
    kalan = STOKMIKTAR;
    alinan = 0;
    deger = 0;
    IF (DEVIR_MIKTAR > 0) THEN
    BEGIN
      al = IIF(DEVIR_MIKTAR < kalan, DEVIR_MIKTAR, kalan);
      deger = al * DEVIR_MALIYET;
      alinan = al;
      kalan = kalan - al;
    END
    IF (kalan > 0) THEN
      FOR SELECT ADET, IIF(:NET = 1, NETFIYAT, FIYAT)
            FROM ALISKALEM
            WHERE MALRECORDNO = :MAL_RECNO AND RECORD_CODE + 0 > 0 AND ADET > 0
              AND (:TARIH IS NULL OR FATURATARIHI <= :TARIH)
            ORDER BY FATURATARIHI + 0, RECORD_NO + 0
            INTO :adet, :fiyat
      DO
      BEGIN
        al = IIF(adet < kalan, adet, kalan);
        deger = deger + al * fiyat;
        alinan = alinan + al;
        kalan = kalan - al;
        IF (kalan <= 0) THEN
          LEAVE;
      END
    IF (alinan > 0) THEN
      LIFOMALIYET = deger / alinan;
  END
  SUSPEND;
END^

-- Gross cost figures of a goods item (purchase lines at their price FIYAT).
CREATE OR ALTER PROCEDURE MALMALIYET (
  MAL_RECNO INTEGER)
RETURNS (
  NOSU INTEGER,
  ORTMALIYET DOUBLE PRECISION,
  FIFOMALIYET DOUBLE PRECISION,
  LIFOMALIYET DOUBLE PRECISION,
  ALISMIKTAR DOUBLE PRECISION,
  ALISFIYAT DOUBLE PRECISION,
  SATISMIKTAR DOUBLE PRECISION,
  STOKMIKTAR DOUBLE PRECISION,
  TOPLAMMALIYET DOUBLE PRECISION,
  TOPLAMMIKTAR DOUBLE PRECISION,
  ORTTOPLAMMIK DOUBLE PRECISION,
  DEVIR_MIKTAR DOUBLE PRECISION,
  DEVIR_MALIYET DOUBLE PRECISION)
AS
BEGIN
  SELECT NOSU, ORTMALIYET, FIFOMALIYET, LIFOMALIYET, ALISMIKTAR, ALISFIYAT,
         SATISMIKTAR, STOKMIKTAR, TOPLAMMALIYET, TOPLAMMIKTAR, ORTTOPLAMMIK,
         DEVIR_MIKTAR, DEVIR_MALIYET
    FROM MALMALIYET_HESAPLA(:MAL_RECNO, 0, NULL)
    INTO :NOSU, :ORTMALIYET, :FIFOMALIYET, :LIFOMALIYET, :ALISMIKTAR, :ALISFIYAT,
         :SATISMIKTAR, :STOKMIKTAR, :TOPLAMMALIYET, :TOPLAMMIKTAR, :ORTTOPLAMMIK,
         :DEVIR_MIKTAR, :DEVIR_MALIYET;
  SUSPEND;
END^

-- Cost figures net of the purchase lines' discounts (at NETFIYAT).
CREATE OR ALTER PROCEDURE NETMALMALIYET (
  MAL_RECNO INTEGER)
RETURNS (
  NOSU INTEGER,
  ORTMALIYET DOUBLE PRECISION,
  FIFOMALIYET DOUBLE PRECISION,
  LIFOMALIYET DOUBLE PRECISION,
  STOKMIKTAR DOUBLE PRECISION,
  TOPLAMMALIYET DOUBLE PRECISION,
  TOPLAMMIKTAR DOUBLE PRECISION,
  ORTTOPLAMMIK DOUBLE PRECISION)
AS
BEGIN
  SELECT NOSU, ORTMALIYET, FIFOMALIYET, LIFOMALIYET, STOKMIKTAR,
         TOPLAMMALIYET, TOPLAMMIKTAR, ORTTOPLAMMIK
    FROM MALMALIYET_HESAPLA(:MAL_RECNO, 1, NULL)
    INTO :NOSU, :ORTMALIYET, :FIFOMALIYET, :LIFOMALIYET, :STOKMIKTAR,
         :TOPLAMMALIYET, :TOPLAMMIKTAR, :ORTTOPLAMMIK;
  SUSPEND;
END^

-- Batches of a goods item: one row per batch bought on invoiced purchase
-- lines (number, manufacture and expiry date), earliest expiry first, with
-- the quantity bought, the quantity sold on sale lines of that batch, the
-- quantity return invoices to suppliers sent back of it (their draws on the
-- batch's purchase lines), what is left (STOK: bought - sold - sent back),
-- and how many purchase and sale lines make them up.  Purchase lines
-- without a batch number give no row.
CREATE OR ALTER PROCEDURE MAL_SARJ_DOKUM (
  MAL_RECNO INTEGER)
RETURNS (
  SARJ_NO VARCHAR(16),
  IMAL_TARIH DATE,
  SON_TARIH DATE,
  ALISMIKTAR DOUBLE PRECISION,
  SATISMIKTAR DOUBLE PRECISION,
  STOK DOUBLE PRECISION,
  ALINAN_ADET INTEGER,
  SATILAN_ADET INTEGER,
  IADEMIKTAR DOUBLE PRECISION)
AS
BEGIN
  -- One pass over each table through its MALRECORDNO index (NdxAlisKalemMal,
  -- NdxSatisKalemMal, NdxAlisSatisKalemMal), one sort of the item's lines by
  -- batch.
  FOR SELECT B.SARJ, B.IMAL, B.SON, SUM(B.ALIS), SUM(B.SATIS), SUM(B.IADE),
             SUM(B.ALIS_N), SUM(B.SATIS_N)
        FROM (
          SELECT SARZNUMARASI AS SARJ,
                 COALESCE(IMALTARIHI, DATE '1899-12-30') AS IMAL,
                 COALESCE(SONKULLANMATARIHI, DATE '1899-12-30') AS SON,
                 ADET AS ALIS, CAST(0 AS DOUBLE PRECISION) AS SATIS,
                 CAST(0 AS DOUBLE PRECISION) AS IADE, 1 AS ALIS_N, 0 AS SATIS_N
            FROM ALISKALEM
            WHERE MALRECORDNO = :MAL_RECNO AND RECORD_CODE + 0 > 0
              AND TRIM(SARZNUMARASI) <> ''
          UNION ALL
          SELECT SARZNUMARASI,
                 COALESCE(IMALTARIHI, DATE '1899-12-30'),
                 COALESCE(SONKULLANIMTARIHI, DATE '1899-12-30'),
                 0, ADET, 0, 0, 1
            FROM SATISKALEM
            WHERE MALRECORDNO = :MAL_RECNO AND RECORD_CODE + 0 > 0
              AND COALESCE(DEVIRKODU, 0) <> 1
              AND TRIM(SARZNUMARASI) <> ''
          UNION ALL
          -- A return draws on purchase lines: the batch is the line's.  The
          -- item's draws, each line by its key: on books whose indexes were
          -- never measured the engine would read every purchase line.
          SELECT AK.SARZNUMARASI,
                 COALESCE(AK.IMALTARIHI, DATE '1899-12-30'),
                 COALESCE(AK.SONKULLANMATARIHI, DATE '1899-12-30'),
                 0, 0, X.ADET, 0, 0
            FROM ALISSATISKALEM X
            JOIN ALISKALEM AK ON AK.RECORD_NO = X.ALISKALEMRECORDNO
            WHERE X.MALRECORDNO = :MAL_RECNO AND X.RECORD_CODE + 0 = 5
              AND AK.RECORD_CODE + 0 > 0 AND TRIM(AK.SARZNUMARASI) <> ''
            PLAN JOIN (X INDEX (NDXALISSATISKALEMMAL), AK INDEX (PK_ALISKALEM))
        ) B
        GROUP BY B.SARJ, B.IMAL, B.SON
        HAVING SUM(B.ALIS_N) > 0
        ORDER BY B.SON, B.IMAL, B.SARJ COLLATE PXW_TURK
        INTO :SARJ_NO, :IMAL_TARIH, :SON_TARIH, :ALISMIKTAR, :SATISMIKTAR, :IADEMIKTAR,
             :ALINAN_ADET, :SATILAN_ADET
  DO
  BEGIN
    STOK = ALISMIKTAR - SATISMIKTAR - IADEMIKTAR;
    SUSPEND;
  END
END^

-- Every goods item whose RECORD_CODE is at least MIN_KOD (the callers pass 1:
-- the goods in use), in key order, with its batch quantities summed over all
-- its batches: ALISMIKTAR bought on invoiced purchase lines, SATISMIKTAR sold
-- on sale lines, and STOK its stock over all warehouses.
CREATE OR ALTER PROCEDURE MAL_SARJ_DOKUM2 (
  MIN_KOD INTEGER)
RETURNS (
  MAL_REC INTEGER,
  MAL_NO_ INTEGER,
  MAL_ADI_ VARCHAR(24),
  MAL_BARKOD_ VARCHAR(24),
  MAL_AMBALAJI VARCHAR(24),
  ALISMIKTAR DOUBLE PRECISION,
  SATISMIKTAR DOUBLE PRECISION,
  STOK DOUBLE PRECISION)
AS
BEGIN
  -- The running totals the database keeps per goods item (47_goods_totals.sql):
  -- MALTOPLAMI's invoiced purchases (ALIS_R) and sale lines not carried over
  -- (SATIS_G), MALDEPOTOPLAM's movements in and out of every warehouse, each
  -- read by its goods item's index.  Summed from the lines, every opening
  -- read every sale line and stock movement of the books (4 s on a million).
  FOR SELECT RECORD_NO, RECORD_ID, ADI, BARKOD, AMBALAJI
        FROM MAL
       WHERE RECORD_CODE + 0 >= :MIN_KOD
        PLAN (MAL ORDER PK_MAL)
       ORDER BY RECORD_NO
        INTO :MAL_REC, :MAL_NO_, :MAL_ADI_, :MAL_BARKOD_, :MAL_AMBALAJI
  DO
  BEGIN
    SELECT COALESCE(SUM(ALIS_R), 0), COALESCE(SUM(SATIS_G), 0)
      FROM MALTOPLAMI
     WHERE MALRECORDNO = :MAL_REC
      PLAN (MALTOPLAMI INDEX (IX_MALTOPLAMI_MAL))
      INTO :ALISMIKTAR, :SATISMIKTAR;
    SELECT COALESCE(SUM(G_MIKTAR - C_MIKTAR), 0)
      FROM MALDEPOTOPLAM
     WHERE MALRECORDNO = :MAL_REC
      PLAN (MALDEPOTOPLAM INDEX (IX_MALDEPOTOPLAM_MAL))
      INTO :STOK;
    SUSPEND;
  END
END^

-- Sale slips that carry a prescription (number or engineer), dated by the
-- slip date (TUR 1) or the prescription date (TUR 2) between the two dates
-- inclusive, with crop, engineer and customer equal to the arguments that are
-- not NULL; a walk-in slip (customer 0) matches no customer, not even the
-- walk-in customer row 0.  ADSOY is the customer's first name, a blank and the surname, or
-- for a slip without customer (0 or NULL) the walk-in buyer's name from PESIN.
-- Any other TUR gives no row.
CREATE OR ALTER PROCEDURE RECETE_FIS_LISTE (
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
  MUSTERI_REC INTEGER)
AS
BEGIN
  -- The two kinds differ only in the date column, each read through its own
  -- index.  The name comes from MUSTERI by PK_MUSTERI or from PESIN by
  -- IX_PESIN_SATISFIS (PESIN_SATISFIS_NO); the latest buyer row wins.
  IF (TUR = 1) THEN
    FOR SELECT F.RECORD_NO, F.RECETE_NO, F.RECETE_TARIH, F.FISTARIHI,
               F.RECETE_MUHENDIS, F.URUN, F.MUSTERIRECORDNO,
               IIF(COALESCE(F.MUSTERIRECORDNO, 0) > 0,
                   (SELECT M.ADI || ' ' || M.SOYADI FROM MUSTERI M
                     WHERE M.RECORD_NO = F.MUSTERIRECORDNO),
                   (SELECT FIRST 1 SUBSTRING(P.PESIN_ADI FROM 1 FOR 49) FROM PESIN P
                     WHERE P.PESIN_SATISFIS_NO = F.RECORD_NO
                     ORDER BY P.PESIN_ID DESC))
          FROM SATISFIS F
          WHERE F.FISTARIHI BETWEEN :ILK_TARIH AND :SON_TARIH  -- NdxSatisFisTarih
            AND (F.RECETE_NO IS NOT NULL OR F.RECETE_MUHENDIS IS NOT NULL)
            AND (:INP_URUN IS NULL OR F.URUN = :INP_URUN)
            AND (:DANISMAN IS NULL OR F.RECETE_MUHENDIS = :DANISMAN)
            AND (:URETICI IS NULL OR (F.MUSTERIRECORDNO = :URETICI AND F.MUSTERIRECORDNO > 0))
          ORDER BY F.FISTARIHI, F.RECORD_NO
          INTO :RECORD_NO, :RECETE_NO, :RECETE_TARIH, :FISTARIHI,
               :RECETE_MUHENDIS, :URUN, :MUSTERI_REC, :ADSOY
    DO
      SUSPEND;
  ELSE IF (TUR = 2) THEN
    FOR SELECT F.RECORD_NO, F.RECETE_NO, F.RECETE_TARIH, F.FISTARIHI,
               F.RECETE_MUHENDIS, F.URUN, F.MUSTERIRECORDNO,
               IIF(COALESCE(F.MUSTERIRECORDNO, 0) > 0,
                   (SELECT M.ADI || ' ' || M.SOYADI FROM MUSTERI M
                     WHERE M.RECORD_NO = F.MUSTERIRECORDNO),
                   (SELECT FIRST 1 SUBSTRING(P.PESIN_ADI FROM 1 FOR 49) FROM PESIN P
                     WHERE P.PESIN_SATISFIS_NO = F.RECORD_NO
                     ORDER BY P.PESIN_ID DESC))
          FROM SATISFIS F
          WHERE F.RECETE_TARIH BETWEEN :ILK_TARIH AND :SON_TARIH  -- IX_SATISFIS_RECETE_TARIH
            AND (F.RECETE_NO IS NOT NULL OR F.RECETE_MUHENDIS IS NOT NULL)
            AND (:INP_URUN IS NULL OR F.URUN = :INP_URUN)
            AND (:DANISMAN IS NULL OR F.RECETE_MUHENDIS = :DANISMAN)
            AND (:URETICI IS NULL OR (F.MUSTERIRECORDNO = :URETICI AND F.MUSTERIRECORDNO > 0))
          ORDER BY F.RECETE_TARIH, F.RECORD_NO
          INTO :RECORD_NO, :RECETE_NO, :RECETE_TARIH, :FISTARIHI,
               :RECETE_MUHENDIS, :URUN, :MUSTERI_REC, :ADSOY
    DO
      SUSPEND;
END^

SET TERM ; ^
