-- What the detail windows read beyond their own aggregate queries.

SET TERM ^ ;

-- KOMISYONCUTUMTAHSILATLAR(agent): every collection that counts for a
-- commission agent, in date order, for the agent's month table:
--   TUR 2  a desk collection on one of the agent's sub-accounts
--          (EKHESAPTAHSILAT, RECORD_CODE 3), its MEBLAG;
--   TUR 1  a collection taken from the agent (KOMISYONCUTAHSILAT,
--          RECORD_CODE 3), its MEBLAG without the season-end part.
-- The two columns of the table add up to the agent's desk and agent
-- collection figures.  Both reads go through the agent column's index.
CREATE OR ALTER PROCEDURE KOMISYONCUTUMTAHSILATLAR (
  KMSREC INTEGER)
RETURNS (
  FISTARIHI DATE,
  MEBLAG DOUBLE PRECISION,
  TUR INTEGER)
AS
BEGIN
  FOR SELECT FISTARIHI, MEBLAG, TUR FROM (
        SELECT FISTARIHI, MEBLAG, 2 AS TUR
          FROM EKHESAPTAHSILAT
         WHERE KOMISYONCURECORDNO = :KMSREC
           AND RECORD_CODE + 0 = 3
        UNION ALL
        SELECT FISTARIHI, MEBLAG - SEZONSONUMEBLAG, 1
          FROM KOMISYONCUTAHSILAT
         WHERE KOMISYONCURECORDNO = :KMSREC
           AND RECORD_CODE + 0 = 3)
      ORDER BY FISTARIHI, TUR
      INTO :FISTARIHI, :MEBLAG, :TUR
  DO
    SUSPEND;
END^

SET TERM ; ^
COMMIT;
