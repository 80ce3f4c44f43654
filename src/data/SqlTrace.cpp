/*
 * Builds the SQL window's lines in lines_ and hands them to the viewer. header and comando append
 * to the open window, first opening one that starts with a single empty line if none is open.
 * display hands over a copy of the lines and closes the window. Each public SQL_ANEXOS form checks
 * isActive at the call and then runs these steps.
 */
#include "data/SqlTrace.h"

namespace velmar {

namespace {
const QString kDashes(43, u'-');
}

QStringList statementLines(const QString& sql, const std::vector<db::Value>& params)
{
    QStringList lines{sql};
    for (std::size_t i = 0; i < params.size(); ++i)
        lines << QStringLiteral("Parâmetro %1: %2").arg(i + 1).arg(db::describe(params[i]));
    return lines;
}

SqlTrace::SqlTrace(std::function<bool()> active, Viewer viewer)
    : active_(std::move(active)), viewer_(std::move(viewer))
{
}

void SqlTrace::abre()
{
    if (open_) return;
    lines_ = QStringList{QString()};
    open_ = true;
}

void SqlTrace::header(const QString& instruction, const QString& model)
{
    abre();
    lines_ << " " << instruction << kDashes << " " << " " << "Modelo: " + model << kDashes;
}

void SqlTrace::comando(const QString& sql, const std::vector<db::Value>& params)
{
    // A statement without a heading before it still gets a window of its own.
    abre();
    lines_ << " " << " " << "SQL: " << " " << statementLines(sql, params) << " ";
}

void SqlTrace::display()
{
    abre();
    // The lines are copied and the window closed before the viewer runs, so anything traced while
    // the viewer is shown starts a new window.
    const QStringList shown = lines_;
    lines_.clear();
    open_ = false;
    if (viewer_) viewer_(shown);
}

void SqlTrace::SQL_ANEXOS(const QString& instruction, const QString& model, const QString& sql,
                          const std::vector<db::Value>& params)
{
    if (!isActive()) return;
    header(instruction, model);
    comando(sql, params);
    display();
}

void SqlTrace::SQL_ANEXOS(const QString& instruction, const QString& model, const db::Statement& statement)
{
    SQL_ANEXOS(instruction, model, statement.sql(), statement.boundValues());
}

void SqlTrace::SQL_ANEXOS(const QString& instruction, const QString& model)
{
    if (isActive()) header(instruction, model);
}

void SqlTrace::SQL_ANEXOS(const QString& sql, const std::vector<db::Value>& params)
{
    if (isActive()) comando(sql, params);
}

void SqlTrace::SQL_ANEXOS(const db::Statement& statement) { SQL_ANEXOS(statement.sql(), statement.boundValues()); }

void SqlTrace::SQL_ANEXOS()
{
    if (isActive()) display();
}

}  // namespace velmar
