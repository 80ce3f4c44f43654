-- String functions of the accounting database, as stored PSQL functions.
-- SUBSTR(text, first, last): characters first to last, 1-based and inclusive; a last
-- beyond the end stops at the end; last before first, first below 1 or first beyond the
-- end give an empty text; any NULL argument gives NULL.
-- STRLEN(text): the number of characters; NULL gives NULL.

SET TERM ^ ;

CREATE OR ALTER FUNCTION SUBSTR (S VARCHAR(4096), FIRST_POS INTEGER, LAST_POS INTEGER)
RETURNS VARCHAR(4096)
DETERMINISTIC
AS
DECLARE VARIABLE N INTEGER;
BEGIN
  IF (S IS NULL OR FIRST_POS IS NULL OR LAST_POS IS NULL) THEN
    RETURN NULL;
  N = CHAR_LENGTH(S);
  IF (FIRST_POS < 1 OR LAST_POS < FIRST_POS OR FIRST_POS > N) THEN
    RETURN '';
  IF (LAST_POS > N) THEN
    LAST_POS = N;
  RETURN SUBSTRING(S FROM FIRST_POS FOR LAST_POS - FIRST_POS + 1);
END^

CREATE OR ALTER FUNCTION STRLEN (S VARCHAR(4096))
RETURNS INTEGER
DETERMINISTIC
AS
BEGIN
  RETURN CHAR_LENGTH(S);
END^

SET TERM ; ^
