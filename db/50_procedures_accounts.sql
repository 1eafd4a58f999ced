-- Stored procedures of the accounts: the state of a customer or sub-account,
-- an agent's sub-accounts, collections not yet spread over sale lines, the
-- balance and the movements of a current account, the received cheques and
-- notes by state, and the customer balance list.
--
-- Rules every procedure here follows:
-- * Only rows with RECORD_CODE above 0 count.  The filter is written
--   "RECORD_CODE + 0 > 0" so that the engine keeps to the index of the
--   reference column and never walks the whole RECORD_CODE index beside it.
-- * Sales are the TOPLAM of the sale lines.  TOPLAM holds the late-payment
--   interest put on the line (VADEFARKITOPLAMI tells how much of it is
--   interest), and a return lowers the line's ADET and TOPLAM or deletes the
--   line; returns are therefore in the sales already and are not subtracted.
-- * Collections are the MEBLAG of the sub-account collections.  MEBLAG holds
--   the discount granted with the payment (ISKONTO), just as the collected
--   totals of the sale lines do.  Desk collections have code 3, collections
--   through an agent code 5; the season end turns them into 9 and 17, which
--   still count, so that a closed sub-account keeps its figures.
-- * Balance = sales - collections.
-- * A sale line is open and overdue as SATIS_ACIK and SATIS_GECIKMIS
--   (45_money.sql) tell; an overdue line is overdue by
--   TOPLAM - TAHSILATTOPLAMI.  Amounts are compared in cents (KURUS).
-- * The figures of the accounts are read from the running totals the
--   database keeps per customer and sub-account (46_totals.sql): slips,
--   sales and collections from EKHESAPTOPLAM, overdue amounts from
--   EKHESAPGECIKEN.
-- * A balance that is zero to a millionth is returned as exactly 0, so that
--   sums of cent amounts that differ only in their last binary digits read
--   as a settled account.

-- The cash statement of a day and the statement of an account over a date
-- range read the account's movements of those dates only.
CREATE INDEX IX_CARIISLEM_BORCLU_TARIH ON CARIISLEM (BORCLUCARIRECORDNO, ISLEMTARIHI);
CREATE INDEX IX_CARIISLEM_ALACAKLI_TARIH ON CARIISLEM (ALACAKLICARIRECORDNO, ISLEMTARIHI);

-- The papers in hand are a small part of all papers received.
CREATE INDEX IX_CEKSENET_DURUMU ON CEKSENET (DURUMU);

SET TERM ^ ;

-- State of one sub-account, or of all sub-accounts of a customer when the
-- sub-account is NULL: sale slips, sales, desk, agent and all collections,
-- balance, overdue amount and the discounts granted with the collections.
CREATE OR ALTER PROCEDURE EKHESAP_DURUM (
  EKHESAPNO INTEGER,
  MUSTERINO INTEGER)
RETURNS (
  S_FIS_ADET INTEGER,
  SATIS DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  T_TAHSILAT DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION,
  ISKONTO DOUBLE PRECISION)
AS
BEGIN
  -- A given sub-account is read alone.  Each read below goes through the
  -- index of the sub-account column or of the customer column; a NULL key
  -- finds nothing.
  IF (EKHESAPNO IS NOT NULL) THEN
    MUSTERINO = NULL;

  -- The running totals (46_totals.sql): IX_EKHESAPTOPLAM_EKHESAP /
  -- IX_EKHESAPTOPLAM_MUSTERI, IX_EKHESAPVADE_EKHESAP / IX_EKHESAPVADE_MUSTERI.
  SELECT COALESCE(SUM(FIS_ADET), 0), COALESCE(SUM(SATIS), 0),
         COALESCE(SUM(E_TAHSILAT), 0), COALESCE(SUM(K_TAHSILAT), 0),
         COALESCE(SUM(ISKONTO), 0)
    FROM EKHESAPTOPLAM
   WHERE EKHESAPRECORDNO = :EKHESAPNO OR MUSTERIRECORDNO = :MUSTERINO
    INTO :S_FIS_ADET, :SATIS, :E_TAHSILAT, :K_TAHSILAT, :ISKONTO;

  SELECT COALESCE(SUM(ACIK), 0)
    FROM EKHESAPGECIKEN
   WHERE EKHESAPRECORDNO = :EKHESAPNO OR MUSTERIRECORDNO = :MUSTERINO
    INTO :GECIKEN;

  T_TAHSILAT = E_TAHSILAT + K_TAHSILAT;
  BAKIYE = SATIS - T_TAHSILAT;
  IF (ABS(BAKIYE) < 0.000001) THEN
    BAKIYE = 0;
  SUSPEND;
END^

-- Totals of one sub-account for its slip prints and headers: the figures
-- of EKHESAP_DURUM.
CREATE OR ALTER PROCEDURE PRCDREKHESAPTOPLAMLARI (
  EKHESAPNO INTEGER)
RETURNS (
  SATISFISADET INTEGER,
  TUMSATISLAR DOUBLE PRECISION,
  MUSTERIDENTAHSILATLAR DOUBLE PRECISION,
  KOMISYONCUDANTAHSILATLAR DOUBLE PRECISION,
  TUMTAHSILATLAR DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION)
AS
BEGIN
  SELECT S_FIS_ADET, SATIS, E_TAHSILAT, K_TAHSILAT, T_TAHSILAT, BAKIYE, GECIKEN
    FROM EKHESAP_DURUM(:EKHESAPNO, NULL)
    INTO :SATISFISADET, :TUMSATISLAR, :MUSTERIDENTAHSILATLAR,
         :KOMISYONCUDANTAHSILATLAR, :TUMTAHSILATLAR, :BAKIYE, :GECIKEN;
  SUSPEND;
END^

-- The sub-accounts an agent serves, season-closed ones included, with their
-- customer's card fields and their figures, in the order of the customer
-- numbers.
CREATE OR ALTER PROCEDURE PRCDRKOMISYONCUEKHESAPLARI (
  KOMISYONCUNO INTEGER)
