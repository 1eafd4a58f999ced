-- The lists of sub-accounts and agents and the group totals of customers,
-- sub-accounts and agents.  Their figures follow the rules of
-- 50_procedures_accounts.sql and are read from the running totals of
-- 46_totals.sql (EKHESAPTOPLAM, EKHESAPGECIKEN): a sub-account's figures are
-- those EKHESAP_DURUM gives for it, an agent's are the sums over the
-- sub-accounts he serves, a group's the sums over the sub-accounts in it.

SET TERM ^ ;

-- One sub-account's running totals, read by the index of the sub-account
-- column (IX_EKHESAPTOPLAM_EKHESAP): sale slips, sales, interest, desk and
-- agent collections, discounts and collections counted; zeros for none.
CREATE OR ALTER PROCEDURE EKHESAP_RAKAMLARI (
  EKHESAPNO INTEGER)
RETURNS (
  S_FIS_ADET INTEGER,
  SATIS DOUBLE PRECISION,
  VADEFARKI DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  ISKONTO DOUBLE PRECISION,
  T_ADET INTEGER)
AS
BEGIN
  SELECT COALESCE(SUM(FIS_ADET), 0), COALESCE(SUM(SATIS), 0),
         COALESCE(SUM(VADEFARKI), 0), COALESCE(SUM(E_TAHSILAT), 0),
         COALESCE(SUM(K_TAHSILAT), 0), COALESCE(SUM(ISKONTO), 0),
         COALESCE(SUM(T_ADET), 0)
    FROM EKHESAPTOPLAM
   WHERE EKHESAPRECORDNO = :EKHESAPNO
    INTO :S_FIS_ADET, :SATIS, :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT,
         :ISKONTO, :T_ADET;
  SUSPEND;
END^

-- One row per sub-account (RECORD_CODE above 0, season-closed ones
-- included) of a live customer of the branch, of the given customer and of
-- the given sub-account and customer group values (NULL meaning any), in
-- the order of the sub-accounts, with its figures.  The group values and the
-- interest and collection counts are given for the group totals, the
-- customer's telephone and the sub-account's bar code for the lists.
CREATE OR ALTER PROCEDURE EKHESAPLISTE (
  MUSTERINO INTEGER,
  EGRUP1_ VARCHAR(24),
  EGRUP2_ VARCHAR(24),
  EGRUP3_ VARCHAR(24),
  MGRUP1_ VARCHAR(24),
  MGRUP2_ VARCHAR(24),
  MGRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16))
RETURNS (
  EH_KAYIT_NO INTEGER,
  MS_KAYIT_NO INTEGER,
  MS_NO INTEGER,
  MS_ADI VARCHAR(49),
  KMS_ADI VARCHAR(49),
  KMS_REC INTEGER,
  EH_ORTAK VARCHAR(48),
  S_FIS_ADET INTEGER,
  SATIS DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  T_TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION,
  ISKONTO DOUBLE PRECISION,
  VADEFARKI DOUBLE PRECISION,
  T_ADET INTEGER,
  EH_GRUP1 VARCHAR(24),
  EH_GRUP2 VARCHAR(24),
  EH_GRUP3 VARCHAR(24),
  MS_GRUP1 VARCHAR(24),
  MS_GRUP2 VARCHAR(24),
  MS_GRUP3 VARCHAR(24),
  MS_TELEFON VARCHAR(16),
  EH_BARKODU VARCHAR(20))
AS
  -- current row of each grouped stream; its sub-account is NULL at the end
  DECLARE VARIABLE t_eh INTEGER;
  DECLARE VARIABLE t_f INTEGER;
  DECLARE VARIABLE t_s DOUBLE PRECISION;
  DECLARE VARIABLE t_v DOUBLE PRECISION;
  DECLARE VARIABLE t_e DOUBLE PRECISION;
  DECLARE VARIABLE t_k DOUBLE PRECISION;
  DECLARE VARIABLE t_i DOUBLE PRECISION;
  DECLARE VARIABLE t_c INTEGER;
  DECLARE VARIABLE g_eh INTEGER;
  DECLARE VARIABLE g_a DOUBLE PRECISION;
  DECLARE VARIABLE ilk INTEGER = -2147483648;
  DECLARE VARIABLE son INTEGER = 2147483647;
  DECLARE toplamlar CURSOR FOR (
    SELECT EKHESAPRECORDNO AS EH, SUM(FIS_ADET) AS F, SUM(SATIS) AS S,
           SUM(VADEFARKI) AS V, SUM(E_TAHSILAT) AS ET, SUM(K_TAHSILAT) AS KT,
           SUM(ISKONTO) AS I, SUM(T_ADET) AS C
      FROM EKHESAPTOPLAM
     GROUP BY EKHESAPRECORDNO
     PLAN SORT (EKHESAPTOPLAM NATURAL));
  DECLARE gecikenler CURSOR FOR (
    SELECT EKHESAPRECORDNO AS EH, SUM(ACIK) AS A
      FROM EKHESAPGECIKEN
     GROUP BY EKHESAPRECORDNO);
BEGIN
  -- Every sub-account: the totals are read once, grouped by sub-account,
  -- and merged with the sub-accounts in number order.  One customer's: by
  -- the indexes of the sub-account column.
  IF (MUSTERINO IS NOT NULL) THEN
  BEGIN
    ilk = MUSTERINO;
    son = MUSTERINO;
  END
  ELSE
  BEGIN
    OPEN toplamlar;
    FETCH toplamlar INTO :t_eh, :t_f, :t_s, :t_v, :t_e, :t_k, :t_i, :t_c;
    IF (ROW_COUNT = 0) THEN t_eh = NULL;
    OPEN gecikenler;
    FETCH gecikenler INTO :g_eh, :g_a;
    IF (ROW_COUNT = 0) THEN g_eh = NULL;
  END

  -- NdxEkHesapMusteri over one customer (or all), the customer and the
  -- agent by their primary keys.
  FOR SELECT E.RECORD_NO, M.RECORD_NO, M.RECORD_ID, M.ADI || ' ' || M.SOYADI,
             COALESCE(E.KOMISYONCURECORDNO, 0), K.ADI || ' ' || K.SOYADI,
             E.ORTAK, E.GRUP1, E.GRUP2, E.GRUP3, M.GRUP1, M.GRUP2, M.GRUP3,
             M.TELEFON, E.BARKODU
        FROM EKHESAP E
        JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO
        LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO
       WHERE E.RECORD_CODE + 0 > 0
         AND M.RECORD_CODE + 0 > 0
         AND E.MUSTERIRECORDNO BETWEEN :ilk AND :son
         AND (:EGRUP1_ IS NULL OR E.GRUP1 = :EGRUP1_)
         AND (:EGRUP2_ IS NULL OR E.GRUP2 = :EGRUP2_)
         AND (:EGRUP3_ IS NULL OR E.GRUP3 = :EGRUP3_)
         AND (:MGRUP1_ IS NULL OR M.GRUP1 = :MGRUP1_)
         AND (:MGRUP2_ IS NULL OR M.GRUP2 = :MGRUP2_)
         AND (:MGRUP3_ IS NULL OR M.GRUP3 = :MGRUP3_)
         AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_)
       ORDER BY E.RECORD_NO
        INTO :EH_KAYIT_NO, :MS_KAYIT_NO, :MS_NO, :MS_ADI, :KMS_REC, :KMS_ADI,
             :EH_ORTAK, :EH_GRUP1, :EH_GRUP2, :EH_GRUP3,
             :MS_GRUP1, :MS_GRUP2, :MS_GRUP3, :MS_TELEFON, :EH_BARKODU
  DO
  BEGIN
    IF (KMS_REC = 0) THEN
      KMS_ADI = '';
    KMS_ADI = COALESCE(KMS_ADI, '');
    IF (MUSTERINO IS NULL) THEN
    BEGIN
      WHILE (t_eh < EH_KAYIT_NO) DO
      BEGIN
        FETCH toplamlar INTO :t_eh, :t_f, :t_s, :t_v, :t_e, :t_k, :t_i, :t_c;
        IF (ROW_COUNT = 0) THEN t_eh = NULL;
      END
      WHILE (g_eh < EH_KAYIT_NO) DO
      BEGIN
        FETCH gecikenler INTO :g_eh, :g_a;
        IF (ROW_COUNT = 0) THEN g_eh = NULL;
      END
      IF (t_eh = EH_KAYIT_NO) THEN
      BEGIN
        S_FIS_ADET = t_f; SATIS = t_s; VADEFARKI = t_v; E_TAHSILAT = t_e;
        K_TAHSILAT = t_k; ISKONTO = t_i; T_ADET = t_c;
      END
      ELSE
      BEGIN
        S_FIS_ADET = 0; SATIS = 0; VADEFARKI = 0; E_TAHSILAT = 0;
        K_TAHSILAT = 0; ISKONTO = 0; T_ADET = 0;
      END
      GECIKEN = IIF(g_eh = EH_KAYIT_NO, g_a, 0);
    END
    ELSE
    BEGIN
      -- IX_EKHESAPTOPLAM_EKHESAP, IX_EKHESAPVADE_EKHESAP
      SELECT S_FIS_ADET, SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT, ISKONTO, T_ADET
        FROM EKHESAP_RAKAMLARI(:EH_KAYIT_NO)
        INTO :S_FIS_ADET, :SATIS, :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :ISKONTO, :T_ADET;
      SELECT COALESCE(SUM(ACIK), 0)
        FROM EKHESAPGECIKEN
       WHERE EKHESAPRECORDNO = :EH_KAYIT_NO
        INTO :GECIKEN;
    END
    T_TAHSILAT = E_TAHSILAT + K_TAHSILAT;
    BAKIYE = SATIS - T_TAHSILAT;
    IF (ABS(BAKIYE) < 0.000001) THEN
      BAKIYE = 0;
    SUSPEND;
  END
  IF (MUSTERINO IS NULL) THEN
  BEGIN
    CLOSE toplamlar;
    CLOSE gecikenler;
  END
END^

-- The live customers of the branch (NULL: every branch) in the order SIRA_
-- names for EKHESAPLISTE_ADA_GORE, each order from an index, first row
-- first: 0 (the default) by name as the lists show it
-- (IX_MUSTERI_AD_SOYAD), 3 by number and 4 by number descending (their
-- indexes), 1 by name then number and 2 the same descending: the names'
-- index walked (IX_MUSTERI_AD_SOYAD, IX_MUSTERI_AD_SOYAD_AZALAN), a run of
-- customers of one name, rare, read again by that name in the order of
-- their numbers.
CREATE OR ALTER PROCEDURE EKHESAPLISTE_MUSTERILERI (
  SUBE_ VARCHAR(16),
  SIRA_ INTEGER)
