CREATE OR ALTER PROCEDURE SPX_RO_IN14_TC11 (
    IN_VINGRUPO VARCHAR(3),
    IN_VINCODIGO VARCHAR(3))
RETURNS (
    OUT_CNPJ VARCHAR(18),
    OUT_FORNECEDOR VARCHAR(50),
    OUT_PROCESSO VARCHAR(20),
    OUT_EMPENHO VARCHAR(20),
    OUT_DATA DATE,
    OUT_FONTERECURSO VARCHAR(40),
    OUT_FUNCIONAL VARCHAR(21),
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
  /* FUNDEB commitments carried over, each followed by its rows. */
  -- splice: restos-commitments(DS.TIPO IN ('FM', 'FO') AND (DS.EXTRA = 'N' OR DS.BALCO STARTING WITH '3236'))
  DO
  BEGIN
    -- splice: restos-lookups(60)

    /* Up to 2005 the source is the binding; from 2006 the share of the fund the allocation
       belongs to. */
    IF (CAST(TRIM(:VAR_EXERCICIO) AS INTEGER) > 2005) THEN
      OUT_FONTERECURSO = CASE :VAR_TIPO
                           WHEN 'FM' THEN 'FM - FUNDEF MAGISTERIO (60%)'
                           ELSE 'FO - FUNDEF OUTROS (40%)'
                         END;

    VAR_RESTANTE = CAST(:VAR_EMPENHADO - :VAR_PAGO AS NUMERIC(15,2));
    -- splice: bank-allocation(DC.TIPO IN ('FU', 'FA'))
  END
END
