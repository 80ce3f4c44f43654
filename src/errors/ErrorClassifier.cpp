/*
 * Turns failures into `ErrorPresentation` boxes. The `errormessages` builders compose the
 * Portuguese texts. `classifyError(kind, code, text)` picks a route by kind: a table keyed by
 * database code, matching on the wording of data-access texts, a fixed conversion message, or
 * scanning server text for unknown table or column names. `classifyError(DataError)` maps the
 * program's own error kinds to the same builders. `databaseCodeToPresent` picks which of several
 * codes to classify, and `linkLost` tells whether any code means the connection dropped.
 */
#include "errors/ErrorClassifier.h"

#include <functional>
#include <map>

#include "db/ErrorCodes.h"

namespace velmar {

namespace errormessages {
namespace {

ErrorPresentation box(const QString& text, MessageIcon icon = MessageIcon::Information) {
    // Builds a box with the common title and the reconnect flag off; only `connectionLost` turns
    // that flag on.
    return {true, title, icon, text, false};
}

// How to bring the table definitions up to date, and what to do when that does not help.
const QString howToUpdate =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString closingParagraph = QStringLiteral(
    "Faça a atualização com todos os usuários fora do sistema e depois abra o VELMAR novamente. "
    "Se a mensagem continuar, entre em contato com o suporte técnico informando o texto desta mensagem.");

ErrorPresentation structure(const QString& firstLine, const QString& howLine) {
    // `\r` separates the lines: the problem, an instruction to update the structure, how to do it,
    // then a blank line and the closing paragraph.
    return {true, structureTitle, MessageIcon::Information,
            firstLine + "\r" + "Atualize a estrutura dos arquivos!!!" + "\r" + howLine + "\r\r" + closingParagraph,
            false};
}

}  // namespace

ErrorPresentation missingField(const QString& table, const QString& field) {
    return structure("O Campo \"" + field + "\" não foi encontrado na tabela " + table + "!! ", howToUpdate);
}

ErrorPresentation changedFieldType(const QString& field) {
    return structure("O Tipo do Campo \"" + field + "\" foi modificado !!  ",
                     QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                                    "Dados\" - \"Correção da Estrutura\"!!!"));
}

ErrorPresentation missingTable(const QString& table) {
    return structure("A Tabela \"" + table + "\" não foi encontrada no banco de dados !! ", howToUpdate);
}

ErrorPresentation missingColumn(const QString& column) {
    return structure("O Campo \"" + column + "\" não foi encontrado na tabela !! ", howToUpdate);
}

ErrorPresentation outOfRange(const QString& value, const QString& field, const QString& minimum,
                             const QString& maximum) {
    // Only these two internal field names get readable names; any other name is shown as given.
    static const std::map<QString, QString> shownNames{
        {QStringLiteral("PercConsumo"), QStringLiteral("Percentual de Consumo")},
        {QStringLiteral("PercPerda"), QStringLiteral("Percentual da Perda")},
    };
    const auto named = shownNames.find(field);
    const QString shown = named == shownNames.end() ? field : named->second;
    // The "%" after the value and after the maximum is added whatever the field is.
    return box("O Valor Informado de: <" + value + "%> é Inválido!!  O Valor do Campo  <" + shown +
               ">  deve estar entre  <" + minimum + ">  e  <" + maximum + "%>");
}

ErrorPresentation requiredValue(const QString& quotedField) {
    return box("O Campo " + quotedField + " deve ser preenchido!!");
}

ErrorPresentation keyViolation() {
    return box(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), MessageIcon::Warning);
}

ErrorPresentation notInEditMode() { return box(QStringLiteral("O Arquivo não está em modo edição ou inserção!!")); }
ErrorPresentation emptyTable() { return box(QStringLiteral("Operação inválida em uma tabela vazia!!")); }
ErrorPresentation invalidNumber() { return box(QStringLiteral("Número inválido favor redigitá-lo!")); }
ErrorPresentation invalidDate() { return box(QStringLiteral("Data inválida, favor redigitá-la.")); }

ErrorPresentation invalidInput() {
    return box(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                              "conteúdo anterior"));
}

