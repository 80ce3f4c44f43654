#pragma once
// The home directory of a demo installation: the accounting system's KLAV.INI pointing at a
// local database, this program's CONFIG.INI and its database-account file.

#include <QString>

namespace velmar::klav {

struct DemoHome {
    QString directory;   // ends with "/"
    QString database;    // Diretorio("B") + "KLAV" + year + ".FDB"
};

// Creates `directory` when missing and writes KLAV.INI (section KLAV: Ano, an empty Servidor,
// Caminho_Base_Dados = the directory, TERMINAL_SERVICES = N), CONFIG.INI with the print-setting
// defaults and the database-account file with the accounting system's historical account; the
// last two only when missing, so a user's settings survive. Files are written atomically.
// Throws std::runtime_error naming the file or directory that could not be written.
DemoHome prepareDemoHome(const QString& directory, int year);

}  // namespace velmar::klav
