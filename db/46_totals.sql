-- Running totals of the sub-accounts, kept by the database.
--
-- The lists of customers, sub-accounts and agents and their group totals show
-- per account the sales, collections, balance and overdue amount.  Summing
-- every sale line of every year at each opening grows with the books, so the
-- database keeps the figures per customer and sub-account:
-- * EKHESAPTOPLAM: sale slips, sales (TOPLAM of the lines), the interest in
--   them (VADEFARKITOPLAMI), desk collections (codes 3 and 9), collections
--   through an agent (5 and 17), the discounts granted with them and the
--   number of collections;
-- * EKHESAPVADE: what the open lines with a real due date still owe
--   (SATIS_KALAN), per due date; the overdue amount is the part due before
--   today, which the fold keeps as one row per account (a day once past
--   stays past).
-- The rules are those of the procedures that read them (50_procedures_
-- accounts.sql): only rows with RECORD_CODE above 0 count, a sale line or
-- slip counts for its own customer and sub-account.
--
-- The triggers below write them in the transaction of every document, so
-- that every program that writes slips, lines or collections keeps them
-- right.  They only ever INSERT a row of differences: two workstations
-- saving on one sub-account at the same moment never touch the same row, so
-- neither waits for the other nor fails on a totals row.  The readers sum the
-- rows of an account; TOPLAMLAR_KATLA (47_goods_totals.sql) folds each
-- account's rows into one, a few thousand rows a call, whenever the rows the
-- documents added pass a bound, and EKHESAPTOPLAM_YENIDEN makes them afresh
-- from the lines.

CREATE TABLE EKHESAPTOPLAM (
  MUSTERIRECORDNO   INTEGER NOT NULL,
  EKHESAPRECORDNO   INTEGER NOT NULL,
  FIS_ADET          INTEGER NOT NULL,
  SATIS             DOUBLE PRECISION NOT NULL,
  VADEFARKI         DOUBLE PRECISION NOT NULL,
  E_TAHSILAT        DOUBLE PRECISION NOT NULL,
  K_TAHSILAT        DOUBLE PRECISION NOT NULL,
  ISKONTO           DOUBLE PRECISION NOT NULL,
  T_ADET            INTEGER NOT NULL
);
CREATE INDEX IX_EKHESAPTOPLAM_EKHESAP ON EKHESAPTOPLAM (EKHESAPRECORDNO);
CREATE INDEX IX_EKHESAPTOPLAM_MUSTERI ON EKHESAPTOPLAM (MUSTERIRECORDNO);

CREATE TABLE EKHESAPVADE (
  MUSTERIRECORDNO   INTEGER NOT NULL,
  EKHESAPRECORDNO   INTEGER NOT NULL,
  VADETARIHI        DATE NOT NULL,
  ACIK              DOUBLE PRECISION NOT NULL
);
CREATE INDEX IX_EKHESAPVADE_EKHESAP ON EKHESAPVADE (EKHESAPRECORDNO, VADETARIHI);
CREATE INDEX IX_EKHESAPVADE_MUSTERI ON EKHESAPVADE (MUSTERIRECORDNO, VADETARIHI);

-- The rows of differences the documents ever added to the running totals of
-- the sub-accounts and the goods (a sequence: no two writers wait for it; a
-- document rolled back still counts, which only brings a fold sooner).
CREATE SEQUENCE TOPLAM_EKLENEN;

