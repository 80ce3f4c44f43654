// The binding filter without widgets: group and code exits match by prefix with the typed
// text as a parameter ("%", "_" and quotes are plain characters), the lookup's two queries
// and tree, and the SQL window's lines with parameter values.

#include <QtTest>

#include "data/BindingFilter.h"
#include "data/SqlTrace.h"
#include "common/KlavFixture.h"

using namespace velmar;
using velmar::test::KlavFixture;

namespace {

// Seeds the shared fixture once for every case: group rows whose names hold "_", "%" and a quote,
// codes under them, a code "99/001" with no group row, groups "0_1" and "%AB" with no codes, and
// three used bindings.
void fill(KlavFixture& k)
{
    // "0_1" and "%AB" would match far more as LIKE patterns, so they show whether "_" and "%" are
    // taken literally; "O'B" checks quoting.
    for (const auto& [g, n] : std::vector<std::pair<QString, QString>>{
             {"01", "RECURSOS ORDINÁRIOS"}, {"02", "SAÚDE"}, {"0_1", "SUBLINHADO"}, {"%AB", "PERCENTUAL"},
             {"O'B", "ASPAS"}, {"10", "DEZ"}})
        k.execute("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (?, ?)", {g, n});
    // The "99" code has no VINGRUPO row, which is why it later shows an empty group name in the
    // lookup rows and the tree.
    for (const auto& [g, c, n] : std::vector<std::tuple<QString, QString, QString>>{
             {"01", "001", "LIVRES"}, {"01", "002", "VINCULADOS"}, {"02", "001", "SUS"}, {"O'B", "%1", "CÓDIGO PCT"},
             {"99", "001", "SEM GRUPO"}, {"10", "001", "DEZ UM"}})
        k.execute("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)", {g, c, n});
    // Used bindings: one by a revenue line, one by an expense line, one by a bank account.
    k.execute("INSERT INTO RECDIS (FICHA, VINGRUPO, VINCODIGO) VALUES (1, '01', '001')");
    k.execute("INSERT INTO DESDIS (FICHA, VINGRUPO, VINCODIGO) VALUES (1, '02', '001')");
    // In the SQL literal the quote is doubled ('O''B'), so the stored group is O'B; this is the
    // third used binding, held by a bank account detail.
    k.execute("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO) VALUES ('C1', 1, 'O''B', '%1')");
}

// Folds the three lookup results into one string so a single QCOMPARE covers them: empty input
// gives "<vazio>", a hit gives its name, and a miss gives "<msg> " plus the message.
QString outcome(const BindingLookup& s)
{
    if (s.empty) return "<vazio>";
    return s.found ? s.nome : "<msg> " + s.message;
}

// Formats each row as group/code/group name, not code name; that is why 01/002 shows RECURSOS
// ORDINÁRIOS and 99/001 ends with "/".
QStringList pairs(const std::vector<Binding>& rows)
{
    QStringList out;
    for (const Binding& v : rows) out << v.vingrupo + "/" + v.vincodigo + "/" + v.vingruponome;
    return out;
}

}  // namespace

// Every case reads the same database, filled once in initTestCase; the SQL trace case opens its
// own transaction and rolls it back.
class TestBindingFilter : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> k_;

