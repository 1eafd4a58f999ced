-- Keys, change stamps and the rows the database derives by itself.
--
-- Every table with a row header takes RECORD_NO from its own generator
-- GEN_<table> when the writer gives none; PESIN and POST_TAHSILAT number
-- PESIN_ID and POST_TAHSILAT_ID the same way. Keys only grow: the programs
-- find the row they have just written as the largest key of its owner, user
-- and kind, so an explicit key (seed rows, repairs) lifts the generator above
-- it.
--
-- RECORD_DATETIME is the change stamp that CheckRecordChanged compares
-- exactly: an insert keeps a stamp the writer gave, and every update gets a
-- new one, later than the old one even within the same millisecond.
--
-- The rule is the same for every such table, so its generator and trigger
-- (<table>_BIU, PESIN_BI for the walk-in buyers) are made here from the
-- tables' own columns.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE t VARCHAR(63);
  DECLARE k VARCHAR(63);
  DECLARE stamped SMALLINT;
  DECLARE g VARCHAR(80);
  DECLARE body VARCHAR(4000);
BEGIN
  FOR SELECT TRIM(r.RDB$RELATION_NAME),
             (SELECT FIRST 1 TRIM(f.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS f
               WHERE f.RDB$RELATION_NAME = r.RDB$RELATION_NAME
                 AND f.RDB$FIELD_NAME IN ('RECORD_NO', 'POST_TAHSILAT_ID', 'PESIN_ID')),
             IIF(EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS f
                          WHERE f.RDB$RELATION_NAME = r.RDB$RELATION_NAME
                            AND f.RDB$FIELD_NAME = 'RECORD_DATETIME'), 1, 0)
      FROM RDB$RELATIONS r
      WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL
      ORDER BY r.RDB$RELATION_ID
      INTO :t, :k, :stamped DO
  BEGIN
    IF (k IS NOT NULL) THEN
    BEGIN
      g = 'GEN_' || t;
      EXECUTE STATEMENT 'CREATE SEQUENCE ' || g;
      body = '  IF (NEW.' || k || ' IS NULL) THEN
      NEW.' || k || ' = NEXT VALUE FOR ' || g || ';
    ELSE IF (NEW.' || k || ' > GEN_ID(' || g || ', 0)) THEN
      top = GEN_ID(' || g || ', NEW.' || k || ' - GEN_ID(' || g || ', 0));';
      IF (stamped = 1) THEN
        EXECUTE STATEMENT 'CREATE TRIGGER ' || t || '_BIU FOR ' || t ||
          ' ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS
  DECLARE VARIABLE top BIGINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
  ' || body || '
    IF (NEW.RECORD_DATETIME IS NULL) THEN
      NEW.RECORD_DATETIME = CURRENT_TIMESTAMP;
  END
  ELSE
  BEGIN
    NEW.RECORD_DATETIME = CURRENT_TIMESTAMP;
    IF (NEW.RECORD_DATETIME <= OLD.RECORD_DATETIME) THEN
      NEW.RECORD_DATETIME = DATEADD(1 MILLISECOND TO OLD.RECORD_DATETIME);
  END
END';
      ELSE
        EXECUTE STATEMENT 'CREATE TRIGGER ' || t || '_BI FOR ' || t ||
          ' ACTIVE BEFORE INSERT POSITION 0 AS
  DECLARE VARIABLE top BIGINT;
BEGIN
' || body || '
END';
    END
  END
END^
SET TERM ; ^
COMMIT;

SET TERM ^ ;
-- A money movement without a date (the reversal rows of carried-over papers
-- are written without one) takes its entry date, so that it is dated in
-- statements and balances alike.
CREATE TRIGGER CARIISLEM_BI_TARIH FOR CARIISLEM ACTIVE BEFORE INSERT POSITION 1 AS
BEGIN
  IF (NEW.ISLEMTARIHI IS NULL) THEN
    NEW.ISLEMTARIHI = COALESCE(NEW.INSERTDATE, CURRENT_DATE);
END^

-- Every customer owns a ledger account of kind 5. It is numbered like the
-- other owned accounts: n from the common CARI numbering, RECORD_ID = -n
-- (stepping past numbers already taken) and ID = "M" and seven digits of n.
-- The name is the customer's ADI, a blank and SOYADI; the customer card
-- deletes the account with the customer and never renames it.
CREATE TRIGGER MUSTERI_AI_CARI FOR MUSTERI ACTIVE AFTER INSERT POSITION 0 AS
  DECLARE VARIABLE rec INTEGER;
  DECLARE VARIABLE n INTEGER;
