// klav-demo: builds a demo installation with a generated exercise of the accounting database.
//
//   klav-demo --home DIR [--year 2024] [--scale 1] [--seed 1]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "DemoCouncillors.h"
#include "DemoExercise.h"
#include "DemoHome.h"
#include "KlavSchema.h"
#include "config/DatabaseAccount.h"
#include "config/Diretorio.h"
#include "db/Db.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("klav-demo"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cria uma instalação de demonstração com um exercício gerado."));
    parser.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Diretório da instalação."), QStringLiteral("DIR"));
    const QCommandLineOption year(QStringLiteral("year"), QStringLiteral("Exercício (padrão 2024)."), QStringLiteral("ANO"), QStringLiteral("2024"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Multiplicador de volume (padrão 1)."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Semente dos dados (padrão 1)."), QStringLiteral("S"), QStringLiteral("1"));
    parser.addOptions({home, year, scale, seed});
    // process() prints help or an error and ends the program itself for --help or an unknown
    // option.
    parser.process(app);

    bool okYear = false, okScale = false, okSeed = false;
    velmar::klav::DemoOptions options;
    options.year = parser.value(year).toInt(&okYear);
    options.scale = parser.value(scale).toInt(&okScale);
    options.seed = parser.value(seed).toULongLong(&okSeed);
    // A missing --home, a non-numeric value, a scale below 1 or a year outside 2001 to 2099 ends
    // with status 2 before anything is created; for example, --year 1999 gives 2.
    if (!parser.isSet(home) || !okYear || !okScale || !okSeed || options.scale < 1 || options.year < 2001 ||
        options.year > 2099) {
        err << "uso: klav-demo --home DIR [--year ANO] [--scale N] [--seed S]\n";
        return 2;
    }

    QString databasePath;
    try {
        const velmar::klav::DemoHome demoHome = velmar::klav::prepareDemoHome(parser.value(home), options.year);
        databasePath = demoHome.database;
        // An existing database is never overwritten; this return leaves the try before the removal
        // below, so the existing file is kept.
        if (QFileInfo::exists(databasePath)) {
            err << "A base de dados já existe: " << databasePath << "\n";
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        // The user and password for the new database come from the account file in the demo
        // directory.
        const velmar::DatabaseAccount account = velmar::DatabaseAccount::load(demoHome.directory);
        velmar::db::ConnectionParams params;
        params.database = databasePath;
        params.user = account.user;
        params.password = account.password;
        velmar::db::Database database;
        velmar::klav::createDatabase(database, params);
        const velmar::klav::DemoSummary summary = velmar::klav::fillDemoExercise(database, options);
        // Detaches before the councillors file is written and the summary is printed, so the
        // database file is closed by then.
        database.detach();
        // The councillors' subsidies typed in this program's screen, beside the database.
        velmar::klav::writeDemoCouncillors(
            velmar::Diretorio(QStringLiteral("D"), velmar::ProgramLocations{demoHome.directory, {}}), options.year);
        out << "Exercício " << options.year << " criado em " << databasePath << "\n"
            << summary.rows << " linhas, " << summary.commitments << " empenhos, " << summary.paymentOrders
            << " ordens de pagamento, em " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
        return 0;
    } catch (const std::exception& e) {
        err << "Falha ao criar a demonstração: " << QString::fromUtf8(e.what()) << "\n";
    }
    // Any failure after the path is known removes the partly built database, so a rerun does not
    // stop at the exists check; if prepareDemoHome itself throws, the path is empty and nothing is
    // removed.
    if (!databasePath.isEmpty() && QFileInfo::exists(databasePath)) QFile::remove(databasePath);
    return 1;
}