-- Where the fold in steps stands (one row, ID 1): the count of added rows
-- when the pass now running began (TUR_BASI, NULL when none runs) and when
-- the last whole pass began (KATLI; what was added since is not folded yet),
-- and the last sub-account (EKHESAP, NULL once they are all done) and goods
-- item (MAL) the running pass folded; the sub-accounts and goods items the
-- last step folded (above SUPUR_E1 up to SUPUR_E2, above SUPUR_M1 up to
-- SUPUR_M2; NULL for none), whose deleted rows the next step sweeps.  Each
-- step updates the row, so two workstations never fold at once: the second
-- meets the row held.
CREATE TABLE TOPLAM_KATLAMA (
  ID        INTEGER NOT NULL PRIMARY KEY,
  TUR_BASI  BIGINT,
  KATLI     BIGINT NOT NULL,
  EKHESAP   INTEGER,
  MAL       INTEGER NOT NULL,
  SUPUR_E1  INTEGER,
  SUPUR_E2  INTEGER,
  SUPUR_M1  INTEGER,
  SUPUR_M2  INTEGER
);
INSERT INTO TOPLAM_KATLAMA (ID, TUR_BASI, KATLI, EKHESAP, MAL)
VALUES (1, NULL, 0, -2147483648, -2147483648);

-- The overdue amounts: what is still owed under a due date before today
-- (EKHESAPVADE holds real due dates only).  Every reader of overdue figures
-- reads them here.
CREATE VIEW EKHESAPGECIKEN (MUSTERIRECORDNO, EKHESAPRECORDNO, VADETARIHI, ACIK) AS
  SELECT MUSTERIRECORDNO, EKHESAPRECORDNO, VADETARIHI, ACIK
    FROM EKHESAPVADE
   WHERE VADETARIHI < CURRENT_DATE;

SET TERM ^ ;

-- One row of differences; nothing when every difference is zero.
CREATE OR ALTER PROCEDURE EKHESAPTOPLAM_EKLE (
  MUSTERINO INTEGER,
  EKHESAPNO INTEGER,
  FIS_ADET INTEGER,
  SATIS DOUBLE PRECISION,
  VADEFARKI DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  ISKONTO DOUBLE PRECISION,
  T_ADET INTEGER)
AS
  DECLARE VARIABLE n BIGINT;
BEGIN
  IF (FIS_ADET <> 0 OR SATIS <> 0 OR VADEFARKI <> 0 OR E_TAHSILAT <> 0
      OR K_TAHSILAT <> 0 OR ISKONTO <> 0 OR T_ADET <> 0) THEN
  BEGIN
    INSERT INTO EKHESAPTOPLAM (MUSTERIRECORDNO, EKHESAPRECORDNO, FIS_ADET,
                               SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT,
                               ISKONTO, T_ADET)
    VALUES (COALESCE(:MUSTERINO, 0), COALESCE(:EKHESAPNO, 0), :FIS_ADET,
            :SATIS, :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :ISKONTO, :T_ADET);
    n = GEN_ID(TOPLAM_EKLENEN, 1);
  END
END^

-- One difference of an open amount; only for a real due date.
CREATE OR ALTER PROCEDURE EKHESAPVADE_EKLE (
  MUSTERINO INTEGER,
  EKHESAPNO INTEGER,
  VADE DATE,
  ACIK DOUBLE PRECISION)
AS
  DECLARE VARIABLE n BIGINT;
BEGIN
  IF (ACIK <> 0 AND VADE_GERCEK(VADE)) THEN
  BEGIN
    INSERT INTO EKHESAPVADE (MUSTERIRECORDNO, EKHESAPRECORDNO, VADETARIHI, ACIK)
    VALUES (COALESCE(:MUSTERINO, 0), COALESCE(:EKHESAPNO, 0), :VADE, :ACIK);
    n = GEN_ID(TOPLAM_EKLENEN, 1);
  END
END^

-- A sale line counts its TOPLAM and VADEFARKITOPLAMI, and what it still
-- owes under its due date, each at its cents (KURUSLU): an account's
-- figures are the sums of the figures its lines show.  Collections and interest change a line many
-- times: only what changed is written.
CREATE TRIGGER SATISKALEM_TOPLAM FOR SATISKALEM ACTIVE
AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
  DECLARE VARIABLE os DOUBLE PRECISION = 0;
  DECLARE VARIABLE ov DOUBLE PRECISION = 0;
  DECLARE VARIABLE oa DOUBLE PRECISION = 0;
  DECLARE VARIABLE ns DOUBLE PRECISION = 0;
  DECLARE VARIABLE nv DOUBLE PRECISION = 0;
  DECLARE VARIABLE na DOUBLE PRECISION = 0;
  DECLARE VARIABLE ayni BOOLEAN = FALSE;
