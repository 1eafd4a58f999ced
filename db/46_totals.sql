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
-- rows of an account; EKHESAPTOPLAM_KATLA folds each account's rows into one
-- now and then (program start, the record counts window), and
-- EKHESAPTOPLAM_YENIDEN makes them afresh from the lines.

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
BEGIN
  IF (FIS_ADET <> 0 OR SATIS <> 0 OR VADEFARKI <> 0 OR E_TAHSILAT <> 0
      OR K_TAHSILAT <> 0 OR ISKONTO <> 0 OR T_ADET <> 0) THEN
    INSERT INTO EKHESAPTOPLAM (MUSTERIRECORDNO, EKHESAPRECORDNO, FIS_ADET,
                               SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT,
                               ISKONTO, T_ADET)
    VALUES (COALESCE(:MUSTERINO, 0), COALESCE(:EKHESAPNO, 0), :FIS_ADET,
            :SATIS, :VADEFARKI, :E_TAHSILAT, :K_TAHSILAT, :ISKONTO, :T_ADET);
END^

-- One difference of an open amount; only for a real due date.
CREATE OR ALTER PROCEDURE EKHESAPVADE_EKLE (
  MUSTERINO INTEGER,
  EKHESAPNO INTEGER,
  VADE DATE,
  ACIK DOUBLE PRECISION)
AS
BEGIN
  IF (ACIK <> 0 AND VADE_GERCEK(VADE)) THEN
    INSERT INTO EKHESAPVADE (MUSTERIRECORDNO, EKHESAPRECORDNO, VADETARIHI, ACIK)
    VALUES (COALESCE(:MUSTERINO, 0), COALESCE(:EKHESAPNO, 0), :VADE, :ACIK);
END^

-- A sale line counts its TOPLAM and VADEFARKITOPLAMI, and what it still
-- owes under its due date.  Collections and interest change a line many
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
    os = COALESCE(OLD.TOPLAM, 0);
    ov = COALESCE(OLD.VADEFARKITOPLAMI, 0);
    oa = COALESCE(SATIS_KALAN(OLD.TOPLAM, OLD.TAHSILATTOPLAMI), 0);
  END
  IF (NOT DELETING AND NEW.RECORD_CODE > 0) THEN
  BEGIN
    ns = COALESCE(NEW.TOPLAM, 0);
    nv = COALESCE(NEW.VADEFARKITOPLAMI, 0);
    na = COALESCE(SATIS_KALAN(NEW.TOPLAM, NEW.TAHSILATTOPLAMI), 0);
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
                     TOPLAM AS S, VADEFARKITOPLAMI AS V, 0e0 AS ET, 0e0 AS KT,
                     0e0 AS I, 0 AS T
                FROM SATISKALEM WHERE RECORD_CODE + 0 > 0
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
             SUM(SATIS_KALAN(TOPLAM, TAHSILATTOPLAMI))
        FROM SATISKALEM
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
-- for an open amount), what the lines give and what is kept.  Amounts are
-- compared in cents, counts as they are.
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
    IF (KURUS(h_s) <> KURUS(t_s)) THEN
    BEGIN RAKAM = 'SATIS'; HESAPLANAN = h_s; TUTULAN = t_s; SUSPEND; END
    IF (KURUS(h_v) <> KURUS(t_v)) THEN
    BEGIN RAKAM = 'VADEFARKI'; HESAPLANAN = h_v; TUTULAN = t_v; SUSPEND; END
    IF (KURUS(h_e) <> KURUS(t_e)) THEN
    BEGIN RAKAM = 'E_TAHSILAT'; HESAPLANAN = h_e; TUTULAN = t_e; SUSPEND; END
    IF (KURUS(h_k) <> KURUS(t_k)) THEN
    BEGIN RAKAM = 'K_TAHSILAT'; HESAPLANAN = h_k; TUTULAN = t_k; SUSPEND; END
    IF (KURUS(h_i) <> KURUS(t_i)) THEN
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
      HAVING KURUS(SUM(IIF(K = 1, A, 0))) <> KURUS(SUM(IIF(K = 2, A, 0)))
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

-- Folds the rows of each account (and due date) into one; an account whose
-- rows sum to nothing keeps none.  Each row deleted is one the fold read and
-- summed, whatever the isolation, so differences committed meanwhile are
-- never lost.  Two folds at once: the second fails on the first's deletions
-- and leaves everything as it was.
CREATE OR ALTER PROCEDURE EKHESAPTOPLAM_KATLA
RETURNS (
  KATLANAN INTEGER)
