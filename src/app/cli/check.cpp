// velmar-cli check: reads the configuration as the program does, shows what it would open
// and tries to connect. Exit status 0 only when the connection opened.

#include <QDir>
#include <QFileInfo>

#include "app/cli/CliCommand.h"
#include "data/Connection.h"
#include "config/DatabaseAccount.h"
#include "config/Diretorio.h"
#include "core/FatalError.h"
#include "db/Db.h"

namespace {

using namespace velmar;

// First each "\r\n" and then any lone "\r" becomes "\n", so a CRLF pair gives one break rather
// than two.
QString lines(QString text) { return text.replace("\r\n", "\n").replace(u'\r', u'\n'); }

// The exercise year of the client record, when the database has one.
QString exerciseYear(db::Database& database)
{
    // Runs on the connection already attached in runCheck, inside its own transaction.
    db::Transaction tr(database, db::TransactionOptions::sharedConnection());
    // Firebird's field catalogue is probed first so that a database whose CADCLI has no MEXER
    // column gives an empty year instead of a failing query.
    db::Statement probe(tr,
        "SELECT COUNT(*) AS N FROM RDB$RELATION_FIELDS "
        "WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?");
    probe.bindAll({QString("CADCLI"), QString("MEXER")});
    probe.execute();
    // No row or a count of zero means the column is absent; the caller then prints no year line.
    if (!probe.next() || probe.integer("N") == 0) return {};
    probe.close();
    // Only the first row's value is read; FIRST 1 keeps the query to one row.
    db::Statement year(tr, "SELECT FIRST 1 MEXER FROM CADCLI");
    year.execute();
    const QString text = year.next() ? year.text("MEXER").trimmed() : QString();
    year.close();
    tr.commit();
    return text;
}

int runCheck(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // `check` takes no arguments; anything given is a usage error with status 2.
    if (!args.isEmpty()) {
        err << "uso: velmar-cli check\n";
        return 2;
    }
    const ProgramLocations where = ProgramLocations::current();
    try {
        // The plan only describes the configuration, and it is printed before any connection is
        // tried, so it stays on screen even when the attach fails.
        const PlannedConnection plan = planConnection(where);
        out << "Diretório do programa: " << where.programDir << "\n";
        out << "KLAV.INI: " << plan.ini.path << (plan.ini.found ? "" : " (não encontrado)") << "\n";
        out << "Base de dados (B): " << plan.directories.base << "\n";
        out << "Dados do exercício (D): " << plan.directories.dataDir << "\n";
        out << "Modelos de relatório (RTM): " << plan.directories.templates
            << (QFileInfo(plan.directories.templates).isDir() ? "" : " (ainda não existe)") << "\n";
        out << "Banco de dados: " << plan.database << "\n";
        // Flushed here so the plan appears before a slow attach and ahead of anything printed on
        // the error stream.
        out.flush();

        const db::ConnectionParams params = prepareConnection(where);
        out << "Conta: " << params.user << (params.role.isEmpty() ? "" : " (papel " + params.role + ")")
            << ", conjunto de caracteres " << params.charset << "\n";
        db::Database database;
        // A failing attach is reported by the DbError handler below as "Falha na conexão" with
        // status 1.
        database.attach(params);
        out << "conexão OK\n";
        out.flush();
        // The year lookup has its own handler, so its failure leaves the exit status at 0.
        try {
            const QString year = exerciseYear(database);
            if (!year.isEmpty()) out << "Exercício: " << year << "\n";
        } catch (const db::DbError&) {
            // The year is a courtesy: a database without a readable client record is fine.
        }
        database.detach();
        return 0;
    } catch (const FatalError& e) {
        err << lines(e.text()) << "\n";
        // The reason line is added only when the error carries a detail.
        if (!e.detail().isEmpty()) err << "Motivo: " << lines(e.detail()) << "\n";
    } catch (const db::DbError& e) {
        err << "Falha na conexão: " << e.text() << "\n";
    } catch (const std::exception& e) {
        err << "Falha: " << QString::fromUtf8(e.what()) << "\n";
    }
    return 1;
}

velmar::cli::CliCommandRegistration reg{"check", "testa a configuração e a conexão", runCheck};

}  // namespace