BEGIN
  IF (NOT INSERTING AND OLD.RECORD_CODE > 0) THEN
  BEGIN
    os = COALESCE(KURUSLU(OLD.TOPLAM), 0);
    ov = COALESCE(KURUSLU(OLD.VADEFARKITOPLAMI), 0);
    oa = COALESCE(SATIS_KALAN_KURUSLU(OLD.TOPLAM, OLD.TAHSILATTOPLAMI), 0);
  END
  IF (NOT DELETING AND NEW.RECORD_CODE > 0) THEN
  BEGIN
    ns = COALESCE(KURUSLU(NEW.TOPLAM), 0);
    nv = COALESCE(KURUSLU(NEW.VADEFARKITOPLAMI), 0);
    na = COALESCE(SATIS_KALAN_KURUSLU(NEW.TOPLAM, NEW.TAHSILATTOPLAMI), 0);
  END
  IF (UPDATING) THEN
    ayni = (NEW.MUSTERIRECORDNO = OLD.MUSTERIRECORDNO
            AND NEW.EKHESAPRECORDNO = OLD.EKHESAPRECORDNO);

  IF (ayni) THEN
    EXECUTE PROCEDURE EKHESAPTOPLAM_EKLE(NEW.MUSTERIRECORDNO, NEW.EKHESAPRECORDNO,
                                         0, :ns - :os, :nv - :ov, 0, 0, 0, 0);
  ELSE
  BEGIN
    IF (NOT INSERTING) THEN
      EXECUTE PROCEDURE EKHESAPTOPLAM_EKLE(OLD.MUSTERIRECORDNO, OLD.EKHESAPRECORDNO,
                                           0, -:os, -:ov, 0, 0, 0, 0);
    IF (NOT DELETING) THEN
      EXECUTE PROCEDURE EKHESAPTOPLAM_EKLE(NEW.MUSTERIRECORDNO, NEW.EKHESAPRECORDNO,
                                           0, :ns, :nv, 0, 0, 0, 0);
  END

  IF (ayni AND NEW.VADETARIHI IS NOT DISTINCT FROM OLD.VADETARIHI) THEN
    EXECUTE PROCEDURE EKHESAPVADE_EKLE(NEW.MUSTERIRECORDNO, NEW.EKHESAPRECORDNO,
                                       NEW.VADETARIHI, :na - :oa);
  ELSE
  BEGIN
    IF (NOT INSERTING) THEN
      EXECUTE PROCEDURE EKHESAPVADE_EKLE(OLD.MUSTERIRECORDNO, OLD.EKHESAPRECORDNO,
                                         OLD.VADETARIHI, -:oa);
    IF (NOT DELETING) THEN
      EXECUTE PROCEDURE EKHESAPVADE_EKLE(NEW.MUSTERIRECORDNO, NEW.EKHESAPRECORDNO,
                                         NEW.VADETARIHI, :na);
  END
END^

-- A sale slip counts once.
CREATE TRIGGER SATISFIS_TOPLAM FOR SATISFIS ACTIVE
AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
  DECLARE VARIABLE o INTEGER = 0;
  DECLARE VARIABLE n INTEGER = 0;
