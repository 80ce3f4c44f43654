#pragma once
// The one error type of the in-memory tables and their files. It carries the kind of
// failure and the names involved, so the error presentation can pick its message from
// the kind instead of parsing text; what() and message() hold a Portuguese text that
// reads well on its own.
//
// Kinds and the messages the error presentation gives for them:
//   MissingField       structure message for a missing field (dataset, field)
//   FieldTypeChanged   structure message for a changed field type (field)
//   KeyViolation       "Não foi possível inserir este Registro. Violação de Chave!!"
//   RequiredValue      "O Campo ... deve ser preenchido!!" (field)
//   OutOfRange         the range message (value, field, minimum, maximum)
//   NotInEditMode      "O Arquivo não está em modo edição ou inserção!!"
//   EmptyTable         "Operação inválida em uma tabela vazia!!"
//   InvalidNumber      "Número inválido favor redigitá-lo!"
//   InvalidDate        "Data inválida, favor redigitá-la."
//   InvalidValue       "Conteúdo do campo informado Inválido!! ..."
//   FileNotFound       "O Arquivo não existe. -> " + file
//   the other kinds    message() as it stands

#include <stdexcept>

#include <QString>

namespace velmar {

class DataError : public std::runtime_error {
public:
    enum class Kind {
        MissingField,       // a field named in code or expected by a table is not there
        FieldTypeChanged,   // a file holds a field under another type than the table expects
        KeyViolation,       // a post would repeat the key of a unique index
        RequiredValue,      // a required field is empty at post
        OutOfRange,         // a number outside the field's range
        TextTooLong,        // a text longer than the field's width
        ReadOnlyField,      // an assignment to a read-only or calculated field
        NotInEditMode,      // a value set, a post, while the table is not editing
        EmptyTable,         // edit or delete with no current row
        InvalidNumber,      // text that is not a number for a numeric field
        InvalidDate,        // text that is not a date for a date field
        InvalidValue,       // a value that the field cannot hold (wrong kind, control characters)
        InvalidUsage,       // a program error: unknown index, duplicate field, sum over text ...
        FileNotFound,       // the file to load does not exist
        FileUnreadable,     // the file cannot be read or is not a valid data packet
        BinaryFile,         // the file is in the older binary form, which is not read
        FileUnwritable,     // the file could not be written (the old content stays)
    };

    // `message` is the Portuguese text; the other arguments name what the error concerns.
    DataError(Kind kind, const QString& message, const QString& dataset = {}, const QString& field = {})
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message), dataset_(dataset),
          field_(field)
    {
    }

    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }
    const QString& dataset() const { return dataset_; }   // table name (or file name)
    const QString& field() const { return field_; }
    const QString& file() const { return file_; }         // path of the file, file kinds only
    // For OutOfRange: the value and the allowed range, as the field displays them.
    const QString& value() const { return value_; }
    const QString& minimum() const { return minimum_; }
    const QString& maximum() const { return maximum_; }

    // True for the kinds that come from converting typed text (number, date).
    bool isConversion() const { return kind_ == Kind::InvalidNumber || kind_ == Kind::InvalidDate; }

    // The errors of the tables, with their Portuguese texts.
    static DataError missingField(const QString& dataset, const QString& field);
    static DataError fieldTypeChanged(const QString& dataset, const QString& field, const QString& expected,
                                      const QString& found);
    static DataError keyViolation(const QString& dataset, const QString& index, const QString& key);
    static DataError requiredValue(const QString& dataset, const QString& field);
    static DataError outOfRange(const QString& dataset, const QString& field, const QString& value,
                                const QString& minimum, const QString& maximum);
    static DataError textTooLong(const QString& dataset, const QString& field, int length, int width);
    static DataError readOnlyField(const QString& dataset, const QString& field);
    static DataError notInEditMode(const QString& dataset);
    static DataError emptyTable(const QString& dataset);
    static DataError invalidNumber(const QString& dataset, const QString& field, const QString& text);
    static DataError invalidDate(const QString& dataset, const QString& field, const QString& text);
    static DataError invalidValue(const QString& dataset, const QString& field, const QString& why);
    static DataError invalidUsage(const QString& dataset, const QString& what);
    // File errors name the file; the file itself is never touched by a failed read.
    static DataError fileNotFound(const QString& path);
    static DataError fileUnreadable(const QString& path, const QString& why);
    static DataError binaryFile(const QString& path);
    static DataError fileUnwritable(const QString& path, const QString& why);

    DataError& withFile(const QString& path) { file_ = path; return *this; }
    DataError& withRange(const QString& value, const QString& minimum, const QString& maximum)
    {
        value_ = value; minimum_ = minimum; maximum_ = maximum;
        return *this;
    }

private:
    Kind kind_;
    QString message_;
    QString dataset_;
    QString field_;
    QString file_;
    QString value_;
    QString minimum_;
    QString maximum_;
};

}  // namespace velmar