BEGIN
  rec = NEXT VALUE FOR GEN_CARI;
  n = rec;
  WHILE (EXISTS (SELECT 1 FROM CARI WHERE RECORD_ID = -:n)) DO
    n = n + 1;
  INSERT INTO CARI (RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, REFERANSRECORDNO)
  VALUES (:rec, 5, -:n, 'M' || LPAD(CAST(:n AS VARCHAR(10)), 7, '0'),
          SUBSTRING(NEW.ADI || ' ' || NEW.SOYADI FROM 1 FOR 48), NEW.RECORD_NO);
END^

-- Every sale line has its stock out-movement (DEPOISLEM kind 9). It counts
-- the quantity sold: the line's ADET falls with returns while IADEMIKTARI
-- rises, and each return brings its own in-movement. The windows delete the
-- movement; the database makes it and keeps it in step with the line. A
-- line made by a carry-over (DEVIRKODU 1) gives a carried-over movement, so
-- that stock figures that leave carry-overs out leave both out.
-- A line marked for the cash register (FATURA_KALEM_RECORD_NO -2) gets its
-- cash-register row (SATISFATURAKALEM, RECORD_CODE 7) once.
CREATE TRIGGER SATISKALEM_AIU FOR SATISKALEM ACTIVE AFTER INSERT OR UPDATE POSITION 0 AS
BEGIN
  IF (INSERTING) THEN
    INSERT INTO DEPOISLEM (RECORD_CODE, MALRECORDNO, DEPORECORDNO, GIRISCIKIS,
                           ADET, ISLEMTARIHI, REFERANSRECORDNO, DEVIRKODU)
    VALUES (9, NEW.MALRECORDNO, NEW.DEPORECORDNO, 2,
            NEW.ADET + NEW.IADEMIKTARI, NEW.ISLEMTARIHI, NEW.RECORD_NO,
            COALESCE(NEW.DEVIRKODU, 0));
  -- Collections and interest change other columns: the movement is touched
  -- only when what it records changed.
  ELSE IF (NEW.ADET + NEW.IADEMIKTARI <> OLD.ADET + OLD.IADEMIKTARI
           OR NEW.MALRECORDNO <> OLD.MALRECORDNO
           OR NEW.DEPORECORDNO <> OLD.DEPORECORDNO
           OR NEW.ISLEMTARIHI <> OLD.ISLEMTARIHI) THEN
    UPDATE DEPOISLEM
       SET ADET = NEW.ADET + NEW.IADEMIKTARI,
           MALRECORDNO = NEW.MALRECORDNO,
           DEPORECORDNO = NEW.DEPORECORDNO,
           ISLEMTARIHI = NEW.ISLEMTARIHI
     WHERE REFERANSRECORDNO = NEW.RECORD_NO
       AND RECORD_CODE = 9
       AND (ADET <> NEW.ADET + NEW.IADEMIKTARI
            OR MALRECORDNO <> NEW.MALRECORDNO
            OR DEPORECORDNO <> NEW.DEPORECORDNO
            OR ISLEMTARIHI <> NEW.ISLEMTARIHI);

  IF (NEW.FATURA_KALEM_RECORD_NO = -2
      AND OLD.FATURA_KALEM_RECORD_NO IS DISTINCT FROM -2
      AND NOT EXISTS (SELECT 1 FROM SATISFATURAKALEM
                      WHERE SATISKALEMRECORDNO = NEW.RECORD_NO
                        AND RECORD_CODE = 7)) THEN
    INSERT INTO SATISFATURAKALEM (RECORD_CODE, SATISFATURARECORDNO,
      MUSTERIRECORDNO, MALRECORDNO, FATURATARIHI, ADET, FIYAT, ISKONTO1,
      ISKONTO2, KDVORANI, TOPLAM, SUBE, USERADI, SATISKALEMRECORDNO,
      SARZNUMARASI, IMALTARIHI, SONKULLANIMTARIHI)
    VALUES (7, 0, NEW.MUSTERIRECORDNO, NEW.MALRECORDNO, NEW.ISLEMTARIHI,
      NEW.ADET, NEW.FIYAT, 0, 0,
      COALESCE((SELECT KDVORANI FROM MAL WHERE RECORD_NO = NEW.MALRECORDNO), 0),
      NEW.TOPLAM, NEW.SUBE, NEW.USERADI, NEW.RECORD_NO, NEW.SARZNUMARASI,
      NEW.IMALTARIHI, NEW.SONKULLANIMTARIHI);
END^

SET TERM ; ^
