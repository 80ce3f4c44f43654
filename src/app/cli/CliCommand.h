#pragma once
// Subcommands of velmar-cli. Each lives in its own file under src/app/cli/ and joins the
// table with a static CliCommandRegistration:
//
//   static int runCheck(const QStringList& args, QTextStream& out, QTextStream& err);
//   static velmar::cli::CliCommandRegistration reg{"check", "testa a configuração e a conexão", runCheck};
//
// args are the arguments after the subcommand name. The return value is the exit status.

#include <functional>
#include <map>

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace velmar::cli {

using CliHandler = std::function<int(const QStringList& args, QTextStream& out, QTextStream& err)>;

struct CliCommand {
    QString summary;
    CliHandler run;
};

std::map<QString, CliCommand>& cliCommands();

struct CliCommandRegistration {
    CliCommandRegistration(const QString& name, const QString& summary, CliHandler run)
    {
        cliCommands()[name] = CliCommand{summary, std::move(run)};
    }
};

}  // namespace velmar::cli
