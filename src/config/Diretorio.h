#pragma once
// Where the program finds KLAV.INI and the three directories it derives from it.
//
// On this platform:
// - the program's directory is the executable's directory, unless the environment variable
//   VELMAR_HOME names another;
// - the per-user copy of KLAV.INI (TERMINAL_SERVICES = "S") lives in "Norvik/KLAV_8" under
//   the user's configuration directory ($XDG_CONFIG_HOME, by default ~/.config);
// - local paths are built with "/"; only the server part of "B" follows SO_Servidor
//   ("/" for "LINUX", "\" otherwise), since it is a path on the server's system.

#include <QString>

#include "config/KlavIni.h"

namespace velmar {

struct ProgramLocations {
    QString programDir;   // ends with "/"
    QString userDir;      // per-user directory of KLAV.INI, ends with "/"; "" when unknown

    // From VELMAR_HOME (or the executable) and the XDG configuration directory.
    static ProgramLocations current();
};

// The program's directory, ending with "/".
QString programDirectory();

// The directory in which the caller opens `fileName` (KLAV.INI): the program's directory,
// or the per-user directory when the program directory's file says TERMINAL_SERVICES = "S".
// The per-user copy is made once, from the program directory's file, and never refreshed.
QString CaminhoIni(const QString& fileName, const ProgramLocations& where = ProgramLocations::current());

// The three directories of a KLAV.INI, each ending in a separator.
struct Directories {
    QString base;       // "B": where the exercise database is; "host:path" with a server
    QString dataDir;    // "D": data directory of the exercise
    QString templates;  // "RTM": report templates
};
Directories computeDirectories(const KlavIni& ini);

// Diretorio("B" | "D" | "RTM", any case): reads KLAV.INI afresh (located by CaminhoIni).
// "RTM" is created (one level) when missing; failing that it throws std::runtime_error
// "Não é possível criar o diretório: " + directory. Any other code throws
// std::invalid_argument.
QString Diretorio(const QString& code, const ProgramLocations& where = ProgramLocations::current());

// KLAV.INI as the program reads it (through CaminhoIni).
KlavIni readKlavIni(const ProgramLocations& where = ProgramLocations::current());

}  // namespace velmar
