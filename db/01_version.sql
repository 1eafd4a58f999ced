-- The version of the database's structure, one number.  Raise it by one with
-- every change of a file in db/: the programs are built with the number
-- written here and refuse a database of a lower one, naming
-- scripts/upgrade-database, which brings any earlier database to this one.
CREATE TABLE ZELPSURUM (
  SURUM INTEGER NOT NULL
);
INSERT INTO ZELPSURUM (SURUM) VALUES (13);