BEGIN
  IF (NOT INSERTING AND OLD.RECORD_CODE > 0) THEN
    o = 1;
  IF (NOT DELETING AND NEW.RECORD_CODE > 0) THEN
    n = 1;
  IF (UPDATING) THEN
    IF (o = n AND NEW.MUSTERIRECORDNO = OLD.MUSTERIRECORDNO
        AND NEW.EKHESAPRECORDNO = OLD.EKHESAPRECORDNO) THEN
      EXIT;
  IF (o = 1) THEN
    EXECUTE PROCEDURE EKHESAPTOPLAM_EKLE(OLD.MUSTERIRECORDNO, OLD.EKHESAPRECORDNO,
                                         -1, 0, 0, 0, 0, 0, 0);
  IF (n = 1) THEN
    EXECUTE PROCEDURE EKHESAPTOPLAM_EKLE(NEW.MUSTERIRECORDNO, NEW.EKHESAPRECORDNO,
                                         1, 0, 0, 0, 0, 0, 0);
END^

-- A sub-account collection: desk (3, season end 9) or through an agent (5,
-- season end 17), with its discount.  The distribution over the lines
-- changes DAGITILANMEBLAG only: nothing is written then.
CREATE TRIGGER EKHESAPTAHSILAT_TOPLAM FOR EKHESAPTAHSILAT ACTIVE
AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
  DECLARE VARIABLE oe DOUBLE PRECISION = 0;
  DECLARE VARIABLE ok DOUBLE PRECISION = 0;
  DECLARE VARIABLE oi DOUBLE PRECISION = 0;
  DECLARE VARIABLE oc INTEGER = 0;
  DECLARE VARIABLE ne DOUBLE PRECISION = 0;
  DECLARE VARIABLE nk DOUBLE PRECISION = 0;
  DECLARE VARIABLE ni DOUBLE PRECISION = 0;
  DECLARE VARIABLE nc INTEGER = 0;
BEGIN
  IF (NOT INSERTING AND OLD.RECORD_CODE IN (3, 5, 9, 17)) THEN
  BEGIN
    oe = IIF(OLD.RECORD_CODE IN (3, 9), COALESCE(OLD.MEBLAG, 0), 0);
    ok = IIF(OLD.RECORD_CODE IN (5, 17), COALESCE(OLD.MEBLAG, 0), 0);
    oi = COALESCE(OLD.ISKONTO, 0);
    oc = 1;
  END
  IF (NOT DELETING AND NEW.RECORD_CODE IN (3, 5, 9, 17)) THEN
  BEGIN
    ne = IIF(NEW.RECORD_CODE IN (3, 9), COALESCE(NEW.MEBLAG, 0), 0);
    nk = IIF(NEW.RECORD_CODE IN (5, 17), COALESCE(NEW.MEBLAG, 0), 0);
    ni = COALESCE(NEW.ISKONTO, 0);
    nc = 1;
  END
  IF (UPDATING AND NEW.MUSTERIRECORDNO = OLD.MUSTERIRECORDNO
      AND NEW.EKHESAPRECORDNO = OLD.EKHESAPRECORDNO) THEN
    EXECUTE PROCEDURE EKHESAPTOPLAM_EKLE(NEW.MUSTERIRECORDNO, NEW.EKHESAPRECORDNO,
                                         0, 0, 0, :ne - :oe, :nk - :ok, :ni - :oi, :nc - :oc);
  ELSE
  BEGIN
    IF (NOT INSERTING) THEN
      EXECUTE PROCEDURE EKHESAPTOPLAM_EKLE(OLD.MUSTERIRECORDNO, OLD.EKHESAPRECORDNO,
                                           0, 0, 0, -:oe, -:ok, -:oi, -:oc);
    IF (NOT DELETING) THEN
      EXECUTE PROCEDURE EKHESAPTOPLAM_EKLE(NEW.MUSTERIRECORDNO, NEW.EKHESAPRECORDNO,
                                           0, 0, 0, :ne, :nk, :ni, :nc);
  END
END^