private slots:
    void initTestCase()
    {
        k_ = std::make_unique<KlavFixture>();
        fill(*k_);
    }
    void cleanupTestCase() { k_.reset(); }

    // With "0", the groups 01, 02 and 0_1 all match and the expected name is that of 01. A lone
    // "_" or "'" matches no group, and the message repeats the typed text unchanged.
    void groupExit_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "<vazio>";
        QTest::newRow("prefix, first group in code order") << "0" << "RECURSOS ORDINÁRIOS";
        QTest::newRow("underscore is a character") << "0_" << "SUBLINHADO";
        QTest::newRow("percent is a character") << "%" << "PERCENTUAL";
        QTest::newRow("quote") << "O'" << "ASPAS";
        QTest::newRow("lone quote") << "'" << "<msg> Não existem vinculos iniciando com '";
        QTest::newRow("lone underscore") << "_" << "<msg> Não existem vinculos iniciando com _";
        QTest::newRow("longer than the column") << "01234" << "<msg> Não existem vinculos iniciando com 01234";
    }
    void groupExit()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, expected);
        QCOMPARE(outcome(lookUpGroup(k_->database(), grupo)), expected);
    }

    // With an empty group any group is searched, so "001" hits 01/001 (LIVRES) and "%" hits only
    // O'B/%1. In the no-match row, "_" is no code prefix, and the message quotes both inputs.
    void codeExit_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty code") << "02" << "" << "<vazio>";
        QTest::newRow("prefixes") << "01" << "00" << "LIVRES";
        QTest::newRow("empty group matches any group") << "" << "001" << "LIVRES";
        QTest::newRow("percent code in any group") << "" << "%" << "CÓDIGO PCT";
        QTest::newRow("quote and percent") << "O'" << "%1" << "CÓDIGO PCT";
        QTest::newRow("no match") << "0" << "_"
                                  << "<msg> Não existem vinculos iniciando com grupo \"0\" and subgrupo iniciando com \"_\"";
    }
    void codeExit()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, expected);
        QCOMPARE(outcome(lookUpCode(k_->database(), grupo, codigo)), expected);
    }

    // loadBindings(true) keeps only the three bindings used by RECDIS, DESDIS and DESCON_DETALHE;
    // false returns all six codes in the order 01, 02, 10, 99, O'B.
    void lookupRowsAndTree()
    {
        QCOMPARE(pairs(loadBindings(k_->database(), true)),
                 (QStringList{"01/001/RECURSOS ORDINÁRIOS", "02/001/SAÚDE", "O'B/%1/ASPAS"}));
        const std::vector<Binding> all = loadBindings(k_->database(), false);
        QCOMPARE(pairs(all), (QStringList{"01/001/RECURSOS ORDINÁRIOS", "01/002/RECURSOS ORDINÁRIOS", "02/001/SAÚDE",
                                          "10/001/DEZ", "99/001/", "O'B/%1/ASPAS"}));

        // Each group becomes a header "group   name" followed by its codes as "group code   code
        // name"; group 99 has an empty header name because it has no group row.
        const std::vector<BindingGroup> tree = bindingTree(all);
        QStringList shown;
        for (const BindingGroup& g : tree) {
            shown << g.text;
            for (const Binding& v : g.codes) shown << "  " + v.codeText();
        }
        QCOMPARE(shown, (QStringList{"01   RECURSOS ORDINÁRIOS", "  01 001   LIVRES", "  01 002   VINCULADOS",
                                     "02   SAÚDE", "  02 001   SUS", "10   DEZ", "  10 001   DEZ UM", "99   ",
                                     "  99 001   SEM GRUPO", "O'B   ASPAS", "  O'B %1   CÓDIGO PCT"}));
    }

    // The SQL window's entries; every statement shows the values it ran with.
    void sqlTrace()
    {
        // on is read by the trace through the first lambda, and windows collects every block of
        // lines the second lambda is handed to show.
        bool on = false;
        QList<QStringList> windows;
        SqlTrace trace([&] { return on; }, [&](const QStringList& lines) { windows << lines; });
        // While switched off, neither an entry nor the show call reaches the callback.
        trace.SQL_ANEXOS("Inst", "Modelo", "SELECT 1");
        trace.SQL_ANEXOS();
        QVERIFY(windows.isEmpty());

        on = true;
        const QString dashes(43, '-');
        // A call with heading, model and SQL shows its window at once. A text parameter is quoted
        // with its quote doubled ('O''B') and an integer is shown bare; the separators are 43
        // dashes.
        trace.SQL_ANEXOS("Inst. Normativa 013/2004", "Anexo 13", "SELECT * FROM X WHERE A = ? AND B = ?",
                         {QString("O'B"), std::int64_t(3)});
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0], (QStringList{"", " ", "Inst. Normativa 013/2004", dashes, " ", " ", "Modelo: Anexo 13",
                                          dashes, " ", " ", "SQL: ", " ", "SELECT * FROM X WHERE A = ? AND B = ?",
                                          "Parâmetro 1: 'O''B'", "Parâmetro 2: 3", " "}));

        // Heading, two statements, show: one window; the next entry starts a new one.
        db::Transaction tr(k_->database());
        db::Statement st(tr, "select * FROM VINGRUPO WHERE VINGRUPO STARTING WITH ?");
        st.bind(0, "%'");
        // The two-argument call only opens a window with a heading and shows nothing yet; the
        // statement and the plain SQL are appended to it.
        trace.SQL_ANEXOS("Inst", "Anexo 01");
        trace.SQL_ANEXOS(st);
        trace.SQL_ANEXOS("SELECT 2");
        // The heading block has 8 lines (1 + 7). A statement with one parameter adds 7: " ", " ",
        // "SQL: ", " ", sql, parameter, " ". The plain SQL adds 6, having no parameter line. Total
        // 21.
        QCOMPARE(trace.linhas().size(), 1 + 7 + 7 + 6);
        // The argument-less call shows the gathered lines as the second window and closes it; the
        // statement block starts at index 8, right after the heading.
        trace.SQL_ANEXOS();
        QCOMPARE(windows.size(), 2);
        QCOMPARE(windows[1].mid(8, 7), (QStringList{" ", " ", "SQL: ", " ", st.sql(), "Parâmetro 1: '%'''", " "}));
        QCOMPARE(windows[1].last(2), (QStringList{"SELECT 2", " "}));
        QVERIFY(!trace.isWindowOpen());
        // The transaction was opened only to prepare the statement, and nothing was written.
        tr.rollback();
    }
};

QTEST_GUILESS_MAIN(TestBindingFilter)
#include "tst_bindingfilter.moc"
