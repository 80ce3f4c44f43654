CREATE OR ALTER PROCEDURE SPX_RO_IN14_TC06 (
    IN_VINGRUPO VARCHAR(3),
    IN_VINCODIGO VARCHAR(3))
RETURNS (
    OUT_CNPJ VARCHAR(18),
    OUT_FORNECEDOR VARCHAR(50),
    OUT_PROCESSO VARCHAR(20),
    OUT_EMPENHO VARCHAR(20),
    OUT_DATA DATE,
    OUT_FUNCIONAL VARCHAR(21),
    OUT_FONTERECURSO VARCHAR(40),
    OUT_UNIDADE VARCHAR(60),
    OUT_VLINSCRITO NUMERIC(15,2),
    OUT_BANCO VARCHAR(3),
    OUT_AGENCIA VARCHAR(6),
    OUT_CONTA VARCHAR(12))
AS
-- splice: restos-declarations()
/* Allocation state, carried from one commitment to the next. */
-- splice: bank-allocation-state()
BEGIN
  /* Education commitments carried over, each followed by its rows. */
  -- splice: restos-commitments(DS.TIPO IN ('EF', 'EI') AND (DS.EXTRA = 'N' OR DS.BALCO STARTING WITH '3236'))
  DO
  BEGIN
    -- splice: restos-lookups(60)

    /* Up to 2005 the source is the binding; from 2006 the teaching level of the allocation. */
    IF (CAST(TRIM(:VAR_EXERCICIO) AS INTEGER) > 2005) THEN
      OUT_FONTERECURSO = CASE :VAR_TIPO
                           WHEN 'EI' THEN 'EI - ENSINO INFANTIL'
                           WHEN 'EF' THEN 'EF - ENSINO FUNDAMENTAL'
                           ELSE 'EO - ENSINO OUTROS'
                         END;

    VAR_RESTANTE = CAST(:VAR_EMPENHADO - :VAR_PAGO AS NUMERIC(15,2));
    -- splice: bank-allocation(EXISTS (SELECT 1 FROM VINCODIGO VR WHERE VR.VINGRUPO = DC.VINGRUPO AND VR.VINCODIGO = DC.VINCODIGO AND VR.TIPO = 'R'))
  END
END