AS
  DECLARE VARIABLE m INTEGER;
  DECLARE VARIABLE e INTEGER;
  DECLARE VARIABLE d DATE;
  DECLARE VARIABLE f INTEGER;
  DECLARE VARIABLE s DOUBLE PRECISION;
  DECLARE VARIABLE v DOUBLE PRECISION;
  DECLARE VARIABLE et DOUBLE PRECISION;
  DECLARE VARIABLE kt DOUBLE PRECISION;
  DECLARE VARIABLE i DOUBLE PRECISION;
  DECLARE VARIABLE t INTEGER;
  DECLARE VARIABLE sf INTEGER;
  DECLARE VARIABLE ss DOUBLE PRECISION;
  DECLARE VARIABLE sv DOUBLE PRECISION;
  DECLARE VARIABLE set_ DOUBLE PRECISION;
  DECLARE VARIABLE skt DOUBLE PRECISION;
  DECLARE VARIABLE si DOUBLE PRECISION;
  DECLARE VARIABLE st INTEGER;
  DECLARE VARIABLE a DOUBLE PRECISION;
  DECLARE VARIABLE sa DOUBLE PRECISION;
  DECLARE VARIABLE son DATE;
BEGIN
  KATLANAN = 0;
  FOR SELECT EKHESAPRECORDNO, MUSTERIRECORDNO
        FROM EKHESAPTOPLAM
       GROUP BY EKHESAPRECORDNO, MUSTERIRECORDNO
      HAVING COUNT(*) > 1
        INTO :e, :m
  DO
  BEGIN
    sf = 0; ss = 0; sv = 0; set_ = 0; skt = 0; si = 0; st = 0;
    -- IX_EKHESAPTOPLAM_EKHESAP
    FOR SELECT FIS_ADET, SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT, ISKONTO, T_ADET
          FROM EKHESAPTOPLAM
         WHERE EKHESAPRECORDNO = :e AND MUSTERIRECORDNO = :m
          INTO :f, :s, :v, :et, :kt, :i, :t
          AS CURSOR c
    DO
    BEGIN
      sf = sf + f; ss = ss + s; sv = sv + v; set_ = set_ + et;
      skt = skt + kt; si = si + i; st = st + t;
      DELETE FROM EKHESAPTOPLAM WHERE CURRENT OF c;
      KATLANAN = KATLANAN + 1;
    END
    EXECUTE PROCEDURE EKHESAPTOPLAM_EKLE(:m, :e, :sf, :ss, :sv, :set_, :skt, :si, :st);
  END

  -- What is due before today folds into one row per account under the
  -- latest of its days (overdue it stays); later days fold per day.
  FOR SELECT EKHESAPRECORDNO, MUSTERIRECORDNO,
             IIF(VADETARIHI < CURRENT_DATE, NULL, VADETARIHI), MAX(VADETARIHI)
        FROM EKHESAPVADE
       GROUP BY EKHESAPRECORDNO, MUSTERIRECORDNO,
                IIF(VADETARIHI < CURRENT_DATE, NULL, VADETARIHI)
      HAVING COUNT(*) > 1
        INTO :e, :m, :d, :son
  DO
  BEGIN
    sa = 0;
    -- IX_EKHESAPVADE_EKHESAP
    FOR SELECT ACIK
          FROM EKHESAPVADE
         WHERE EKHESAPRECORDNO = :e AND MUSTERIRECORDNO = :m
           AND ((:d IS NULL AND VADETARIHI < CURRENT_DATE) OR VADETARIHI = :d)
          INTO :a
          AS CURSOR c
    DO
    BEGIN
      sa = sa + a;
      DELETE FROM EKHESAPVADE WHERE CURRENT OF c;
      KATLANAN = KATLANAN + 1;
    END
    -- A sum that is zero in cents is paid: no row.
    IF (KURUS(sa) <> 0) THEN
      EXECUTE PROCEDURE EKHESAPVADE_EKLE(:m, :e, :son, :sa);
  END
  SUSPEND;
END^

SET TERM ; ^
COMMIT;

-- Books made from this schema start with their totals (the seed rows).
EXECUTE PROCEDURE EKHESAPTOPLAM_YENIDEN;
COMMIT;