RETURNS (
  RECNO_ INTEGER,
  NO_ INTEGER,
  ADI_ VARCHAR(49),
  GRUP1_ VARCHAR(24),
  GRUP2_ VARCHAR(24),
  GRUP3_ VARCHAR(24),
  TELEFON_ VARCHAR(16))
AS
  DECLARE VARIABLE azalan SMALLINT;
  DECLARE VARIABLE ad VARCHAR(49) COLLATE PXW_TURK;
  DECLARE VARIABLE sonraki_ad VARCHAR(49) COLLATE PXW_TURK;
  DECLARE VARIABLE var SMALLINT;
  DECLARE VARIABLE s_recno INTEGER;
  DECLARE VARIABLE s_no INTEGER;
  DECLARE VARIABLE s_grup1 VARCHAR(24);
  DECLARE VARIABLE s_grup2 VARCHAR(24);
  DECLARE VARIABLE s_grup3 VARCHAR(24);
  DECLARE VARIABLE s_telefon VARCHAR(16);
  DECLARE artan CURSOR FOR (
    SELECT RECORD_NO, RECORD_ID, ADI || ' ' || SOYADI AS AD, GRUP1, GRUP2, GRUP3, TELEFON
      FROM MUSTERI
     WHERE RECORD_CODE + 0 > 0 AND (:SUBE_ IS NULL OR SUBE = :SUBE_)
      PLAN (MUSTERI ORDER IX_MUSTERI_AD_SOYAD)
     ORDER BY (ADI || ' ' || SOYADI) COLLATE PXW_TURK);
  DECLARE azalan_ CURSOR FOR (
    SELECT RECORD_NO, RECORD_ID, ADI || ' ' || SOYADI AS AD, GRUP1, GRUP2, GRUP3, TELEFON
      FROM MUSTERI
     WHERE RECORD_CODE + 0 > 0 AND (:SUBE_ IS NULL OR SUBE = :SUBE_)
      PLAN (MUSTERI ORDER IX_MUSTERI_AD_SOYAD_AZALAN)
     ORDER BY (ADI || ' ' || SOYADI) COLLATE PXW_TURK DESC);
BEGIN
  IF (SIRA_ IS DISTINCT FROM 1 AND SIRA_ IS DISTINCT FROM 2) THEN
  BEGIN
    -- One statement for the other orders, whose order line SIRA_ chooses
    -- from the program's own texts.
    FOR EXECUTE STATEMENT (
          'SELECT RECORD_NO, RECORD_ID, ADI || '' '' || SOYADI, GRUP1, GRUP2, GRUP3, TELEFON'
       || ' FROM MUSTERI WHERE RECORD_CODE + 0 > 0 AND (CAST(:S AS VARCHAR(16)) IS NULL OR SUBE = :S) ORDER BY '
       || DECODE(SIRA_, 3, 'RECORD_ID', 4, 'RECORD_ID DESC', '(ADI || '' '' || SOYADI) COLLATE PXW_TURK'))
        (S := SUBE_)
        INTO :RECNO_, :NO_, :ADI_, :GRUP1_, :GRUP2_, :GRUP3_, :TELEFON_
    DO
      SUSPEND;
    EXIT;
  END
  azalan = IIF(SIRA_ = 2, 1, 0);
  IF (azalan = 1) THEN
  BEGIN
    OPEN azalan_;
    FETCH azalan_ INTO :s_recno, :s_no, :sonraki_ad, :s_grup1, :s_grup2, :s_grup3, :s_telefon;
  END
  ELSE
  BEGIN
    OPEN artan;
    FETCH artan INTO :s_recno, :s_no, :sonraki_ad, :s_grup1, :s_grup2, :s_grup3, :s_telefon;
  END
  var = IIF(ROW_COUNT > 0, 1, 0);
  WHILE (var = 1) DO
  BEGIN
    RECNO_ = s_recno; NO_ = s_no; ad = sonraki_ad; ADI_ = sonraki_ad;
    GRUP1_ = s_grup1; GRUP2_ = s_grup2; GRUP3_ = s_grup3; TELEFON_ = s_telefon;
    IF (azalan = 1) THEN
      FETCH azalan_ INTO :s_recno, :s_no, :sonraki_ad, :s_grup1, :s_grup2, :s_grup3, :s_telefon;
    ELSE
      FETCH artan INTO :s_recno, :s_no, :sonraki_ad, :s_grup1, :s_grup2, :s_grup3, :s_telefon;
    var = IIF(ROW_COUNT > 0, 1, 0);
    IF (var = 1 AND sonraki_ad = ad) THEN
    BEGIN
      -- Customers of one name: by number, through the name's index.
      IF (azalan = 1) THEN
        FOR SELECT RECORD_NO, RECORD_ID, ADI || ' ' || SOYADI, GRUP1, GRUP2, GRUP3, TELEFON
              FROM MUSTERI
             WHERE (ADI || ' ' || SOYADI) COLLATE PXW_TURK = :ad
               AND RECORD_CODE + 0 > 0 AND (:SUBE_ IS NULL OR SUBE = :SUBE_)
             ORDER BY RECORD_ID DESC
              INTO :RECNO_, :NO_, :ADI_, :GRUP1_, :GRUP2_, :GRUP3_, :TELEFON_
        DO
          SUSPEND;
      ELSE
        FOR SELECT RECORD_NO, RECORD_ID, ADI || ' ' || SOYADI, GRUP1, GRUP2, GRUP3, TELEFON
              FROM MUSTERI
             WHERE (ADI || ' ' || SOYADI) COLLATE PXW_TURK = :ad
               AND RECORD_CODE + 0 > 0 AND (:SUBE_ IS NULL OR SUBE = :SUBE_)
             ORDER BY RECORD_ID
              INTO :RECNO_, :NO_, :ADI_, :GRUP1_, :GRUP2_, :GRUP3_, :TELEFON_
        DO
          SUSPEND;
      -- The rest of the run, given already.
      WHILE (var = 1 AND sonraki_ad = ad) DO
      BEGIN
        IF (azalan = 1) THEN
          FETCH azalan_ INTO :s_recno, :s_no, :sonraki_ad, :s_grup1, :s_grup2, :s_grup3, :s_telefon;
        ELSE
          FETCH artan INTO :s_recno, :s_no, :sonraki_ad, :s_grup1, :s_grup2, :s_grup3, :s_telefon;
        var = IIF(ROW_COUNT > 0, 1, 0);
      END
    END
    ELSE
      SUSPEND;
  END
  IF (azalan = 1) THEN
    CLOSE azalan_;
  ELSE
    CLOSE artan;
END^

-- EKHESAPLISTE's rows for every customer of the branch in the order SIRA_
-- names, a customer's sub-accounts together: each sub-account's figures are
-- read as its row is fetched, by the indexes of the sub-account column, so
-- the first page of a long list comes at once and the rest as it is read.
-- The same figures as EKHESAPLISTE gives.  SIRA_ 0 (the default) is MS_ADI;
-- 1 is MS_ADI then MS_NO, 2 the same descending; 3 MS_NO and 4 MS_NO
-- descending: the customers in that order from EKHESAPLISTE_MUSTERILERI,
-- each order from an index.  With LIMIT_ only the rows whose BAKIYE is above
-- it; NULL, the default, leaves none out.
CREATE OR ALTER PROCEDURE EKHESAPLISTE_ADA_GORE (
  EGRUP1_ VARCHAR(24),
  EGRUP2_ VARCHAR(24),
  EGRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16),
  SIRA_ INTEGER = 0,
  LIMIT_ DOUBLE PRECISION = NULL)
RETURNS (
  EH_KAYIT_NO INTEGER,
  MS_KAYIT_NO INTEGER,
  MS_NO INTEGER,
  MS_ADI VARCHAR(49),
  KMS_ADI VARCHAR(49),
  KMS_REC INTEGER,
  EH_ORTAK VARCHAR(48),
  S_FIS_ADET INTEGER,
  SATIS DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  T_TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION,
  ISKONTO DOUBLE PRECISION,
  VADEFARKI DOUBLE PRECISION,
  T_ADET INTEGER,
  EH_GRUP1 VARCHAR(24),
  EH_GRUP2 VARCHAR(24),
  EH_GRUP3 VARCHAR(24),
  MS_GRUP1 VARCHAR(24),
  MS_GRUP2 VARCHAR(24),
  MS_GRUP3 VARCHAR(24),
  MS_TELEFON VARCHAR(16),
  EH_BARKODU VARCHAR(20))
AS
BEGIN
  FOR SELECT RECNO_, NO_, ADI_, GRUP1_, GRUP2_, GRUP3_, TELEFON_
        FROM EKHESAPLISTE_MUSTERILERI(:SUBE_, :SIRA_)
        INTO :MS_KAYIT_NO, :MS_NO, :MS_ADI, :MS_GRUP1, :MS_GRUP2, :MS_GRUP3, :MS_TELEFON
  DO
    -- NdxEkHesapMusteri; the agent by its primary key.
    FOR SELECT E.RECORD_NO, COALESCE(E.KOMISYONCURECORDNO, 0), K.ADI || ' ' || K.SOYADI,
               E.ORTAK, E.GRUP1, E.GRUP2, E.GRUP3, E.BARKODU
          FROM EKHESAP E
          LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO
         WHERE E.MUSTERIRECORDNO = :MS_KAYIT_NO
           AND E.RECORD_CODE + 0 > 0
           AND (:EGRUP1_ IS NULL OR E.GRUP1 = :EGRUP1_)
           AND (:EGRUP2_ IS NULL OR E.GRUP2 = :EGRUP2_)
           AND (:EGRUP3_ IS NULL OR E.GRUP3 = :EGRUP3_)
          INTO :EH_KAYIT_NO, :KMS_REC, :KMS_ADI, :EH_ORTAK, :EH_GRUP1, :EH_GRUP2,
               :EH_GRUP3, :EH_BARKODU
    DO
    BEGIN
      IF (KMS_REC = 0) THEN
        KMS_ADI = '';
      KMS_ADI = COALESCE(KMS_ADI, '');
      -- IX_EKHESAPTOPLAM_EKHESAP, IX_EKHESAPVADE_EKHESAP; the balance
      -- first: a row left out reads nothing more.
      SELECT S_FIS_ADET, SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT, ISKONTO, T_ADET
        FROM EKHESAP_RAKAMLARI(:EH_KAYIT_NO)
        INTO :S_FIS_ADET, :SATIS, :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :ISKONTO, :T_ADET;
      T_TAHSILAT = E_TAHSILAT + K_TAHSILAT;
      BAKIYE = SATIS - T_TAHSILAT;
      IF (ABS(BAKIYE) < 0.000001) THEN
        BAKIYE = 0;
      IF (LIMIT_ IS NULL OR BAKIYE > LIMIT_) THEN
      BEGIN
        SELECT COALESCE(SUM(ACIK), 0)
          FROM EKHESAPGECIKEN
         WHERE EKHESAPRECORDNO = :EH_KAYIT_NO
          INTO :GECIKEN;
        SUSPEND;
      END
    END
