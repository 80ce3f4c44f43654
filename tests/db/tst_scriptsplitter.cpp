// Splitting isql scripts: no database needed.
#include <QTest>

#include "db/ScriptSplitter.h"

using namespace velmar::db;
using Kind = ScriptStatement::Kind;

// Registers the vector as a metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(std::vector<velmar::db::ScriptStatement>)

namespace {

// Builds an expected statement; most rows expect the plain Sql kind.
ScriptStatement sql(const QString& text, int line, Kind kind = Kind::Sql) { return {text, line, kind}; }

// Renders each statement as kind@line[text]. Comparing these strings makes a failing row print
// both lists readably, and the brackets expose leading or trailing blanks in the text.
QString show(const std::vector<ScriptStatement>& statements)
{
    QStringList lines;
    for (const ScriptStatement& s : statements)
        lines << QStringLiteral("%1@%2[%3]").arg(int(s.kind)).arg(s.line).arg(s.text);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class TstScriptSplitter : public QObject {
    Q_OBJECT

private slots:
    void split_data();
    void split();
};

void TstScriptSplitter::split_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<std::vector<ScriptStatement>>("expected");

    QTest::newRow("plain") << "CREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (1);\n"
                           << std::vector{sql("CREATE TABLE A (X INTEGER)", 1), sql("INSERT INTO A VALUES (1)", 2)};
    // The last statement needs no terminator, and the blanks around it are trimmed.
    QTest::newRow("last without terminator") << "SELECT 1 FROM RDB$DATABASE;\n  SELECT 2 FROM RDB$DATABASE  \n"
                                             << std::vector{sql("SELECT 1 FROM RDB$DATABASE", 1),
                                                            sql("SELECT 2 FROM RDB$DATABASE", 2)};
    QTest::newRow("empty statements") << ";;\n ; \nSELECT 1 FROM RDB$DATABASE;;\n;"
                                      << std::vector{sql("SELECT 1 FROM RDB$DATABASE", 3)};
    QTest::newRow("only comments and blanks") << "-- nada;\n/* ; */\n\n" << std::vector<ScriptStatement>{};
    QTest::newRow("terminator in string") << "INSERT INTO A VALUES ('a;b');INSERT INTO A VALUES ('c')"
                                          << std::vector{sql("INSERT INTO A VALUES ('a;b')", 1),
                                                         sql("INSERT INTO A VALUES ('c')", 1)};
    // A doubled quote stays inside the string, so '''' is one quote and the semicolon after Ávila
    // does not end the statement.
    QTest::newRow("doubled quotes in string") << "INSERT INTO A VALUES ('d''Ávila; ok', '''');\nSELECT 1;"
                                              << std::vector{sql("INSERT INTO A VALUES ('d''Ávila; ok', '''')", 1),
                                                             sql("SELECT 1", 2)};
    // Double-quoted identifiers protect the terminator in the same way, with a doubled double
    // quote as an escaped quote.
    QTest::newRow("terminator in quoted identifier") << "CREATE TABLE \"A;B\" (\"X\"\"Y;\" INTEGER);"
                                                     << std::vector{sql("CREATE TABLE \"A;B\" (\"X\"\"Y;\" INTEGER)", 1)};
    QTest::newRow("comments") << "-- cabeçalho; com ponto e vírgula\n"
                                 "/* bloco; \n ainda; */ SELECT 1 /* no meio; */ FROM RDB$DATABASE -- fim;\n;"
                                 "SELECT '--não é comentário' FROM RDB$DATABASE;"
                              << std::vector{sql("SELECT 1 /* no meio; */ FROM RDB$DATABASE -- fim;", 3),
                                             sql("SELECT '--não é comentário' FROM RDB$DATABASE", 4)};
    QTest::newRow("comment markers in string") << "SELECT '/*' FROM A; SELECT '*/' FROM A;"
                                               << std::vector{sql("SELECT '/*' FROM A", 1), sql("SELECT '*/' FROM A", 1)};
    // SET TERM lines yield no statement and match in any letter case. They accept a two-character
    // terminator and need no blank before the old terminator, as in SET TERM ;!!.
    QTest::newRow("set term back and forth")
        << "SET TERM ^ ;\n"
           "CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO A VALUES (';');\nEND^\n"
           "SET TERM ; ^\n"
           "INSERT INTO A VALUES (2);\n"
           "set term !! ;\n"
           "CREATE TRIGGER T FOR A AS BEGIN EXIT; END!!\n"
           "SET TERM ;!!\n"
           "COMMIT;"
        << std::vector{sql("CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO A VALUES (';');\nEND", 2),
                       sql("INSERT INTO A VALUES (2)", 7), sql("CREATE TRIGGER T FOR A AS BEGIN EXIT; END", 9),
                       sql("COMMIT", 11, Kind::Commit)};
    // With ^ as the terminator, a ^ inside a string or a comment is ignored, and the comments
    // between the two statements are dropped.
    QTest::newRow("terminator in string under set term")
        << "SET TERM ^;\nSELECT '^' FROM A^ -- ^\n/* ^ */SELECT 2 FROM A^"
        << std::vector{sql("SELECT '^' FROM A", 2), sql("SELECT 2 FROM A", 3)};
    // Only the DIALECT, NAMES and AUTODDL settings are ClientSetting; SET GENERATOR and SET
    // STATISTICS stay Sql. Only a bare COMMIT [WORK] or ROLLBACK gets its own kind, while COMMIT
    // RETAIN and ROLLBACK TO SAVEPOINT stay Sql.
    QTest::newRow("commands")
        << "SET SQL DIALECT 3;\nSET NAMES WIN1252;\nset autoddl on;\nSET GENERATOR G TO 5;\n"
           "SET STATISTICS INDEX I;\ncommit work;\nROLLBACK;\nROLLBACK TO SAVEPOINT S;\nCOMMIT RETAIN;"
        << std::vector{sql("SET SQL DIALECT 3", 1, Kind::ClientSetting), sql("SET NAMES WIN1252", 2, Kind::ClientSetting),
                       sql("set autoddl on", 3, Kind::ClientSetting), sql("SET GENERATOR G TO 5", 4),
                       sql("SET STATISTICS INDEX I", 5), sql("commit work", 6, Kind::Commit),
                       sql("ROLLBACK", 7, Kind::Rollback), sql("ROLLBACK TO SAVEPOINT S", 8),
                       sql("COMMIT RETAIN", 9)};
    // A leading byte order mark is skipped and does not become part of the first statement.
    QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) + "SELECT 1 FROM A;"
                                     << std::vector{sql("SELECT 1 FROM A", 1)};
    // \r\n counts as one line break for the line numbers, and a CR inside a statement stays in its
    // text.
    QTest::newRow("windows line ends") << "SELECT 1 FROM A;\r\nSELECT 2\r\nFROM A;\r\n"
                                       << std::vector{sql("SELECT 1 FROM A", 1), sql("SELECT 2\r\nFROM A", 2)};
    // An unclosed quote runs to the end of the script, terminators included, so the rest of the
    // script becomes one last statement.
    QTest::newRow("unterminated string swallows the rest")
        << "SELECT 1 FROM A;\nSELECT 'aberto; FROM A;\nSELECT 3;"
        << std::vector{sql("SELECT 1 FROM A", 1), sql("SELECT 'aberto; FROM A;\nSELECT 3;", 2)};
}

void TstScriptSplitter::split()
{
    QFETCH(QString, script);
    QFETCH(std::vector<ScriptStatement>, expected);
    const std::vector<ScriptStatement> got = splitScript(script);
    // Both sides go through show(), so kind, line and text are all compared in a single string.
    QCOMPARE(show(got), show(expected));
}

QTEST_GUILESS_MAIN(TstScriptSplitter)
#include "tst_scriptsplitter.moc"
