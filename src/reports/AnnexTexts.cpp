/*
 * Turns the rules an annex declares into the texts printed around its figures: the unit name, the
 * month line, the place and date line, and the signature blocks. Each function takes a rule plus
 * the working context and client record and returns plain strings. AnnexForm writes those strings
 * into the layout's items. `usesEntitySignatures` is shared by the caller and `signatures`, so the
 * entity record is looked up exactly when it will be read.
 */
#include "reports/AnnexTexts.h"

#include "core/Dates.h"
#include "data/DataModule.h"
#include "data/WorkingContext.h"

namespace velmar::reports {

// For example, EntityClientGroup with an entity selected gives the entity's name. Without one, a
// non-blank `edVingrupo` gives `LGRUPO`, and otherwise `clnt1`. Client passes neither test and
// always gives `clnt1`.
QString headerName(HeaderRule rule, const WorkingContext& context, const ClientRecord& client)
{
    const bool entityFirst = rule == HeaderRule::EntityClientGroup || rule == HeaderRule::EntityClient;
    if (entityFirst && context.hasEntity()) return context.VarEntidadeNome;
    const bool groupNamed = rule == HeaderRule::EntityClientGroup || rule == HeaderRule::ClientGroup;
    if (groupNamed && !context.edVingrupo.trimmed().isEmpty()) return context.LGRUPO;
    return client.clnt1;
}

QString referenceMonth(const WorkingContext& context, int month, const ClientRecord& client)
{
    // The main window fills the month names at start; the command line leaves them to us.
    const QStringList& names = context.VarMeses.size() == 12 ? context.VarMeses : monthNames();
    // `month` is 1-based and must be 1 to 12: month 3 reads `names.at(2)` and gives e.g.
    // "Março/2024".
    return names.at(month - 1) + "/" + client.mexer;
}

QString monthLine(MonthLineRule rule, const WorkingContext& context, int month, const ClientRecord& client)
{
    if (rule == MonthLineRule::Exercise) return "EXERCICIO DE " + client.mexer;
    if (rule == MonthLineRule::AsListed) return monthListItem(month);
    return referenceMonth(context, month, client);
}

PlaceDate placeDateLine(PlaceDateRule rule, const ClientRecord& client, const QDate& lastDay, const QDate& today)
{
    // The city is upper-cased and joined with the written date into one string; `nomedata` stays
    // empty.
    if (rule == PlaceDateRule::LastDayOfMonth) return {client.cid.toUpper() + ", " + writtenDate(lastDay), {}};
    // The other two rules keep the city as stored and differ only in which date goes into the long
    // form.
    return {client.cid, longDate(rule == PlaceDateRule::LastDayLong ? lastDay : today)};
}

bool usesEntitySignatures(SignatureRule rule, const WorkingContext& context)
{
    return rule == SignatureRule::EntityAware && context.hasEntity();
}

SignatureTexts signatures(SignatureRule rule, const WorkingContext& context, const ClientRecord& client,
                           const EntitySignatures& entity)
{
    SignatureTexts s;
    if (usesEntitySignatures(rule, context)) {
        s.nome2 = entity.esquerda.nome;
        s.cargo2 = entity.esquerda.cargo;
        s.nome1 = entity.centro.nome;
        s.cargo1 = entity.centro.cargo;
        s.authoriserName = entity.direita.nome;
        s.authoriserRole = entity.direita.cargo;
        return s;
    }
    s.nome2 = client.pren;
    s.cargo2 = client.pre;
    s.nome1 = client.conn;
    s.cargo1 = client.con;
    s.authoriserName = context.VarOrdenaDespesaNome;
    s.authoriserRole = context.VarOrdenaDespesaCargo;
    // The line over the right block shows only when an authoriser name or role exists; entity
    // signatures keep the default true.
    s.authoriserLine = !s.authoriserName.isEmpty() || !s.authoriserRole.isEmpty();
    return s;
}

}  // namespace velmar::reports
