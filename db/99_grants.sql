-- Every program connects with the database user name of its installation
-- (KURULUM.INI, Z_E_L_P_ by default), and the engine checks SQL rights even
-- when embedded.  Only that user and the owner may read and write the tables,
-- run the procedures and functions and take numbers from the generators:
-- any other account of a server may not.  The user has data rights only: the
-- structure (and the index rebuild, which the program runs as the owner) is
-- the owner's.  scripts/create-database puts the installation's user name in
-- place of @ZELP_DB_USER@.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE u VARCHAR(63) = '@ZELP_DB_USER@';
  DECLARE n VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :n DO
    EXECUTE STATEMENT 'GRANT ALL ON "' || n || '" TO USER "' || u || '"';
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :n DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || n || '" TO USER "' || u || '"';
  FOR SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL INTO :n DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON FUNCTION "' || n || '" TO USER "' || u || '"';
  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :n DO
    EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || n || '" TO USER "' || u || '"';
END^
SET TERM ; ^
COMMIT;
