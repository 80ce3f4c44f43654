#pragma once
// A reader of the table files of the payroll system (Paradox ".DB" tables, levels 3 to 7):
// the header, the field list and the chain of data blocks, read whole into memory.
//
//   ParadoxTable folha = ParadoxTable::read("/dados/folha/C_ANEXO9.DB");
//   const int cargo = folha.requireColumn("DESCCARGO");
//   for (int r = 0; r < folha.rowCount(); ++r) qInfo() << folha.value(r, cargo).toText();
//
// Values come as the table's kinds: Alpha as text (decoded from the table's code page, CP1252
// when it names none), Short, Long and Autoincrement as integers, Number and Currency as
// doubles (the file keeps them so), Date as a date, Logical as a boolean; an empty value is
// null. Fields of other kinds (memos, blobs, time, BCD, bytes) are skipped by their width and
// read as null. Column names match without regard to case. An encrypted table, a file that is
// not such a table or one cut short raises ParadoxError naming the file; nothing is kept.

#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "table/FieldValue.h"

namespace velmar {

class ParadoxError : public std::runtime_error {
public:
    explicit ParadoxError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

class ParadoxTable {
public:
    // Reads the whole table; ParadoxError when it cannot.
    static ParadoxTable read(const QString& path);
    // The same over a table already in memory; `path` names it in messages.
    static ParadoxTable parse(const QByteArray& data, const QString& path);

    const QString& path() const { return path_; }
    const QStringList& columns() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }
    // -1 when missing (case does not count).
    int column(const QString& name) const;
    // ParadoxError naming the column and the file when missing.
    int requireColumn(const QString& name) const;
    const FieldValue& value(int row, int column) const { return rows_.at(std::size_t(row)).at(std::size_t(column)); }
    // The code page the Alpha fields were decoded from ("CP1252", "CP850" ...).
    const QString& codePage() const { return codePage_; }

private:
    QString path_;
    QString codePage_;
    QStringList columns_;
    std::vector<std::vector<FieldValue>> rows_;
};

}  // namespace velmar
