// velmar-cli: what a desktop user does, without windows (see `velmar-cli help`).

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include "cli/CliCommand.h"

namespace velmar::cli {

std::map<QString, CliCommand>& cliCommands()
{
    static std::map<QString, CliCommand> commands;
    return commands;
}

}  // namespace velmar::cli

int main(int argc, char** argv)
{
    // Reports are laid out and painted without a screen: fonts and PDF output need a
    // QGuiApplication, and the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("velmar-cli");
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const auto& commands = velmar::cli::cliCommands();
    const QString name = args.isEmpty() ? QString("help") : args.takeFirst();
    const auto it = commands.find(name);
    if (it == commands.end() || name == "help") {
        (it == commands.end() && name != "help" ? err : out)
            << (name == "help" ? QString() : QString("comando desconhecido: %1\n").arg(name))
            << "uso: velmar-cli <comando> [opções]\n\ncomandos:\n";
        for (const auto& [n, c] : commands) (name == "help" ? out : err) << "  " << n.leftJustified(15) << c.summary << "\n";
        return name == "help" ? 0 : 2;
    }
    const int status = it->second.run(args, out, err);
    out.flush();
    err.flush();
    return status;
}