RETURNS (
  EKHESAPRECORDNO INTEGER,
  EKHESAPRECORDCODE INTEGER,
  EKHESAPRECORDDATETIME TIMESTAMP,
  EKHESAPORTAK VARCHAR(48),
  EKHESAPGRUP1 VARCHAR(24),
  EKHESAPGRUP2 VARCHAR(24),
  MUSTERIRECORDNO INTEGER,
  MUSTERIRECORDCODE INTEGER,
  MUSTERIRECORDDATETIME TIMESTAMP,
  MUSTERIRECORDID INTEGER,
  MUSTERIID VARCHAR(8),
  MUSTERIADI VARCHAR(24),
  MUSTERISOYADI VARCHAR(24),
  MUSTERIADISOYADI VARCHAR(49),
  MUSTERIUNVAN VARCHAR(48),
  MUSTERITELEFON VARCHAR(16),
  MUSTERICEPTLFN VARCHAR(16),
  TUMSATISLAR DOUBLE PRECISION,
  MUSTERIDENTAHSILATLAR DOUBLE PRECISION,
  KOMISYONCUDANTAHSILATLAR DOUBLE PRECISION,
  TUMTAHSILATLAR DOUBLE PRECISION,
  BAKIYE DOUBLE PRECISION,
  GECIKEN DOUBLE PRECISION)
AS
BEGIN
  -- NdxEkHesapKomisyoncu, then the customer by its primary key; the figures
  -- of each sub-account are index range reads (EKHESAP_DURUM).
  FOR SELECT E.RECORD_NO, E.RECORD_CODE, E.RECORD_DATETIME, E.ORTAK,
             E.GRUP1, E.GRUP2,
             M.RECORD_NO, M.RECORD_CODE, M.RECORD_DATETIME, M.RECORD_ID,
             M.ID, M.ADI, M.SOYADI, M.ADI || ' ' || M.SOYADI, M.UNVAN,
             M.TELEFON, M.CEPTLFN
        FROM EKHESAP E
        JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO
       WHERE E.KOMISYONCURECORDNO = :KOMISYONCUNO
         AND E.RECORD_CODE + 0 > 0
         AND M.RECORD_CODE + 0 > 0
       ORDER BY M.RECORD_ID, E.RECORD_NO
        INTO :EKHESAPRECORDNO, :EKHESAPRECORDCODE, :EKHESAPRECORDDATETIME,
             :EKHESAPORTAK, :EKHESAPGRUP1, :EKHESAPGRUP2,
             :MUSTERIRECORDNO, :MUSTERIRECORDCODE, :MUSTERIRECORDDATETIME,
             :MUSTERIRECORDID, :MUSTERIID, :MUSTERIADI, :MUSTERISOYADI,
             :MUSTERIADISOYADI, :MUSTERIUNVAN, :MUSTERITELEFON,
             :MUSTERICEPTLFN
  DO
  BEGIN
    SELECT SATIS, E_TAHSILAT, K_TAHSILAT, T_TAHSILAT, BAKIYE, GECIKEN
      FROM EKHESAP_DURUM(:EKHESAPRECORDNO, NULL)
      INTO :TUMSATISLAR, :MUSTERIDENTAHSILATLAR, :KOMISYONCUDANTAHSILATLAR,
           :TUMTAHSILATLAR, :BAKIYE, :GECIKEN;
    SUSPEND;
  END
END^

-- The collections of a sub-account whose amount is not yet fully spread over
-- sale lines, oldest first (slip date, then number).  KALEM_TOPLAM is the
-- part spread: the sum of the collection's line shares, which is what the
-- re-distribution works on.
CREATE OR ALTER PROCEDURE BITMEMISTAHSILAT (
  EKHESAPNO INTEGER)
RETURNS (
  FISNO INTEGER,
  MEBLAG DOUBLE PRECISION,
  KALEM_TOPLAM DOUBLE PRECISION)
AS
BEGIN
  -- NdxEkHesapTahsilatEkHesap
  FOR SELECT RECORD_NO, MEBLAG
        FROM EKHESAPTAHSILAT
       WHERE EKHESAPRECORDNO = :EKHESAPNO
         AND RECORD_CODE + 0 > 0
       ORDER BY FISTARIHI, RECORD_NO
        INTO :FISNO, :MEBLAG
  DO
  BEGIN
    -- NdxTahsilatKalemTahsilat
    SELECT COALESCE(SUM(MEBLAG), 0)
      FROM TAHSILATKALEM
     WHERE TAHSILATRECORDNO = :FISNO
       AND RECORD_CODE + 0 > 0
      INTO :KALEM_TOPLAM;
    IF (KURUS(MEBLAG) > KURUS(KALEM_TOPLAM)) THEN
      SUSPEND;
  END
END^