-- The totals as the lines, slips and collections give them, one row per
-- customer and sub-account (or due date).
CREATE OR ALTER PROCEDURE EKHESAPTOPLAM_HESAPLA
RETURNS (
  MUSTERIRECORDNO INTEGER,
  EKHESAPRECORDNO INTEGER,
  FIS_ADET INTEGER,
  SATIS DOUBLE PRECISION,
  VADEFARKI DOUBLE PRECISION,
  E_TAHSILAT DOUBLE PRECISION,
  K_TAHSILAT DOUBLE PRECISION,
  ISKONTO DOUBLE PRECISION,
  T_ADET INTEGER)
AS
BEGIN
  FOR SELECT M, E, SUM(F), SUM(S), SUM(V), SUM(ET), SUM(KT), SUM(I), SUM(T)
        FROM (SELECT MUSTERIRECORDNO AS M, EKHESAPRECORDNO AS E, 0 AS F,
                     TOPLAM_K AS S, VADEFARKI_K AS V, 0e0 AS ET, 0e0 AS KT,
                     0e0 AS I, 0 AS T
                FROM SATISKALEM_KURUSLU WHERE RECORD_CODE + 0 > 0
              UNION ALL
              SELECT MUSTERIRECORDNO, EKHESAPRECORDNO, 1, 0e0, 0e0, 0e0, 0e0,
                     0e0, 0
                FROM SATISFIS WHERE RECORD_CODE + 0 > 0
              UNION ALL
              SELECT MUSTERIRECORDNO, EKHESAPRECORDNO, 0, 0e0, 0e0,
                     IIF(RECORD_CODE IN (3, 9), MEBLAG, 0e0),
                     IIF(RECORD_CODE IN (5, 17), MEBLAG, 0e0),
                     ISKONTO, 1
                FROM EKHESAPTAHSILAT WHERE RECORD_CODE + 0 IN (3, 5, 9, 17))
       GROUP BY M, E
        INTO :MUSTERIRECORDNO, :EKHESAPRECORDNO, :FIS_ADET, :SATIS, :VADEFARKI,
             :E_TAHSILAT, :K_TAHSILAT, :ISKONTO, :T_ADET
  DO
    SUSPEND;
END^

CREATE OR ALTER PROCEDURE EKHESAPVADE_HESAPLA
RETURNS (
  MUSTERIRECORDNO INTEGER,
  EKHESAPRECORDNO INTEGER,
  VADETARIHI DATE,
  ACIK DOUBLE PRECISION)
AS
BEGIN
  -- What is due before today is overdue whatever its day: it is kept as one
  -- row per account under the latest of those days.
  FOR SELECT MUSTERIRECORDNO, EKHESAPRECORDNO, MAX(VADETARIHI),
             SUM(IIF(ACIK, TOPLAM_K - TAHSILAT_K, 0e0))
        FROM SATISKALEM_KURUSLU
       WHERE RECORD_CODE + 0 > 0
         AND VADE_GERCEK(VADETARIHI)
       GROUP BY MUSTERIRECORDNO, EKHESAPRECORDNO,
                IIF(VADETARIHI < CURRENT_DATE, NULL, VADETARIHI)
        INTO :MUSTERIRECORDNO, :EKHESAPRECORDNO, :VADETARIHI, :ACIK
  DO
    IF (KURUS(ACIK) <> 0) THEN
      SUSPEND;
END^

-- Where the kept totals and the lines disagree: the account (and due date
-- for an open amount), what the lines give and what is kept.  Counts are
-- compared as they are; amounts differ by half a thousandth or more: the
-- same lines added in another order (the kept rows of a changed line, a
-- fold) differ in the last digits of a double, which never makes a
-- difference, however near a half cent the sum lies.
CREATE OR ALTER PROCEDURE EKHESAPTOPLAM_KONTROL
RETURNS (
  MUSTERIRECORDNO INTEGER,
  EKHESAPRECORDNO INTEGER,
  VADETARIHI DATE,
  RAKAM VARCHAR(16),
  HESAPLANAN DOUBLE PRECISION,
  TUTULAN DOUBLE PRECISION)
