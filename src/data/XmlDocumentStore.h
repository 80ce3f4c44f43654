#pragma once
// Documents of the accounting system kept inside the exercise database (table XMLFORFILES),
// so that every workstation sees the same copy. A document is an in-memory table in its
// XML data-packet form, stored under its file name.
//
//   XmlDocumentStore store(dm.Conexao());
//   const QString path = Diretorio("D") + "ASSINATURA_RELATORIO.XML";
//   if (store.XML_DB_EXISTE(path)) store.LOAD_XML_DB(table, path);
//
// Every call takes a path: the data directory followed by the document's file name. The key
// of the document is the file name alone, upper-cased (letters a to z only).
//
// Older installations kept the documents as files in the data directory. The first call that
// finds such a file takes it over: its bytes are written under the key (replacing a stored
// document of the same key), and only once that write is committed the file is renamed to
// "_IMPORTADO_" + its name, so it is not taken over again. When that name is taken already,
// "_IMPORTADO_2_" + its name (then 3, 4 ...) is used. A write that fails is rolled back, the
// file keeps its name and the error goes to the caller. A path without a directory names the
// document only: no file is looked for.
//
// Only a regular file is taken over, never a symbolic link (nor anything it points to), a
// FIFO or a device; and only once it reads as a data packet: a truncated or empty file, one
// that carries a DTD, or any other that cannot be read is left where and as it is, the
// stored document is not touched, and the notice says so (once per file and content).

#include <functional>
#include <set>

#include <QByteArray>
#include <QString>

#include "db/Db.h"

namespace velmar {

class MemTable;

class XmlDocumentStore {
public:
    explicit XmlDocumentStore(db::Database& database) : database_(database) {}

    // Where the store tells of a file it would not take over; by default a log warning.
    using Notice = std::function<void(const QString& text)>;
    void setNotice(Notice notice) { notice_ = std::move(notice); }
    // The text of that notice for a file and what was wrong with it.
    static QString refusedFileText(const QString& filePath, const QString& problem);

    // The document's key: file name of `path` in upper case (only a to z change).
    static QString key(const QString& path);
    // The name a taken-over file gets: "_IMPORTADO_" + its name, or with a number after the
    // prefix when that name already exists in the directory.
    static QString importedName(const QString& directory, const QString& fileName);

    // True when the store holds the document (after taking over a file at the path).
    bool XML_DB_EXISTE(const QString& path);
    // Replaces the table's structure and rows by the stored document (after taking over a
    // file at the path); leaves the table untouched and returns false when there is none.
    // A document that cannot be read raises DataError naming it, and the table stays as it was.
    bool LOAD_XML_DB(MemTable& table, const QString& path);
    // Stores the table's rows (a pending edit settled first) as the document, then renames a
    // file at the path as a take-over does. Does nothing when the table has no rows.
    void SAVE_XML_DB(MemTable& table, const QString& path);

    // The stored bytes of the document; empty when there is none.
    QByteArray document(const QString& path);

private:
    // Takes over a file at `path`, if there is one.
    void importFile(const QString& path);
    // Writes the document under the key in one committed transaction (rolled back and
    // rethrown on failure).
    void write(const QString& key, const QByteArray& bytes);
    // Renames the file after its content is safely in the store.
    void renameImported(const QString& filePath);
    void refuse(const QString& filePath, const QString& problem);
    // The stored row: false when there is none.
    bool find(const QString& key, QByteArray* bytes);

    db::Database& database_;
    Notice notice_;
};

}  // namespace velmar