-- Balance of a current account: its debits, its credits, the balance as an
-- amount and its side, "B" for a debit balance, "A" for a credit balance and
-- empty when the account is settled (compared in cents).  Account 0 or NULL
-- names no account (the customers' side of their sales and collections) and
-- has no balance.
CREATE OR ALTER PROCEDURE CARIBAKIYE (
  CARINO INTEGER)
RETURNS (
  C_BORC DOUBLE PRECISION,
  C_ALACAK DOUBLE PRECISION,
  C_BAKIYE DOUBLE PRECISION,
  C_B_A VARCHAR(1))
AS
BEGIN
  C_BORC = 0;
  C_ALACAK = 0;
  IF (CARINO > 0) THEN
  BEGIN
    -- IX_CARIISLEM_BORCLU_TARIH (or NdxCariIslemBorclu)
    SELECT COALESCE(SUM(MEBLAG), 0)
      FROM CARIISLEM
     WHERE BORCLUCARIRECORDNO = :CARINO
       AND RECORD_CODE + 0 > 0
      INTO :C_BORC;
    -- IX_CARIISLEM_ALACAKLI_TARIH (or NdxCariIslemAlacakli)
    SELECT COALESCE(SUM(MEBLAG), 0)
      FROM CARIISLEM
     WHERE ALACAKLICARIRECORDNO = :CARINO
       AND RECORD_CODE + 0 > 0
      INTO :C_ALACAK;
  END
  C_BAKIYE = ABS(C_BORC - C_ALACAK);
  IF (KURUS(C_BORC) > KURUS(C_ALACAK)) THEN
    C_B_A = 'B';
  ELSE IF (KURUS(C_BORC) < KURUS(C_ALACAK)) THEN
    C_B_A = 'A';
  ELSE
  BEGIN
    C_B_A = '';
    C_BAKIYE = 0;
  END
  SUSPEND;
END^

-- The movements that debit or credit a current account, within the dates
-- when given (both ends included; NULL leaves that end open).  BORC holds the
-- amount when the account is debited, ALACAK when it is credited.  CARI_ADI
-- names the other side: the counter-account; when the other side is no
-- account, the customer or agent whose money it is (a customer's cash
-- collection, an agent's cash collection, a received cheque or note cashed),
-- else empty.  The callers choose the order.
CREATE OR ALTER PROCEDURE CARIISLEMLER (
  CARINO INTEGER,
  ILKTARIH DATE,
  SONTARIH DATE)
RETURNS (
  FIS_NO INTEGER,
  TARIH DATE,
  EVRAK_NO VARCHAR(16),
  ACIKLAM VARCHAR(128),
  BORC DOUBLE PRECISION,
  ALACAK DOUBLE PRECISION,
  CARI_ADI VARCHAR(49),
  REC_COD INTEGER)
AS
  DECLARE VARIABLE ilk DATE;
  DECLARE VARIABLE son DATE;
  DECLARE VARIABLE borclu INTEGER;
  DECLARE VARIABLE alacakli INTEGER;
  DECLARE VARIABLE karsi INTEGER;
  DECLARE VARIABLE ref2 INTEGER;
  DECLARE VARIABLE meblag DOUBLE PRECISION;
BEGIN
  IF (CARINO IS NULL OR CARINO <= 0) THEN
    EXIT;
  ilk = COALESCE(ILKTARIH, DATE '0001-01-01');
  son = COALESCE(SONTARIH, DATE '9999-12-31');

  -- IX_CARIISLEM_BORCLU_TARIH and IX_CARIISLEM_ALACAKLI_TARIH, each read for
  -- the account and the dates.
  FOR SELECT RECORD_NO, ISLEMTARIHI, EVRAK, ACIKLAMA, MEBLAG, RECORD_CODE,
             BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, REFERANS2RECORDNO
        FROM CARIISLEM
       WHERE ((BORCLUCARIRECORDNO = :CARINO
               AND ISLEMTARIHI BETWEEN :ilk AND :son)
           OR (ALACAKLICARIRECORDNO = :CARINO
               AND ISLEMTARIHI BETWEEN :ilk AND :son))
         AND RECORD_CODE + 0 > 0
        INTO :FIS_NO, :TARIH, :EVRAK_NO, :ACIKLAM, :meblag, :REC_COD,
             :borclu, :alacakli, :ref2
  DO
  BEGIN
    BORC = IIF(borclu = CARINO, meblag, 0);
    ALACAK = IIF(alacakli = CARINO, meblag, 0);
    karsi = IIF(borclu = CARINO, alacakli, borclu);

    CARI_ADI = '';
    IF (karsi > 0) THEN
      SELECT ADI FROM CARI WHERE RECORD_NO = :karsi INTO :CARI_ADI;
    ELSE IF (REC_COD = 3) THEN
      -- cash collected from a customer: the customer
      SELECT ADI || ' ' || SOYADI FROM MUSTERI WHERE RECORD_NO = :ref2
        INTO :CARI_ADI;
    ELSE IF (REC_COD = 5) THEN
      -- cash collected through an agent: the agent
      SELECT ADI || ' ' || SOYADI FROM KOMISYONCU WHERE RECORD_NO = :ref2
        INTO :CARI_ADI;
    ELSE IF (REC_COD = 33) THEN
      -- a received paper cashed: whoever gave the paper
      SELECT IIF(P.RECORD_CODE IN (9, 17),
                 K.ADI || ' ' || K.SOYADI, M.ADI || ' ' || M.SOYADI)
        FROM CEKSENET P
        LEFT JOIN MUSTERI M ON M.RECORD_NO = P.REFERANS1RECORDNO
        LEFT JOIN KOMISYONCU K ON K.RECORD_NO = P.REFERANS1RECORDNO
       WHERE P.RECORD_NO = :ref2
        INTO :CARI_ADI;
    CARI_ADI = COALESCE(CARI_ADI, '');
    SUSPEND;
  END
END^

-- The received cheques and notes in one state (1 in hand, 2 collected,
-- 3 endorsed): the paper, the collection that brought it, due date, amount,
-- amount cashed so far, "CEK" or "SENET", the paper's kind (3 customer's
-- cheque, 5 customer's note, 9 agent's cheque, 17 agent's note), document
-- number, real debtor, bank and the name of the customer or agent who gave
-- it.  The callers choose the order.
CREATE OR ALTER PROCEDURE CEKDOKUM (
  DURUM INTEGER)
RETURNS (
  CS_REC_ INTEGER,
  TH_REC_ INTEGER,
  VADE_ DATE,
  MEBLAG_ DOUBLE PRECISION,
  ODENEN_ DOUBLE PRECISION,
  TUR_ VARCHAR(5),
  TUR2_ INTEGER,
  EVRAKNO_ VARCHAR(16),
  BORCLU_ VARCHAR(48),
  BANKA_ VARCHAR(24),
  ADI_ VARCHAR(49))
AS
BEGIN
  -- IX_CEKSENET_DURUMU, then the giver by its primary key.
  FOR SELECT P.RECORD_NO, P.TAHSILATRECORDNO, P.VADESI, P.MEBLAG,
             P.ODENENMEBLAG,
             IIF(P.RECORD_CODE IN (3, 9), CAST('CEK' AS VARCHAR(5)), 'SENET'),
             P.RECORD_CODE, P.EVRAK, P.BORCLU, P.BANKA,
             COALESCE(IIF(P.RECORD_CODE IN (9, 17),
                          K.ADI || ' ' || K.SOYADI,
                          M.ADI || ' ' || M.SOYADI), '')
        FROM CEKSENET P
        LEFT JOIN MUSTERI M ON M.RECORD_NO = P.REFERANS1RECORDNO
        LEFT JOIN KOMISYONCU K ON K.RECORD_NO = P.REFERANS1RECORDNO
       WHERE P.DURUMU = :DURUM
         AND P.RECORD_CODE + 0 > 0
        INTO :CS_REC_, :TH_REC_, :VADE_, :MEBLAG_, :ODENEN_, :TUR_, :TUR2_,
             :EVRAKNO_, :BORCLU_, :BANKA_, :ADI_
  DO
    SUSPEND;
END^

-- MUSTERILISTE's rows in the order SIRA_ names, each customer's figures
-- read as its row is fetched, by the indexes of the customer column: the
-- first page of a long list comes at once and the rest as it is read.  The
-- same figures as MUSTERILISTE gives.  SIRA_ 0 (the default) is ADI_ in
-- Turkish order, straight from IX_MUSTERI_AD_SOYAD; 1 is ADI_ descending,
-- 2 NO_, 3 NO_ descending, 4 KODU_, 5 KODU_ descending, each from its own
-- index (26_search_indexes.sql).  With LIMIT_ only the rows whose TOPBAKIYE
-- is above it (the balance list leaving out the balances below its limit);
-- NULL, the default, leaves none out.
CREATE OR ALTER PROCEDURE MUSTERILISTE_ADA_GORE (
  GRUP1_ VARCHAR(24),
  GRUP2_ VARCHAR(24),
  GRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16),
  SIRA_ INTEGER = 0,
  LIMIT_ DOUBLE PRECISION = NULL)
RETURNS (
  RECNO_ INTEGER,
  NO_ INTEGER,
  KODU_ VARCHAR(8),
  ADI_ VARCHAR(49),
  ADRES_ VARCHAR(128),
  SEHIR_ VARCHAR(16),
  TELEFON_ VARCHAR(16),
  CEP_ VARCHAR(16),
  EKHESAPSAYISI INTEGER,
  TOPSATIS DOUBLE PRECISION,
  TOPEKHESAPTAHSILAT DOUBLE PRECISION,
  TOPKOMISYONCUTAHSILAT DOUBLE PRECISION,
  TOPTAHSILAT DOUBLE PRECISION,
  TOPBAKIYE DOUBLE PRECISION,
  TOPGECIKEN DOUBLE PRECISION)
AS
BEGIN
  -- One statement for every order, whose order line SIRA_ chooses from the
  -- program's own texts.
  FOR EXECUTE STATEMENT (
        'SELECT RECORD_NO, RECORD_ID, ID, ADI || '' '' || SOYADI, ADRES, SEHIR, TELEFON, CEPTLFN'
     || ' FROM MUSTERI WHERE RECORD_CODE + 0 > 0'
     || ' AND (CAST(:G1 AS VARCHAR(24)) IS NULL OR GRUP1 = :G1)'
     || ' AND (CAST(:G2 AS VARCHAR(24)) IS NULL OR GRUP2 = :G2)'
     || ' AND (CAST(:G3 AS VARCHAR(24)) IS NULL OR GRUP3 = :G3)'
     || ' AND (CAST(:S AS VARCHAR(16)) IS NULL OR SUBE = :S) ORDER BY '
     || DECODE(SIRA_, 1, '(ADI || '' '' || SOYADI) COLLATE PXW_TURK DESC', 2, 'RECORD_ID',
               3, 'RECORD_ID DESC', 4, 'ID COLLATE PXW_TURK', 5, 'ID COLLATE PXW_TURK DESC',
               '(ADI || '' '' || SOYADI) COLLATE PXW_TURK'))
      (G1 := GRUP1_, G2 := GRUP2_, G3 := GRUP3_, S := SUBE_)
      INTO :RECNO_, :NO_, :KODU_, :ADI_, :ADRES_, :SEHIR_, :TELEFON_, :CEP_
  DO
  BEGIN
    -- EKHESAP_DURUM's figures for the customer, each read by one index:
    -- IX_EKHESAPTOPLAM_MUSTERI, IX_EKHESAPVADE_MUSTERI, NdxEkHesapMusteri.
    -- The balance first: a row left out reads nothing more.
    SELECT COALESCE(SUM(SATIS), 0), COALESCE(SUM(E_TAHSILAT), 0), COALESCE(SUM(K_TAHSILAT), 0)
      FROM EKHESAPTOPLAM
     WHERE MUSTERIRECORDNO = :RECNO_
      INTO :TOPSATIS, :TOPEKHESAPTAHSILAT, :TOPKOMISYONCUTAHSILAT;
    TOPTAHSILAT = TOPEKHESAPTAHSILAT + TOPKOMISYONCUTAHSILAT;
    TOPBAKIYE = TOPSATIS - TOPTAHSILAT;
    IF (ABS(TOPBAKIYE) < 0.000001) THEN
      TOPBAKIYE = 0;
    IF (LIMIT_ IS NULL OR TOPBAKIYE > LIMIT_) THEN
    BEGIN
      SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN
       WHERE MUSTERIRECORDNO = :RECNO_
        INTO :TOPGECIKEN;
      SELECT COUNT(*) FROM EKHESAP
       WHERE MUSTERIRECORDNO = :RECNO_ AND RECORD_CODE + 0 > 0
        INTO :EKHESAPSAYISI;
      SUSPEND;
    END
  END
END^

-- The balance of every customer MUSTERILISTE_ADA_GORE lists with a number
-- above 0 (of the given group values and branch, NULL meaning any), in the
-- order of the customers, as the lists work it out: sales less all
-- collections, 0 when zero to a millionth.  One ordered pass without a sort
-- or a look-up per customer: the customers by number (PK_MUSTERI) and the
-- running totals in the same order (IX_EKHESAPTOPLAM_MUSTERI), merged as
-- they come.  A customer without running totals has the balance 0.
CREATE OR ALTER PROCEDURE MUSTERI_BAKIYELERI (
  GRUP1_ VARCHAR(24),
  GRUP2_ VARCHAR(24),
  GRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16))