END^

-- The balance of every sub-account EKHESAPLISTE_ADA_GORE lists (of a live
-- customer of the branch with a number above 0, of the given sub-account
-- groups, NULL meaning any), in the order of the sub-accounts, as the lists
-- work it out: sales less all collections, 0 when zero to a millionth.  One
-- ordered pass without a sort or a look-up per sub-account: the
-- sub-accounts by number (PK_EKHESAP) and their running totals in the same
-- order (IX_EKHESAPTOPLAM_EKHESAP), merged as they come; the customer read
-- by its key once per run of its sub-accounts.  With HER_MUSTERI_ 1 the
-- customer is not read: every sub-account of the groups comes, whoever its
-- customer, for a caller that weighs the customer itself.  A sub-account
-- without running totals has the balance 0.
--
-- With TOPLAM_LIMIT_ the same pass sums the rows the list keeps above that
-- limit: their sales, all collections, overdue amounts (grouped once by
-- sub-account from IX_EKHESAPVADE_EKHESAP, merged in the same order) and
-- their number, given last in BAKIYE of four rows of no sub-account,
-- EH_KAYIT_NO -1 to -4 in that order (so the rows stay two numbers wide for
-- the caller's sort).  With HER_MUSTERI_ 1 the sub-accounts of the
-- customers the list leaves out (few) are taken off those sums, each read
-- by its indexes.
CREATE OR ALTER PROCEDURE EKHESAP_BAKIYELERI (
  EGRUP1_ VARCHAR(24),
  EGRUP2_ VARCHAR(24),
  EGRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16),
  HER_MUSTERI_ SMALLINT = 0,
  TOPLAM_LIMIT_ DOUBLE PRECISION = NULL)
RETURNS (
  EH_KAYIT_NO INTEGER,
  BAKIYE DOUBLE PRECISION)
AS
  DECLARE VARIABLE mus INTEGER;
  DECLARE VARIABLE son_mus INTEGER = -2147483648;
  DECLARE VARIABLE listede SMALLINT = 0;
  DECLARE VARIABLE satis DOUBLE PRECISION;
  DECLARE VARIABLE e_tahsilat DOUBLE PRECISION;
  DECLARE VARIABLE k_tahsilat DOUBLE PRECISION;
  -- current row of the running totals; its sub-account is NULL at the end
  DECLARE VARIABLE t_eh INTEGER;
  DECLARE VARIABLE t_s DOUBLE PRECISION;
  DECLARE VARIABLE t_e DOUBLE PRECISION;
  DECLARE VARIABLE t_k DOUBLE PRECISION;
  -- the sums above TOPLAM_LIMIT_, and the current overdue group
  DECLARE VARIABLE s_satis DOUBLE PRECISION = 0;
  DECLARE VARIABLE s_tahsilat DOUBLE PRECISION = 0;
  DECLARE VARIABLE s_geciken DOUBLE PRECISION = 0;
  DECLARE VARIABLE s_sayi INTEGER = 0;
  DECLARE VARIABLE g_eh INTEGER;
  DECLARE VARIABLE g_a DOUBLE PRECISION;
  DECLARE VARIABLE e INTEGER;
  DECLARE VARIABLE b DOUBLE PRECISION;
  DECLARE toplamlar CURSOR FOR (
    SELECT EKHESAPRECORDNO, SATIS, E_TAHSILAT, K_TAHSILAT
      FROM EKHESAPTOPLAM
      PLAN (EKHESAPTOPLAM ORDER IX_EKHESAPTOPLAM_EKHESAP)
     ORDER BY EKHESAPRECORDNO);
  DECLARE gecikenler CURSOR FOR (
    SELECT EKHESAPRECORDNO AS EH, SUM(ACIK) AS A
      FROM EKHESAPGECIKEN
     GROUP BY EKHESAPRECORDNO
     PLAN (EKHESAPGECIKEN EKHESAPVADE ORDER IX_EKHESAPVADE_EKHESAP));
BEGIN
  OPEN toplamlar;
  FETCH toplamlar INTO :t_eh, :t_s, :t_e, :t_k;
  IF (ROW_COUNT = 0) THEN t_eh = NULL;
  IF (TOPLAM_LIMIT_ IS NOT NULL) THEN
  BEGIN
    OPEN gecikenler;
    FETCH gecikenler INTO :g_eh, :g_a;
    IF (ROW_COUNT = 0) THEN g_eh = NULL;
  END
  FOR SELECT RECORD_NO, MUSTERIRECORDNO
        FROM EKHESAP
       WHERE RECORD_CODE + 0 > 0
         AND (:EGRUP1_ IS NULL OR GRUP1 = :EGRUP1_)
         AND (:EGRUP2_ IS NULL OR GRUP2 = :EGRUP2_)
         AND (:EGRUP3_ IS NULL OR GRUP3 = :EGRUP3_)
        PLAN (EKHESAP ORDER PK_EKHESAP)
       ORDER BY RECORD_NO
        INTO :EH_KAYIT_NO, :mus
  DO
  BEGIN
    IF (HER_MUSTERI_ = 1) THEN
      listede = 1;
    ELSE IF (mus IS DISTINCT FROM son_mus) THEN
    BEGIN
      son_mus = mus;
      listede = 0;
      SELECT 1
        FROM MUSTERI
       WHERE RECORD_NO = :mus AND RECORD_CODE + 0 > 0 AND RECORD_ID + 0 > 0
         AND (:SUBE_ IS NULL OR SUBE = :SUBE_)
        PLAN (MUSTERI INDEX (PK_MUSTERI))
        INTO :listede;
    END
    satis = 0;
    e_tahsilat = 0;
    k_tahsilat = 0;
    WHILE (t_eh <= EH_KAYIT_NO) DO
    BEGIN
      IF (t_eh = EH_KAYIT_NO) THEN
      BEGIN
        satis = satis + t_s;
        e_tahsilat = e_tahsilat + t_e;
        k_tahsilat = k_tahsilat + t_k;
      END
      FETCH toplamlar INTO :t_eh, :t_s, :t_e, :t_k;
      IF (ROW_COUNT = 0) THEN t_eh = NULL;
    END
    IF (listede = 1) THEN
    BEGIN
      BAKIYE = satis - (e_tahsilat + k_tahsilat);
      IF (ABS(BAKIYE) < 0.000001) THEN
        BAKIYE = 0;
      IF (BAKIYE > TOPLAM_LIMIT_) THEN
      BEGIN
        WHILE (g_eh < EH_KAYIT_NO) DO
        BEGIN
          FETCH gecikenler INTO :g_eh, :g_a;
          IF (ROW_COUNT = 0) THEN g_eh = NULL;
        END
        s_satis = s_satis + satis;
        s_tahsilat = s_tahsilat + (e_tahsilat + k_tahsilat);
        s_sayi = s_sayi + 1;
        IF (g_eh = EH_KAYIT_NO) THEN
          s_geciken = s_geciken + g_a;
      END
      SUSPEND;
    END
  END
  CLOSE toplamlar;
  IF (TOPLAM_LIMIT_ IS NOT NULL) THEN
  BEGIN
    CLOSE gecikenler;
    IF (HER_MUSTERI_ = 1) THEN
      -- The live sub-accounts of the groups whose customer the list leaves
      -- out (the customers first, their sub-accounts by NdxEkHesapMusteri),
      -- taken off when they were summed above.
      FOR SELECT E.RECORD_NO
            FROM MUSTERI M
            JOIN EKHESAP E ON E.MUSTERIRECORDNO = M.RECORD_NO + 0
           WHERE IIF(M.RECORD_CODE > 0 AND M.RECORD_ID > 0
                     AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_), 1, 0) = 0
             AND E.RECORD_CODE + 0 > 0
             AND (:EGRUP1_ IS NULL OR E.GRUP1 = :EGRUP1_)
             AND (:EGRUP2_ IS NULL OR E.GRUP2 = :EGRUP2_)
             AND (:EGRUP3_ IS NULL OR E.GRUP3 = :EGRUP3_)
            INTO :e
      DO
      BEGIN
        -- IX_EKHESAPTOPLAM_EKHESAP, IX_EKHESAPVADE_EKHESAP
        SELECT COALESCE(SUM(SATIS), 0), COALESCE(SUM(E_TAHSILAT), 0), COALESCE(SUM(K_TAHSILAT), 0)
          FROM EKHESAPTOPLAM WHERE EKHESAPRECORDNO = :e
          INTO :satis, :e_tahsilat, :k_tahsilat;
        b = satis - (e_tahsilat + k_tahsilat);
        IF (ABS(b) < 0.000001) THEN
          b = 0;
        IF (b > TOPLAM_LIMIT_) THEN
        BEGIN
          SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN WHERE EKHESAPRECORDNO = :e
            INTO :g_a;
          s_satis = s_satis - satis;
          s_tahsilat = s_tahsilat - (e_tahsilat + k_tahsilat);
          s_geciken = s_geciken - g_a;
          s_sayi = s_sayi - 1;
        END
      END
    EH_KAYIT_NO = -1;
    BAKIYE = s_satis;
    SUSPEND;
    EH_KAYIT_NO = -2;
    BAKIYE = s_tahsilat;
    SUSPEND;
    EH_KAYIT_NO = -3;
    BAKIYE = s_geciken;
    SUSPEND;
    EH_KAYIT_NO = -4;
    BAKIYE = s_sayi;
    SUSPEND;
  END
END^

-- Whether few customers are left out of the lists of the branch SUBE_ (not
-- live, unnumbered or of another branch): at most a fifth of them.  Then a
-- list weighs every sub-account and leaves out those few by their customer,
-- rather than taking each sub-account with its customer by their keys.
CREATE OR ALTER FUNCTION MUSTERI_AZI_DISARIDA (SUBE_ VARCHAR(16)) RETURNS SMALLINT
AS
  DECLARE VARIABLE tum INTEGER;
  DECLARE VARIABLE secilen INTEGER;
