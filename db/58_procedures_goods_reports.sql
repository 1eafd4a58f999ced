-- The goods reports: stock list, cost at a date, goods totals per goods item
-- and per group or firm, and the sales profit per line, customer and goods.
--
-- Conventions of this file (as in 51_procedures_goods.sql):
-- * Only rows with RECORD_CODE above 0 count, written "RECORD_CODE + 0 > 0"
--   so that the optimizer never walks the RECORD_CODE indexes.
-- * The stock and sales sums of every goods item (MALSTOKLISTE, MALTOPLAM)
--   are read from the goods' running totals (47_goods_totals.sql): grouped
--   once and put beside the goods rows (MALTOPLAM), or summed through their
--   index for each goods row as it is fetched (MALSTOKLISTE).  The lists over a period read each
--   line table once in storage order, grouped by goods ("MALRECORDNO + 0"):
--   a walk of the MALRECORDNO indexes per goods item fetches the lines in
--   random order and is many times slower.
-- * A sale line's figures: TOPLAM already holds the late-payment interest
--   VADEFARKITOPLAMI; TAHSILATTOPLAMI is what was collected on it; it is
--   overdue by SATIS_GECIKMIS (45_money.sql).  Money is added at the cents
--   each line keeps (TOPLAM_KURUS, VADEFARKI_KURUS, TAHSILAT_KURUS).

SET TERM ^ ;

-- Two stock figures per goods item, by name in Turkish order.  The invoiced track (_R):
-- opening DEVIRMIKTARI, invoiced purchases (ALISKALEM), invoice and
-- cash-register sales (SATISFATURAKALEM 3 and 7) and return invoices to
-- suppliers (SATISFATURAKALEM 5).  The net track (_G) adds the order track:
-- opening DEVIRMIKTARIFATURASIZ, order purchases (ALISGKALEM), every sale
-- slip line (SATISKALEM) and order-purchase returns (ALISIADEKALEM 1).
-- Customer returns (IADEKALEM) are given as IADE_G and counted in neither
-- stock.  Carried-over lines (DEVIRKODU 1) are left out of the slip lines.
--   STOK_R = DEVIR_R + ALIS_R - SATIS_R - IADE_R
--   STOK_G = DEVIR_R + DEVIR_G + ALIS_R + ALIS_G - SATIS_G - G_IADE - IADE_R
-- G_FIRMA (the goods' FIRMARECORDNO), G_GRUP1 and G_GRUP2 narrow the goods;
-- NULL matches every one.  The warehouse columns are 0.
CREATE OR ALTER PROCEDURE MALSTOKLISTE (
  G_FIRMA INTEGER,
  G_GRUP1 VARCHAR(24),
  G_GRUP2 VARCHAR(24))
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
  STOK_DI DOUBLE PRECISION)
AS
BEGIN
  DEPO_S = 0; DEPO_I = 0; DEPO_ISL = 0; DEPO_A_R = 0; DEPO_A_G = 0;
  DEPO_R_I = 0; DEPO_G_I = 0; STOK_DI = 0;
  -- The goods sorted alone; each row's quantities summed from the goods'
  -- running totals (47_goods_totals.sql) through their index as the row is
  -- fetched, so that a first page costs the sort and its own rows only.
  FOR SELECT M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, M.DEVIRMIKTARI,
             M.DEVIRMIKTARIFATURASIZ
        FROM MAL M
        WHERE M.RECORD_CODE + 0 > 0
          AND (:G_FIRMA IS NULL OR M.FIRMARECORDNO = :G_FIRMA)
          AND (:G_GRUP1 IS NULL OR M.GRUP1 = :G_GRUP1)
          AND (:G_GRUP2 IS NULL OR M.GRUP2 = :G_GRUP2)
        ORDER BY M.ADI COLLATE PXW_TURK, M.RECORD_NO
        INTO :KAYIT_NO, :NOSU, :KODU, :MALADI, :DEVIR_R, :DEVIR_G
  DO
  BEGIN
    SELECT COALESCE(SUM(ALIS_R), 0), COALESCE(SUM(ALIS_G), 0),
           COALESCE(SUM(SATIS_R), 0), COALESCE(SUM(SATIS_G), 0),
           COALESCE(SUM(IADE_R), 0), COALESCE(SUM(IADE_G), 0),
           COALESCE(SUM(G_IADE), 0)
      FROM MALTOPLAMI
     WHERE MALRECORDNO = :KAYIT_NO
      PLAN (MALTOPLAMI INDEX (IX_MALTOPLAMI_MAL))
      INTO :ALIS_R, :ALIS_G, :SATIS_R, :SATIS_G, :IADE_R, :IADE_G, :G_IADE;
    STOK_R = DEVIR_R + ALIS_R - SATIS_R - IADE_R;
    STOK_G = DEVIR_R + DEVIR_G + ALIS_R + ALIS_G - SATIS_G - G_IADE - IADE_R;
    SUSPEND;
  END
