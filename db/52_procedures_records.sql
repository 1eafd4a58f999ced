-- Procedures of the master record cards.

SET TERM ^ ;

-- A sub-account's commission agent changed: what is still to be collected
-- on it follows the sub-account to the new agent, so that the agent's lists,
-- balances and overdue figures show it; what has been collected stays with
-- the agent who sold it (his commission was earned on it).
--
-- * A sale line moves when it is live (RECORD_CODE above 0) and open
--   (SATIS_ACIK: its TOPLAM above its TAHSILATTOPLAMI in cents).
-- * A slip (SATISFIS) moves when at least one of its lines moved: the slip is
--   the document under which its open balance is collected, and that
--   collection is now the new agent's.  Its paid lines keep their own agent
--   on the line, which is what commission and sales figures read.
--
-- Every statement reads or writes through an index: the lines through
-- EKHESAPRECORDNO, each line and slip by its RECORD_NO.  Returns in AA the
-- number of lines moved.
CREATE OR ALTER PROCEDURE PRCDREKHESAPKomisyoncuDegistir (
  Ekh INTEGER,
  Kms INTEGER)
RETURNS (
  AA INTEGER)
AS
  DECLARE VARIABLE kalem INTEGER;
  DECLARE VARIABLE fis INTEGER;
BEGIN
  AA = 0;
  Kms = COALESCE(Kms, 0);
  -- NdxSatisKalemEkHesap (EKHESAPRECORDNO)
  FOR SELECT RECORD_NO, SATISFISRECORDNO
        FROM SATISKALEM
       WHERE EKHESAPRECORDNO = :Ekh
         AND RECORD_CODE + 0 > 0
         AND KOMISYONCURECORDNO + 0 <> :Kms
         AND SATIS_ACIK(TOPLAM, COALESCE(TAHSILATTOPLAMI, 0))
        INTO :kalem, :fis DO
  BEGIN
    UPDATE SATISKALEM SET KOMISYONCURECORDNO = :Kms WHERE RECORD_NO = :kalem;
    UPDATE SATISFIS SET KOMISYONCURECORDNO = :Kms
     WHERE RECORD_NO = :fis AND KOMISYONCURECORDNO <> :Kms;
    AA = AA + 1;
  END
  SUSPEND;
END^

SET TERM ; ^
COMMIT;
