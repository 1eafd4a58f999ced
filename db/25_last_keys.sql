-- The last key of a table is read often (numbering of new cards and group
-- values); a descending index on RECORD_NO gives it in one index step.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE t VARCHAR(63);
BEGIN
  FOR SELECT TRIM(f.RDB$RELATION_NAME)
      FROM RDB$RELATION_FIELDS f
      JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = f.RDB$RELATION_NAME
      WHERE f.RDB$FIELD_NAME = 'RECORD_NO' AND COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0
        AND r.RDB$VIEW_BLR IS NULL
      INTO :t DO
    EXECUTE STATEMENT 'CREATE DESCENDING INDEX DK_' || t || ' ON ' || t || ' (RECORD_NO)';
END^
SET TERM ; ^
