#pragma once
// The keys of the accounting system's KLAV.INI (section KLAV) that this program reads.
// The program never writes KLAV.INI.

#include <QString>

namespace velmar {

struct KlavIni {
    QString path;               // the file read (it may not exist)
    bool found = false;
    bool yearGiven = false;     // `Ano` given at all (an empty value counts as given)
    QString ano;                // exercise year; "" when absent
    QString server;             // database host; "" = local file
    QString serverOs;           // "WINDOWS" when absent
    QString serverBasePath;     // base path as the server (or this computer) sees it
    QString sharedBaseDir;      // shared base directory as this computer sees it
    QString dll;                // client library name; "FBCLIENT.DLL" when absent or empty
    QString terminalServices;   // "N" when absent

    static inline const QString fileName = QStringLiteral("KLAV.INI");

    // Reads KLAV.INI in `directory` (exact name first, then any case).
    static KlavIni read(const QString& directory);

    // The year the connection uses: "2007" when `Ano` is absent.
    QString connectionYear() const { return yearGiven ? ano : QStringLiteral("2007"); }
    bool hasServer() const { return !server.isEmpty(); }
    // Only "S" after trimming (not "s") selects the per-user copy of KLAV.INI.
    bool usesPerUserCopy() const { return terminalServices.trimmed() == u"S"; }
};

}  // namespace velmar