RETURNS (
  RECNO_ INTEGER,
  TOPBAKIYE DOUBLE PRECISION)
AS
  DECLARE VARIABLE satis DOUBLE PRECISION;
  DECLARE VARIABLE e_tahsilat DOUBLE PRECISION;
  DECLARE VARIABLE k_tahsilat DOUBLE PRECISION;
  -- current row of the running totals; its customer is NULL at the end
  DECLARE VARIABLE t_mus INTEGER;
  DECLARE VARIABLE t_s DOUBLE PRECISION;
  DECLARE VARIABLE t_e DOUBLE PRECISION;
  DECLARE VARIABLE t_k DOUBLE PRECISION;
  DECLARE toplamlar CURSOR FOR (
    SELECT MUSTERIRECORDNO AS MUS, SUM(SATIS) AS S, SUM(E_TAHSILAT) AS E, SUM(K_TAHSILAT) AS K
      FROM EKHESAPTOPLAM
     GROUP BY MUSTERIRECORDNO
      PLAN (EKHESAPTOPLAM ORDER IX_EKHESAPTOPLAM_MUSTERI));
BEGIN
  OPEN toplamlar;
  FETCH toplamlar INTO :t_mus, :t_s, :t_e, :t_k;
  IF (ROW_COUNT = 0) THEN t_mus = NULL;
  FOR SELECT RECORD_NO
        FROM MUSTERI
       WHERE RECORD_CODE + 0 > 0 AND RECORD_ID + 0 > 0
         AND (:GRUP1_ IS NULL OR GRUP1 = :GRUP1_)
         AND (:GRUP2_ IS NULL OR GRUP2 = :GRUP2_)
         AND (:GRUP3_ IS NULL OR GRUP3 = :GRUP3_)
         AND (:SUBE_ IS NULL OR SUBE = :SUBE_)
        PLAN (MUSTERI ORDER PK_MUSTERI)
       ORDER BY RECORD_NO
        INTO :RECNO_
  DO
  BEGIN
    satis = 0;
    e_tahsilat = 0;
    k_tahsilat = 0;
    WHILE (t_mus <= RECNO_) DO
    BEGIN
      IF (t_mus = RECNO_) THEN
      BEGIN
        satis = satis + t_s;
        e_tahsilat = e_tahsilat + t_e;
        k_tahsilat = k_tahsilat + t_k;
      END
      FETCH toplamlar INTO :t_mus, :t_s, :t_e, :t_k;
      IF (ROW_COUNT = 0) THEN t_mus = NULL;
    END
    TOPBAKIYE = satis - (e_tahsilat + k_tahsilat);
    IF (ABS(TOPBAKIYE) < 0.000001) THEN
      TOPBAKIYE = 0;
    SUSPEND;
  END
  CLOSE toplamlar;
