#include "data/Connection.h"

#include <dlfcn.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/FatalError.h"

namespace velmar {

namespace {

// The embedded engine reports a file it cannot open with this code; without the engine the
// attach ends in "unavailable database" (335544375) or a network error of the loopback provider.
constexpr long kIoError = 335544344;

bool masterInterfaceAnswers()
{
    void* library = ::dlopen(kClientLibrary.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    using GetMaster = void* (*)();
    auto getMaster = reinterpret_cast<GetMaster>(::dlsym(library, "fb_get_master_interface"));
    const bool answers = getMaster && getMaster() != nullptr;
    ::dlclose(library);
    return answers;
}

// A trial attach on a file that cannot exist: the embedded engine answers with an I/O
// error; without it no provider takes the file (or only a server on loopback does).
bool embeddedEngineAnswers()
{
    QTemporaryDir dir;
    const QString missing = (dir.isValid() ? dir.path() : QDir::tempPath()) + "/nao-existe/teste.fdb";
    try {
        db::ConnectionParams params;
        params.database = missing;
        params.user = QStringLiteral("SYSDBA");
        db::Database probe;
        probe.attach(params);
        return true;   // cannot happen, but then the engine surely answered
    } catch (const db::DbError& e) {
        return e.gdsCode() == kIoError || e.hasCode(kIoError);
    } catch (...) {
        return false;
    }
}

}  // namespace

QString missingLibraryMessage()
{
    return "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (" +
           kClientLibrary +
           ") !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático e marque a "
           "opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado.";
}

QString databaseNotFoundMessage(const QString& fileName)
{
    return "Base de Dados do sistema não encontrada " + fileName + "!!! O Sistema será finalizado.";
}

void checkClientLibrary(bool localFile)
{
    if (!masterInterfaceAnswers())
        throw FatalError(kDatabaseErrorTitle, missingLibraryMessage(),
                         "a biblioteca " + kClientLibrary + " não pôde ser carregada");
    if (localFile && !embeddedEngineAnswers())
        throw FatalError(kDatabaseErrorTitle, missingLibraryMessage(),
                         "o motor embutido do Firebird (Engine12) não pôde ser carregado");
}

db::ConnectionParams connectionParams(const QString& database, const DatabaseAccount& account)
{
    db::ConnectionParams p;
    p.database = database;
    p.user = account.user;
    p.password = account.password;
    p.role = account.role;
    p.charset = account.charset.isEmpty() ? QStringLiteral("UTF8") : account.charset;
    p.dialect = 3;
    return p;
}

bool TestaConexao(const QString& fileName, const QString& code, const DatabaseAccount& account,
                  const ProgramLocations& where, QString* reason)
{
    QString location = code;
    const qsizetype d = location.indexOf(u'D');
    if (d >= 0) location[d] = u'B';
    try {
        db::Database probe;
        probe.attach(connectionParams(Diretorio(location, where) + fileName, account));
        probe.detach();
        return true;
    } catch (const db::DbError& e) {
        if (reason) *reason = e.text();
    } catch (const std::exception& e) {
        if (reason) *reason = QString::fromUtf8(e.what());
    } catch (...) {
        if (reason) *reason = QStringLiteral("erro desconhecido");
    }
    return false;
}

bool TestaConexao(const QString& fileName, const QString& code)
{
    const ProgramLocations where = ProgramLocations::current();
    try {
        return TestaConexao(fileName, code, DatabaseAccount::load(where.programDir), where);
    } catch (const std::exception&) {
        return false;
    }
}

QString databaseInUseMessage(const QString& fileName)
{
    return "A Base de Dados do sistema " + fileName + " está em uso por outro programa neste computador.\r"
           "Feche o outro programa e tente novamente. Para usar a mesma base em mais de uma estação ou "
           "programa ao mesmo tempo é preciso um servidor Firebird (chave Servidor do KLAV.INI).\r"
           "O Sistema será finalizado.";
}

namespace {

// The database `fileName` did not open for `reason` (the attach error's text).
[[noreturn]] void throwUnreachable(const QString& fileName, const QString& reason)
{
    // A local file that another process holds open with its own embedded engine is there,
    // only busy: saying it was not found would send the user looking for it.
    if (reason.contains(QLatin1String("already opened"), Qt::CaseInsensitive))
        throw FatalError(kDatabaseErrorTitle, databaseInUseMessage(fileName), reason);
    throw FatalError(kDatabaseErrorTitle, databaseNotFoundMessage(fileName), reason);
}

}  // namespace

PlannedConnection planConnection(const ProgramLocations& where)
{
    PlannedConnection plan;
    plan.ini = readKlavIni(where);
    plan.directories = computeDirectories(plan.ini);
    plan.arquivo = "KLAV" + plan.ini.connectionYear() + ".FDB";
    plan.database = plan.directories.base + plan.arquivo;
    return plan;
}

db::ConnectionParams prepareConnection(const ProgramLocations& where)
{
    const PlannedConnection plan = planConnection(where);
    checkClientLibrary(!plan.ini.hasServer());
    const DatabaseAccount account = DatabaseAccount::load(where.programDir);
    QString reason;
    if (!TestaConexao(plan.arquivo, "D", account, where, &reason)) throwUnreachable(plan.arquivo, reason);
    return connectionParams(Diretorio("B", where) + plan.arquivo, account);
}

// The before-connect steps without a trial connection: the attach itself is the test, and a
// failure is told apart afterwards (a missing engine or a database that does not open), so
// the database is opened once.
void openConnection(db::Database& database, const ProgramLocations& where)
{
    const PlannedConnection plan = planConnection(where);
    checkClientLibrary(false);
    const DatabaseAccount account = DatabaseAccount::load(where.programDir);
    QString reason;
    try {
        database.attach(connectionParams(Diretorio("B", where) + plan.arquivo, account));
        return;
    } catch (const db::DbError& e) {
        reason = e.text();
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    }
    checkClientLibrary(!plan.ini.hasServer());
    throwUnreachable(plan.arquivo, reason);
}

}  // namespace velmar
