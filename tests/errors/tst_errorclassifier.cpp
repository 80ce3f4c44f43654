// The error messages: every row of the code table, the wording table and the server-text
// table, with the structure and range messages and the reconnect after a dropped link.

#include <QtTest>

#include "errors/ErrorClassifier.h"

using namespace velmar;

// QTest::addColumn and QFETCH need these types registered as metatypes, both for the icon column
// and for the shared_ptr column of the typed-error test.
Q_DECLARE_METATYPE(velmar::MessageIcon)
Q_DECLARE_METATYPE(std::shared_ptr<velmar::DataError>)

namespace {

const QString kTitle = QStringLiteral("Atenção");
const QString kStructure = QStringLiteral("ERRO DE ESTRUTURA");
// The structure messages are built from kUpdate and kHowToUpdate, joined by "\r" and ending in
// "\r\r".
const QString kHowToUpdate =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString kUpdate = QStringLiteral("Atualize a estrutura dos arquivos!!!");

// Firebird 3's own wording, as the client library formats its status vector.
const QString kTableUnknown = QStringLiteral(
    "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-XPTO\n-At line 1, column 15");
// The column comes table-qualified as "X.Y", and the expected message keeps it whole.
const QString kColumnUnknown = QStringLiteral(
    "Dynamic SQL Error\n-SQL error code = -206\n-Column unknown\n-X.Y\n-At line 1, column 8");
// The same text is expected to ask for a reconnect under kinds 2 and 5, but not under kind 1.
const QString kNetwork = QStringLiteral(
    "Unable to complete network request to host \"srv\".\n-Failed to establish a connection.");

}  // namespace

class TestErrorClassifier : public QObject {
    Q_OBJECT

    // kind, code, text -> shown, title, icon, message, reconnect. A message ending in
    // "\r\r" is a structure message: what follows is the closing paragraph.
    void addRow(const char* name, ErrorKind kind, long code, const QString& text, const QString& title,
                MessageIcon icon, const QString& message, bool reconnect = false) {
        // The values must follow the order and exact types of the addColumn calls in
        // classify_data, because QFETCH checks the type. The kind is stored as an int and the code
        // is widened to qlonglong; classify narrows both back. Every code used here, such as
        // 335544321, fits in a 32-bit long.
        QTest::newRow(name) << int(kind) << qlonglong(code) << text << true << title << icon << message << reconnect;
    }
    // Builds a row for a case the user never sees. The title, icon and message are placeholders:
    // classify returns after checking shown and reconnect, so they are never compared.
    void addNothing(const char* name, ErrorKind kind, long code, const QString& text) {
        QTest::newRow(name) << int(kind) << qlonglong(code) << text << false << QString() << MessageIcon::Information
                            << QString() << false;
    }
    // Covers the common case: the "Atenção" title, the Information icon and no reconnect.
    void addInfo(const char* name, ErrorKind kind, long code, const QString& text, const QString& message) {
        addRow(name, kind, code, text, kTitle, MessageIcon::Information, message);
    }

private slots:
    void classify_data();
    void classify();
    void typedErrorsReadAsTheClassicTexts_data();
    void typedErrorsReadAsTheClassicTexts();
    void upperCaseTouchesOnlyAToZ();
};