END^

-- MUSTERILISTE's rows with a number above 0, the largest balance first
-- (one balance by the customer's number); with LIMIT_ only those whose
-- TOPBAKIYE is above it.  Only the numbers and balances of
-- MUSTERI_BAKIYELERI are sorted; each row's card fields, figures and
-- sub-accounts are read as it is fetched, by the keys and the indexes of the
-- customer column, so the first page comes after a sort of small rows, not
-- of every row with its figures.  The same figures as MUSTERILISTE gives.
CREATE OR ALTER PROCEDURE MUSTERILISTE_BAKIYEYE_GORE (
  GRUP1_ VARCHAR(24),
  GRUP2_ VARCHAR(24),
  GRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16),
  LIMIT_ DOUBLE PRECISION = NULL)
RETURNS (
  RECNO_ INTEGER,
  NO_ INTEGER,
  KODU_ VARCHAR(8),
  ADI_ VARCHAR(49),
  ADRES_ VARCHAR(128),
  SEHIR_ VARCHAR(16),
  TELEFON_ VARCHAR(16),
  CEP_ VARCHAR(16),
  EKHESAPSAYISI INTEGER,
  TOPSATIS DOUBLE PRECISION,
  TOPEKHESAPTAHSILAT DOUBLE PRECISION,
  TOPKOMISYONCUTAHSILAT DOUBLE PRECISION,
  TOPTAHSILAT DOUBLE PRECISION,
  TOPBAKIYE DOUBLE PRECISION,
  TOPGECIKEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT RECNO_
        FROM MUSTERI_BAKIYELERI(:GRUP1_, :GRUP2_, :GRUP3_, :SUBE_)
       WHERE :LIMIT_ IS NULL OR TOPBAKIYE > :LIMIT_
       ORDER BY TOPBAKIYE DESC, RECNO_
        INTO :RECNO_
  DO
  BEGIN
    -- PK_MUSTERI, IX_EKHESAPTOPLAM_MUSTERI, IX_EKHESAPVADE_MUSTERI,
    -- NdxEkHesapMusteri.
    SELECT RECORD_ID, ID, ADI || ' ' || SOYADI, ADRES, SEHIR, TELEFON, CEPTLFN
      FROM MUSTERI
     WHERE RECORD_NO = :RECNO_
      INTO :NO_, :KODU_, :ADI_, :ADRES_, :SEHIR_, :TELEFON_, :CEP_;
    SELECT COALESCE(SUM(SATIS), 0), COALESCE(SUM(E_TAHSILAT), 0), COALESCE(SUM(K_TAHSILAT), 0)
      FROM EKHESAPTOPLAM
     WHERE MUSTERIRECORDNO = :RECNO_
      INTO :TOPSATIS, :TOPEKHESAPTAHSILAT, :TOPKOMISYONCUTAHSILAT;
    TOPTAHSILAT = TOPEKHESAPTAHSILAT + TOPKOMISYONCUTAHSILAT;
    TOPBAKIYE = TOPSATIS - TOPTAHSILAT;
    IF (ABS(TOPBAKIYE) < 0.000001) THEN
      TOPBAKIYE = 0;
    SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN
     WHERE MUSTERIRECORDNO = :RECNO_
      INTO :TOPGECIKEN;
    SELECT COUNT(*) FROM EKHESAP
     WHERE MUSTERIRECORDNO = :RECNO_ AND RECORD_CODE + 0 > 0
      INTO :EKHESAPSAYISI;
    SUSPEND;
  END
END^

-- The sums of the customer balance list, MUSTERILISTE's rows with a number
-- above 0: sales, all collections, balance and overdue amount, read from the
-- running totals and the overdue amounts, no figure worked out per customer.
-- When the list leaves out few customers (the walk-in customer 0, deleted
-- ones, another branch's few), the sums are those of every account less the
-- accounts of the customers left out, each read by its index; else the rows
-- are joined by hash to the customers the list holds.  (Every account's
-- customer has a row in MUSTERI: customers are never deleted outright.)
--
-- With LIMIT_ the sums of MUSTERILISTE_ADA_GORE's rows with that limit
-- (TOPBAKIYE above it): the running totals grouped once by customer, in
-- customer order, each kept when its balance is above the limit, merged
-- with the overdue amounts grouped once.  When few customers are left out
-- every customer is summed so, less those left out whose balance is above
-- the limit; otherwise each customer the list holds is taken by its key.  A
-- customer without running totals has the balance 0: when 0 is above the
-- limit, the overdue amounts of such customers are added.
CREATE OR ALTER PROCEDURE MUSTERILISTE_TOPLAM (
  GRUP1_ VARCHAR(24),
  GRUP2_ VARCHAR(24),
  GRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16),
  LIMIT_ DOUBLE PRECISION = NULL)
RETURNS (
  TOPSATIS DOUBLE PRECISION,
  TOPTAHSILAT DOUBLE PRECISION,
  TOPBAKIYE DOUBLE PRECISION,
  TOPGECIKEN DOUBLE PRECISION)
AS
  DECLARE VARIABLE tum INTEGER;
  DECLARE VARIABLE secilen INTEGER;
  DECLARE VARIABLE hepsi SMALLINT;
  DECLARE VARIABLE m INTEGER;
  DECLARE VARIABLE n INTEGER;
  DECLARE VARIABLE s DOUBLE PRECISION;
  DECLARE VARIABLE t DOUBLE PRECISION;
  DECLARE VARIABLE g DOUBLE PRECISION;
  DECLARE VARIABLE e DOUBLE PRECISION;
  DECLARE VARIABLE k DOUBLE PRECISION;
  DECLARE VARIABLE b DOUBLE PRECISION;
  DECLARE VARIABLE g_mus INTEGER;
  DECLARE VARIABLE g_a DOUBLE PRECISION;
  -- The overdue amounts and the running totals grouped by customer, in
  -- customer order, each straight from the index of its customer column.
  DECLARE gecikenler CURSOR FOR (
    SELECT MUSTERIRECORDNO AS MUS, SUM(ACIK) AS A
      FROM EKHESAPGECIKEN
     GROUP BY MUSTERIRECORDNO
     PLAN (EKHESAPGECIKEN EKHESAPVADE ORDER IX_EKHESAPVADE_MUSTERI));
  DECLARE toplamlar CURSOR FOR (
    SELECT MUSTERIRECORDNO AS MUS, COALESCE(SUM(SATIS), 0) AS S,
           COALESCE(SUM(E_TAHSILAT), 0) AS E, COALESCE(SUM(K_TAHSILAT), 0) AS K
      FROM EKHESAPTOPLAM
     GROUP BY MUSTERIRECORDNO
     PLAN (EKHESAPTOPLAM ORDER IX_EKHESAPTOPLAM_MUSTERI));
  -- The same of the customers the list holds, each by PK_MUSTERI.
  DECLARE listedekiler CURSOR FOR (
    SELECT X.MUS, X.S, X.E, X.K
      FROM (SELECT MUSTERIRECORDNO AS MUS, COALESCE(SUM(SATIS), 0) AS S,
                   COALESCE(SUM(E_TAHSILAT), 0) AS E, COALESCE(SUM(K_TAHSILAT), 0) AS K
              FROM EKHESAPTOPLAM
             GROUP BY MUSTERIRECORDNO) X
      JOIN MUSTERI M ON M.RECORD_NO = X.MUS
     WHERE M.RECORD_CODE > 0 AND M.RECORD_ID > 0
       AND (:GRUP1_ IS NULL OR M.GRUP1 = :GRUP1_)
       AND (:GRUP2_ IS NULL OR M.GRUP2 = :GRUP2_)
       AND (:GRUP3_ IS NULL OR M.GRUP3 = :GRUP3_)
       AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_)
      PLAN JOIN (SORT (X EKHESAPTOPLAM NATURAL), M INDEX (PK_MUSTERI)));
