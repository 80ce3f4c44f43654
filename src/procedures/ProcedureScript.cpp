/*
 * Loads the procedure script from the program's resources and lists the procedures it creates, in
 * script order, by matching each split statement against a CREATE OR ALTER PROCEDURE pattern.
 */
#include "procedures/ProcedureScript.h"

#include <stdexcept>

#include <QFile>
#include <QRegularExpression>

#include "db/ScriptSplitter.h"

namespace velmar::procedures {

QString procedureScript()
{
    QFile file(QStringLiteral(":/procedures/procedures.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("o script das procedures não está no programa");
    return QString::fromUtf8(file.readAll());
}

QStringList procedureNames(const QString& script)
{
    // Anchored at the statement's start and case-insensitive; other statements give no match and
    // are skipped. Names are upper-cased, so "spx_a" becomes "SPX_A".
    static const QRegularExpression create(
        QStringLiteral(R"(^CREATE\s+OR\s+ALTER\s+PROCEDURE\s+([A-Z0-9_$]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const db::ScriptStatement& statement : db::splitScript(script)) {
        const QRegularExpressionMatch m = create.match(statement.text);
        if (m.hasMatch())
            names << m.captured(1).toUpper();
    }
    return names;
}

}  // namespace velmar::procedures
