#pragma once
// The texts every annex prints around its figures: the unit line `Nome`, the month line
// `MesRef`, the place and date line, and the three signature blocks. Each rule comes in the
// variants the reports declare; a report picks one of each and never writes its own.

#include <QDate>
#include <QString>

#include "data/SignatureRecords.h"

namespace velmar {
struct ClientRecord;
struct WorkingContext;
}

namespace velmar::reports {

// Who the report is about: the entity, the client or the binding group.
enum class HeaderRule {
    EntityClientGroup,   // the selected entity's name; else `clnt1`, or the binding group's name
    ClientGroup,         // ignores the entity: `clnt1`, or the binding group's name
    EntityClient,        // the selected entity's name, else `clnt1`; never the binding group's
    Client,              // `clnt1` always
};

// What the month line shows.
enum class MonthLineRule {
    MonthYear,   // month name, "/", exercise year ("Março/2024")
    AsListed,    // the month as the main window's month list shows it ("03 - Março")
    Exercise,    // "EXERCICIO DE " + exercise year: reports of the whole exercise
};

// How the place and date line reads.
enum class PlaceDateRule {
    LastDayOfMonth,   // `cidade` = CITY, DD de mês de AAAA (last day of the month of reference)
    TodayLong,        // `cidade` = City as stored, `nomedata` = today's long date
    LastDayLong,      // `cidade` = City as stored, `nomedata` = the month's last day, long date
};

// Where the signatures come from.
enum class SignatureRule {
    EntityAware,   // the entity's signature record when an entity is selected
    ClientOnly,    // ignores the entity: always the client record (and the authoriser)
};

// The unit line.
QString headerName(HeaderRule rule, const WorkingContext& context, const ClientRecord& client);
// The month line: month name, "/", exercise year ("Março/2024").
QString referenceMonth(const WorkingContext& context, int month, const ClientRecord& client);
// The month line a report's rule asks for.
QString monthLine(MonthLineRule rule, const WorkingContext& context, int month, const ClientRecord& client);

struct PlaceDate {
    QString cidade;
    QString nomedata;   // empty with LastDayOfMonth
};
PlaceDate placeDateLine(PlaceDateRule rule, const ClientRecord& client, const QDate& lastDay, const QDate& today);

// What the signature items print.
struct SignatureTexts {
    QString nome2, cargo2;                             // left
    QString nome1, cargo1;                             // centre
    QString authoriserName, authoriserRole;            // right
    bool authoriserLine = true;                        // the rule over the right block
};

// `entity` is read only when the rule takes the entity's record (EntityAware with an
// entity selected); the caller looks it up then.
bool usesEntitySignatures(SignatureRule rule, const WorkingContext& context);
SignatureTexts signatures(SignatureRule rule, const WorkingContext& context, const ClientRecord& client,
                           const EntitySignatures& entity);

}  // namespace velmar::reports
