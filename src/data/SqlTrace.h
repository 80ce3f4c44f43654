#pragma once
// SQL mode: what the SQL window shows after a report ran, for support work. Reports fill it
// through the four SQL_ANEXOS forms; the desktop shows the lines in the SQL window and the
// command line prints them. Every statement is followed by the values of its parameters,
// so support sees what ran although the values never enter the SQL text.
//
//   trace.SQL_ANEXOS(ctx.instruction, "Anexo 13", st);     // a complete entry, then shown
//   trace.SQL_ANEXOS(ctx.instruction, "Anexo 01");         // heading of an entry
//   trace.SQL_ANEXOS(st1); trace.SQL_ANEXOS(st2);          // statements of that entry
//   trace.SQL_ANEXOS();                                    // show
//
// With SQL mode off every form does nothing. Showing hands the lines to the viewer and
// starts afresh: the next entry begins a new window.

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "db/Db.h"

namespace velmar {

class SqlTrace {
public:
    // Shows the window's lines (modally on the desktop) and returns when it was closed.
    using Viewer = std::function<void(const QStringList& lines)>;

    // `active` tells whether SQL mode is on, asked at every call.
    SqlTrace(std::function<bool()> active, Viewer viewer);

    // A complete entry, then show.
    void SQL_ANEXOS(const QString& instruction, const QString& model, const QString& sql,
                    const std::vector<db::Value>& params);
    void SQL_ANEXOS(const QString& instruction, const QString& model, const QString& sql)
    {
        SQL_ANEXOS(instruction, model, sql, std::vector<db::Value>{});
    }
    void SQL_ANEXOS(const QString& instruction, const QString& model, const db::Statement& statement);
    // The heading of an entry.
    void SQL_ANEXOS(const QString& instruction, const QString& model);
    // One statement of the current entry.
    void SQL_ANEXOS(const QString& sql, const std::vector<db::Value>& params);
    void SQL_ANEXOS(const QString& sql) { SQL_ANEXOS(sql, std::vector<db::Value>{}); }
    void SQL_ANEXOS(const db::Statement& statement);
    // Show.
    void SQL_ANEXOS();

    bool isActive() const { return active_ && active_(); }
    // Reports without an SQL window pass their statements only to a trace that lists them all
    // (the command line's `sql`, which prints what a run executed).
    void setListsUntraced(bool on) { listsUntraced_ = on; }
    bool listsUntraced() const { return listsUntraced_; }
    // The lines of the window being filled; it starts with one empty line.
    const QStringList& linhas() const { return lines_; }
    bool isWindowOpen() const { return open_; }

private:
    void abre();
    void header(const QString& instruction, const QString& model);
    void comando(const QString& sql, const std::vector<db::Value>& params);
    void display();

    std::function<bool()> active_;
    Viewer viewer_;
    QStringList lines_;
    bool open_ = false;
    bool listsUntraced_ = false;
};

// The lines of one statement in the window: the SQL text, then one line per parameter
// ("Parâmetro 1: '2024'") when it has any.
QStringList statementLines(const QString& sql, const std::vector<db::Value>& params);

}  // namespace velmar