END^

-- The gross and the net average unit cost of a goods item: ORTMALIYET of
-- MALMALIYET and of NETMALMALIYET, the same sums without their FIFO and LIFO
-- walks, so that a report may work it out for each of its lines.
CREATE OR ALTER PROCEDURE MALGMALIYET (
  MAL_RECNO INTEGER)
RETURNS (
  NOSU INTEGER,
  ORTMALIYET DOUBLE PRECISION,
  NETORTMALIYET DOUBLE PRECISION)
AS
  DECLARE VARIABLE devir_miktar DOUBLE PRECISION = 0;
  DECLARE VARIABLE devir_maliyet DOUBLE PRECISION = 0;
  DECLARE VARIABLE alis_miktar DOUBLE PRECISION;
  DECLARE VARIABLE alis_tutar DOUBLE PRECISION;
  DECLARE VARIABLE net_tutar DOUBLE PRECISION;
  DECLARE VARIABLE toplam_miktar DOUBLE PRECISION;
BEGIN
  NOSU = 0;
  SELECT RECORD_ID, DEVIRMIKTARI, DEVIRMALIYETI FROM MAL
    WHERE RECORD_NO = :MAL_RECNO                                    -- PK_MAL
    INTO :NOSU, :devir_miktar, :devir_maliyet;
  -- NdxAlisKalemMal (MALRECORDNO)
  SELECT COALESCE(SUM(ADET), 0), COALESCE(SUM(ADET * FIYAT), 0), COALESCE(SUM(ADET * NETFIYAT), 0)
    FROM ALISKALEM
    WHERE MALRECORDNO = :MAL_RECNO AND RECORD_CODE + 0 > 0
    INTO :alis_miktar, :alis_tutar, :net_tutar;
  toplam_miktar = devir_miktar + alis_miktar;
  ORTMALIYET = IIF(toplam_miktar > 0, (devir_miktar * devir_maliyet + alis_tutar) / toplam_miktar, 0);
  NETORTMALIYET = IIF(toplam_miktar > 0, (devir_miktar * devir_maliyet + net_tutar) / toplam_miktar, 0);
  SUSPEND;
END^

-- MALMALIYET and NETMALMALIYET as they stood at the end of day TARIH.
CREATE OR ALTER PROCEDURE MALMALIYETDONEMSEL (
  TARIH DATE,
  MAL_RECNO INTEGER)
RETURNS (
  NOSU INTEGER,
  ORTMALIYET DOUBLE PRECISION,
  FIFOMALIYET DOUBLE PRECISION,
  LIFOMALIYET DOUBLE PRECISION,
  STOKMIKTAR DOUBLE PRECISION)
AS
BEGIN
  SELECT NOSU, ORTMALIYET, FIFOMALIYET, LIFOMALIYET, STOKMIKTAR
    FROM MALMALIYET_HESAPLA(:MAL_RECNO, 0, :TARIH)
    INTO :NOSU, :ORTMALIYET, :FIFOMALIYET, :LIFOMALIYET, :STOKMIKTAR;
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE MALNETMALIYETDONEMSEL (
  TARIH DATE,
  MAL_RECNO INTEGER)
RETURNS (
  NOSU INTEGER,
  ORTMALIYET DOUBLE PRECISION,
  FIFOMALIYET DOUBLE PRECISION,
  LIFOMALIYET DOUBLE PRECISION,
  STOKMIKTAR DOUBLE PRECISION)
AS
BEGIN
  SELECT NOSU, ORTMALIYET, FIFOMALIYET, LIFOMALIYET, STOKMIKTAR
    FROM MALMALIYET_HESAPLA(:MAL_RECNO, 1, :TARIH)
    INTO :NOSU, :ORTMALIYET, :FIFOMALIYET, :LIFOMALIYET, :STOKMIKTAR;
  SUSPEND;
