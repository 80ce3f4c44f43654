#include "reports/AnnexTexts.h"

#include "core/Dates.h"
#include "data/DataModule.h"
#include "data/WorkingContext.h"

namespace velmar::reports {

QString nomeDoCabecalho(HeaderRule rule, const WorkingContext& contexto, const ClientRecord& cliente)
{
    if (rule == HeaderRule::EntityClientGroup && contexto.temEntidade()) return contexto.VarEntidadeNome;
    if (!contexto.edVingrupo.trimmed().isEmpty()) return contexto.LGRUPO;
    return cliente.clnt1;
}

QString mesReferencia(const WorkingContext& contexto, int month, const ClientRecord& cliente)
{
    // The main window fills the month names at start; the command line leaves them to us.
    const QStringList& meses = contexto.VarMeses.size() == 12 ? contexto.VarMeses : nomesDosMeses();
    return meses.at(month - 1) + "/" + cliente.mexer;
}

PlaceDate linhaLocalData(PlaceDateRule rule, const ClientRecord& cliente, const QDate& ultimoDia, const QDate& hoje)
{
    if (rule == PlaceDateRule::LastDayOfMonth) return {cliente.cid.toUpper() + ", " + dataPorExtenso(ultimoDia), {}};
    return {cliente.cid, dataLonga(hoje)};
}

bool usaAssinaturaDaEntidade(SignatureRule rule, const WorkingContext& contexto)
{
    return rule == SignatureRule::EntityAware && contexto.temEntidade();
}

SignatureTexts assinaturas(SignatureRule rule, const WorkingContext& contexto, const ClientRecord& cliente,
                           const EntitySignatures& entidade)
{
    SignatureTexts s;
    if (usaAssinaturaDaEntidade(rule, contexto)) {
        s.nome2 = entidade.esquerda.nome;
        s.cargo2 = entidade.esquerda.cargo;
        s.nome1 = entidade.centro.nome;
        s.cargo1 = entidade.centro.cargo;
        s.nomeOrdenador = entidade.direita.nome;
        s.cargoOrdenador = entidade.direita.cargo;
        return s;
    }
    s.nome2 = cliente.pren;
    s.cargo2 = cliente.pre;
    s.nome1 = cliente.conn;
    s.cargo1 = cliente.con;
    s.nomeOrdenador = contexto.VarOrdenaDespesaNome;
    s.cargoOrdenador = contexto.VarOrdenaDespesaCargo;
    s.linhaOrdenador = !s.nomeOrdenador.isEmpty() || !s.cargoOrdenador.isEmpty();
    return s;
}

}  // namespace velmar::reports