BEGIN
  SELECT COUNT(*),
         COUNT(IIF(RECORD_CODE > 0 AND RECORD_ID > 0
               AND (:SUBE_ IS NULL OR SUBE = :SUBE_), 1, NULL))
    FROM MUSTERI
    INTO :tum, :secilen;
  RETURN IIF((tum - secilen) * 5 <= tum, 1, 0);
END^

-- EKHESAPLISTE's rows of every customer with a number above 0, the largest
-- balance first (one balance by the sub-account's number); with LIMIT_
-- only those whose BAKIYE is above it.  Only the numbers and balances of
-- EKHESAP_BAKIYELERI are sorted; each row's card fields, running totals and
-- overdue amount are read as it is fetched by the keys and the indexes of
-- the sub-account column.  When few customers are left out
-- (MUSTERI_AZI_DISARIDA), the customers are not read before the sort: a
-- row's customer, read by its key as the row is fetched anyway, leaves out
-- the row of a customer not listed.  With LIMIT_ every row also gives the
-- sums of all the rows (SUM_SATIS, SUM_T_TAHSILAT, SUM_BAKIYE, SUM_GECIKEN
-- and their number ROW_COUNT_, as EKHESAPLISTE_TOPLAM gives them with the
-- limit), summed by the same pass of EKHESAP_BAKIYELERI that weighs the
-- balances, so the list's totals read nothing more; NULL without it, when
-- only the numbers are sorted, as before.
CREATE OR ALTER PROCEDURE EKHESAPLISTE_BAKIYEYE_GORE (
  EGRUP1_ VARCHAR(24),
  EGRUP2_ VARCHAR(24),
  EGRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16),
  LIMIT_ DOUBLE PRECISION = NULL)
RETURNS (
  EH_KAYIT_NO INTEGER,
  MS_KAYIT_NO INTEGER,
  MS_NO INTEGER,
  MS_ADI VARCHAR(49),
  KMS_ADI VARCHAR(49),
  KMS_REC INTEGER,
  EH_ORTAK VARCHAR(48),
  S_FIS_ADET INTEGER,
  SATIS DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  T_TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION,
  ISKONTO DOUBLE PRECISION,
  VADEFARKI DOUBLE PRECISION,
  T_ADET INTEGER,
  EH_GRUP1 VARCHAR(24),
  EH_GRUP2 VARCHAR(24),
  EH_GRUP3 VARCHAR(24),
  MS_GRUP1 VARCHAR(24),
  MS_GRUP2 VARCHAR(24),
  MS_GRUP3 VARCHAR(24),
  MS_TELEFON VARCHAR(16),
  EH_BARKODU VARCHAR(20),
  SUM_SATIS DOUBLE PRECISION,
  SUM_T_TAHSILAT DOUBLE PRECISION,
  SUM_BAKIYE DOUBLE PRECISION,
  SUM_GECIKEN DOUBLE PRECISION,
  ROW_COUNT_ INTEGER)
AS
  DECLARE VARIABLE hepsi SMALLINT;
  DECLARE VARIABLE listede SMALLINT;
  DECLARE VARIABLE toplam DOUBLE PRECISION;
  -- Without a limit the numbers alone are sorted by their balances.
  DECLARE hepsi_ CURSOR FOR (
    SELECT EH_KAYIT_NO
      FROM EKHESAP_BAKIYELERI(:EGRUP1_, :EGRUP2_, :EGRUP3_, :SUBE_, :hepsi)
     ORDER BY BAKIYE DESC, EH_KAYIT_NO);
  -- With LIMIT_ the four rows of the sums first, by their numbers -4 to -1.
  DECLARE limitli CURSOR FOR (
    SELECT EH_KAYIT_NO, BAKIYE
      FROM EKHESAP_BAKIYELERI(:EGRUP1_, :EGRUP2_, :EGRUP3_, :SUBE_, :hepsi, :LIMIT_)
     WHERE BAKIYE > :LIMIT_ OR EH_KAYIT_NO < 0
     ORDER BY IIF(EH_KAYIT_NO < 0, NULL, BAKIYE) DESC NULLS FIRST, EH_KAYIT_NO);
BEGIN
  hepsi = MUSTERI_AZI_DISARIDA(:SUBE_);
  IF (LIMIT_ IS NULL) THEN
    OPEN hepsi_;
  ELSE
    OPEN limitli;
  WHILE (1 = 1) DO
  BEGIN
    IF (LIMIT_ IS NULL) THEN
      FETCH hepsi_ INTO :EH_KAYIT_NO;
    ELSE
      FETCH limitli INTO :EH_KAYIT_NO, :toplam;
    IF (ROW_COUNT = 0) THEN
      LEAVE;
    IF (EH_KAYIT_NO < 0) THEN
    BEGIN
      IF (EH_KAYIT_NO = -4) THEN
        ROW_COUNT_ = toplam;
      ELSE IF (EH_KAYIT_NO = -3) THEN
        SUM_GECIKEN = toplam;
      ELSE IF (EH_KAYIT_NO = -2) THEN
        SUM_T_TAHSILAT = toplam;
      ELSE
      BEGIN
        SUM_SATIS = toplam;
        SUM_BAKIYE = SUM_SATIS - SUM_T_TAHSILAT;
        IF (ABS(SUM_BAKIYE) < 0.000001) THEN
          SUM_BAKIYE = 0;
      END
      CONTINUE;
    END
    -- The sub-account, its customer and its agent by their primary keys.
    listede = 0;
    SELECT M.RECORD_NO, M.RECORD_ID, M.ADI || ' ' || M.SOYADI, COALESCE(E.KOMISYONCURECORDNO, 0),
           K.ADI || ' ' || K.SOYADI, E.ORTAK, E.GRUP1, E.GRUP2, E.GRUP3, M.GRUP1, M.GRUP2, M.GRUP3,
           M.TELEFON, E.BARKODU,
           IIF(M.RECORD_CODE > 0 AND M.RECORD_ID > 0 AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_), 1, 0)
      FROM EKHESAP E
      JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO
      LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO
     WHERE E.RECORD_NO = :EH_KAYIT_NO
      INTO :MS_KAYIT_NO, :MS_NO, :MS_ADI, :KMS_REC, :KMS_ADI, :EH_ORTAK, :EH_GRUP1, :EH_GRUP2,
           :EH_GRUP3, :MS_GRUP1, :MS_GRUP2, :MS_GRUP3, :MS_TELEFON, :EH_BARKODU, :listede;
    IF (listede = 1) THEN
    BEGIN
      IF (KMS_REC = 0) THEN
        KMS_ADI = '';
      KMS_ADI = COALESCE(KMS_ADI, '');
      -- IX_EKHESAPTOPLAM_EKHESAP, IX_EKHESAPVADE_EKHESAP
      SELECT S_FIS_ADET, SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT, ISKONTO, T_ADET
        FROM EKHESAP_RAKAMLARI(:EH_KAYIT_NO)
        INTO :S_FIS_ADET, :SATIS, :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :ISKONTO, :T_ADET;
      T_TAHSILAT = E_TAHSILAT + K_TAHSILAT;
      BAKIYE = SATIS - T_TAHSILAT;
      IF (ABS(BAKIYE) < 0.000001) THEN
        BAKIYE = 0;
      SELECT COALESCE(SUM(ACIK), 0)
        FROM EKHESAPGECIKEN
       WHERE EKHESAPRECORDNO = :EH_KAYIT_NO
        INTO :GECIKEN;
      SUSPEND;
    END
  END
  IF (LIMIT_ IS NULL) THEN
    CLOSE hepsi_;
  ELSE
    CLOSE limitli;
END^

-- The sub-accounts with no agent (KOMISYONCURECORDNO 0 or NULL) of the live
-- customers of the branch, by customer number (UQ_MUSTERI_RECORD_ID), each
-- customer's by sub-account number (NdxEkHesapMusteri): the rows come in
-- order as they are read, so the first page of the long list of those who
-- pay for themselves comes at once.
CREATE OR ALTER PROCEDURE EKHESAP_KOMISYONCUSUZ (
  SUBE_ VARCHAR(16))
RETURNS (
  EH_KAYIT_NO INTEGER,
  MS_KAYIT_NO INTEGER)
AS
BEGIN
  FOR SELECT RECORD_NO
        FROM MUSTERI
       WHERE RECORD_CODE + 0 > 0
         AND (:SUBE_ IS NULL OR SUBE = :SUBE_)
       ORDER BY RECORD_ID
        INTO :MS_KAYIT_NO
  DO
    FOR SELECT RECORD_NO
          FROM EKHESAP
         WHERE MUSTERIRECORDNO = :MS_KAYIT_NO
           AND COALESCE(KOMISYONCURECORDNO, 0) = 0
         ORDER BY RECORD_NO + 0
          INTO :EH_KAYIT_NO
    DO
      SUSPEND;
END^

-- EKHESAPLISTE's rows of the sub-accounts one agent serves (0: those with
-- no agent), of every customer of the branch, each one's figures by the
-- indexes of the sub-account column.  An agent's sub-accounts come through
-- NdxEkHesapKomisyoncu; those with no agent, most of the book, through
-- EKHESAP_KOMISYONCUSUZ, in customer-number order (MS_NO, EH_KAYIT_NO).  The
-- same rows and figures as EKHESAPLISTE gives with KMS_REC equal to the
-- agent.
CREATE OR ALTER PROCEDURE EKHESAPLISTE_KOMISYONCU (
  KOMISYONCU_ INTEGER,
  EGRUP1_ VARCHAR(24),
  EGRUP2_ VARCHAR(24),
  EGRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16))
RETURNS (
  EH_KAYIT_NO INTEGER,
  MS_KAYIT_NO INTEGER,
  MS_NO INTEGER,
  MS_ADI VARCHAR(49),
  KMS_ADI VARCHAR(49),
  KMS_REC INTEGER,
  EH_ORTAK VARCHAR(48),
  S_FIS_ADET INTEGER,
  SATIS DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  T_TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION,
  ISKONTO DOUBLE PRECISION,
  VADEFARKI DOUBLE PRECISION,
  T_ADET INTEGER,
  EH_GRUP1 VARCHAR(24),
  EH_GRUP2 VARCHAR(24),
  EH_GRUP3 VARCHAR(24),
  MS_GRUP1 VARCHAR(24),
  MS_GRUP2 VARCHAR(24),
  MS_GRUP3 VARCHAR(24),
  MS_TELEFON VARCHAR(16),
  EH_BARKODU VARCHAR(20))
