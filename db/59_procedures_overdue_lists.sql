-- The general overdue list.
--
-- EKHESAP_GECIKEN_SATIRLARI: the overdue sale lines (GECIKMIS of
-- SATISKALEM_KURAL, the rule of SATIS_GECIKMIS in the statement) of one
-- sub-account, season-closed lines left out, with the goods name and what
-- the line still owes (its kept cents less those collected, as the
-- sub-account's overdue total counts it), read by the sub-account's own
-- lines' index, in no particular order.
--
-- GENEL_GECIKEN_SATIRLAR: those of every sub-account of the customers of a
-- branch.  Only the sub-accounts that owe something under a due date before
-- today (EKHESAPGECIKEN, the open amounts kept per sub-account and due date)
-- are read, so the list never walks the paid lines of the whole book.  The
-- lines of one sub-account come together.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE EKHESAP_GECIKEN_SATIRLARI (
  EKHESAPNO INTEGER)
RETURNS (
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
BEGIN
  FOR SELECT SK.SATISFISRECORDNO, SK.ISLEMTARIHI, SK.VADETARIHI, ML.ADI, SK.ADET, SK.FIYAT,
             SK.VADEFARKITOPLAMI, SK.TOPLAM, SK.TAHSILATTOPLAMI, (SK.TOPLAM_KURUS - SK.TAHSILAT_KURUS) / 100e0
        FROM SATISKALEM_KURAL SK
        LEFT JOIN MAL ML ON ML.RECORD_NO = SK.MALRECORDNO
       WHERE SK.EKHESAPRECORDNO = :EKHESAPNO
         AND SK.RECORD_CODE <> 3
         -- The rule in the statement (45_money.sql): the sub-account's
         -- index alone reads its lines.
         AND SK.GECIKMIS
        INTO :SATISFISRECORDNO, :ISLEMTARIHI, :VADETARIHI, :MAL_ADI, :ADET, :FIYAT,
             :VADEFARKITOPLAMI, :TOPLAM, :TAHSILATTOPLAMI, :KALAN
  DO
    SUSPEND;
END^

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
    FOR SELECT * FROM EKHESAP_GECIKEN_SATIRLARI(:e)
          INTO :SATISFISRECORDNO, :ISLEMTARIHI, :VADETARIHI, :MAL_ADI, :ADET, :FIYAT,
               :VADEFARKITOPLAMI, :TOPLAM, :TAHSILATTOPLAMI, :KALAN
    DO
      SUSPEND;
  END
END^

-- GENEL_GECIKEN_MUSTERILER: the customers of a branch (NULL: of every
-- branch) with a number above 0 and an overdue amount above 0, in the order
-- of their numbers, with their card fields, their number of sub-accounts and
-- their figures as MUSTERILISTE gives them (EKHESAP_DURUM's for the
-- customer, read here straight from the running totals by the customer
-- indexes, in the same order).  The customers are walked by the index of
-- their numbers; a customer's overdue amount (EKHESAPGECIKEN, by its
-- customer index) is read first, and only those who owe something overdue
-- are read further: the first rows come at once, and the accounts of the
-- customers who owe nothing overdue are never summed.
CREATE OR ALTER PROCEDURE GENEL_GECIKEN_MUSTERILER (
  SUBE_ VARCHAR(16))
RETURNS (
  RECNO_ INTEGER,
  NO_ INTEGER,
  ADI_ VARCHAR(49),
  TELEFON_ VARCHAR(16),
  EKHESAPSAYISI INTEGER,
  TOPSATIS DOUBLE PRECISION,
  TOPTAHSILAT DOUBLE PRECISION,
  TOPBAKIYE DOUBLE PRECISION,
  TOPGECIKEN DOUBLE PRECISION)
AS
  DECLARE VARIABLE e_t DOUBLE PRECISION;
  DECLARE VARIABLE k_t DOUBLE PRECISION;
BEGIN
  FOR SELECT M.RECORD_NO, M.RECORD_ID, M.ADI || ' ' || M.SOYADI, M.TELEFON
        FROM MUSTERI M
       WHERE M.RECORD_ID > 0
         AND M.RECORD_CODE + 0 > 0
         AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_)
       ORDER BY M.RECORD_ID
        INTO :RECNO_, :NO_, :ADI_, :TELEFON_
  DO
  BEGIN
    SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN WHERE MUSTERIRECORDNO = :RECNO_
      INTO :TOPGECIKEN;
    IF (TOPGECIKEN > 0) THEN
    BEGIN
      SELECT COALESCE(SUM(SATIS), 0), COALESCE(SUM(E_TAHSILAT), 0), COALESCE(SUM(K_TAHSILAT), 0)
        FROM EKHESAPTOPLAM WHERE MUSTERIRECORDNO = :RECNO_
        INTO :TOPSATIS, :e_t, :k_t;
      TOPTAHSILAT = e_t + k_t;
      TOPBAKIYE = TOPSATIS - TOPTAHSILAT;
      IF (ABS(TOPBAKIYE) < 0.000001) THEN
        TOPBAKIYE = 0;
      SELECT COUNT(*) FROM EKHESAP
       WHERE MUSTERIRECORDNO = :RECNO_ AND RECORD_CODE + 0 > 0
        INTO :EKHESAPSAYISI;
      SUSPEND;
    END
  END
