#pragma once
// The database account the program connects with. It is a setting, never part of the code:
// the file VELMAR_CONTA.INI in the program's directory, readable by its owner only,
//
//   [CONTA]
//   USUARIO=...
//   SENHA=...
//   PAPEL=...        (optional: the SQL role)
//   CHARSET=UTF8     (optional: the connection character set)
//
// with the environment variables VELMAR_DB_USER, VELMAR_DB_PASSWORD, VELMAR_DB_ROLE and
// VELMAR_DB_CHARSET overriding its keys one by one. The installation and the demo write the
// file with the accounting system's historical account. The password is never logged,
// printed or shown.

#include <QString>

namespace velmar {

struct DatabaseAccount {
    QString user;
    QString password;
    QString role;
    QString charset = QStringLiteral("UTF8");
    QString source;   // where it came from, for messages: the file, or the environment
    // Not empty when the file can be read by others than its owner: what to tell the user
    // (the account is used all the same).
    QString permissionWarning;

    static inline const QString fileName = QStringLiteral("VELMAR_CONTA.INI");

    // The account file of `programDir` (exact name first, then any case).
    static QString filePath(const QString& programDir);

    // Reads the account: the file, then the environment over it. Throws FatalError (title
    // "Erro na Base de Dados") naming the file when neither gives a user and a password.
    static DatabaseAccount load(const QString& programDir);
    // The warning for an account file readable by group or others; empty otherwise.
    static QString permissionWarningFor(const QString& path);

    // The account the accounting system has always used for this program.
    static DatabaseAccount historical();

    // Writes `account` as the account file of `programDir`, readable by its owner only,
    // atomically (a file beside it, then renamed). Throws std::runtime_error naming the
    // file on failure.
    static void write(const QString& programDir, const DatabaseAccount& account);
};

}  // namespace velmar