AS
  DECLARE kendisi CURSOR FOR (
    SELECT E.RECORD_NO AS EH, M.RECORD_NO AS MS, M.RECORD_ID, M.ADI || ' ' || M.SOYADI AS AD,
           0 AS KMS, CAST(NULL AS VARCHAR(49)) AS KMS_AD,
           E.ORTAK, E.GRUP1 AS EG1, E.GRUP2 AS EG2, E.GRUP3 AS EG3, M.GRUP1 AS MG1,
           M.GRUP2 AS MG2, M.GRUP3 AS MG3, M.TELEFON, E.BARKODU
      FROM EKHESAP_KOMISYONCUSUZ(:SUBE_) W
      JOIN EKHESAP E ON E.RECORD_NO = W.EH_KAYIT_NO
      JOIN MUSTERI M ON M.RECORD_NO = W.MS_KAYIT_NO
     WHERE E.RECORD_CODE + 0 > 0
       AND (:EGRUP1_ IS NULL OR E.GRUP1 = :EGRUP1_)
       AND (:EGRUP2_ IS NULL OR E.GRUP2 = :EGRUP2_)
       AND (:EGRUP3_ IS NULL OR E.GRUP3 = :EGRUP3_));
  DECLARE komisyoncunun CURSOR FOR (
    SELECT E.RECORD_NO AS EH, M.RECORD_NO AS MS, M.RECORD_ID, M.ADI || ' ' || M.SOYADI AS AD,
           E.KOMISYONCURECORDNO AS KMS, K.ADI || ' ' || K.SOYADI AS KMS_AD,
           E.ORTAK, E.GRUP1 AS EG1, E.GRUP2 AS EG2, E.GRUP3 AS EG3, M.GRUP1 AS MG1,
           M.GRUP2 AS MG2, M.GRUP3 AS MG3, M.TELEFON, E.BARKODU
      FROM EKHESAP E
      JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO
      LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO
     WHERE E.KOMISYONCURECORDNO = :KOMISYONCU_
       AND E.RECORD_CODE + 0 > 0
       AND M.RECORD_CODE + 0 > 0
       AND (:EGRUP1_ IS NULL OR E.GRUP1 = :EGRUP1_)
       AND (:EGRUP2_ IS NULL OR E.GRUP2 = :EGRUP2_)
       AND (:EGRUP3_ IS NULL OR E.GRUP3 = :EGRUP3_)
       AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_));
BEGIN
  IF (KOMISYONCU_ = 0) THEN
    OPEN kendisi;
  ELSE
    OPEN komisyoncunun;
  WHILE (1 = 1) DO
  BEGIN
    IF (KOMISYONCU_ = 0) THEN
      FETCH kendisi INTO :EH_KAYIT_NO, :MS_KAYIT_NO, :MS_NO, :MS_ADI, :KMS_REC, :KMS_ADI,
                         :EH_ORTAK, :EH_GRUP1, :EH_GRUP2, :EH_GRUP3,
                         :MS_GRUP1, :MS_GRUP2, :MS_GRUP3, :MS_TELEFON, :EH_BARKODU;
    ELSE
      FETCH komisyoncunun INTO :EH_KAYIT_NO, :MS_KAYIT_NO, :MS_NO, :MS_ADI, :KMS_REC, :KMS_ADI,
                               :EH_ORTAK, :EH_GRUP1, :EH_GRUP2, :EH_GRUP3,
                               :MS_GRUP1, :MS_GRUP2, :MS_GRUP3, :MS_TELEFON, :EH_BARKODU;
    IF (ROW_COUNT = 0) THEN
      LEAVE;
    IF (KMS_REC = 0) THEN
      KMS_ADI = '';
    KMS_ADI = COALESCE(KMS_ADI, '');
    -- IX_EKHESAPTOPLAM_EKHESAP, IX_EKHESAPVADE_EKHESAP
    SELECT S_FIS_ADET, SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT, ISKONTO, T_ADET
      FROM EKHESAP_RAKAMLARI(:EH_KAYIT_NO)
      INTO :S_FIS_ADET, :SATIS, :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :ISKONTO, :T_ADET;
    SELECT COALESCE(SUM(ACIK), 0)
      FROM EKHESAPGECIKEN
     WHERE EKHESAPRECORDNO = :EH_KAYIT_NO
      INTO :GECIKEN;
    T_TAHSILAT = E_TAHSILAT + K_TAHSILAT;
    BAKIYE = SATIS - T_TAHSILAT;
    IF (ABS(BAKIYE) < 0.000001) THEN
      BAKIYE = 0;
    SUSPEND;
  END
  IF (KOMISYONCU_ = 0) THEN
    CLOSE kendisi;
  ELSE
    CLOSE komisyoncunun;
END^

-- The sums of the sub-account balance list, EKHESAPLISTE's rows for every
-- customer of the branch with a customer number above 0: sales, all
-- collections, balance, overdue amount and the number of rows (SATIR_SAYISI).
-- With no sub-account group chosen and few customers left out (the walk-in
-- customer 0, deleted ones, another branch's few), they are the sums of
-- every account less the accounts the list leaves out (deleted sub-accounts,
-- the sub-accounts of the customers left out), each read by its index;
-- otherwise the sums of EKHESAPLISTE's rows.  (Every sub-account has its row
-- in EKHESAP: sub-accounts are never deleted outright.)
--
-- With LIMIT_ the sums and count of EKHESAPLISTE_ADA_GORE's rows with that
-- limit (BAKIYE above it): the running totals grouped once by sub-account,
-- in sub-account order, each kept when its balance is above the limit,
-- merged with the overdue amounts grouped once.  When few customers are
-- left out every sub-account is summed so, less those left out whose
-- balance is above the limit; otherwise each sub-account is taken with its
-- customer by their keys.  A sub-account without running totals has the
-- balance 0: when 0 is above the limit, such sub-accounts are counted and
-- their overdue amounts added.
CREATE OR ALTER PROCEDURE EKHESAPLISTE_TOPLAM (
  EGRUP1_ VARCHAR(24),
  EGRUP2_ VARCHAR(24),
  EGRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16),
  LIMIT_ DOUBLE PRECISION = NULL)
RETURNS (
  SATIS DOUBLE PRECISION,
  T_TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION,
  SATIR_SAYISI INTEGER)
AS
  DECLARE VARIABLE hepsi SMALLINT;
  DECLARE VARIABLE m INTEGER;
  DECLARE VARIABLE n INTEGER;
  DECLARE VARIABLE e INTEGER;
  DECLARE VARIABLE s DOUBLE PRECISION;
  DECLARE VARIABLE t DOUBLE PRECISION;
  DECLARE VARIABLE g DOUBLE PRECISION;
  DECLARE VARIABLE et DOUBLE PRECISION;
  DECLARE VARIABLE kt DOUBLE PRECISION;
  DECLARE VARIABLE b DOUBLE PRECISION;
  DECLARE VARIABLE g_eh INTEGER;
  DECLARE VARIABLE g_a DOUBLE PRECISION;
  -- The overdue amounts and the running totals grouped by sub-account, in
  -- sub-account order, each straight from the index of its sub-account
  -- column.
  DECLARE gecikenler CURSOR FOR (
    SELECT EKHESAPRECORDNO AS EH, SUM(ACIK) AS A
      FROM EKHESAPGECIKEN
     GROUP BY EKHESAPRECORDNO
     PLAN (EKHESAPGECIKEN EKHESAPVADE ORDER IX_EKHESAPVADE_EKHESAP));
  DECLARE toplamlar CURSOR FOR (
    SELECT EKHESAPRECORDNO AS EH, COALESCE(SUM(SATIS), 0) AS S,
           COALESCE(SUM(E_TAHSILAT), 0) AS E, COALESCE(SUM(K_TAHSILAT), 0) AS K
      FROM EKHESAPTOPLAM
     GROUP BY EKHESAPRECORDNO
     PLAN (EKHESAPTOPLAM ORDER IX_EKHESAPTOPLAM_EKHESAP));
  -- The same of the sub-accounts the list holds, each with its customer by
  -- PK_EKHESAP and PK_MUSTERI.
  DECLARE listedekiler CURSOR FOR (
    SELECT X.EH, X.S, X.E, X.K
      FROM (SELECT EKHESAPRECORDNO AS EH, COALESCE(SUM(SATIS), 0) AS S,
                   COALESCE(SUM(E_TAHSILAT), 0) AS E, COALESCE(SUM(K_TAHSILAT), 0) AS K
              FROM EKHESAPTOPLAM
             GROUP BY EKHESAPRECORDNO) X
      JOIN EKHESAP E ON E.RECORD_NO = X.EH
      JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO
     WHERE E.RECORD_CODE > 0 AND M.RECORD_CODE > 0 AND M.RECORD_ID > 0
       AND (:EGRUP1_ IS NULL OR E.GRUP1 = :EGRUP1_)
       AND (:EGRUP2_ IS NULL OR E.GRUP2 = :EGRUP2_)
       AND (:EGRUP3_ IS NULL OR E.GRUP3 = :EGRUP3_)
       AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_)
      PLAN JOIN (SORT (X EKHESAPTOPLAM NATURAL), E INDEX (PK_EKHESAP), M INDEX (PK_MUSTERI)));