AS
  DECLARE VARIABLE h_f INTEGER;
  DECLARE VARIABLE t_f INTEGER;
  DECLARE VARIABLE h_s DOUBLE PRECISION;
  DECLARE VARIABLE t_s DOUBLE PRECISION;
  DECLARE VARIABLE h_v DOUBLE PRECISION;
  DECLARE VARIABLE t_v DOUBLE PRECISION;
  DECLARE VARIABLE h_e DOUBLE PRECISION;
  DECLARE VARIABLE t_e DOUBLE PRECISION;
  DECLARE VARIABLE h_k DOUBLE PRECISION;
  DECLARE VARIABLE t_k DOUBLE PRECISION;
  DECLARE VARIABLE h_i DOUBLE PRECISION;
  DECLARE VARIABLE t_i DOUBLE PRECISION;
  DECLARE VARIABLE h_t INTEGER;
  DECLARE VARIABLE t_t INTEGER;
BEGIN
  FOR SELECT M, E,
             SUM(IIF(K = 1, F, 0)), SUM(IIF(K = 2, F, 0)),
             SUM(IIF(K = 1, S, 0)), SUM(IIF(K = 2, S, 0)),
             SUM(IIF(K = 1, V, 0)), SUM(IIF(K = 2, V, 0)),
             SUM(IIF(K = 1, ET, 0)), SUM(IIF(K = 2, ET, 0)),
             SUM(IIF(K = 1, KT, 0)), SUM(IIF(K = 2, KT, 0)),
             SUM(IIF(K = 1, I, 0)), SUM(IIF(K = 2, I, 0)),
             SUM(IIF(K = 1, T, 0)), SUM(IIF(K = 2, T, 0))
        FROM (SELECT 1 AS K, MUSTERIRECORDNO AS M, EKHESAPRECORDNO AS E,
                     FIS_ADET AS F, SATIS AS S, VADEFARKI AS V,
                     E_TAHSILAT AS ET, K_TAHSILAT AS KT, ISKONTO AS I,
                     T_ADET AS T
                FROM EKHESAPTOPLAM_HESAPLA
              UNION ALL
              SELECT 2, MUSTERIRECORDNO, EKHESAPRECORDNO, FIS_ADET, SATIS,
                     VADEFARKI, E_TAHSILAT, K_TAHSILAT, ISKONTO, T_ADET
                FROM EKHESAPTOPLAM)
       GROUP BY M, E
        INTO :MUSTERIRECORDNO, :EKHESAPRECORDNO, :h_f, :t_f, :h_s, :t_s,
             :h_v, :t_v, :h_e, :t_e, :h_k, :t_k, :h_i, :t_i, :h_t, :t_t
  DO
  BEGIN
    VADETARIHI = NULL;
    IF (h_f <> t_f) THEN
    BEGIN RAKAM = 'FIS_ADET'; HESAPLANAN = h_f; TUTULAN = t_f; SUSPEND; END
    IF (ABS(h_s - t_s) >= 0.0005) THEN
    BEGIN RAKAM = 'SATIS'; HESAPLANAN = h_s; TUTULAN = t_s; SUSPEND; END
    IF (ABS(h_v - t_v) >= 0.0005) THEN
    BEGIN RAKAM = 'VADEFARKI'; HESAPLANAN = h_v; TUTULAN = t_v; SUSPEND; END
    IF (ABS(h_e - t_e) >= 0.0005) THEN
    BEGIN RAKAM = 'E_TAHSILAT'; HESAPLANAN = h_e; TUTULAN = t_e; SUSPEND; END
    IF (ABS(h_k - t_k) >= 0.0005) THEN
    BEGIN RAKAM = 'K_TAHSILAT'; HESAPLANAN = h_k; TUTULAN = t_k; SUSPEND; END
    IF (ABS(h_i - t_i) >= 0.0005) THEN
    BEGIN RAKAM = 'ISKONTO'; HESAPLANAN = h_i; TUTULAN = t_i; SUSPEND; END
    IF (h_t <> t_t) THEN
    BEGIN RAKAM = 'T_ADET'; HESAPLANAN = h_t; TUTULAN = t_t; SUSPEND; END
  END

  -- Open amounts per due date from today on; what is overdue per account
  -- (VADETARIHI NULL).
  RAKAM = 'ACIK';
  FOR SELECT M, E, D, SUM(IIF(K = 1, A, 0)), SUM(IIF(K = 2, A, 0))
        FROM (SELECT 1 AS K, MUSTERIRECORDNO AS M, EKHESAPRECORDNO AS E,
                     IIF(VADETARIHI < CURRENT_DATE, NULL, VADETARIHI) AS D,
                     ACIK AS A
                FROM EKHESAPVADE_HESAPLA
              UNION ALL
              SELECT 2, MUSTERIRECORDNO, EKHESAPRECORDNO,
                     IIF(VADETARIHI < CURRENT_DATE, NULL, VADETARIHI), ACIK
                FROM EKHESAPVADE)
       GROUP BY M, E, D
      HAVING ABS(SUM(IIF(K = 1, A, 0)) - SUM(IIF(K = 2, A, 0))) >= 0.0005
        INTO :MUSTERIRECORDNO, :EKHESAPRECORDNO, :VADETARIHI,
             :HESAPLANAN, :TUTULAN
  DO
    SUSPEND;