END^

-- GENEL_GECIKEN_TOPLAM: the sums of GENEL_GECIKEN_MUSTERILER's rows (sales,
-- collections, balance, overdue amount) read set-wise: the overdue amounts
-- (EKHESAPGECIKEN), the running totals and the customers each read once in
-- the order of the customers (by the customer indexes and RECORD_NO's) and
-- merged, as MUSTERILISTE merges them; no index is looked up per customer.
-- The same rules as EKHESAP_DURUM (a balance zero to a millionth is 0), each
-- customer's figures summed in the order of IX_EKHESAPVADE_MUSTERI and
-- IX_EKHESAPTOPLAM_MUSTERI, the customers in the order of their RECORD_NO.
CREATE OR ALTER PROCEDURE GENEL_GECIKEN_TOPLAM (
  SUBE_ VARCHAR(16))
RETURNS (
  SATIS DOUBLE PRECISION,
  TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION)
AS
  DECLARE VARIABLE g_mus INTEGER;
  DECLARE VARIABLE g_geciken DOUBLE PRECISION;
  -- current row of each merged stream; its customer is NULL at the end
  DECLARE VARIABLE m_mus INTEGER;
  DECLARE VARIABLE m_listede SMALLINT;
  DECLARE VARIABLE s_mus INTEGER;
  DECLARE VARIABLE s_satis DOUBLE PRECISION;
  DECLARE VARIABLE s_e DOUBLE PRECISION;
  DECLARE VARIABLE s_k DOUBLE PRECISION;
  DECLARE VARIABLE b DOUBLE PRECISION;
  -- The customers the report lists: a number above 0, live, of the branch.
  DECLARE musteriler CURSOR FOR (
    SELECT RECORD_NO AS MUS,
           IIF(RECORD_ID > 0 AND RECORD_CODE > 0 AND (:SUBE_ IS NULL OR SUBE = :SUBE_), 1, 0) AS LISTEDE
      FROM MUSTERI
     ORDER BY RECORD_NO);
  DECLARE satislar CURSOR FOR (
    SELECT MUSTERIRECORDNO AS MUS,
           SUM(SATIS) AS SATIS,
           SUM(E_TAHSILAT) AS E,
           SUM(K_TAHSILAT) AS K
      FROM EKHESAPTOPLAM
     GROUP BY MUSTERIRECORDNO
     ORDER BY MUSTERIRECORDNO);
BEGIN
  SATIS = 0;
  TAHSILAT = 0;
  BAKIYE = 0;
  GECIKEN = 0;
  OPEN musteriler;
  FETCH musteriler INTO :m_mus, :m_listede;
  IF (ROW_COUNT = 0) THEN m_mus = NULL;
  OPEN satislar;
  FETCH satislar INTO :s_mus, :s_satis, :s_e, :s_k;
  IF (ROW_COUNT = 0) THEN s_mus = NULL;

  FOR SELECT MUSTERIRECORDNO, SUM(ACIK)
        FROM EKHESAPGECIKEN
       GROUP BY MUSTERIRECORDNO
       ORDER BY MUSTERIRECORDNO
        INTO :g_mus, :g_geciken
  DO
  BEGIN
    IF (g_geciken > 0) THEN
    BEGIN
      WHILE (m_mus < g_mus) DO
      BEGIN
        FETCH musteriler INTO :m_mus, :m_listede;
        IF (ROW_COUNT = 0) THEN m_mus = NULL;
      END
      IF (m_mus = g_mus AND m_listede = 1) THEN
      BEGIN
        WHILE (s_mus < g_mus) DO
        BEGIN
          FETCH satislar INTO :s_mus, :s_satis, :s_e, :s_k;
          IF (ROW_COUNT = 0) THEN s_mus = NULL;
        END
        IF (s_mus = g_mus) THEN
        BEGIN
          SATIS = SATIS + s_satis;
          TAHSILAT = TAHSILAT + (s_e + s_k);
          b = s_satis - s_e - s_k;
          IF (ABS(b) >= 0.000001) THEN
            BAKIYE = BAKIYE + b;
        END
        GECIKEN = GECIKEN + g_geciken;
      END
    END
  END
  CLOSE musteriler;
  CLOSE satislar;
  SUSPEND;
END^

-- GENEL_GECIKENLER: the customers and sub-accounts of the general overdue
-- list in its order, one pass that the list reads page by page.  DERINLIK
-- 0: the customers of GENEL_GECIKEN_MUSTERILER (TUR 1); 1 and 2: each
-- followed by its sub-accounts with an overdue amount above 0 (TUR 2, by
-- sub-account number, with their figures as EKHESAPLISTE gives them:
-- EKHESAP_DURUM's, each read once by the sub-account's index).  KAYIT_NO is
-- the customer's or the sub-account's RECORD_NO; SATIS, TAHSILAT, BAKIYE
-- and GECIKEN its figures.  SATIRLI is 1 for a sub-account whose overdue
-- sale lines the list shows under it: at DERINLIK 2, when its overdue
-- amount is above 0 in cents.  The lines themselves come from a plain
-- statement beside this one, in the same customer order
-- (lists::generalOverdueLinesStatement): handed through a procedure, each
-- of half a million lines cost as much again as reading it.
CREATE OR ALTER PROCEDURE GENEL_GECIKENLER (
  SUBE_ VARCHAR(16),
  DERINLIK INTEGER)
RETURNS (
  TUR INTEGER,
  KAYIT_NO INTEGER,
  NO_ INTEGER,
  ADI VARCHAR(49),
  TELEFON VARCHAR(16),
  EKHESAPSAYISI INTEGER,
  ORTAK VARCHAR(48),
  KOMISYONCU VARCHAR(49),
  GRUP1 VARCHAR(24),
  GRUP2 VARCHAR(24),
  GRUP3 VARCHAR(24),
  SATIS DOUBLE PRECISION,
  TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION,
  SATIRLI SMALLINT)
AS
  DECLARE VARIABLE mus INTEGER;
  DECLARE VARIABLE ek INTEGER;
  DECLARE VARIABLE kms INTEGER;
  DECLARE VARIABLE e_t DOUBLE PRECISION;
  DECLARE VARIABLE k_t DOUBLE PRECISION;
BEGIN
  SATIRLI = 0;
  FOR SELECT RECNO_, NO_, ADI_, TELEFON_, EKHESAPSAYISI, TOPSATIS, TOPTAHSILAT, TOPBAKIYE, TOPGECIKEN
        FROM GENEL_GECIKEN_MUSTERILER(:SUBE_)
        INTO :mus, :NO_, :ADI, :TELEFON, :EKHESAPSAYISI, :SATIS, :TAHSILAT, :BAKIYE, :GECIKEN
  DO
  BEGIN
    TUR = 1;
    KAYIT_NO = mus;
    SUSPEND;
    IF (DERINLIK > 0) THEN
      -- NdxEkHesapMusteri, the customer's few sub-accounts sorted; only
      -- those with an open amount under a past due date
      -- (IX_EKHESAPVADE_EKHESAP, read once: a sub-account without one sums
      -- to 0) are read further, their figures straight from the running
      -- totals as EKHESAP_DURUM reads them.
      FOR SELECT E.RECORD_NO, E.ORTAK, COALESCE(E.KOMISYONCURECORDNO, 0), K.ADI || ' ' || K.SOYADI,
                 E.GRUP1, E.GRUP2, E.GRUP3
            FROM EKHESAP E
            LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO
           WHERE E.MUSTERIRECORDNO = :mus
             AND E.RECORD_CODE + 0 > 0
           ORDER BY E.RECORD_NO + 0
            INTO :ek, :ORTAK, :kms, :KOMISYONCU, :GRUP1, :GRUP2, :GRUP3
      DO
      BEGIN
        SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN WHERE EKHESAPRECORDNO = :ek INTO :GECIKEN;
        IF (GECIKEN > 0) THEN
        BEGIN
          SELECT COALESCE(SUM(SATIS), 0), COALESCE(SUM(E_TAHSILAT), 0), COALESCE(SUM(K_TAHSILAT), 0)
            FROM EKHESAPTOPLAM WHERE EKHESAPRECORDNO = :ek
            INTO :SATIS, :e_t, :k_t;
          TAHSILAT = e_t + k_t;
          BAKIYE = SATIS - TAHSILAT;
          IF (ABS(BAKIYE) < 0.000001) THEN
            BAKIYE = 0;
          TUR = 2;
          KAYIT_NO = ek;
          IF (kms = 0) THEN
            KOMISYONCU = '';
          KOMISYONCU = COALESCE(KOMISYONCU, '');
          SATIRLI = IIF(DERINLIK > 1 AND KURUS(GECIKEN) > 0, 1, 0);
          SUSPEND;
          SATIRLI = 0;
        END
      END
  END
END^

-- VADELI_SATIS_SATIRLARI: the live open sale lines (RECORD_CODE 1, ACIK of
-- SATISKALEM_KURAL) due between ILK and SON (both included), of every
-- branch, by customer number, partner (none first, in Turkish order), due
-- date and line, the
-- line's sub-account's partner and its customer's name and telephone with
-- each.  Up to a few thousand lines one sort of them all is quickest.  Above
-- that the customers are walked by their numbers (NdxMusteriRecordId) and
-- each one's lines of the range read by IX_SATISKALEM_MUSTERI_VADE and
-- sorted alone: the first page comes after the first customers, not after a
-- sort of every line of the range, whatever the range.  The plans are
-- written out: on books whose index statistics are those of the empty
-- database the engine would read each customer's lines through the due-date
-- index alone, every line of the range once per customer.
CREATE OR ALTER PROCEDURE VADELI_SATIS_SATIRLARI (
  ILK DATE,
  SON DATE)
RETURNS (
  SATISFISRECORDNO INTEGER,
  ISLEMTARIHI DATE,
  VADETARIHI DATE,
  MUSTERINO INTEGER,
  MUSTERIADI VARCHAR(49),
  ORTAK VARCHAR(48),
  TELEFON VARCHAR(16),
  MALADI VARCHAR(24),
  EKHESAPRECORDNO INTEGER,
  ADET DOUBLE PRECISION,
  FIYAT DOUBLE PRECISION,
  VADEFARKI DOUBLE PRECISION,
  TOPLAM DOUBLE PRECISION,
  TAHSILAT DOUBLE PRECISION,
  KALAN DOUBLE PRECISION)
AS
  DECLARE VARIABLE n INTEGER;
  DECLARE VARIABLE mus INTEGER;
BEGIN
  -- NdxSatisKalemVadeTarihi, up to the bound only.
  SELECT COUNT(*)
    FROM (SELECT FIRST 2000 1 AS X
            FROM SATISKALEM_KURAL SK
           WHERE SK.VADETARIHI BETWEEN :ILK AND :SON
             AND SK.RECORD_CODE + 0 = 1
             AND SK.ACIK
            PLAN (SK SK INDEX (NDXSATISKALEMVADETARIHI)))
    INTO :n;
  IF (n < 2000) THEN
  BEGIN
    -- The lines by the due-date index (the customer's key kept off the
    -- line's customer index), then sorted.
    FOR SELECT SK.SATISFISRECORDNO, SK.ISLEMTARIHI, SK.VADETARIHI, M.RECORD_ID, M.ADI || ' ' || M.SOYADI,
               E.ORTAK, M.TELEFON, ML.ADI, SK.EKHESAPRECORDNO, SK.ADET, SK.FIYAT, SK.VADEFARKITOPLAMI,
               SK.TOPLAM, SK.TAHSILATTOPLAMI, (SK.TOPLAM_KURUS - SK.TAHSILAT_KURUS) / 100e0
          FROM SATISKALEM_KURAL SK
          JOIN MUSTERI M ON M.RECORD_NO = SK.MUSTERIRECORDNO + 0
          LEFT JOIN EKHESAP E ON E.RECORD_NO = SK.EKHESAPRECORDNO
          LEFT JOIN MAL ML ON ML.RECORD_NO = SK.MALRECORDNO
         WHERE SK.VADETARIHI BETWEEN :ILK AND :SON
           AND SK.RECORD_CODE + 0 = 1
           AND SK.ACIK
          PLAN SORT (JOIN (JOIN (JOIN (SK SK INDEX (NDXSATISKALEMVADETARIHI), M INDEX (PK_MUSTERI)),
                                 E INDEX (PK_EKHESAP)), ML INDEX (PK_MAL)))
         ORDER BY M.RECORD_ID, E.ORTAK COLLATE PXW_TURK, SK.VADETARIHI, SK.RECORD_NO
          INTO :SATISFISRECORDNO, :ISLEMTARIHI, :VADETARIHI, :MUSTERINO, :MUSTERIADI, :ORTAK, :TELEFON,
               :MALADI, :EKHESAPRECORDNO, :ADET, :FIYAT, :VADEFARKI, :TOPLAM, :TAHSILAT, :KALAN
    DO
      SUSPEND;
    EXIT;
  END
  FOR SELECT RECORD_NO, RECORD_ID, ADI || ' ' || SOYADI, TELEFON
        FROM MUSTERI
        PLAN (MUSTERI ORDER NDXMUSTERIRECORDID)
       ORDER BY RECORD_ID
        INTO :mus, :MUSTERINO, :MUSTERIADI, :TELEFON
  DO
    FOR SELECT SK.SATISFISRECORDNO, SK.ISLEMTARIHI, SK.VADETARIHI, E.ORTAK, ML.ADI, SK.EKHESAPRECORDNO,
               SK.ADET, SK.FIYAT, SK.VADEFARKITOPLAMI, SK.TOPLAM, SK.TAHSILATTOPLAMI,
               (SK.TOPLAM_KURUS - SK.TAHSILAT_KURUS) / 100e0
          FROM SATISKALEM_KURAL SK
          LEFT JOIN EKHESAP E ON E.RECORD_NO = SK.EKHESAPRECORDNO
          LEFT JOIN MAL ML ON ML.RECORD_NO = SK.MALRECORDNO
         WHERE SK.MUSTERIRECORDNO = :mus
           AND SK.VADETARIHI BETWEEN :ILK AND :SON
           AND SK.RECORD_CODE + 0 = 1
           AND SK.ACIK
          PLAN SORT (JOIN (JOIN (SK SK INDEX (IX_SATISKALEM_MUSTERI_VADE), E INDEX (PK_EKHESAP)),
                           ML INDEX (PK_MAL)))
         ORDER BY E.ORTAK COLLATE PXW_TURK, SK.VADETARIHI, SK.RECORD_NO
          INTO :SATISFISRECORDNO, :ISLEMTARIHI, :VADETARIHI, :ORTAK, :MALADI, :EKHESAPRECORDNO, :ADET,
               :FIYAT, :VADEFARKI, :TOPLAM, :TAHSILAT, :KALAN
    DO
      SUSPEND;
END^

SET TERM ; ^
COMMIT;