BEGIN
  hepsi = IIF(EGRUP1_ IS NULL AND EGRUP2_ IS NULL AND EGRUP3_ IS NULL
              AND MUSTERI_AZI_DISARIDA(:SUBE_) = 1, 1, 0);

  IF (LIMIT_ IS NOT NULL) THEN
  BEGIN
    SATIS = 0;
    T_TAHSILAT = 0;
    GECIKEN = 0;
    SATIR_SAYISI = 0;
    OPEN gecikenler;
    FETCH gecikenler INTO :g_eh, :g_a;
    IF (ROW_COUNT = 0) THEN g_eh = NULL;
    IF (hepsi = 1) THEN
      OPEN toplamlar;
    ELSE
      OPEN listedekiler;
    WHILE (1 = 1) DO
    BEGIN
      IF (hepsi = 1) THEN
        FETCH toplamlar INTO :e, :s, :et, :kt;
      ELSE
        FETCH listedekiler INTO :e, :s, :et, :kt;
      IF (ROW_COUNT = 0) THEN
        LEAVE;
      WHILE (g_eh < e) DO
      BEGIN
        FETCH gecikenler INTO :g_eh, :g_a;
        IF (ROW_COUNT = 0) THEN g_eh = NULL;
      END
      -- The row's balance as EKHESAPLISTE_ADA_GORE works it out.
      t = et + kt;
      b = s - t;
      IF (ABS(b) < 0.000001) THEN
        b = 0;
      IF (b > LIMIT_) THEN
      BEGIN
        SATIS = SATIS + s;
        T_TAHSILAT = T_TAHSILAT + t;
        SATIR_SAYISI = SATIR_SAYISI + 1;
        IF (g_eh = e) THEN
          GECIKEN = GECIKEN + g_a;
      END
    END
    IF (hepsi = 1) THEN
      CLOSE toplamlar;
    ELSE
      CLOSE listedekiler;
    CLOSE gecikenler;
  END
  ELSE IF (hepsi = 1) THEN
  BEGIN
    SELECT COALESCE(SUM(SATIS), 0), COALESCE(SUM(E_TAHSILAT + K_TAHSILAT), 0)
      FROM EKHESAPTOPLAM
      INTO :SATIS, :T_TAHSILAT;
    SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN INTO :GECIKEN;
    SELECT COUNT(*) FROM EKHESAP WHERE RECORD_CODE + 0 > 0 INTO :SATIR_SAYISI;
  END
  ELSE
    SELECT COALESCE(SUM(SATIS), 0), COALESCE(SUM(T_TAHSILAT), 0), COALESCE(SUM(GECIKEN), 0),
           COUNT(*)
      FROM EKHESAPLISTE(NULL, :EGRUP1_, :EGRUP2_, :EGRUP3_, NULL, NULL, NULL, :SUBE_)
     WHERE MS_NO > 0
      INTO :SATIS, :T_TAHSILAT, :GECIKEN, :SATIR_SAYISI;

  IF (hepsi = 1) THEN
    -- The deleted sub-accounts, then the live ones of the customers left
    -- out (the customers first, their sub-accounts by NdxEkHesapMusteri),
    -- taken off; with LIMIT_ only those summed above: with running totals
    -- and a balance above the limit.
    FOR SELECT RECORD_NO, 0 FROM EKHESAP WHERE RECORD_CODE <= 0
        UNION ALL
        SELECT E.RECORD_NO, 1
          FROM MUSTERI M
          JOIN EKHESAP E ON E.MUSTERIRECORDNO = M.RECORD_NO + 0
         WHERE IIF(M.RECORD_CODE > 0 AND M.RECORD_ID > 0
                   AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_), 1, 0) = 0
           AND E.RECORD_CODE + 0 > 0
          INTO :e, :m
    DO
    BEGIN
      SELECT COUNT(*), COALESCE(SUM(SATIS), 0), COALESCE(SUM(E_TAHSILAT), 0),
             COALESCE(SUM(K_TAHSILAT), 0)
        FROM EKHESAPTOPLAM WHERE EKHESAPRECORDNO = :e
        INTO :n, :s, :et, :kt;
      t = et + kt;
      b = s - t;
      IF (ABS(b) < 0.000001) THEN
        b = 0;
      IF (LIMIT_ IS NULL OR (n > 0 AND b > LIMIT_)) THEN
      BEGIN
        SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN WHERE EKHESAPRECORDNO = :e
          INTO :g;
        SATIS = SATIS - s;
        T_TAHSILAT = T_TAHSILAT - t;
        GECIKEN = GECIKEN - g;
        SATIR_SAYISI = SATIR_SAYISI - IIF(LIMIT_ IS NULL, m, 1);
      END
    END

  -- A sub-account the list holds without running totals has the balance 0.
  IF (0 > LIMIT_) THEN
    SELECT :SATIR_SAYISI + COUNT(*),
           :GECIKEN + COALESCE(SUM((SELECT SUM(V.ACIK) FROM EKHESAPGECIKEN V
                                     WHERE V.EKHESAPRECORDNO = E.RECORD_NO)), 0)
      FROM EKHESAP E
      JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO
     WHERE E.RECORD_CODE + 0 > 0 AND M.RECORD_CODE > 0 AND M.RECORD_ID > 0
       AND (:EGRUP1_ IS NULL OR E.GRUP1 = :EGRUP1_)
       AND (:EGRUP2_ IS NULL OR E.GRUP2 = :EGRUP2_)
       AND (:EGRUP3_ IS NULL OR E.GRUP3 = :EGRUP3_)
       AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_)
       AND NOT EXISTS (SELECT 1 FROM EKHESAPTOPLAM T WHERE T.EKHESAPRECORDNO = E.RECORD_NO)
      INTO :SATIR_SAYISI, :GECIKEN;
  BAKIYE = SATIS - T_TAHSILAT;
  IF (ABS(BAKIYE) < 0.000001) THEN
    BAKIYE = 0;
  SUSPEND;
END^

-- The sums of an agent's sub-account balance list, EKHESAPLISTE_KOMISYONCU's
-- rows with a customer number above 0: sales, all collections, balance,
-- overdue amount and the number of rows (SATIR_SAYISI).  An agent's are
-- summed over his sub-accounts through NdxEkHesapKomisyoncu; those of the
-- sub-accounts with no agent are EKHESAPLISTE_TOPLAM's sums less those of
-- every sub-account that has an agent, read the same way.
CREATE OR ALTER PROCEDURE EKHESAPLISTE_KOMISYONCU_TOPLAM (
  KOMISYONCU_ INTEGER,
  EGRUP1_ VARCHAR(24),
  EGRUP2_ VARCHAR(24),
  EGRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16))
RETURNS (
  SATIS DOUBLE PRECISION,
  T_TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION,
  SATIR_SAYISI INTEGER)
AS
  DECLARE VARIABLE ilk INTEGER;
  DECLARE VARIABLE son INTEGER;
  DECLARE VARIABLE ilk2 INTEGER;
  DECLARE VARIABLE son2 INTEGER;
  DECLARE VARIABLE e INTEGER;
  DECLARE VARIABLE s DOUBLE PRECISION;
  DECLARE VARIABLE t DOUBLE PRECISION;
  DECLARE VARIABLE g DOUBLE PRECISION;
  DECLARE VARIABLE isaret INTEGER;
BEGIN
  IF (KOMISYONCU_ = 0) THEN
  BEGIN
    -- Every agent's sub-accounts, to be taken off the whole list.
    SELECT SATIS, T_TAHSILAT, GECIKEN, SATIR_SAYISI
      FROM EKHESAPLISTE_TOPLAM(:EGRUP1_, :EGRUP2_, :EGRUP3_, :SUBE_)
      INTO :SATIS, :T_TAHSILAT, :GECIKEN, :SATIR_SAYISI;
    ilk = 1; son = 2147483647; ilk2 = -2147483648; son2 = -1;
    isaret = -1;
  END
  ELSE
  BEGIN
    SATIS = 0; T_TAHSILAT = 0; GECIKEN = 0; SATIR_SAYISI = 0;
    ilk = KOMISYONCU_; son = KOMISYONCU_; ilk2 = KOMISYONCU_; son2 = KOMISYONCU_;
    isaret = 1;
  END
  FOR SELECT E.RECORD_NO
        FROM EKHESAP E
        JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO
       WHERE (E.KOMISYONCURECORDNO BETWEEN :ilk AND :son
              OR E.KOMISYONCURECORDNO BETWEEN :ilk2 AND :son2)
         AND E.RECORD_CODE + 0 > 0
         AND M.RECORD_CODE + 0 > 0
         AND M.RECORD_ID + 0 > 0
         AND (:EGRUP1_ IS NULL OR E.GRUP1 = :EGRUP1_)
         AND (:EGRUP2_ IS NULL OR E.GRUP2 = :EGRUP2_)
         AND (:EGRUP3_ IS NULL OR E.GRUP3 = :EGRUP3_)
         AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_)
        INTO :e
  DO
  BEGIN
    -- IX_EKHESAPTOPLAM_EKHESAP, IX_EKHESAPVADE_EKHESAP
    SELECT COALESCE(SUM(SATIS), 0), COALESCE(SUM(E_TAHSILAT + K_TAHSILAT), 0)
      FROM EKHESAPTOPLAM WHERE EKHESAPRECORDNO = :e
      INTO :s, :t;
    SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN WHERE EKHESAPRECORDNO = :e
      INTO :g;
    SATIS = SATIS + isaret * s;
    T_TAHSILAT = T_TAHSILAT + isaret * t;
    GECIKEN = GECIKEN + isaret * g;
    SATIR_SAYISI = SATIR_SAYISI + isaret;
  END
  BAKIYE = SATIS - T_TAHSILAT;
  IF (ABS(BAKIYE) < 0.000001) THEN
    BAKIYE = 0;
  SUSPEND;
END^

-- Per agent, in agent order, the sums over the sub-accounts he serves (those
-- EKHESAPLISTE gives: live, of a live customer): the number of
-- sub-accounts, slips, sales, interest, desk and agent collections,
-- collections counted and the overdue amount.  The agent's sub-accounts come
-- through NdxEkHesapKomisyoncu, each one's running totals and overdue amount
-- by the indexes of the sub-account column: only the sub-accounts that have
-- an agent are read.
CREATE OR ALTER PROCEDURE KOMISYONCU_TOPLAMLARI
RETURNS (
  KOMISYONCU INTEGER,
  EKHESAPSAYISI INTEGER,
  S_ADET INTEGER,
  SATIS DOUBLE PRECISION,
  VADEFARKI DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  T_ADET INTEGER,
  GECIKEN DOUBLE PRECISION)
AS
  DECLARE VARIABLE e INTEGER;
  DECLARE VARIABLE k INTEGER;
  DECLARE VARIABLE f1 INTEGER;
  DECLARE VARIABLE s1 DOUBLE PRECISION;
  DECLARE VARIABLE v1 DOUBLE PRECISION;
  DECLARE VARIABLE et1 DOUBLE PRECISION;
  DECLARE VARIABLE kt1 DOUBLE PRECISION;
  DECLARE VARIABLE c1 INTEGER;
  DECLARE VARIABLE g1 DOUBLE PRECISION;
