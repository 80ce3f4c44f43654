CREATE OR ALTER PROCEDURE SPX_RO_IN14_TC16 (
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
    OUT_UNIDADE VARCHAR(70),
    OUT_VLINSCRITO NUMERIC(15,2),
    OUT_BANCO VARCHAR(3),
    OUT_AGENCIA VARCHAR(6),
    OUT_CONTA VARCHAR(12))
AS
-- splice: restos-declarations()
/* Allocation state, carried from one commitment to the next. */
-- splice: bank-allocation-state()
BEGIN
  /* Health commitments of own resources carried over, each followed by its rows. */
  -- splice: restos-commitments((DS.EXTRA = 'N' OR (DS.BALCO STARTING WITH '3236' AND DS.TIPO = 'SD')) AND (DS.FUNCAO = '10' OR DS.TIPO = 'SD') AND VD.TIPO = 'R')
  DO
  BEGIN
    -- splice: restos-lookups(70)

    VAR_RESTANTE = CAST(:VAR_EMPENHADO - :VAR_PAGO AS NUMERIC(15,2));
    -- splice: bank-allocation()
  END
END