BEGIN
  SELECT COUNT(*),
         COUNT(IIF(RECORD_CODE > 0 AND RECORD_ID > 0
               AND (:GRUP1_ IS NULL OR GRUP1 = :GRUP1_)
               AND (:GRUP2_ IS NULL OR GRUP2 = :GRUP2_)
               AND (:GRUP3_ IS NULL OR GRUP3 = :GRUP3_)
               AND (:SUBE_ IS NULL OR SUBE = :SUBE_), 1, NULL))
    FROM MUSTERI
    INTO :tum, :secilen;
  hepsi = IIF((tum - secilen) * 5 <= tum, 1, 0);

  IF (LIMIT_ IS NOT NULL) THEN
  BEGIN
    TOPSATIS = 0;
    TOPTAHSILAT = 0;
    TOPGECIKEN = 0;
    OPEN gecikenler;
    FETCH gecikenler INTO :g_mus, :g_a;
    IF (ROW_COUNT = 0) THEN g_mus = NULL;
    IF (hepsi = 1) THEN
      OPEN toplamlar;
    ELSE
      OPEN listedekiler;
    WHILE (1 = 1) DO
    BEGIN
      IF (hepsi = 1) THEN
        FETCH toplamlar INTO :m, :s, :e, :k;
      ELSE
        FETCH listedekiler INTO :m, :s, :e, :k;
      IF (ROW_COUNT = 0) THEN
        LEAVE;
      WHILE (g_mus < m) DO
      BEGIN
        FETCH gecikenler INTO :g_mus, :g_a;
        IF (ROW_COUNT = 0) THEN g_mus = NULL;
      END
      -- The row's balance as MUSTERILISTE_ADA_GORE works it out.
      t = e + k;
      b = s - t;
      IF (ABS(b) < 0.000001) THEN
        b = 0;
      IF (b > LIMIT_) THEN
      BEGIN
        TOPSATIS = TOPSATIS + s;
        TOPTAHSILAT = TOPTAHSILAT + t;
        IF (g_mus = m) THEN
          TOPGECIKEN = TOPGECIKEN + g_a;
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
      INTO :TOPSATIS, :TOPTAHSILAT;
    SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN INTO :TOPGECIKEN;
  END
  ELSE
    SELECT COALESCE(SUM(X.S), 0), COALESCE(SUM(X.T), 0), COALESCE(SUM(X.G), 0)
      FROM (SELECT MUSTERIRECORDNO AS MUS, SATIS AS S, E_TAHSILAT + K_TAHSILAT AS T,
                   0e0 AS G
              FROM EKHESAPTOPLAM
            UNION ALL
            SELECT MUSTERIRECORDNO, 0e0, 0e0, ACIK
              FROM EKHESAPGECIKEN) X
      JOIN MUSTERI M ON M.RECORD_NO + 0 = X.MUS + 0
     WHERE M.RECORD_CODE > 0 AND M.RECORD_ID > 0
       AND (:GRUP1_ IS NULL OR M.GRUP1 = :GRUP1_)
       AND (:GRUP2_ IS NULL OR M.GRUP2 = :GRUP2_)
       AND (:GRUP3_ IS NULL OR M.GRUP3 = :GRUP3_)
       AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_)
      INTO :TOPSATIS, :TOPTAHSILAT, :TOPGECIKEN;

  IF (hepsi = 1) THEN
    -- The customers left out, taken off; with LIMIT_ only those summed
    -- above: with running totals and a balance above the limit.
    FOR SELECT RECORD_NO
          FROM MUSTERI
         WHERE IIF(RECORD_CODE > 0 AND RECORD_ID > 0
                   AND (:GRUP1_ IS NULL OR GRUP1 = :GRUP1_)
                   AND (:GRUP2_ IS NULL OR GRUP2 = :GRUP2_)
                   AND (:GRUP3_ IS NULL OR GRUP3 = :GRUP3_)
                   AND (:SUBE_ IS NULL OR SUBE = :SUBE_), 1, 0) = 0
          INTO :m
    DO
    BEGIN
      -- IX_EKHESAPTOPLAM_MUSTERI, IX_EKHESAPVADE_MUSTERI
      SELECT COUNT(*), COALESCE(SUM(SATIS), 0), COALESCE(SUM(E_TAHSILAT), 0),
             COALESCE(SUM(K_TAHSILAT), 0)
        FROM EKHESAPTOPLAM WHERE MUSTERIRECORDNO = :m
        INTO :n, :s, :e, :k;
      t = e + k;
      b = s - t;
      IF (ABS(b) < 0.000001) THEN
        b = 0;
      IF (LIMIT_ IS NULL OR (n > 0 AND b > LIMIT_)) THEN
      BEGIN
        SELECT COALESCE(SUM(ACIK), 0) FROM EKHESAPGECIKEN WHERE MUSTERIRECORDNO = :m
          INTO :g;
        TOPSATIS = TOPSATIS - s;
        TOPTAHSILAT = TOPTAHSILAT - t;
        TOPGECIKEN = TOPGECIKEN - g;
      END
    END

  -- A customer the list holds without running totals has the balance 0.
  IF (0 > LIMIT_) THEN
    SELECT :TOPGECIKEN + COALESCE(SUM((SELECT SUM(V.ACIK) FROM EKHESAPGECIKEN V
                                        WHERE V.MUSTERIRECORDNO = M.RECORD_NO)), 0)
      FROM MUSTERI M
     WHERE M.RECORD_CODE > 0 AND M.RECORD_ID > 0
       AND (:GRUP1_ IS NULL OR M.GRUP1 = :GRUP1_)
       AND (:GRUP2_ IS NULL OR M.GRUP2 = :GRUP2_)
       AND (:GRUP3_ IS NULL OR M.GRUP3 = :GRUP3_)
       AND (:SUBE_ IS NULL OR M.SUBE = :SUBE_)
       AND NOT EXISTS (SELECT 1 FROM EKHESAPTOPLAM T WHERE T.MUSTERIRECORDNO = M.RECORD_NO)
      INTO :TOPGECIKEN;
  TOPBAKIYE = TOPSATIS - TOPTAHSILAT;
  IF (ABS(TOPBAKIYE) < 0.000001) THEN
    TOPBAKIYE = 0;
  SUSPEND;