BEGIN
  KOMISYONCU = NULL;
  FOR SELECT E.RECORD_NO, E.KOMISYONCURECORDNO
        FROM EKHESAP E
        JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO
       WHERE E.RECORD_CODE + 0 > 0 AND M.RECORD_CODE + 0 > 0
         AND E.KOMISYONCURECORDNO > 0
       ORDER BY E.KOMISYONCURECORDNO
        INTO :e, :k
  DO
  BEGIN
    IF (KOMISYONCU IS DISTINCT FROM k) THEN
    BEGIN
      IF (KOMISYONCU IS NOT NULL) THEN
        SUSPEND;
      KOMISYONCU = k; EKHESAPSAYISI = 0; S_ADET = 0; SATIS = 0; VADEFARKI = 0;
      E_TAHSILAT = 0; K_TAHSILAT = 0; T_ADET = 0; GECIKEN = 0;
    END
    -- IX_EKHESAPTOPLAM_EKHESAP, IX_EKHESAPVADE_EKHESAP
    SELECT S_FIS_ADET, SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT, T_ADET
      FROM EKHESAP_RAKAMLARI(:e)
      INTO :f1, :s1, :v1, :et1, :kt1, :c1;
    SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN WHERE EKHESAPRECORDNO = :e
      INTO :g1;
    EKHESAPSAYISI = EKHESAPSAYISI + 1; S_ADET = S_ADET + f1; SATIS = SATIS + s1;
    VADEFARKI = VADEFARKI + v1; E_TAHSILAT = E_TAHSILAT + et1;
    K_TAHSILAT = K_TAHSILAT + kt1; T_ADET = T_ADET + c1; GECIKEN = GECIKEN + g1;
  END
  IF (KOMISYONCU IS NOT NULL) THEN
    SUSPEND;
END^

-- One row per live agent of the given agent group (NULL meaning any) with
-- his card fields and the sums over the sub-accounts he serves (those
-- EKHESAPLISTE gives for every branch; PRCDRKOMISYONCUEKHESAPLARI lists
-- the same ones), in number order.
CREATE OR ALTER PROCEDURE KOMISYONCULISTE (
  GRUP_ VARCHAR(24))
RETURNS (
  RECNO_ INTEGER,
  NO_ INTEGER,
  KODU_ VARCHAR(8),
  ADI_ VARCHAR(49),
  SIRKET_ VARCHAR(48),
  HALNO_ INTEGER,
  ADRES_ VARCHAR(128),
  SEHIR_ VARCHAR(16),
  TELEFON_ VARCHAR(16),
  CEP_ VARCHAR(16),
  TOPSATIS DOUBLE PRECISION,
  TOPEKHESAPTAHSILAT DOUBLE PRECISION,
  TOPKOMISYONCUTAHSILAT DOUBLE PRECISION,
  TOPTAHSILAT DOUBLE PRECISION,
  TOPBAKIYE DOUBLE PRECISION,
  TOPGECIKEN DOUBLE PRECISION,
  EKHESAPSAYISI INTEGER,
  GRUP_ADI VARCHAR(24),
  S_ADET INTEGER,
  VADEFARKI DOUBLE PRECISION,
  T_ADET INTEGER)
AS
  DECLARE VARIABLE a_k INTEGER;
  DECLARE VARIABLE a_n INTEGER;
  DECLARE VARIABLE a_f INTEGER;
  DECLARE VARIABLE a_s DOUBLE PRECISION;
  DECLARE VARIABLE a_v DOUBLE PRECISION;
  DECLARE VARIABLE a_e DOUBLE PRECISION;
  DECLARE VARIABLE a_kt DOUBLE PRECISION;
  DECLARE VARIABLE a_c INTEGER;
  DECLARE VARIABLE a_g DOUBLE PRECISION;
  -- The agents' sums in agent order, merged with the agents in number order.
  DECLARE hesaplar CURSOR FOR (
    SELECT KOMISYONCU, EKHESAPSAYISI, S_ADET, SATIS, VADEFARKI, E_TAHSILAT,
           K_TAHSILAT, T_ADET, GECIKEN
      FROM KOMISYONCU_TOPLAMLARI);
BEGIN
  OPEN hesaplar;
  FETCH hesaplar INTO :a_k, :a_n, :a_f, :a_s, :a_v, :a_e, :a_kt, :a_c, :a_g;
  IF (ROW_COUNT = 0) THEN a_k = NULL;
  -- PK_KOMISYONCU in number order.
  FOR SELECT RECORD_NO, RECORD_ID, ID, ADI || ' ' || SOYADI, SIRKETADI, HALNO,
             ADRES, SEHIR, TELEFON, CEPTLFN, GRUP
        FROM KOMISYONCU
       WHERE RECORD_CODE + 0 > 0
         AND (:GRUP_ IS NULL OR GRUP = :GRUP_)
       ORDER BY RECORD_NO
        INTO :RECNO_, :NO_, :KODU_, :ADI_, :SIRKET_, :HALNO_, :ADRES_, :SEHIR_,
             :TELEFON_, :CEP_, :GRUP_ADI
  DO
  BEGIN
    WHILE (a_k < RECNO_) DO
    BEGIN
      FETCH hesaplar INTO :a_k, :a_n, :a_f, :a_s, :a_v, :a_e, :a_kt, :a_c, :a_g;
      IF (ROW_COUNT = 0) THEN a_k = NULL;
    END
    IF (a_k = RECNO_) THEN
    BEGIN
      EKHESAPSAYISI = a_n; S_ADET = a_f; TOPSATIS = a_s; VADEFARKI = a_v;
      TOPEKHESAPTAHSILAT = a_e; TOPKOMISYONCUTAHSILAT = a_kt; T_ADET = a_c;
      TOPGECIKEN = a_g;
    END
    ELSE
    BEGIN
      EKHESAPSAYISI = 0; S_ADET = 0; TOPSATIS = 0; VADEFARKI = 0;
      TOPEKHESAPTAHSILAT = 0; TOPKOMISYONCUTAHSILAT = 0; T_ADET = 0;
      TOPGECIKEN = 0;
    END
    TOPTAHSILAT = TOPEKHESAPTAHSILAT + TOPKOMISYONCUTAHSILAT;
    TOPBAKIYE = TOPSATIS - TOPTAHSILAT;
    IF (ABS(TOPBAKIYE) < 0.000001) THEN
      TOPBAKIYE = 0;
    SUSPEND;
  END
  CLOSE hesaplar;
END^

-- The sub-accounts of GRUPTOPLAM with their group value (level SEVIYE) and
-- figures, a run of consecutive sub-accounts with one group value summed
-- into one row.  One ordered pass without a sort or a look-up per
-- sub-account: the sub-accounts by number (PK_EKHESAP), their running
-- totals and overdue amounts read in the same order by the indexes of the
-- sub-account column and merged as they come; the customer read by its key
-- once per run of its sub-accounts (they mostly follow each other).  A
-- sub-account without running totals counts with zeros; totals of a
-- sub-account not listed are passed over.
CREATE OR ALTER PROCEDURE GRUPTOPLAM_HESAPLAR (
  SEVIYE INTEGER,
  SUBE_ VARCHAR(16))
RETURNS (
  GRUPADI VARCHAR(24),
  EKHESAP INTEGER,
  K_EKHESAP INTEGER,
  T_SATIS DOUBLE PRECISION,
  K_SATIS DOUBLE PRECISION,
  S_ADET INTEGER,
  VADEFARKI DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  T_ADET INTEGER,
  GECIKEN DOUBLE PRECISION)
AS
  DECLARE VARIABLE eh INTEGER;
  DECLARE VARIABLE mus INTEGER;
  DECLARE VARIABLE kms SMALLINT;
  DECLARE VARIABLE e_grup VARCHAR(24);
  DECLARE VARIABLE m_grup VARCHAR(24);
  DECLARE VARIABLE grup VARCHAR(24);
  DECLARE VARIABLE son_mus INTEGER = -2147483648;
  DECLARE VARIABLE listede SMALLINT = 0;
  -- current row of each stream; its sub-account is NULL at the end
  DECLARE VARIABLE t_eh INTEGER;
  DECLARE VARIABLE t_f INTEGER;
  DECLARE VARIABLE t_s DOUBLE PRECISION;
  DECLARE VARIABLE t_v DOUBLE PRECISION;
  DECLARE VARIABLE t_e DOUBLE PRECISION;
  DECLARE VARIABLE t_k DOUBLE PRECISION;
  DECLARE VARIABLE t_c INTEGER;
  DECLARE VARIABLE g_eh INTEGER;
  DECLARE VARIABLE g_a DOUBLE PRECISION;
  DECLARE toplamlar CURSOR FOR (
    SELECT EKHESAPRECORDNO, FIS_ADET, SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT, T_ADET
      FROM EKHESAPTOPLAM
      PLAN (EKHESAPTOPLAM ORDER IX_EKHESAPTOPLAM_EKHESAP)
     ORDER BY EKHESAPRECORDNO);
  DECLARE gecikenler CURSOR FOR (
    SELECT EKHESAPRECORDNO, ACIK
      FROM EKHESAPGECIKEN
      PLAN (EKHESAPGECIKEN EKHESAPVADE ORDER IX_EKHESAPVADE_EKHESAP)
     ORDER BY EKHESAPRECORDNO);
