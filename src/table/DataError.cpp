/*
 * Builds each DataError kind with its Portuguese message and the names it concerns. Names go
 * through quoted(), which wraps them in double quotes, and table names go through tableText(). The
 * file kinds go through fileError, which keeps only the file name as the dataset and the full path
 * as file(). outOfRange also stores the value and its bounds with withRange, so the error
 * presentation can build its own range message without reading the text.
 */
#include "table/DataError.h"

#include <QFileInfo>

namespace velmar {

namespace {

QString quoted(const QString& s) { return u'"' + s + u'"'; }

QString tableText(const QString& dataset)
{
    // The result completes the "n%2" and "d%2" contractions of the callers. For "CLIENTES" it
    // gives "a tabela CLIENTES", so "n%2" reads "na tabela CLIENTES". An empty dataset gives "na
    // tabela".
    return dataset.isEmpty() ? QStringLiteral("a tabela") : QStringLiteral("a tabela ") + dataset;
}

DataError fileError(DataError::Kind kind, const QString& path, const QString& text)
{
    // The dataset gets only the last path part, so "C:/dados/contas.xml" becomes "contas.xml",
    // while withFile keeps the whole path for file().
    DataError e(kind, text, QFileInfo(path).fileName());
    e.withFile(path);
    return e;
}

}  // namespace

DataError DataError::missingField(const QString& dataset, const QString& field)
{
    // The braced return calls the four-argument constructor, so kind, text, dataset and field are
    // all set and file and range stay empty.
    return {Kind::MissingField,
            QStringLiteral("O campo %1 não foi encontrado n%2.").arg(quoted(field), tableText(dataset)), dataset,
            field};
}

DataError DataError::fieldTypeChanged(const QString& dataset, const QString& field, const QString& expected,
                                      const QString& found)
{
    return {Kind::FieldTypeChanged,
            QStringLiteral("O tipo do campo %1 d%2 foi modificado: esperado %3, encontrado %4.")
                .arg(quoted(field), tableText(dataset), expected, found),
            dataset, field};
}

DataError DataError::keyViolation(const QString& dataset, const QString& index, const QString& key)
{
    // No field is passed: the index and key appear only in the text, so field() is empty for this
    // kind.
    return {Kind::KeyViolation,
            QStringLiteral("Violação de chave: já existe um registro com a chave %1 no índice %2 d%3.")
                .arg(quoted(key), index, tableText(dataset)),
            dataset};
}

DataError DataError::requiredValue(const QString& dataset, const QString& field)
{
    // The table name is kept in dataset() but left out of the text, which names only the field.
    return {Kind::RequiredValue, QStringLiteral("O campo %1 deve ser preenchido.").arg(quoted(field)), dataset,
            field};
}

DataError DataError::outOfRange(const QString& dataset, const QString& field, const QString& value,
                                const QString& minimum, const QString& maximum)
{
    DataError e(Kind::OutOfRange,
                QStringLiteral("O valor %1 do campo %2 está fora do intervalo permitido (%3 a %4).")
                    .arg(value, quoted(field), minimum, maximum),
                dataset, field);
    // The text above is already formatted, so the parts are stored again here, as the field
    // displays them, for the presentation's own range message.
    e.withRange(value, minimum, maximum);
    return e;
}

DataError DataError::textTooLong(const QString& dataset, const QString& field, int length, int width)
{
    // Each chained arg call fills the lowest placeholder still left. Field "NOME" with length 45
    // and width 40 gives: O texto do campo "NOME" tem 45 caracteres; o máximo é 40.
    return {Kind::TextTooLong,
            QStringLiteral("O texto do campo %1 tem %2 caracteres; o máximo é %3.")
                .arg(quoted(field)).arg(length).arg(width),
            dataset, field};
}

DataError DataError::readOnlyField(const QString& dataset, const QString& field)
{
    return {Kind::ReadOnlyField, QStringLiteral("O campo %1 não pode ser modificado.").arg(quoted(field)), dataset,
            field};
}

DataError DataError::notInEditMode(const QString& dataset)
{
    // tableText returns a temporary, so replace changes that copy in place and turns its first
    // letter into a capital to start the sentence: "A tabela CLIENTES não está em modo de edição
    // ou inserção."
    return {Kind::NotInEditMode,
            QStringLiteral("%1 não está em modo de edição ou inserção.").arg(tableText(dataset).replace(0, 1, u'A')),
            dataset};
}

DataError DataError::emptyTable(const QString& dataset)
{
    return {Kind::EmptyTable, QStringLiteral("Operação inválida: %1 está vazia.").arg(tableText(dataset)), dataset};
}

DataError DataError::invalidNumber(const QString& dataset, const QString& field, const QString& text)
{
    return {Kind::InvalidNumber,
            QStringLiteral("%1 não é um número válido para o campo %2.").arg(quoted(text), quoted(field)), dataset,
            field};
}

DataError DataError::invalidDate(const QString& dataset, const QString& field, const QString& text)
{
    return {Kind::InvalidDate,
            QStringLiteral("%1 não é uma data válida para o campo %2.").arg(quoted(text), quoted(field)), dataset,
            field};
}

DataError DataError::invalidValue(const QString& dataset, const QString& field, const QString& why)
{
    return {Kind::InvalidValue, QStringLiteral("Valor inválido para o campo %1: %2.").arg(quoted(field), why),
            dataset, field};
}

DataError DataError::invalidUsage(const QString& dataset, const QString& what)
{
    // Only the dataset is recorded, because this kind concerns the program's use of the table and
    // not one field.
    return {Kind::InvalidUsage, QStringLiteral("Uso inválido d%1: %2.").arg(tableText(dataset), what), dataset};
}

DataError DataError::fileNotFound(const QString& path)
{
    // The text quotes the full path, while dataset() holds only the file name.
    return fileError(Kind::FileNotFound, path, QStringLiteral("O arquivo %1 não existe.").arg(quoted(path)));
}

DataError DataError::fileUnreadable(const QString& path, const QString& why)
{
    // The reason comes from the caller, and the message adds that the file was left as it was.
    return fileError(Kind::FileUnreadable, path,
                     QStringLiteral("O arquivo %1 não pode ser lido: %2. O arquivo não foi alterado.")
                         .arg(quoted(path), why));
}

DataError DataError::binaryFile(const QString& path)
{
    return fileError(Kind::BinaryFile, path,
                     QStringLiteral("O arquivo %1 está no formato binário antigo das tabelas, que este sistema "
                                    "não lê. O arquivo não foi alterado; gere-o novamente pela tela que o cria.")
                         .arg(quoted(path)));
}

DataError DataError::fileUnwritable(const QString& path, const QString& why)
{
    return fileError(Kind::FileUnwritable, path,
                     QStringLiteral("O arquivo %1 não pôde ser gravado: %2. O conteúdo anterior foi mantido.")
                         .arg(quoted(path), why));
}

}  // namespace velmar