END^

-- One row per customer (RECORD_CODE above 0) of the given group values and
-- branch, NULL meaning any value, with its card fields, its number of
-- sub-accounts and its figures as EKHESAP_DURUM gives them for the customer.
-- The seed customer 0 of the walk-in buyers has code 0 and is not listed.
--
-- A list of a few customers reads each one's figures through the indexes of
-- the customer column.  A list of a large part of the customers reads the
-- running totals (46_totals.sql), the overdue amounts and the sub-accounts
-- once, grouped by customer, and merges the three grouped streams with the
-- customers in number order; the same rules as EKHESAP_DURUM apply.
CREATE OR ALTER PROCEDURE MUSTERILISTE (
  GRUP1_ VARCHAR(24),
  GRUP2_ VARCHAR(24),
  GRUP3_ VARCHAR(24),
  SUBE_ VARCHAR(16))
RETURNS (
  RECNO_ INTEGER,
  NO_ INTEGER,
  KODU_ VARCHAR(8),
  ADI_ VARCHAR(49),
  ADRES_ VARCHAR(128),
  SEHIR_ VARCHAR(16),
  TELEFON_ VARCHAR(16),
  CEP_ VARCHAR(16),
  EKHESAPSAYISI INTEGER,
  TOPSATIS DOUBLE PRECISION,
  TOPEKHESAPTAHSILAT DOUBLE PRECISION,
  TOPKOMISYONCUTAHSILAT DOUBLE PRECISION,
  TOPTAHSILAT DOUBLE PRECISION,
  TOPBAKIYE DOUBLE PRECISION,
  TOPGECIKEN DOUBLE PRECISION)