END^

-- Makes the totals afresh from the lines (also fills them in books made
-- before them).  Run in a snapshot transaction: the rows it deletes and the
-- lines it sums are the same moment's, and the differences another
-- workstation commits meanwhile stay beside them.
CREATE OR ALTER PROCEDURE EKHESAPTOPLAM_YENIDEN
AS
BEGIN
  DELETE FROM EKHESAPTOPLAM;
  DELETE FROM EKHESAPVADE;
  INSERT INTO EKHESAPTOPLAM (MUSTERIRECORDNO, EKHESAPRECORDNO, FIS_ADET, SATIS,
                             VADEFARKI, E_TAHSILAT, K_TAHSILAT, ISKONTO, T_ADET)
    SELECT MUSTERIRECORDNO, EKHESAPRECORDNO, FIS_ADET, SATIS, VADEFARKI,
           E_TAHSILAT, K_TAHSILAT, ISKONTO, T_ADET
      FROM EKHESAPTOPLAM_HESAPLA;
  INSERT INTO EKHESAPVADE (MUSTERIRECORDNO, EKHESAPRECORDNO, VADETARIHI, ACIK)
    SELECT MUSTERIRECORDNO, EKHESAPRECORDNO, VADETARIHI, ACIK
      FROM EKHESAPVADE_HESAPLA;
END^

-- One step of the fold: the sub-accounts after BASLA, in their order, each
-- with its rows folded into one per customer (and due date: what is due
-- before today into one under the latest of its days, overdue it stays;
-- later days per day), until EN_COK rows were read.  An account whose rows
-- sum to nothing keeps none.  Answers the last sub-account done (NULL when
-- none is left), the rows read and the rows deleted.  Run in a snapshot
-- transaction: each row deleted is one it summed, and the rows another
-- workstation commits meanwhile are not seen and stay.
CREATE OR ALTER PROCEDURE EKHESAPTOPLAM_KATLA_ADIM (
  BASLA INTEGER,
  EN_COK INTEGER)
RETURNS (
  SON INTEGER,
  OKUNAN INTEGER,
  KATLANAN INTEGER)
AS
  DECLARE VARIABLE e INTEGER;
  DECLARE VARIABLE e2 INTEGER;
  DECLARE VARIABLE m INTEGER;
  DECLARE VARIABLE d DATE;
  DECLARE VARIABLE son_vade DATE;
  DECLARE VARIABLE n INTEGER;
  DECLARE VARIABLE f INTEGER;
  DECLARE VARIABLE s DOUBLE PRECISION;
  DECLARE VARIABLE v DOUBLE PRECISION;
  DECLARE VARIABLE et DOUBLE PRECISION;
  DECLARE VARIABLE kt DOUBLE PRECISION;
  DECLARE VARIABLE i DOUBLE PRECISION;
  DECLARE VARIABLE t INTEGER;
  DECLARE VARIABLE a DOUBLE PRECISION;