void TestErrorClassifier::classify_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qlonglong>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("title");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reconnect");

    // ---- kind 1: the installer's connection, by database code
    const auto K1 = ErrorKind::ScriptDatabase;
    // Rows named "with text" expect this server text appended to the fixed message. The other rows
    // show it is dropped.
    const QString t = QStringLiteral("texto do servidor");
    addInfo("1/321", K1, 335544321, t, "Expressão numérica inválida ou string truncada. Contate Suporte");
    // The server text is appended with no separator, giving "...Ativatexto do servidor".
    addInfo("1/324 with text", K1, 335544324, t,
            "Endereço inválido para o Banco de dados. Conexão não está Ativatexto do servidor");
    addInfo("1/346", K1, 335544346, t, "Tabelas de Sistema Corrompidas");
    addInfo("1/363", K1, 335544363, t, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
    addInfo("1/375", K1, 335544375, t,
            "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r"
            "(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo "
            "ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está "
            "ativo");
    // Codes 335544402 and 335544415 share one message.
    addInfo("1/402 with text", K1, 335544402, t, "Internal ERROR. texto do servidor");
    addInfo("1/415 with text", K1, 335544415, t, "Internal ERROR. texto do servidor");
    addInfo("1/404 corruption", K1, 335544404, t,
            "O Banco de Dados está corrompido.\rNão continue trabalhando nele: contate o Administrador da Rede para "
            "verificar e reparar o banco de dados.");
    addInfo("1/451", K1, 335544451, t,
            "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
            "outro Usuário");
    addInfo("1/466", K1, 335544466, t,
            "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos");
    addInfo("1/472 with text", K1, 335544472, t,
            "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administradortexto do servidor");
    addInfo("1/517 with text", K1, 335544517, t, "Exceção encontrata no banco de dados. texto do servidor");
    addInfo("1/531", K1, 335544531, t, "Voce não pode entrar com um Registro NULO.");
    addInfo("1/665", K1, 335544665, t, "Chave Primária já existente. Regitro não pode ser duplicado");
    addInfo("1/676", K1, 335544676, t, "Falta de Memória no Servidor Interbase");
    addInfo("1/706 with text", K1, 335544706, t, "O Nome do Servidor não foi Encontrado texto do servidor");
    addInfo("1/721 with text", K1, 335544721, t,
            "O servidor de rede selecionado no SetupServer não foi encontrado texto do servidor");
    addInfo("1/722 with text", K1, 335544722, t, "Erro na Conexão de Rede Local texto do servidor");
    addInfo("1/726", K1, 335544726, t, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
    addInfo("1/741", K1, 335544741, t,
            "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade "
            "selecionada ou tente mais tarde.");
    addInfo("1/751", K1, 335544751, t, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
    addInfo("1/753", K1, 335544753, t, "Usuário Já Existente no Interbase");
    addInfo("1/754", K1, 335544754, t, "Erro Adicionando Usuário");
    addInfo("1/755", K1, 335544755, t, "Erro Modificando dados do Usuário");
    addInfo("1/756", K1, 335544756, t, "Erro deletando Usuário do Servidor Interbase");
    // Not in the table: shown with the general message rather than not at all.
    addInfo("1/unknown code", K1, 335544345, "lock conflict on no wait transaction",
            "O seguinte erro ocorreu...\rErro:lock conflict on no wait transaction");
    // The code decides, not the wording: no reconnect on the installer's connection.
    addInfo("1/network wording", K1, 335544721, kNetwork,
            "O servidor de rede selecionado no SetupServer não foi encontrado " + kNetwork);

    // ---- kind 2: data access, by wording, first match wins
    const auto K2 = ErrorKind::DataAccess;
    // The table name is taken from before the colon and the field name from between the quotes.
    // "CdsSaldo: Field 'VALOR' not found" therefore names VALOR and CdsSaldo.
    addRow("2/missing field", K2, 0, "CdsSaldo: Field 'VALOR' not found", kStructure, MessageIcon::Information,
           "O Campo \"VALOR\" não foi encontrado na tabela CdsSaldo!! \r" + kUpdate + "\r" + kHowToUpdate + "\r\r");
    // "NOT FOUND" in upper case still matches. Together with the next row, this shows "Field" must
    // be capitalised while "not found" matches in any case.
    addRow("2/missing field, upper case NOT FOUND", K2, 0, "Cds: Field 'X' NOT FOUND", kStructure,
           MessageIcon::Information,
           "O Campo \"X\" não foi encontrado na tabela Cds!! \r" + kUpdate + "\r" + kHowToUpdate + "\r\r");
    // A text that matches nothing comes back unchanged, with the default title and icon.
    addInfo("2/'field' in lower case is no structure error", K2, 0, "Cds: field 'X' not found",
            "Cds: field 'X' not found");
    addRow("2/changed field type", K2, 0, "CdsSaldo: Field 'VALOR' is not of the expected type", kStructure,
           MessageIcon::Information,
           "O Tipo do Campo \"VALOR\" foi modificado !!  \r" + kUpdate +
               "\rEntre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
               "Estrutura\"!!!\r\r");
    // Only the exact text "Key violation" gets the Warning icon and the short message. The longer
    // text in the next row gets Information and the other message, with the text appended after
    // "\r".
    addRow("2/key violation, whole text", K2, 0, "Key violation", kTitle, MessageIcon::Warning,
           "Não foi possível inserir este Registro. Violação de Chave!!");
    addInfo("2/key violation, longer text", K2, 0, "Key violation.\nIndex: PK_VEREADOR",
            "Violação de chave primária! Código já existe! Verifique! \rKey violation.\nIndex: PK_VEREADOR");
    addInfo("2/master has detail", K2, 0, "Master has detail records. Cannot delete or modify.",
            "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e "
            "tente novamente...");
    addInfo("2/invalid date", K2, 0, "'31/02/2024' is not a valid date", "Data inválida, favor redigitá-la.");
    // The double space before "deve" is part of the expected text.
    addInfo("2/must have a value", K2, 0, "Field 'NOME' must have a value", "O Campo 'NOME'  deve ser preenchido!!");
    addInfo("2/record locked", K2, 0, "Record locked by another user.\nTable: X",
            "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais "
            "tarde.");
    addInfo("2/record deleted", K2, 0, "Record/Key deleted", "Este registro foi excluído por outro usuário!!");
    // The field name is the text after "Field: ".
    addInfo("2/field value required", K2, 0, "Field value required.\nField: NOME",
            "O Campo NOME deve ser preenchido!!");
    addInfo("2/closed dataset", K2, 0, "Cannot perform this operation on a closed dataset",
            "Um Arquivo utilizado por esta janela não está Aberto!!");
    addInfo("2/no printer", K2, 0, "There is no default printer currently selected",
            "ATENÇÃO! Não existe impressora instala ou definida como padrão.");
    // The path is the text after "File: ", shown after "->".
    addInfo("2/table does not exist", K2, 0, "Table does not exist.\nFile: /dados/ARQ2024/X.DB",
            "O Arquivo não existe. -> /dados/ARQ2024/X.DB");
    addInfo("2/not in edit mode", K2, 0, "CdsSaldo: Dataset not in edit or insert mode",
            "O Arquivo não está em modo edição ou inserção!!");
    addInfo("2/focus", K2, 0, "Cannot focus a disabled or invisible window",
            "Não é possível focar uma janela invisível ou inexistente!!");
    addInfo("2/empty dataset", K2, 0, "Cannot perform this operation on an empty dataset",
            "Operação inválida em uma tabela vazia!!");
    addInfo("2/circular datalinks", K2, 0, "Circular datalinks are not allowed", "Ocorreu um Circular Datalink!!");
    addInfo("2/floating point", K2, 0, "'12,3x' is not a valid floating point value",
            "Número inválido favor redigitá-lo!");
    addInfo("2/invalid input value", K2, 0, "Invalid input value.  Use escape key to abandon changes",
            "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior");
    // The value, field and limits are taken from the text. "%" is appended to the value and to the
    // upper limit. PercConsumo and PercPerda are replaced by readable names, while other names,
    // such as Desconto below, are kept as they are.
    addInfo("2/range, renamed field", K2, 0,
            "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100",
            "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  "
            "<0>  e  <100%>");
    addInfo("2/range, second renamed field", K2, 0,
            "-5 is not a valid value for field 'PercPerda'. The allowed range is 0 to 99,99",
            "O Valor Informado de: <-5%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar entre  "
            "<0>  e  <99,99%>");
    // A field name holding "to" does not cut the range apart.
    addInfo("2/range, field named with 'to'", K2, 0,
            "120 is not a valid value for field 'Desconto'. The allowed range is 1 to 100",
            "O Valor Informado de: <120%> é Inválido!!  O Valor do Campo  <Desconto>  deve estar entre  <1>  e  "
            "<100%>");
    // The reconnect flag is true here, and the text follows the prefix with no separator.
    addRow("2/link dropped", K2, 0, kNetwork, kTitle, MessageIcon::Information,
           "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + kNetwork, true);
    addInfo("2/anything else, unchanged", K2, 0, "Algo deu errado", "Algo deu errado");
    // Empty text is the one kind-2 case that is not shown at all.
    addNothing("2/empty text shows nothing", K2, 0, "");

    // ---- kind 3: conversions
    addInfo("3/conversion", ErrorKind::Conversion, 0, "'12a' is not a valid integer value",
            "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte "
            "Erro Ocorreu:'12a' is not a valid integer value");

    // ---- kind 5: the shared connection and everything else, by the server's text
    const auto K5 = ErrorKind::Other;
    // The table name is taken from the line after "-Table unknown". The next row shows the same
    // result when the lines end in "\r\n".
    addRow("5/table unknown", K5, 335544569, kTableUnknown, kStructure, MessageIcon::Information,
           "A Tabela \"XPTO\" não foi encontrada no banco de dados !! \r" + kUpdate + "\r" + kHowToUpdate + "\r\r");
    addRow("5/table unknown, CRLF lines", K5, 335544569, QString(kTableUnknown).replace("\n", "\r\n"), kStructure,
           MessageIcon::Information,
           "A Tabela \"XPTO\" não foi encontrada no banco de dados !! \r" + kUpdate + "\r" + kHowToUpdate + "\r\r");
    addRow("5/column unknown", K5, 335544569, kColumnUnknown, kStructure, MessageIcon::Information,
           "O Campo \"X.Y\" não foi encontrado na tabela !! \r" + kUpdate + "\r" + kHowToUpdate + "\r\r");
    addRow("5/link dropped", K5, 335544721, kNetwork, kTitle, MessageIcon::Information,
           "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + kNetwork, true);
    // Under kind 1 this code gives the "Chave Primária" message. Kind 5 goes by the text instead,
    // so it gets the general message.
    addInfo("5/anything else", K5, 335544665,
            "violation of PRIMARY or UNIQUE KEY constraint \"PK_T\" on table \"T\"",
            "O seguinte erro ocorreu...\rErro:violation of PRIMARY or UNIQUE KEY constraint \"PK_T\" on table \"T\"");
}

void TestErrorClassifier::classify() {
    QFETCH(int, kind);
    QFETCH(qlonglong, code);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QFETCH(QString, title);
    QFETCH(MessageIcon, icon);
    QFETCH(QString, message);
    QFETCH(bool, reconnect);

    // This narrows back the int kind and the qlonglong code that addRow widened.
    const ErrorPresentation p = classifyError(ErrorKind(kind), long(code), text);
    QCOMPARE(p.shown, shown);
    QCOMPARE(p.reconnect, reconnect);
    // Rows that are not shown stop here, leaving their placeholder title, icon and message
    // unchecked.
    if (!shown)
        return;
    QCOMPARE(p.title, title);
    QCOMPARE(p.icon, icon);
    // The closing paragraph of a structure message is not fixed by these rows. It is only required
    // to be a single non-empty line after the expected text.
    if (message.endsWith("\r\r")) {
        // Structure message: the fixed lines, then a closing paragraph of one line.
        QVERIFY2(p.text.startsWith(message), qPrintable(p.text));
        const QString closing = p.text.mid(message.size());
        QVERIFY(!closing.trimmed().isEmpty());
        QVERIFY(!closing.contains('\r'));
    } else {
        QCOMPARE(p.text, message);
    }
}

// Each typed error must produce exactly the presentation that its classic text produces when
// classified as kind 2.
void TestErrorClassifier::typedErrorsReadAsTheClassicTexts_data() {
    QTest::addColumn<std::shared_ptr<DataError>>("error");
    QTest::addColumn<QString>("classicText");
    using K = DataError::Kind;
    // The row stores the error inside a shared_ptr, which is the type registered for the column.
    auto row = [](const char* name, DataError e, const QString& classic) {
        QTest::newRow(name) << std::make_shared<DataError>(e) << classic;
    };
    // The "x" message appears in none of the expected presentations. The result comes from the
    // kind, table and field.
    row("missing field", DataError(K::MissingField, "x", "CdsSaldo", "VALOR"), "CdsSaldo: Field 'VALOR' not found");
    row("changed type", DataError(K::FieldTypeChanged, "x", "CdsSaldo", "VALOR"),
        "CdsSaldo: Field 'VALOR' is not of the expected type");
    row("key violation", DataError(K::KeyViolation, "x", "CdsVereador"), "Key violation");
    row("required value", DataError(K::RequiredValue, "x", "CdsVereador", "NOME"), "Field 'NOME' must have a value");
    row("out of range", DataError(K::OutOfRange, "x", "Cds", "PercConsumo").withRange("150", "0", "100"),
        "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100");
    row("not in edit mode", DataError(K::NotInEditMode, "x", "Cds"), "Cds: Dataset not in edit or insert mode");
    row("empty table", DataError(K::EmptyTable, "x", "Cds"), "Cannot perform this operation on an empty dataset");
    // The DataError carries no value, so "12,3x" only has to produce the same presentation, and
    // that presentation drops the value.
    row("invalid number", DataError(K::InvalidNumber, "x", "Cds", "VALOR"),
        "'12,3x' is not a valid floating point value");
    row("invalid date", DataError(K::InvalidDate, "x", "Cds", "DATA"), "'31/02/2024' is not a valid date");
    row("invalid value", DataError(K::InvalidValue, "x", "Cds", "NOME"), "Invalid input value.");
    // The path given by withFile is the one shown after "->" in the classic presentation.
    row("file not found", DataError(K::FileNotFound, "x", "ROX9.XML").withFile("/dados/ARQ2024/ROX9.XML"),
        "Table does not exist.\nFile: /dados/ARQ2024/ROX9.XML");
    // Our own texts for what has no classic row, naming the file.
    row("unreadable file",
        DataError(K::FileUnreadable, "O arquivo /dados/ARQ2024/ROX9.XML não é um arquivo de dados válido."),
        "O arquivo /dados/ARQ2024/ROX9.XML não é um arquivo de dados válido.");
}

void TestErrorClassifier::typedErrorsReadAsTheClassicTexts() {
    QFETCH(std::shared_ptr<DataError>, error);
    QFETCH(QString, classicText);
    // The classic text must itself be shown, so a row cannot pass merely because both sides yield
    // nothing.
    const ErrorPresentation classic = classifyError(ErrorKind::DataAccess, 0, classicText);
    QVERIFY(classic.shown);
    QCOMPARE(classifyError(*error), classic);
}

void TestErrorClassifier::upperCaseTouchesOnlyAToZ() {
    // Only a to z are raised to upper case. "ç", "ã" and "é" stay lower case, so "Exceção" becomes
    // "EXCEçãO".
    QCOMPARE(asciiUpper(QStringLiteral("Exceção é falha")), QStringLiteral("EXCEçãO é FALHA"));
}

QTEST_GUILESS_MAIN(TestErrorClassifier)
#include "tst_errorclassifier.moc"