END^

-- The sales of each live goods item on the sale lines of branch P4 (NULL:
-- every branch), narrowed by the goods' firm P1 and groups P2, P3 (NULL:
-- any), by name:
--   T_ADET, T_SATIS  quantity and amount (interest included) sold
--   K_ADET, K_SATIS  the part sold through a commission agent
--   VADEFARKI        the interest added; T_TAHSILAT what was collected
--   BAKIYE           T_SATIS - T_TAHSILAT; GECIKEN what overdue lines owe
CREATE OR ALTER PROCEDURE MALTOPLAM (
  P1 INTEGER,
  P2 VARCHAR(24),
  P3 VARCHAR(24),
  P4 VARCHAR(16))
RETURNS (
  KAYIT_NO INTEGER,
  NOSU INTEGER,
  KODU VARCHAR(8),
  MALADI VARCHAR(24),
  T_ADET DOUBLE PRECISION,
  K_ADET DOUBLE PRECISION,
  T_SATIS DOUBLE PRECISION,
  K_SATIS DOUBLE PRECISION,
  VADEFARKI DOUBLE PRECISION,
  T_TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION)
AS
BEGIN
  -- The sales from the goods' running totals of the branch, the overdue
  -- amount from their open amounts (47_goods_totals.sql).
  FOR SELECT M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, COALESCE(T.TA, 0),
             COALESCE(T.KA, 0), COALESCE(T.TS, 0), COALESCE(T.KS, 0),
             COALESCE(T.VF, 0), COALESCE(T.TT, 0), COALESCE(V.GE, 0)
        FROM MAL M
        LEFT JOIN (SELECT MALRECORDNO AS K, SUM(T_ADET) AS TA, SUM(K_ADET) AS KA,
                          SUM(T_SATIS) AS TS, SUM(K_SATIS) AS KS,
                          SUM(VADEFARKI) AS VF, SUM(T_TAHSILAT) AS TT
                     FROM MALTOPLAMI
                    WHERE (:P4 IS NULL OR SUBE = :P4)
                    GROUP BY MALRECORDNO) T ON T.K = M.RECORD_NO
        LEFT JOIN (SELECT MALRECORDNO AS K, SUM(ACIK) AS GE
                     FROM MALGECIKEN
                    WHERE (:P4 IS NULL OR SUBE = :P4)
                    GROUP BY MALRECORDNO) V ON V.K = M.RECORD_NO
        WHERE M.RECORD_CODE + 0 > 0
          AND (:P1 IS NULL OR M.FIRMARECORDNO = :P1)
          AND (:P2 IS NULL OR M.GRUP1 = :P2)
          AND (:P3 IS NULL OR M.GRUP2 = :P3)
        ORDER BY M.ADI COLLATE PXW_TURK, M.RECORD_NO
        INTO :KAYIT_NO, :NOSU, :KODU, :MALADI, :T_ADET, :K_ADET, :T_SATIS,
             :K_SATIS, :VADEFARKI, :T_TAHSILAT, :GECIKEN
  DO
  BEGIN
    BAKIYE = T_SATIS - T_TAHSILAT;
    IF (ABS(BAKIYE) < 0.000001) THEN
      BAKIYE = 0;
    SUSPEND;
  END
END^

-- MALTOPLAM of branch SB summed per goods group 1 (KIRILIM 1), group 2
-- (KIRILIM 2) or firm (KIRILIM 3), by group name.  GRUP_REC is the firm's
-- RECORD_NO for firms, else 0; MAL_SAYISI counts the group's live goods.
CREATE OR ALTER PROCEDURE MALKIRILIMTOPLAM (
  KIRILIM INTEGER,
  SB VARCHAR(16))