BEGIN
  SON = BASLA;
  OKUNAN = 0;
  KATLANAN = 0;
  WHILE (OKUNAN < EN_COK) DO
  BEGIN
    -- The next sub-account with rows in either table, through their indexes.
    e = (SELECT MIN(EKHESAPRECORDNO) FROM EKHESAPTOPLAM WHERE EKHESAPRECORDNO > :SON);
    e2 = (SELECT MIN(EKHESAPRECORDNO) FROM EKHESAPVADE WHERE EKHESAPRECORDNO > :SON);
    IF (e IS NULL OR e2 < e) THEN
      e = e2;
    IF (e IS NULL) THEN
    BEGIN
      SON = NULL;
      LEAVE;
    END

    FOR SELECT MUSTERIRECORDNO, COUNT(*), SUM(FIS_ADET), SUM(SATIS), SUM(VADEFARKI),
               SUM(E_TAHSILAT), SUM(K_TAHSILAT), SUM(ISKONTO), SUM(T_ADET)
          FROM EKHESAPTOPLAM
         WHERE EKHESAPRECORDNO = :e
         GROUP BY MUSTERIRECORDNO
          INTO :m, :n, :f, :s, :v, :et, :kt, :i, :t
    DO
    BEGIN
      OKUNAN = OKUNAN + n;
      IF (n > 1) THEN
      BEGIN
        DELETE FROM EKHESAPTOPLAM WHERE EKHESAPRECORDNO = :e AND MUSTERIRECORDNO = :m;
        KATLANAN = KATLANAN + ROW_COUNT;
        IF (f <> 0 OR s <> 0 OR v <> 0 OR et <> 0 OR kt <> 0 OR i <> 0 OR t <> 0) THEN
          INSERT INTO EKHESAPTOPLAM (MUSTERIRECORDNO, EKHESAPRECORDNO, FIS_ADET, SATIS,
                                     VADEFARKI, E_TAHSILAT, K_TAHSILAT, ISKONTO, T_ADET)
          VALUES (:m, :e, :f, :s, :v, :et, :kt, :i, :t);
      END
    END

    FOR SELECT MUSTERIRECORDNO, IIF(VADETARIHI < CURRENT_DATE, NULL, VADETARIHI),
               MAX(VADETARIHI), SUM(ACIK), COUNT(*)
          FROM EKHESAPVADE
         WHERE EKHESAPRECORDNO = :e
         GROUP BY 1, 2
          INTO :m, :d, :son_vade, :a, :n
    DO
    BEGIN
      OKUNAN = OKUNAN + n;
      IF (n > 1) THEN
      BEGIN
        DELETE FROM EKHESAPVADE
         WHERE EKHESAPRECORDNO = :e AND MUSTERIRECORDNO = :m
           AND ((:d IS NULL AND VADETARIHI < CURRENT_DATE) OR VADETARIHI = :d);
        KATLANAN = KATLANAN + ROW_COUNT;
        -- A sum that is zero in cents is paid: no row.
        IF (KURUS(a) <> 0) THEN
          INSERT INTO EKHESAPVADE (MUSTERIRECORDNO, EKHESAPRECORDNO, VADETARIHI, ACIK)
          VALUES (:m, :e, :son_vade, :a);
      END
    END
    SON = e;
  END
  SUSPEND;
END^

SET TERM ; ^
COMMIT;

-- Books made from this schema start with their totals (the seed rows).
EXECUTE PROCEDURE EKHESAPTOPLAM_YENIDEN;
COMMIT;
