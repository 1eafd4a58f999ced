-- Warehouses: the stock of every goods item held in one warehouse.

SET TERM ^ ;

-- Stock of every goods item that has moved in the warehouse whose RECORD_NO
-- is given: in, out and stock by the same movement rule as MALDEPOSTOK (every
-- DEPOISLEM row with RECORD_CODE above 0), in one grouped pass over the
-- warehouse's movements.  A movement whose goods row is gone still counts,
-- with number 0 and empty texts.
CREATE OR ALTER PROCEDURE DEPOSTOKLISTESI (
  DEPO_RECNO INTEGER)
RETURNS (
  KAYIT_NO INTEGER,
  NOSU INTEGER,
  KODU VARCHAR(8),
  MALADI VARCHAR(28),
  G_MIKTAR DOUBLE PRECISION,
  C_MIKTAR DOUBLE PRECISION,
  STOK DOUBLE PRECISION)
AS
BEGIN
  -- The goods with live movements in the warehouse, from the running
  -- totals per goods item and warehouse (47_goods_totals.sql), by
  -- IX_MALDEPOTOPLAM_DEPO.
  FOR SELECT h.MAL, COALESCE(m.RECORD_ID, 0), COALESCE(m.ID, ''), COALESCE(m.ADI, ''), h.G, h.C
        FROM (SELECT MALRECORDNO AS MAL, SUM(G_MIKTAR) AS G, SUM(C_MIKTAR) AS C
                FROM MALDEPOTOPLAM
               WHERE DEPORECORDNO = :DEPO_RECNO
               GROUP BY MALRECORDNO
              HAVING SUM(SAYI) > 0) h
        LEFT JOIN MAL m ON m.RECORD_NO = h.MAL  -- PK_MAL
        INTO :KAYIT_NO, :NOSU, :KODU, :MALADI, :G_MIKTAR, :C_MIKTAR
  DO
  BEGIN
    STOK = G_MIKTAR - C_MIKTAR;
    SUSPEND;
  END
END^

SET TERM ; ^
COMMIT;