RETURNS (
  GRUP_REC INTEGER,
  GRUP_ADI VARCHAR(50),
  MAL_SAYISI INTEGER,
  T_SATIS DOUBLE PRECISION,
  K_SATIS DOUBLE PRECISION,
  TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT IIF(:KIRILIM = 3, M.FIRMARECORDNO, 0),
             CAST(CASE :KIRILIM WHEN 1 THEN M.GRUP1 WHEN 2 THEN COALESCE(M.GRUP2, '')
                  ELSE COALESCE(F.ADI, '') END AS VARCHAR(50)) COLLATE PXW_TURK,
             COUNT(*), SUM(T.T_SATIS), SUM(T.K_SATIS), SUM(T.T_TAHSILAT),
             SUM(T.BAKIYE), SUM(T.GECIKEN)
        FROM MALTOPLAM(NULL, NULL, NULL, :SB) T
        JOIN MAL M ON M.RECORD_NO = T.KAYIT_NO
        LEFT JOIN FIRMA F ON F.RECORD_NO = M.FIRMARECORDNO
        GROUP BY 1, 2
        ORDER BY 2, 1
        INTO :GRUP_REC, :GRUP_ADI, :MAL_SAYISI, :T_SATIS, :K_SATIS, :TAHSILAT,
             :BAKIYE, :GECIKEN
  DO
    SUSPEND;
END^

CREATE OR ALTER PROCEDURE MALGRUP1TOPLAM (SB VARCHAR(16))
RETURNS (GRUP_REC INTEGER, GRUP_ADI VARCHAR(50), MAL_SAYISI INTEGER,
  T_SATIS DOUBLE PRECISION, K_SATIS DOUBLE PRECISION, TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION, GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT * FROM MALKIRILIMTOPLAM(1, :SB)
      INTO :GRUP_REC, :GRUP_ADI, :MAL_SAYISI, :T_SATIS, :K_SATIS, :TAHSILAT, :BAKIYE, :GECIKEN
  DO SUSPEND;
END^

CREATE OR ALTER PROCEDURE MALGRUP2TOPLAM (SB VARCHAR(16))
RETURNS (GRUP_REC INTEGER, GRUP_ADI VARCHAR(50), MAL_SAYISI INTEGER,
  T_SATIS DOUBLE PRECISION, K_SATIS DOUBLE PRECISION, TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION, GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT * FROM MALKIRILIMTOPLAM(2, :SB)
      INTO :GRUP_REC, :GRUP_ADI, :MAL_SAYISI, :T_SATIS, :K_SATIS, :TAHSILAT, :BAKIYE, :GECIKEN
  DO SUSPEND;
END^

CREATE OR ALTER PROCEDURE MALFIRMATOPLAM (SB VARCHAR(16))
RETURNS (GRUP_REC INTEGER, GRUP_ADI VARCHAR(50), MAL_SAYISI INTEGER,
  T_SATIS DOUBLE PRECISION, K_SATIS DOUBLE PRECISION, TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION, GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT * FROM MALKIRILIMTOPLAM(3, :SB)
      INTO :GRUP_REC, :GRUP_ADI, :MAL_SAYISI, :T_SATIS, :K_SATIS, :TAHSILAT, :BAKIYE, :GECIKEN
  DO SUSPEND;
END^

-- Every goods item with what it costs: the gross and net average unit cost
-- today (MALGMALIYET).  The profit procedures join a range's sale lines to
-- these rows by hash, so every line of a goods item carries the same unit
-- cost and each cost is worked out once.  A goods item with movements cannot
-- be deleted, so every sale line finds its row here.
CREATE OR ALTER PROCEDURE MAL_KAR_MALIYETLERI
RETURNS (
  MAL_REC_NO INTEGER,
  MAL_ADI VARCHAR(24),
  MALIYET DOUBLE PRECISION,
  NET_MALIYET DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT RECORD_NO, ADI FROM MAL INTO :MAL_REC_NO, :MAL_ADI
  DO
  BEGIN
    MALIYET = NULL;
    NET_MALIYET = NULL;
    SELECT ORTMALIYET, NETORTMALIYET FROM MALGMALIYET(:MAL_REC_NO)
      INTO :MALIYET, :NET_MALIYET;
    MALIYET = COALESCE(MALIYET, 0);
    NET_MALIYET = COALESCE(NET_MALIYET, 0);
    SUSPEND;
  END
END^

-- One row per sold line between ILK and SON (ISLEMTARIHI, both inclusive;
-- with TAHSILATLI 1 only lines on which something was collected), by sale
-- date: day by day through NdxSatisKalemIslemTarihi, each day's lines by
-- number, each line with its goods item's cost (MALGMALIYET) as it is
-- read, so that the first page of a long range comes at once.  A line whose
-- goods item is gone is left out.
--   TOPLAM      the sale without the interest (line TOPLAM - VADEFARKITOPLAMI)
--   VADE_FARKI  the interest; ODENEN collected; ISKONTO the line's discount
-- each at the cents the line keeps (45_money.sql), the costs of the line
-- (MALIYET_TOPLAM, NET_MALIYET_TOPLAM) at their cents too: the rows add to
-- what TARIH_MAL_MALIYET_TOPLAM gives.
CREATE OR ALTER PROCEDURE TARIH_MAL_MALIYET (
  ILK DATE,
  SON DATE,
  TAHSILATLI INTEGER)
RETURNS (
  MAL_ADI VARCHAR(24),
  SATIS_TARIH DATE,
  VADE_TARIH DATE,
  ADET DOUBLE PRECISION,
  FIYAT DOUBLE PRECISION,
  TOPLAM DOUBLE PRECISION,
  VADE_FARKI DOUBLE PRECISION,
  ODENEN DOUBLE PRECISION,
  ISKONTO DOUBLE PRECISION,
  MALIYET DOUBLE PRECISION,
  MALIYET_TOPLAM DOUBLE PRECISION,
  NET_MALIYET DOUBLE PRECISION,
  NET_MALIYET_TOPLAM DOUBLE PRECISION)
AS
  DECLARE VARIABLE gun DATE;
  DECLARE VARIABLE mal INTEGER;
BEGIN
  gun = (SELECT MIN(ISLEMTARIHI) FROM SATISKALEM WHERE ISLEMTARIHI BETWEEN :ILK AND :SON);
  WHILE (gun IS NOT NULL) DO
  BEGIN
    FOR SELECT K.MALRECORDNO, K.ISLEMTARIHI, K.VADETARIHI, K.ADET, K.FIYAT,
               (K.TOPLAM_KURUS - K.VADEFARKI_KURUS) / 100e0, K.VADEFARKI_KURUS / 100e0,
               K.TAHSILAT_KURUS / 100e0, COALESCE(K.ISKONTO, 0)
          FROM SATISKALEM K
         WHERE K.ISLEMTARIHI = :gun AND K.RECORD_CODE + 0 > 0
           AND (COALESCE(:TAHSILATLI, 0) <> 1 OR K.TAHSILATTOPLAMI > 0)
          PLAN SORT (K INDEX (NDXSATISKALEMISLEMTARIHI))
         ORDER BY K.RECORD_NO
          INTO :mal, :SATIS_TARIH, :VADE_TARIH, :ADET, :FIYAT, :TOPLAM, :VADE_FARKI,
               :ODENEN, :ISKONTO
    DO
    BEGIN
      MAL_ADI = NULL;
      SELECT ADI FROM MAL WHERE RECORD_NO = :mal INTO :MAL_ADI;
      IF (ROW_COUNT > 0) THEN
      BEGIN
        SELECT COALESCE(ORTMALIYET, 0), COALESCE(NETORTMALIYET, 0) FROM MALGMALIYET(:mal)
          INTO :MALIYET, :NET_MALIYET;
        MALIYET_TOPLAM = KURUSLU(ADET * MALIYET);
        NET_MALIYET_TOPLAM = KURUSLU(ADET * NET_MALIYET);
        SUSPEND;
      END
    END
    gun = (SELECT MIN(ISLEMTARIHI) FROM SATISKALEM WHERE ISLEMTARIHI > :gun AND ISLEMTARIHI <= :SON);
  END
END^

-- The sold lines summed per goods item, each line's money at the cents it
-- keeps and its cost at its cents (the quantity times the goods item's unit
-- cost by the one cents rule, as TARIH_MAL_MALIYET shows a line's cost), by
-- name: goods item by goods item, its cost worked out once (a goods item's
-- unit cost is the same on each of its lines) and its lines of the range
-- summed straight from IX_SATISKALEM_MAL_TARIH.  A line's cost in cents is
-- written in the statement: away from a half the nearest whole number,
-- near a half KURUS decides (a tie to the even one), so that only such a
-- product calls the function.
CREATE OR ALTER PROCEDURE MALLAR_MAL_MALIYET (
  ILK DATE,
  SON DATE,
  TAHSILATLI INTEGER)
RETURNS (
  MAL_ADI VARCHAR(24),
  MAL_REC_NO INTEGER,
  GTOPLAM DOUBLE PRECISION,
  GVADE_FARKI DOUBLE PRECISION,
  GODENEN DOUBLE PRECISION,
  GADET DOUBLE PRECISION,
  GISKONTO DOUBLE PRECISION,
  GMALIYET_TOPLAM DOUBLE PRECISION,
  GMALIYET_YUZ DOUBLE PRECISION,
  GNET_MALIYET_TOPLAM DOUBLE PRECISION,
  GNET_MALIYET_YUZ DOUBLE PRECISION)
AS
  DECLARE VARIABLE satir INTEGER;
  DECLARE VARIABLE brut DOUBLE PRECISION;
  DECLARE VARIABLE net DOUBLE PRECISION;
BEGIN
  FOR SELECT RECORD_NO, ADI
        FROM MAL
       ORDER BY ADI COLLATE PXW_TURK, RECORD_NO
        INTO :MAL_REC_NO, :MAL_ADI
  DO
  BEGIN
    brut = NULL;
    net = NULL;
    SELECT ORTMALIYET, NETORTMALIYET FROM MALGMALIYET(:MAL_REC_NO) INTO :brut, :net;
    brut = COALESCE(brut, 0);
    net = COALESCE(net, 0);
    SELECT COUNT(*), SUM(K.TOPLAM_KURUS - K.VADEFARKI_KURUS) / 100e0, SUM(K.VADEFARKI_KURUS) / 100e0,
           SUM(K.TAHSILAT_KURUS) / 100e0, SUM(K.ADET), SUM(COALESCE(K.ISKONTO, 0)),
           SUM(CASE WHEN ABS(K.ADET * :brut * 100e0 - FLOOR(K.ADET * :brut * 100e0) - 0.5e0) < 1e-6
                      THEN KURUS(K.ADET * :brut) ELSE FLOOR(K.ADET * :brut * 100e0 + 0.5e0) END) / 100e0,
           SUM(CASE WHEN ABS(K.ADET * :net * 100e0 - FLOOR(K.ADET * :net * 100e0) - 0.5e0) < 1e-6
                      THEN KURUS(K.ADET * :net) ELSE FLOOR(K.ADET * :net * 100e0 + 0.5e0) END) / 100e0
      FROM SATISKALEM K
     WHERE K.MALRECORDNO = :MAL_REC_NO AND K.ISLEMTARIHI BETWEEN :ILK AND :SON
       AND K.RECORD_CODE + 0 > 0
       AND (COALESCE(:TAHSILATLI, 0) <> 1 OR K.TAHSILATTOPLAMI > 0)
      PLAN (K INDEX (IX_SATISKALEM_MAL_TARIH))
      INTO :satir, :GTOPLAM, :GVADE_FARKI, :GODENEN, :GADET, :GISKONTO, :GMALIYET_TOPLAM,
           :GNET_MALIYET_TOPLAM;
    IF (satir > 0) THEN
    BEGIN
      GMALIYET_YUZ = IIF(GMALIYET_TOPLAM <> 0,
                         (GTOPLAM - GMALIYET_TOPLAM) * 100 / GMALIYET_TOPLAM, NULL);
      GNET_MALIYET_YUZ = IIF(GNET_MALIYET_TOPLAM <> 0,
                             (GTOPLAM - GNET_MALIYET_TOPLAM) * 100 / GNET_MALIYET_TOPLAM, NULL);
      SUSPEND;
    END
  END
END^

-- The sums of TARIH_MAL_MALIYET's money columns over the same lines: what
-- the analysis by date shows in its summary, each line at its cents as the
-- rows show it.  The sums of MALLAR_MAL_MALIYET's rows, the same lines
-- summed per goods item without the listing's sort by date: the analyses
-- by date and per goods item agree in total by their making.
CREATE OR ALTER PROCEDURE TARIH_MAL_MALIYET_TOPLAM (
  ILK DATE,
  SON DATE,
  TAHSILATLI INTEGER)
RETURNS (
  TOPLAM DOUBLE PRECISION,
  VADE_FARKI DOUBLE PRECISION,
  ODENEN DOUBLE PRECISION,
  ISKONTO DOUBLE PRECISION,
  MALIYET_TOPLAM DOUBLE PRECISION,
  NET_MALIYET_TOPLAM DOUBLE PRECISION)
AS
BEGIN
  SELECT COALESCE(SUM(GTOPLAM), 0), COALESCE(SUM(GVADE_FARKI), 0), COALESCE(SUM(GODENEN), 0),
         COALESCE(SUM(GISKONTO), 0), COALESCE(SUM(GMALIYET_TOPLAM), 0), COALESCE(SUM(GNET_MALIYET_TOPLAM), 0)
    FROM MALLAR_MAL_MALIYET(:ILK, :SON, :TAHSILATLI)
    INTO :TOPLAM, :VADE_FARKI, :ODENEN, :ISKONTO, :MALIYET_TOPLAM, :NET_MALIYET_TOPLAM;
  SUSPEND;
END^

-- The sold lines summed per customer (walk-in sales under customer 0), each
-- line's money at the cents it keeps and its cost at its cents (KURUS of
-- the quantity times the goods item's unit cost), by name: the range's lines
-- joined by hash to their goods item's cost and summed per customer in one
-- grouped pass, the names read once per customer.
-- The margin ratios (sale - cost) * 100 / cost are NULL where the cost is 0.
CREATE OR ALTER PROCEDURE MUSTERI_MAL_MALIYET (
  ILK DATE,
  SON DATE,
  TAHSILATLI INTEGER)
RETURNS (
  MUSTERI_ADI VARCHAR(50),
  MUS_REC_NO INTEGER,
  MAL_REC_NO INTEGER,
  GTOPLAM DOUBLE PRECISION,
  GVADE_FARKI DOUBLE PRECISION,
  GODENEN DOUBLE PRECISION,
  GADET DOUBLE PRECISION,
  GISKONTO DOUBLE PRECISION,
  GMALIYET_TOPLAM DOUBLE PRECISION,
  GMALIYET_YUZ DOUBLE PRECISION,
  GNET_MALIYET_TOPLAM DOUBLE PRECISION,
  GNET_MALIYET_YUZ DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT G.MUS, CAST(COALESCE(M.ADI || ' ' || M.SOYADI, '') AS VARCHAR(50)) COLLATE PXW_TURK,
             G.TOPLAM, G.VADE_FARKI, G.ODENEN, G.ADET, G.ISKONTO, G.MALIYET_TOPLAM,
             G.NET_MALIYET_TOPLAM
        FROM (SELECT K.MUSTERIRECORDNO + 0, SUM(K.TOPLAM_KURUS - K.VADEFARKI_KURUS) / 100e0,
                     SUM(K.VADEFARKI_KURUS) / 100e0, SUM(K.TAHSILAT_KURUS) / 100e0, SUM(K.ADET),
                     SUM(COALESCE(K.ISKONTO, 0)), SUM(KURUS(K.ADET * C.MALIYET)) / 100e0,
                     SUM(KURUS(K.ADET * C.NET_MALIYET)) / 100e0
                FROM SATISKALEM K
                JOIN MAL_KAR_MALIYETLERI C
                  ON C.MAL_REC_NO = K.MALRECORDNO + 0
                WHERE K.ISLEMTARIHI BETWEEN :ILK AND :SON AND K.RECORD_CODE + 0 > 0
                  AND (COALESCE(:TAHSILATLI, 0) <> 1 OR K.TAHSILATTOPLAMI > 0)
                GROUP BY 1)
             G (MUS, TOPLAM, VADE_FARKI, ODENEN, ADET, ISKONTO, MALIYET_TOPLAM,
                NET_MALIYET_TOPLAM)
        LEFT JOIN MUSTERI M ON M.RECORD_NO = G.MUS
        ORDER BY 2, 1
        INTO :MUS_REC_NO, :MUSTERI_ADI, :GTOPLAM, :GVADE_FARKI, :GODENEN, :GADET,
             :GISKONTO, :GMALIYET_TOPLAM, :GNET_MALIYET_TOPLAM
  DO
  BEGIN
    MAL_REC_NO = NULL;
    GMALIYET_YUZ = IIF(GMALIYET_TOPLAM <> 0,
                       (GTOPLAM - GMALIYET_TOPLAM) * 100 / GMALIYET_TOPLAM, NULL);
    GNET_MALIYET_YUZ = IIF(GNET_MALIYET_TOPLAM <> 0,
                           (GTOPLAM - GNET_MALIYET_TOPLAM) * 100 / GNET_MALIYET_TOPLAM, NULL);
    SUSPEND;
  END
END^

SET TERM ; ^
COMMIT;