BEGIN
  EKHESAP = 0;
  OPEN toplamlar;
  FETCH toplamlar INTO :t_eh, :t_f, :t_s, :t_v, :t_e, :t_k, :t_c;
  IF (ROW_COUNT = 0) THEN t_eh = NULL;
  OPEN gecikenler;
  FETCH gecikenler INTO :g_eh, :g_a;
  IF (ROW_COUNT = 0) THEN g_eh = NULL;
  FOR SELECT RECORD_NO, MUSTERIRECORDNO, IIF(KOMISYONCURECORDNO > 0, 1, 0),
             DECODE(:SEVIYE, 4, GRUP1, 5, GRUP2, 6, GRUP3)
        FROM EKHESAP
       WHERE RECORD_CODE + 0 > 0
        PLAN (EKHESAP ORDER PK_EKHESAP)
       ORDER BY RECORD_NO
        INTO :eh, :mus, :kms, :e_grup
  DO
  BEGIN
    IF (mus IS DISTINCT FROM son_mus) THEN
    BEGIN
      -- A live customer of the branch with a number.
      son_mus = mus;
      listede = 0;
      m_grup = NULL;
      SELECT 1, DECODE(:SEVIYE, 1, GRUP1, 2, GRUP2, 3, GRUP3)
        FROM MUSTERI
       WHERE RECORD_NO = :mus AND RECORD_CODE + 0 > 0 AND RECORD_ID + 0 > 0
         AND (:SUBE_ IS NULL OR SUBE = :SUBE_)
        PLAN (MUSTERI INDEX (PK_MUSTERI))
        INTO :listede, :m_grup;
    END
    IF (listede = 1) THEN
    BEGIN
      grup = CAST(COALESCE(IIF(SEVIYE > 3, e_grup, m_grup), '') AS VARCHAR(24));
      IF (EKHESAP = 0 OR grup IS DISTINCT FROM GRUPADI) THEN
      BEGIN
        IF (EKHESAP > 0) THEN
          SUSPEND;
        GRUPADI = grup;
        EKHESAP = 0; K_EKHESAP = 0; T_SATIS = 0; K_SATIS = 0; S_ADET = 0;
        VADEFARKI = 0; E_TAHSILAT = 0; K_TAHSILAT = 0; T_ADET = 0; GECIKEN = 0;
      END
      EKHESAP = EKHESAP + 1;
      K_EKHESAP = K_EKHESAP + kms;
    END
    WHILE (t_eh <= eh) DO
    BEGIN
      IF (t_eh = eh AND listede = 1) THEN
      BEGIN
        T_SATIS = T_SATIS + t_s; S_ADET = S_ADET + t_f; VADEFARKI = VADEFARKI + t_v;
        E_TAHSILAT = E_TAHSILAT + t_e; K_TAHSILAT = K_TAHSILAT + t_k; T_ADET = T_ADET + t_c;
        IF (kms = 1) THEN
          K_SATIS = K_SATIS + t_s;
      END
      FETCH toplamlar INTO :t_eh, :t_f, :t_s, :t_v, :t_e, :t_k, :t_c;
      IF (ROW_COUNT = 0) THEN t_eh = NULL;
    END
    WHILE (g_eh <= eh) DO
    BEGIN
      IF (g_eh = eh AND listede = 1) THEN
        GECIKEN = GECIKEN + g_a;
      FETCH gecikenler INTO :g_eh, :g_a;
      IF (ROW_COUNT = 0) THEN g_eh = NULL;
    END
  END
  IF (EKHESAP > 0) THEN
    SUSPEND;
  CLOSE toplamlar;
  CLOSE gecikenler;
END^

-- The totals per group value of one level: 1 to 3 the customer groups, 4 to
-- 6 the sub-account groups, over the sub-accounts of the branch (those
-- EKHESAPLISTE lists with a customer number), in the order of the values:
-- GRUPTOPLAM_HESAPLAR's rows summed per value.
CREATE OR ALTER PROCEDURE GRUPTOPLAM (
  SEVIYE INTEGER,
  SUBE_ VARCHAR(16))
RETURNS (
  GRUPADI VARCHAR(24),
  EKHESAP INTEGER,
  K_EKHESAP INTEGER,
  T_SATIS DOUBLE PRECISION,
  K_SATIS DOUBLE PRECISION,
  S_ADET INTEGER,
  VADEFARKI DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  T_TAHSILAT DOUBLE PRECISION,
  T_ADET INTEGER,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT GRUPADI COLLATE PXW_TURK, SUM(EKHESAP), SUM(K_EKHESAP), SUM(T_SATIS), SUM(K_SATIS), SUM(S_ADET),
             SUM(VADEFARKI), SUM(E_TAHSILAT), SUM(K_TAHSILAT), SUM(T_ADET), SUM(GECIKEN)
        FROM GRUPTOPLAM_HESAPLAR(:SEVIYE, :SUBE_)
       GROUP BY 1
       ORDER BY 1
        INTO :GRUPADI, :EKHESAP, :K_EKHESAP, :T_SATIS, :K_SATIS, :S_ADET,
             :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :T_ADET, :GECIKEN
  DO
  BEGIN
    T_TAHSILAT = E_TAHSILAT + K_TAHSILAT;
    BAKIYE = T_SATIS - T_TAHSILAT;
    IF (ABS(BAKIYE) < 0.000001) THEN
      BAKIYE = 0;
    SUSPEND;
  END
END^

CREATE OR ALTER PROCEDURE MUSTERI1GRUPTOPLAM (SUBE_ VARCHAR(16))
RETURNS (GRUPADI VARCHAR(24), EKHESAP INTEGER, K_EKHESAP INTEGER,
  T_SATIS DOUBLE PRECISION, K_SATIS DOUBLE PRECISION, S_ADET INTEGER,
  VADEFARKI DOUBLE PRECISION, E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION, T_TAHSILAT DOUBLE PRECISION, T_ADET INTEGER,
  BAKIYE DOUBLE PRECISION, GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT * FROM GRUPTOPLAM(1, :SUBE_)
        INTO :GRUPADI, :EKHESAP, :K_EKHESAP, :T_SATIS, :K_SATIS, :S_ADET,
             :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :T_TAHSILAT, :T_ADET,
             :BAKIYE, :GECIKEN
  DO SUSPEND;
END^

CREATE OR ALTER PROCEDURE MUSTERI2GRUPTOPLAM (SUBE_ VARCHAR(16))
RETURNS (GRUPADI VARCHAR(24), EKHESAP INTEGER, K_EKHESAP INTEGER,
  T_SATIS DOUBLE PRECISION, K_SATIS DOUBLE PRECISION, S_ADET INTEGER,
  VADEFARKI DOUBLE PRECISION, E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION, T_TAHSILAT DOUBLE PRECISION, T_ADET INTEGER,
  BAKIYE DOUBLE PRECISION, GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT * FROM GRUPTOPLAM(2, :SUBE_)
        INTO :GRUPADI, :EKHESAP, :K_EKHESAP, :T_SATIS, :K_SATIS, :S_ADET,
             :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :T_TAHSILAT, :T_ADET,
             :BAKIYE, :GECIKEN
  DO SUSPEND;
END^

CREATE OR ALTER PROCEDURE MUSTERI3GRUPTOPLAM (SUBE_ VARCHAR(16))
RETURNS (GRUPADI VARCHAR(24), EKHESAP INTEGER, K_EKHESAP INTEGER,
  T_SATIS DOUBLE PRECISION, K_SATIS DOUBLE PRECISION, S_ADET INTEGER,
  VADEFARKI DOUBLE PRECISION, E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION, T_TAHSILAT DOUBLE PRECISION, T_ADET INTEGER,
  BAKIYE DOUBLE PRECISION, GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT * FROM GRUPTOPLAM(3, :SUBE_)
        INTO :GRUPADI, :EKHESAP, :K_EKHESAP, :T_SATIS, :K_SATIS, :S_ADET,
             :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :T_TAHSILAT, :T_ADET,
             :BAKIYE, :GECIKEN
  DO SUSPEND;
END^

CREATE OR ALTER PROCEDURE EKHESAP1GRUPTOPLAM (SUBE_ VARCHAR(16))
RETURNS (GRUPADI VARCHAR(24), EKHESAP INTEGER, K_EKHESAP INTEGER,
  T_SATIS DOUBLE PRECISION, K_SATIS DOUBLE PRECISION, S_ADET INTEGER,
  VADEFARKI DOUBLE PRECISION, E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION, T_TAHSILAT DOUBLE PRECISION, T_ADET INTEGER,
  BAKIYE DOUBLE PRECISION, GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT * FROM GRUPTOPLAM(4, :SUBE_)
        INTO :GRUPADI, :EKHESAP, :K_EKHESAP, :T_SATIS, :K_SATIS, :S_ADET,
             :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :T_TAHSILAT, :T_ADET,
             :BAKIYE, :GECIKEN
  DO SUSPEND;
END^

CREATE OR ALTER PROCEDURE EKHESAP2GRUPTOPLAM (SUBE_ VARCHAR(16))
RETURNS (GRUPADI VARCHAR(24), EKHESAP INTEGER, K_EKHESAP INTEGER,
  T_SATIS DOUBLE PRECISION, K_SATIS DOUBLE PRECISION, S_ADET INTEGER,
  VADEFARKI DOUBLE PRECISION, E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION, T_TAHSILAT DOUBLE PRECISION, T_ADET INTEGER,
  BAKIYE DOUBLE PRECISION, GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT * FROM GRUPTOPLAM(5, :SUBE_)
        INTO :GRUPADI, :EKHESAP, :K_EKHESAP, :T_SATIS, :K_SATIS, :S_ADET,
             :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :T_TAHSILAT, :T_ADET,
             :BAKIYE, :GECIKEN
  DO SUSPEND;
END^

CREATE OR ALTER PROCEDURE EKHESAP3GRUPTOPLAM (SUBE_ VARCHAR(16))
RETURNS (GRUPADI VARCHAR(24), EKHESAP INTEGER, K_EKHESAP INTEGER,
  T_SATIS DOUBLE PRECISION, K_SATIS DOUBLE PRECISION, S_ADET INTEGER,
  VADEFARKI DOUBLE PRECISION, E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION, T_TAHSILAT DOUBLE PRECISION, T_ADET INTEGER,
  BAKIYE DOUBLE PRECISION, GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT * FROM GRUPTOPLAM(6, :SUBE_)
        INTO :GRUPADI, :EKHESAP, :K_EKHESAP, :T_SATIS, :K_SATIS, :S_ADET,
             :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :T_TAHSILAT, :T_ADET,
             :BAKIYE, :GECIKEN
  DO SUSPEND;
END^

-- The totals per agent group value over the live agents of every branch
-- (KOMISYONCULISTE), in the order of the values.
CREATE OR ALTER PROCEDURE KOMISYONCUGRUPTOPLAM
RETURNS (
  GRUP_ADI VARCHAR(24),
  KMS_SAYISI INTEGER,
  EKHESAP INTEGER,
  T_SATIS DOUBLE PRECISION,
  S_ADET INTEGER,
  VADEFARKI DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  T_ADET INTEGER,
  T_TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT COALESCE(GRUP_ADI, '') COLLATE PXW_TURK, COUNT(*), SUM(EKHESAPSAYISI),
             SUM(TOPSATIS), SUM(S_ADET), SUM(VADEFARKI),
             SUM(TOPEKHESAPTAHSILAT), SUM(TOPKOMISYONCUTAHSILAT), SUM(T_ADET),
             SUM(TOPTAHSILAT), SUM(TOPBAKIYE), SUM(TOPGECIKEN)
        FROM KOMISYONCULISTE(NULL)
       WHERE NO_ > 0
       GROUP BY 1
       ORDER BY 1
        INTO :GRUP_ADI, :KMS_SAYISI, :EKHESAP, :T_SATIS, :S_ADET, :VADEFARKI,
             :E_TAHSILAT, :K_TAHSILAT, :T_ADET, :T_TAHSILAT, :BAKIYE, :GECIKEN
  DO
  BEGIN
    IF (ABS(BAKIYE) < 0.000001) THEN
      BAKIYE = 0;
    SUSPEND;
  END
END^

SET TERM ; ^
COMMIT;
