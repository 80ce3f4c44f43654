// velmar-cli account: shows where the database account comes from, or writes the account
// file of the program's directory for an installation (never shows the password).

#include <QFileInfo>

#include "app/cli/CliCommand.h"
#include "config/DatabaseAccount.h"
#include "config/Diretorio.h"
#include "core/FatalError.h"

namespace {

using namespace velmar;

// Options are found by presence, so `--write` and `--force` may come in any order and may repeat;
// `--force` alone only shows the account.
int runAccount(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString programDir = ProgramLocations::current().programDir;
    const bool write = args.contains("--write");
    const bool force = args.contains("--force");
    // Any other argument prints the usage and exits with 2 before any file is read or written.
    for (const QString& a : args)
        if (a != "--write" && a != "--force") {
            err << "uso: velmar-cli account [--write [--force]]\n"
                   "  --write  grava " << DatabaseAccount::fileName
                << " no diretório do programa com a conta de sempre do sistema\n"
                   "  --force  substitui o arquivo que já existe\n";
            return 2;
        }
    try {
        if (write) {
            const QString path = DatabaseAccount::filePath(programDir);
            // An existing account file is kept unless `--force` is given; the run then ends with
            // status 1 and writes nothing.
            if (QFileInfo::exists(path) && !force) {
                err << "O arquivo já existe: " << path << " (use --force para substituí-lo)\n";
                return 1;
            }
            // The file gets the historical account, not the one that would be loaded now.
            DatabaseAccount::write(programDir, DatabaseAccount::historical());
            out << "Conta gravada em " << DatabaseAccount::filePath(programDir) << "\n";
            return 0;
        }
        // Without `--write` the account is only read; the line shows user, the role when there is
        // one, charset and where it came from.
        const DatabaseAccount account = DatabaseAccount::load(programDir);
        out << "Conta: " << account.user << (account.role.isEmpty() ? "" : " (papel " + account.role + ")")
            << ", conjunto de caracteres " << account.charset << ", de " << account.source << "\n";
        return 0;
    } catch (const FatalError& e) {
        // Each carriage return in the message becomes a newline so its lines print on the
        // terminal.
        err << QString(e.text()).replace(u'\r', u'\n') << "\n";
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    // Reached only after one of the catch blocks has printed its message.
    return 1;
}

velmar::cli::CliCommandRegistration reg{"account", "mostra ou grava a conta do banco de dados", runAccount};

}  // namespace
