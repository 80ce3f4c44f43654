/*
 * Reads CSV text into a MemoryDataSource. The separator is chosen from the first line, and
 * parseRecords splits the text into records, honouring quotes. The first record gives field names
 * with optional ":type" suffixes, and each later record is converted field by field into Values of
 * those types. Every failure is an EngineError naming the source and record. readCsvFile reads the
 * file as UTF-8 and passes its path as the source.
 */
#include "engine/CsvDataSource.h"

#include <QFile>

#include "engine/EngineError.h"

namespace velmar::engine {

namespace {

enum class FieldType { Text, Money, Int, Date, Number };

// Splits the text into records of fields. A field that begins with a quote runs to the
// closing quote (separators and line breaks inside it belong to it); a quote elsewhere is
// an ordinary character.
std::vector<QStringList> parseRecords(const QString& text, QChar separator)
{
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false, atFieldStart = true, anything = false;
    // A record is added only when something was seen, so "a;b\n\n" yields one record, not two.
    auto endRecord = [&] {
        if (anything) {   // blank lines (a trailing newline among them) are no records
            record << field;
            records.push_back(record);
        }
        record.clear();
        field.clear();
        atFieldStart = true;
        anything = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, "" adds one quote and a lone quote ends quoting: "a""b" gives a"b.
            // Characters after the closing quote still join the field.
            if (c != '"') field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else quoted = false;
        } else if (c == '"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
            anything = true;
        } else if (c == separator) {
            // "a;" gives two fields, the second empty.
            record << field;
            field.clear();
            atFieldStart = true;
            anything = true;
        } else if (c == '\n') {
            endRecord();
        } else if (c != '\r') {
            field += c;
            atFieldStart = false;
            anything = true;
        }
    }
    // Closes the last record when the text has no final newline.
    endRecord();
    return records;
}

}  // namespace

std::unique_ptr<MemoryDataSource> readCsv(const QString& text, const QString& source)
{
    const QString firstLine = text.section('\n', 0, 0);
    // A semicolon anywhere in the first line picks ';', even one inside a quoted header.
    const QChar separator = firstLine.contains(';') ? QChar(';') : QChar(',');
    const std::vector<QStringList> records = parseRecords(text, separator);
    if (records.empty()) throw EngineError(QString("Arquivo CSV \"%1\" vazio").arg(source));
    QStringList names;
    std::vector<FieldType> types;
    for (const QString& header : records[0]) {
        const QString name = header.section(':', 0, 0).trimmed();
        // "VALOR:money" gives name VALOR and type money. Everything after the first colon is the
        // type, so "A:b:c" fails as the unknown type "b:c".
        const QString type = header.section(':', 1).trimmed().toLower();
        if (name.isEmpty()) throw EngineError(QString("Arquivo CSV \"%1\": campo sem nome na linha 1").arg(source));
        names << name;
        if (type.isEmpty() || type == "text") types.push_back(FieldType::Text);
        else if (type == "money") types.push_back(FieldType::Money);
        else if (type == "int") types.push_back(FieldType::Int);
        else if (type == "date") types.push_back(FieldType::Date);
        else if (type == "number") types.push_back(FieldType::Number);
        else throw EngineError(QString("Arquivo CSV \"%1\": tipo \"%2\" desconhecido no campo %3").arg(source, type, name));
    }
    auto data = std::make_unique<MemoryDataSource>(names);
    // r + 1 numbers records with the header as 1. It matches the file line only when no blank
    // lines or quoted line breaks come before.
    for (size_t r = 1; r < records.size(); ++r) {
        const QStringList& record = records[r];
        // Shorter records are allowed, because addRow fills the missing fields with null.
        if (record.size() > names.size())
            throw EngineError(QString("Arquivo CSV \"%1\": registro %2 com %3 campos, o cabeçalho tem %4")
                                  .arg(source).arg(r + 1).arg(record.size()).arg(names.size()));
        std::vector<Value> values;
        for (qsizetype f = 0; f < record.size(); ++f) {
            const QString raw = record[f];
            const QString trimmed = raw.trimmed();
            auto bad = [&](const char* what) {
                return EngineError(QString("Arquivo CSV \"%1\", registro %2, campo %3: \"%4\" não é %5")
                                       .arg(source).arg(r + 1).arg(names[f], raw, QString::fromUtf8(what)));
            };
            // An empty or whitespace-only field is null in every type.
            if (trimmed.isEmpty()) {
                values.emplace_back();
                continue;
            }
            switch (types[f]) {
            case FieldType::Text:
                // Text keeps its surrounding spaces; the other types parse the trimmed field.
                values.emplace_back(raw);
                break;
            case FieldType::Money: {
                std::optional<Currency> money;
                try {
                    money = Currency::parse(trimmed);
                } catch (const std::overflow_error&) {
                    throw bad("um valor monetário dentro do intervalo exato");
                }
                if (!money) throw bad("um valor monetário");
                values.emplace_back(*money);
                break;
            }
            case FieldType::Int: {
                bool ok = false;
                const qlonglong n = trimmed.toLongLong(&ok);
                if (!ok) throw bad("um número inteiro");
                values.emplace_back(std::int64_t(n));
                break;
            }
            case FieldType::Date: {
                QDate date = QDate::fromString(trimmed, "dd/MM/yyyy");
                // dd/MM/yyyy is tried first, then ISO yyyy-MM-dd.
                if (!date.isValid()) date = QDate::fromString(trimmed, Qt::ISODate);
                if (!date.isValid()) throw bad("uma data");
                values.emplace_back(date);
                break;
            }
            case FieldType::Number: {
                bool ok = false;
                // A decimal comma becomes a point, so "12,5" gives 12.5, while "1.234,5" becomes
                // "1.234.5" and fails.
                const double d = QString(trimmed).replace(',', '.').toDouble(&ok);
                if (!ok) throw bad("um número");
                values.emplace_back(d);
                break;
            }
            }
        }
        data->addRow(std::move(values));
    }
    return data;
}

std::unique_ptr<MemoryDataSource> readCsvFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EngineError(QString("Não foi possível ler o arquivo \"%1\": %2").arg(path, file.errorString()));
    return readCsv(QString::fromUtf8(file.readAll()), path);
}

}  // namespace velmar::engine
