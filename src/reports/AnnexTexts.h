#pragma once
// The texts every annex prints around its figures: the unit line `Nome`, the month line
// `MesRef`, the place and date line, and the three signature blocks. Each rule comes in the
// variants the reports declare; a report picks one of each and never writes its own.

#include <QDate>
#include <QString>

#include "data/Assinaturas.h"

namespace velmar {
struct ClientRecord;
struct WorkingContext;
}

namespace velmar::reports {

// Who the report is about: the entity, the client or the binding group.
enum class HeaderRule {
    EntityClientGroup,   // the selected entity's name; else `clnt1`, or the binding group's name
    ClientGroup,         // ignores the entity: `clnt1`, or the binding group's name
};

// How the place and date line reads.
enum class PlaceDateRule {
    LastDayOfMonth,   // `cidade` = CITY, DD de mês de AAAA (last day of the month of reference)
    TodayLong,        // `cidade` = City as stored, `nomedata` = today's long date
};

// Where the signatures come from.
enum class SignatureRule {
    EntityAware,   // the entity's signature record when an entity is selected
    ClientOnly,    // ignores the entity: always the client record (and the authoriser)
};

// The unit line.
QString nomeDoCabecalho(HeaderRule rule, const WorkingContext& contexto, const ClientRecord& cliente);
// The month line: month name, "/", exercise year ("Março/2024").
QString mesReferencia(const WorkingContext& contexto, int month, const ClientRecord& cliente);

struct PlaceDate {
    QString cidade;
    QString nomedata;   // empty with LastDayOfMonth
};
PlaceDate linhaLocalData(PlaceDateRule rule, const ClientRecord& cliente, const QDate& ultimoDia, const QDate& hoje);

// What the signature items print.
struct SignatureTexts {
    QString nome2, cargo2;                             // left
    QString nome1, cargo1;                             // centre
    QString nomeOrdenador, cargoOrdenador;             // right
    bool linhaOrdenador = true;                        // the rule over the right block
};

// `entidade` is read only when the rule takes the entity's record (EntityAware with an
// entity selected); the caller looks it up then.
bool usaAssinaturaDaEntidade(SignatureRule rule, const WorkingContext& contexto);
SignatureTexts assinaturas(SignatureRule rule, const WorkingContext& contexto, const ClientRecord& cliente,
                           const EntitySignatures& entidade);

}  // namespace velmar::reports
