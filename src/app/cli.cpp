// velmar-cli: what a desktop user does, without windows (see `velmar-cli help`).

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include "cli/CliCommand.h"
#include "cli/Interrupts.h"
#include "cli/ReportSession.h"
#include "core/RuntimeDirectory.h"
#include "core/Version.h"

namespace velmar::cli {

// A function-local static is built on first use, so registrations running in other files' static
// initializers can add commands before main, whatever order the translation units are initialized
// in.
std::map<QString, CliCommand>& cliCommands()
{
    static std::map<QString, CliCommand> commands;
    return commands;
}

}  // namespace velmar::cli

namespace {

// The text stops at the heading of the render and sql options; main prints kContextOptionsUsage
// and then kEnvironmentHelp after it.
const char* const kHelp =
    "velmar-cli: o que o usuário faz no VELMAR, sem janelas, pela linha de comando.\n"
    "\n"
    "uso: velmar-cli <comando> [opções]\n"
    "     velmar-cli --help | -h | help    esta ajuda\n"
    "     velmar-cli --version             a versão do programa\n"
    "\n"
    "comandos:\n"
    "  check                       mostra o diretório do programa, o KLAV.INI, os diretórios\n"
    "                              (B, D, RTM) e testa a conexão com o banco de dados\n"
    "  install [--script]          instala ou atualiza as procedures no banco de dados do\n"
    "                              exercício; --script mostra o script, sem instalar\n"
    "  account [--write [--force]] mostra a conta do banco de dados (sem a senha); --write grava\n"
    "                              o arquivo da conta no diretório do programa, --force o substitui\n"
    "  list [--year ANO]           lista o catálogo: página, ID, título, formulário, disponível\n"
    "  render ID [opções] [--pdf ARQUIVO] [--xlsx ARQUIVO] [--dump ARQUIVO|-]\n"
    "                              gera um relatório (ID como em list, por exemplo LC101/04) em\n"
    "                              PDF, em planilha .xlsx (valores como números exatos, datas como\n"
    "                              datas) e/ou como listagem de texto das páginas (- : saída padrão)\n"
    "  render --page PÁGINA [opções] --out DIRETÓRIO\n"
    "                              gera em PDF cada relatório disponível da página (LC101,\n"
    "                              EMENDA29, ENSINO, IN14-SAUDE, IN14-ENSINO, GERENCIAIS): uma\n"
    "                              linha por relatório e um resumo (gravados, com falha,\n"
    "                              indisponíveis); termina com código 1 quando algum falhou\n"
    "  sql ID [opções]             mostra o SQL que o relatório executa, com os parâmetros\n"
    "  render-layout (LAYOUT.json | --builtin NOME) (DADOS.csv | --sample [LINHAS])\n"
    "        [--source NOME=ARQUIVO.csv]... [--set ITEM=TEXTO]... [--landscape | --portrait]\n"
    "        [--date dd/MM/yyyy] [--pdf ARQUIVO] [--xlsx ARQUIVO] [--dump ARQUIVO|-]\n"
    "        [--save-layout ARQUIVO.json|-]\n"
    "                              desenha um layout sobre dados CSV, sem banco de dados\n"
    "\n"
    "opções de render e sql:\n";

const char* const kEnvironmentHelp =
    "\n"
    "ambiente:\n"
    "  VELMAR_HOME       diretório do programa (KLAV.INI, CONFIG.INI, conta); sem ele, o do executável\n"
    "  VELMAR_DB_USER, VELMAR_DB_PASSWORD, VELMAR_DB_ROLE, VELMAR_DB_CHARSET\n"
    "                    substituem a conta do banco de dados do arquivo da conta\n"
    "  TERMINAL_SERVICES=S  cópia do KLAV.INI por usuário em ~/.config/Norvik/KLAV_8/\n"
    "\n"
    "códigos de saída: 0 concluído, 1 falha, 2 uso incorreto\n";

// Looks anywhere in the arguments, so "velmar-cli render --help" prints the general help instead
// of running the command.
bool asksForHelp(const QStringList& args)
{
    return args.contains("--help") || args.contains("-h");
}

}  // namespace

int main(int argc, char** argv)
{
    // Reports are laid out and painted without a screen: fonts and PDF output need a
    // QGuiApplication, and the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come before QGuiApplication and the database client start threads, so that those
    // threads inherit the blocked signals.
    velmar::cli::installInterruptHandlers();   // before any thread starts
    velmar::ensureRuntimeDirectory();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("velmar-cli");
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const auto& commands = velmar::cli::cliCommands();
    // --version counts only as the first argument; elsewhere it reaches the command's own parsing.
    if (args.value(0) == "--version") {
        out << "velmar-cli " << VELMAR_VERSION_TEXT << "\n";
        return 0;
    }
    if (args.value(0) == "help" || asksForHelp(args)) {
        out << kHelp << velmar::cli::kContextOptionsUsage << kEnvironmentHelp;
        return 0;
    }
    // takeFirst removes the command name, so the handler gets only its own arguments; with no
    // arguments at all, the name becomes "help".
    const QString name = args.isEmpty() ? QString("help") : args.takeFirst();
    const auto it = commands.find(name);
    // An unknown name prints an error and the command table to stderr and ends with 2; "help"
    // reached here from an empty command line prints the table to stdout and ends with 0.
    if (it == commands.end() || name == "help") {
        (it == commands.end() && name != "help" ? err : out)
            << (name == "help" ? QString() : QString("comando desconhecido: %1\n").arg(name))
            << "uso: velmar-cli <comando> [opções]\n\ncomandos:\n";
        // The map is ordered by name, so commands are listed alphabetically, each name padded to
        // 15 characters.
        for (const auto& [n, c] : commands) (name == "help" ? out : err) << "  " << n.leftJustified(15) << c.summary << "\n";
        return name == "help" ? 0 : 2;
    }
    // Starts at 1 so a command that throws ends as a failure.
    int status = 1;
    try {
        status = it->second.run(args, out, err);
    } catch (...) {
        // No command lets an error escape on purpose; should one, it is told, not aborted on.
        out.flush();
        // failureText gives the cancellation text when an interrupt was caught and marks it as
        // told, which the check below relies on.
        err << velmar::cli::failureText(std::current_exception()) << "\n";
    }
    // Checked after the command has returned or thrown: an interrupt overrides the command's
    // status with 128 plus the signal, so 130 for SIGINT.
    if (velmar::cli::interruptSignal() != 0) {
        // The run unwound after its statement was cancelled; whatever it printed, it did not
        // finish.
        out.flush();
        // Prints the cancellation line only when failureText has not printed it already, so it
        // never appears twice.
        if (!velmar::cli::cancellationTold()) err << velmar::cli::kCancelledText << "\n";
        err.flush();
        return velmar::cli::interruptedStatus();
    }
    out.flush();
    err.flush();
    return status;
}