ErrorPresentation fileNotFound(const QString& file) { return box("O Arquivo não existe. -> " + file); }

ErrorPresentation conversion(const QString& text) {
    return box("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! "
               "O seguinte Erro Ocorreu:" + text);
}

ErrorPresentation connectionLost(const QString& text) {
    ErrorPresentation p = box("FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + text);
    p.reconnect = true;
    return p;
}

ErrorPresentation generic(const QString& text) { return box("O seguinte erro ocorreu...\rErro:" + text); }

ErrorPresentation plain(const QString& text) {
    // Empty text gives a default-built presentation rather than an empty box.
    if (text.isEmpty())
        return {};
    return box(text);
}

}  // namespace errormessages

namespace {

using namespace errormessages;

// ---- kind 1: the database code decides -------------------------------------------------

using CodeTable = std::map<long, std::function<ErrorPresentation(const QString&)>>;

const CodeTable& codeTable() {
    // Built once, on the first call, and shared by `byDatabaseCode` and `databaseCodeToPresent`.
    static const CodeTable table = [] {
        std::map<long, std::function<ErrorPresentation(const QString&)>> t;
        // `fixed` ignores the error text; `withText` appends it to the message.
        auto fixed = [](const char* message) {
            return [m = QString::fromUtf8(message)](const QString&) { return box(m); };
        };
        auto withText = [](const char* message) {
            return [m = QString::fromUtf8(message)](const QString& text) { return box(m + text); };
        };
        t[335544321] = fixed("Expressão numérica inválida ou string truncada. Contate Suporte");
        t[335544324] = withText("Endereço inválido para o Banco de dados. Conexão não está Ativa");
        t[335544346] = fixed("Tabelas de Sistema Corrompidas");
        t[335544363] = fixed("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
        t[335544375] = fixed(
            "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r"
            "(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo "
            "ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo");
        t[335544402] = withText("Internal ERROR. ");
        t[335544415] = withText("Internal ERROR. ");
        t[335544404] = fixed(
            "O Banco de Dados está corrompido.\rNão continue trabalhando nele: contate o Administrador da Rede "
            "para verificar e reparar o banco de dados.");
        t[335544451] = fixed(
            "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
            "outro Usuário");
        t[335544466] = fixed(
            "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos");
        t[335544472] = withText("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador");
        t[335544517] = withText("Exceção encontrata no banco de dados. ");
        t[335544531] = fixed("Voce não pode entrar com um Registro NULO.");
        t[335544665] = fixed("Chave Primária já existente. Regitro não pode ser duplicado");
        t[335544676] = fixed("Falta de Memória no Servidor Interbase");
        t[335544706] = withText("O Nome do Servidor não foi Encontrado ");
        t[335544721] = withText("O servidor de rede selecionado no SetupServer não foi encontrado ");
        t[335544722] = withText("Erro na Conexão de Rede Local ");
        t[335544726] = fixed("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
        t[335544741] = fixed(
            "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade "
            "selecionada ou tente mais tarde.");
        t[335544751] = fixed("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
        t[335544753] = fixed("Usuário Já Existente no Interbase");
        t[335544754] = fixed("Erro Adicionando Usuário");
        t[335544755] = fixed("Erro Modificando dados do Usuário");
        t[335544756] = fixed("Erro deletando Usuário do Servidor Interbase");
        return t;
    }();
    return table;
}

ErrorPresentation byDatabaseCode(long code, const QString& text) {
    const auto row = codeTable().find(code);
    // A code outside the table must not pass silently: it gets the general message.
    return row == codeTable().end() ? generic(text) : row->second(text);
}

// ---- kind 2: the wording decides -------------------------------------------------------

// Table and field of "<table>: Field '<field>' ..." texts.
struct TableField {
    QString table;
    QString field;
};

// Example: "CDS: Field 'NOME' not found" gives `at` 5, so the table is `left(3)`, "CDS", and the
// field is "NOME", taken between the first two quotes. With no "Field" the table is empty. With no
// quote the field is empty; an unclosed quote gives the rest of the text.
TableField tableAndField(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1String("Field"));
    TableField tf;
    tf.table = text.left(std::max<qsizetype>(at - 2, 0));
    const qsizetype open = text.indexOf(QLatin1Char('\''));
    if (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char('\''), open + 1);
        tf.field = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    return tf;
}

// "<value> is not a valid value for field '<field>'. The allowed range is <min> to <max>"
ErrorPresentation rangeFromText(const QString& text) {
    // Example: "abc is not a valid value for field 'PercPerda'. The allowed range is 0 to 100"
    // gives value "abc", field "PercPerda" (trailing dot and quotes removed), minimum "0" and
    // maximum "100". It is called only when the marker is present, so `at` is never negative.
    static const QLatin1String marker("is not a valid value for field");
    static const QLatin1String rangeIs("The allowed range is");
    const qsizetype at = text.indexOf(marker);
    const QString value = text.left(at).trimmed();
    QString field = text.mid(at + marker.size());
    const qsizetype rangeAt = field.indexOf(rangeIs);
    field = field.left(rangeAt).trimmed();
    if (field.endsWith(QLatin1Char('.')))
        field.chop(1);
    field.remove(QLatin1Char('\''));
    QString minimum, maximum;
    if (rangeAt >= 0) {
        // The "to" looked for is the one after the range words, so a value or field name
        // holding "to" ("Desconto") does not cut the range apart.
        const QString range = text.mid(at + marker.size() + rangeAt + rangeIs.size());
        const qsizetype to = range.indexOf(QLatin1String(" to "));
        minimum = (to < 0 ? range : range.left(to)).trimmed();
        maximum = to < 0 ? QString() : range.mid(to + 4).trimmed();
    }
    return outOfRange(value, field.trimmed(), minimum, maximum);
}

ErrorPresentation byWording(const QString& text) {
    const QString upper = asciiUpper(text);
    auto has = [&](const char* words) { return text.contains(QLatin1String(words)); };
    auto is = [&](const char* words) { return text == QLatin1String(words); };
    auto after = [&](const char* words) {
        const qsizetype at = text.indexOf(QLatin1String(words));
        return at < 0 ? QString() : text.mid(at + qsizetype(qstrlen(words)));
    };

    if (has("Field") && upper.contains(QLatin1String("NOT FOUND"))) {
        const TableField tf = tableAndField(text);
        return missingField(tf.table, tf.field);
    }
    if (has("Field") && upper.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE")))
        return changedFieldType(tableAndField(text).field);
    if (is("Key violation"))
        return keyViolation();
    if (is("Master has detail records. Cannot delete or modify."))
        return box(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                  "cadastro(s).\r\rVerifique e tente novamente..."));
    if (has("a valid date"))
        return invalidDate();
    if (has("must have a value")) {
        const qsizetype at = text.indexOf(QLatin1String("must have a value"));
        // Example: "Field 'NOME' must have a value" has `at` 13, so `mid(6, 7)` gives "'NOME' ",
        // the same quoted form that `classifyError(DataError)` builds.
        return requiredValue(text.mid(6, std::max<qsizetype>(at - 6, 0)));
    }
    if (has("Record locked by another user"))
        return box(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                  "Verifique, ou tente mais tarde."));
    if (is("Record/Key deleted"))
        return box(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (has("Field value required"))
        return box("O Campo " + after("Field:").trimmed() + " deve ser preenchido!!");
    if (is("Cannot perform this operation on a closed dataset"))
        return box(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (has("There is no default printer currently selected"))
        return box(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (has("Table does not exist"))
        return fileNotFound(after("File: "));
    if (has("Dataset not in edit or insert mode"))
        return notInEditMode();
    if (has("Cannot focus a disable"))
        return box(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (has("empty dataset"))
        return emptyTable();
    if (has("Circular datalinks are not"))
        return box(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (has("is not a valid floating point"))
        return invalidNumber();
    if (has("Key violation"))
        return box("Violação de chave primária! Código já existe! Verifique! \r" + text);
    if (has("Invalid input value."))
        return invalidInput();
    if (has("is not a valid value for field"))
        return rangeFromText(text);
    if (upper.contains(QLatin1String("UNABLE TO COMPLETE")))
        return connectionLost(text);
    // Text no rule recognises is shown as it is, or not at all when it is empty.
    return plain(text);
}

// ---- kind 5: the server's text decides -------------------------------------------------

// The line after the one holding `upperWords` (the server names the object on its own
// line, e.g. "-Table unknown\n-XPTO\n"), without the server's leading "-".
QString lineAfter(const QString& text, const QString& upper, const char* upperWords) {
    // Only `byServerText` calls this, after checking that `upper` holds the words, so `at` is
    // valid. If the object name is on the last line with no newline after it, `left(-1)` keeps the
    // whole of it.
    const qsizetype at = upper.indexOf(QLatin1String(upperWords));
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), at);
    if (lineEnd < 0)
        return {};
    QString line = text.mid(lineEnd + 1);
    line = line.left(line.indexOf(QLatin1Char('\n'))).trimmed();
    if (line.startsWith(QLatin1Char('-')))
        line.remove(0, 1);
    return line.trimmed();
}

ErrorPresentation byServerText(const QString& text) {
    const QString upper = asciiUpper(text);
    if (upper.contains(QLatin1String("TABLE UNKNOWN")))
        return missingTable(lineAfter(text, upper, "TABLE UNKNOWN"));
    if (upper.contains(QLatin1String("COLUMN UNKNOWN")))
        return missingColumn(lineAfter(text, upper, "COLUMN UNKNOWN"));
    if (upper.contains(QLatin1String("UNABLE TO COMPLETE")))
        return connectionLost(text);
    return generic(text);
}

}  // namespace

// True as soon as any code in the list is one of the six connection-loss codes; an empty list
// gives false.
bool linkLost(const std::vector<long>& codes)
{
    using namespace db::errorcode;
    for (long code : codes) {
        switch (code) {
        case attachmentShutdown:
        case networkError:
        case networkReadError:
        case networkWriteError:
        case lostDatabaseConnection:
        case connectionLostToServer: return true;
        default: break;
        }
    }
    return false;
}

long databaseCodeToPresent(const std::vector<long>& codes) {
    // The first code with a message in the table wins, even when it is not first. Example:
    // {unknown, known} gives the known one. With none in the table the first code is returned, and
    // an empty list gives 0.
    for (long code : codes)
        if (codeTable().count(code))
            return code;
    return codes.empty() ? 0 : codes.front();
}

ErrorPresentation classifyError(ErrorKind kind, long databaseCode, const QString& text) {
    switch (kind) {
    case ErrorKind::ScriptDatabase: return byDatabaseCode(databaseCode, text);
    case ErrorKind::DataAccess: return byWording(text);
    case ErrorKind::Conversion: return conversion(text);
    case ErrorKind::Other: return byServerText(text);
    }
    // Reached only for a `kind` value outside the four handled cases.
    return generic(text);
}

ErrorPresentation classifyError(const DataError& error) {
    using Kind = DataError::Kind;
    switch (error.kind()) {
    case Kind::MissingField: return missingField(error.dataset(), error.field());
    case Kind::FieldTypeChanged: return changedFieldType(error.field());
    case Kind::KeyViolation: return keyViolation();
    // As the classic text "Field 'NOME' must have a value" reads.
    case Kind::RequiredValue: return requiredValue("'" + error.field() + "' ");
    case Kind::OutOfRange: return outOfRange(error.value(), error.field(), error.minimum(), error.maximum());
    case Kind::NotInEditMode: return notInEditMode();
    case Kind::EmptyTable: return emptyTable();
    case Kind::InvalidNumber: return invalidNumber();
    case Kind::InvalidDate: return invalidDate();
    case Kind::InvalidValue: return invalidInput();
    // Names the file when the error carries one, otherwise the dataset.
    case Kind::FileNotFound: return fileNotFound(error.file().isEmpty() ? error.dataset() : error.file());
    case Kind::TextTooLong:
    case Kind::ReadOnlyField:
    case Kind::InvalidUsage:
    case Kind::FileUnreadable:
    case Kind::BinaryFile:
    // These kinds fall through to the error's own message.
    case Kind::FileUnwritable: break;
    }
    // These texts are ours and already say what happened (naming the file where there is one).
    return plain(error.message());
}

}  // namespace velmar
