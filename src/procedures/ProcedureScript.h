#pragma once
// The procedure script compiled into the program: every installed procedure as one
// "CREATE OR ALTER PROCEDURE" statement between "SET TERM ^ ;" and "SET TERM ; ^", in the
// installed order. Its sources are src/procedures/sql/*.sql, joined at build time.

#include <QString>
#include <QStringList>

namespace velmar::procedures {

// The script text. Throws std::runtime_error when the resource is missing from the build.
QString procedureScript();

// The names of the procedures `script` creates, in its order.
QStringList procedureNames(const QString& script);

}  // namespace velmar::procedures