AS
  DECLARE VARIABLE tum INTEGER;
  DECLARE VARIABLE secilen INTEGER;
  -- current row of each grouped stream; its customer is NULL at the end
  DECLARE VARIABLE s_mus INTEGER;
  DECLARE VARIABLE s_satis DOUBLE PRECISION;
  DECLARE VARIABLE s_e DOUBLE PRECISION;
  DECLARE VARIABLE s_k DOUBLE PRECISION;
  DECLARE VARIABLE g_mus INTEGER;
  DECLARE VARIABLE g_geciken DOUBLE PRECISION;
  DECLARE VARIABLE e_mus INTEGER;
  DECLARE VARIABLE e_sayi INTEGER;
  DECLARE satislar CURSOR FOR (
    SELECT MUSTERIRECORDNO AS MUS,
           SUM(SATIS) AS SATIS,
           SUM(E_TAHSILAT) AS E,
           SUM(K_TAHSILAT) AS K
      FROM EKHESAPTOPLAM
     GROUP BY MUSTERIRECORDNO
     PLAN SORT (EKHESAPTOPLAM NATURAL));
  DECLARE gecikenler CURSOR FOR (
    SELECT MUSTERIRECORDNO AS MUS, SUM(ACIK) AS GECIKEN
      FROM EKHESAPGECIKEN
     GROUP BY MUSTERIRECORDNO);
  DECLARE ekhesaplar CURSOR FOR (
    SELECT MUSTERIRECORDNO AS MUS, COUNT(*) AS SAYI
      FROM EKHESAP
     WHERE RECORD_CODE + 0 > 0
     GROUP BY MUSTERIRECORDNO
     PLAN SORT (EKHESAP NATURAL));
BEGIN
  -- One pass over the customers tells how large a part the list is.
  SELECT COUNT(*),
         COUNT(IIF((:GRUP1_ IS NULL OR GRUP1 = :GRUP1_)
               AND (:GRUP2_ IS NULL OR GRUP2 = :GRUP2_)
               AND (:GRUP3_ IS NULL OR GRUP3 = :GRUP3_)
               AND (:SUBE_ IS NULL OR SUBE = :SUBE_), 1, NULL))
    FROM MUSTERI
   WHERE RECORD_CODE + 0 > 0
    INTO :tum, :secilen;
  IF (secilen = 0) THEN
    EXIT;

  IF (secilen * 5 <= tum * 2) THEN
  BEGIN
    -- Up to two fifths of the customers: each customer's figures by index.
    FOR SELECT * FROM MUSTERILISTE_ADA_GORE(:GRUP1_, :GRUP2_, :GRUP3_, :SUBE_)
          INTO :RECNO_, :NO_, :KODU_, :ADI_, :ADRES_, :SEHIR_, :TELEFON_, :CEP_,
               :EKHESAPSAYISI, :TOPSATIS, :TOPEKHESAPTAHSILAT, :TOPKOMISYONCUTAHSILAT,
               :TOPTAHSILAT, :TOPBAKIYE, :TOPGECIKEN
    DO
      SUSPEND;
    EXIT;
  END

  -- A large part: one grouped pass over each table, merged by customer.
  OPEN satislar;
  FETCH satislar INTO :s_mus, :s_satis, :s_e, :s_k;
  IF (ROW_COUNT = 0) THEN s_mus = NULL;
  OPEN gecikenler;
  FETCH gecikenler INTO :g_mus, :g_geciken;
  IF (ROW_COUNT = 0) THEN g_mus = NULL;
  OPEN ekhesaplar;
  FETCH ekhesaplar INTO :e_mus, :e_sayi;
  IF (ROW_COUNT = 0) THEN e_mus = NULL;

  -- PK_MUSTERI gives the customers in number order.
  FOR SELECT RECORD_NO, RECORD_ID, ID, ADI || ' ' || SOYADI, ADRES, SEHIR,
             TELEFON, CEPTLFN
        FROM MUSTERI
       WHERE RECORD_CODE + 0 > 0
         AND (:GRUP1_ IS NULL OR GRUP1 = :GRUP1_)
         AND (:GRUP2_ IS NULL OR GRUP2 = :GRUP2_)
         AND (:GRUP3_ IS NULL OR GRUP3 = :GRUP3_)
         AND (:SUBE_ IS NULL OR SUBE = :SUBE_)
       ORDER BY RECORD_NO
        INTO :RECNO_, :NO_, :KODU_, :ADI_, :ADRES_, :SEHIR_, :TELEFON_, :CEP_
  DO
  BEGIN
    WHILE (s_mus < RECNO_) DO
    BEGIN
      FETCH satislar INTO :s_mus, :s_satis, :s_e, :s_k;
      IF (ROW_COUNT = 0) THEN s_mus = NULL;
    END
    WHILE (g_mus < RECNO_) DO
    BEGIN
      FETCH gecikenler INTO :g_mus, :g_geciken;
      IF (ROW_COUNT = 0) THEN g_mus = NULL;
    END
    WHILE (e_mus < RECNO_) DO
    BEGIN
      FETCH ekhesaplar INTO :e_mus, :e_sayi;
      IF (ROW_COUNT = 0) THEN e_mus = NULL;
    END

    TOPSATIS = IIF(s_mus = RECNO_, s_satis, 0);
    TOPGECIKEN = IIF(g_mus = RECNO_, g_geciken, 0);
    TOPEKHESAPTAHSILAT = IIF(s_mus = RECNO_, s_e, 0);
    TOPKOMISYONCUTAHSILAT = IIF(s_mus = RECNO_, s_k, 0);
    EKHESAPSAYISI = IIF(e_mus = RECNO_, e_sayi, 0);
    TOPTAHSILAT = TOPEKHESAPTAHSILAT + TOPKOMISYONCUTAHSILAT;
    TOPBAKIYE = TOPSATIS - TOPTAHSILAT;
    IF (ABS(TOPBAKIYE) < 0.000001) THEN
      TOPBAKIYE = 0;
    SUSPEND;
  END
  CLOSE satislar;
  CLOSE gecikenler;
  CLOSE ekhesaplar;
END^

SET TERM ; ^
