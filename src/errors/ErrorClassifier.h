#pragma once
// Turns an error into the Portuguese message the user sees. Pure logic: the handler
// (ErrorHandler.h) decides the kind from where the error came from and shows the result.
//
// Kinds, in the order they are told apart:
//   1 database errors of the procedure installer's own connection: told by their code;
//   2 data-access errors (in-memory tables, field validation): told by their wording;
//   3 conversions (text that is not a valid number or date);
//   5 everything else, including database errors of the shared connection.

#include <vector>

#include <QString>

#include "table/DataError.h"
#include "core/Messages.h"
#include "core/Text.h"

namespace velmar {

enum class ErrorKind { ScriptDatabase = 1, DataAccess = 2, Conversion = 3, Other = 5 };

struct ErrorPresentation {
    bool shown = false;         // false: nothing is shown
    QString title;
    MessageIcon icon = MessageIcon::Information;
    QString text;               // "\r" line breaks
    bool reconnect = false;     // the shared connection must be closed and opened again
    bool endProgram = false;    // the program ends once the message is shown

    bool operator==(const ErrorPresentation&) const = default;
};

// `databaseCode` is the Firebird error code (only kind 1 looks at it); `text` the error's
// own text (message of the exception, full server text for database errors).
ErrorPresentation classifyError(ErrorKind kind, long databaseCode, const QString& text);

// The first of a status vector's codes (first one first) that kind 1 has a message for;
// `codes.front()` (or 0) when none has. Firebird often puts a generic code first
// ("deadlock") and the specific one after it ("update conflicts with concurrent update").
long databaseCodeToPresent(const std::vector<long>& codes);

// Whether a database error of the shared connection (its status vector's codes) says the
// link to the database is gone: the server ended the attachment or the network failed. Such
// errors get the connection-lost message and the connection is opened again.
bool linkLost(const std::vector<long>& codes);

// Errors of the in-memory tables and their files (data access, kind 2) carry their kind
// and names: each gets the message of the table row it stands for.
ErrorPresentation classifyError(const DataError& error);

// The messages the table rows give, for errors that arrive already typed.
namespace errormessages {

inline const QString title = QStringLiteral("Atenção");
inline const QString structureTitle = QStringLiteral("ERRO DE ESTRUTURA");

ErrorPresentation missingField(const QString& table, const QString& field);
ErrorPresentation changedFieldType(const QString& field);
ErrorPresentation missingTable(const QString& table);
ErrorPresentation missingColumn(const QString& column);
// `value`, `minimum` and `maximum` as the field displays them; `field` its name.
ErrorPresentation outOfRange(const QString& value, const QString& field, const QString& minimum,
                             const QString& maximum);
// The required-value row takes the field name as it stands in the quoted form of the text
// ("'NOME' "), so typed errors read like the classic ones.
ErrorPresentation requiredValue(const QString& quotedField);
ErrorPresentation keyViolation();
ErrorPresentation notInEditMode();
ErrorPresentation emptyTable();
ErrorPresentation invalidNumber();
ErrorPresentation invalidDate();
ErrorPresentation invalidInput();
ErrorPresentation fileNotFound(const QString& file);
ErrorPresentation conversion(const QString& text);
ErrorPresentation connectionLost(const QString& text);
ErrorPresentation generic(const QString& text);
ErrorPresentation plain(const QString& text);

}  // namespace errormessages

}  // namespace velmar
