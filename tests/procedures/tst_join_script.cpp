// The join of the procedure files into the installed script, run as the build runs it, on small
// procedure files of the test's own: single-entity variants made from the marked lines of their
// base procedure, and the faults that stop the join with a message.

#include <QtTest>

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using Files = QMap<QString, QString>;  // file name in the procedure directory -> its text

// Outcome of one run of the join: joined() expects ok true and a script equal to scriptOf(), while
// refused() expects ok false, an empty script and its message somewhere inside errors.
struct Join {
    // Stays false on every early return of join(), so a directory, file or process that cannot be
    // set up reads as a refused join.
    bool ok = false;
    QString script;  // the joined script, when it was written
    QString errors;  // what the join printed, whitespace simplified (messages are wrapped)
};

// Writes `files` and the list `order` into a fresh directory and joins them.
Join join(const QString& order, const Files& files)
{
    Join result;
    // The directory and all it holds are removed when dir goes out of scope at the return, so the
    // script is read into result before that.
    QTemporaryDir dir;
    if (!dir.isValid())
        return result;
    // Procedure files, fragments and order.txt go under sql, while the output is written one level
    // up beside it.
    QDir(dir.path()).mkdir("sql");
    const QString sqlDir = dir.filePath("sql");
    Files all = files;
    // The order list lives in the same directory as the procedures; a key named order.txt in files
    // would be overwritten by it, since QMap::insert replaces an existing key.
    all.insert("order.txt", order);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        QFile file(sqlDir + '/' + it.key());
        // Creates the subdirectory of a key such as fragments/pick.psql; for a plain name this is
        // the sql directory itself.
        QDir().mkpath(QFileInfo(file).path());
        if (!file.open(QIODevice::WriteOnly))
            return result;
        // Each QFile closes at the end of its pass, so every file is complete on disk before cmake
        // starts.
        file.write(it.value().toUtf8());
    }
    const QString output = dir.filePath("procedures.sql");
    QProcess cmake;
    // Merged channels put whatever cmake prints, on stdout or stderr, into the one stream read
    // into errors.
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    // Runs JoinScript.cmake in cmake's script mode with the three paths as -D definitions, which
    // must come before -P for the script to see them.
    cmake.start(QStringLiteral(VELMAR_CMAKE),
                {"-DORDER_FILE=" + sqlDir + "/order.txt", "-DSQL_DIR=" + sqlDir, "-DOUTPUT=" + output, "-P",
                 VELMAR_SOURCE_DIR "/src/procedures/JoinScript.cmake"});
    // Waits with no time limit; false here means the process did not run to an end, and result
    // stays not ok with no script.
    if (!cmake.waitForFinished(-1))
        return result;
    // A crash and a nonzero exit code both count as a refusal, whatever was printed.
    result.ok = cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0;
    // simplified() turns every run of whitespace, line breaks included, into one blank, so a
    // message wrapped over lines still matches as a one-line substring.
    result.errors = QString::fromUtf8(cmake.readAll()).simplified();
    // Read even after a failure, so refused() can check that no script came out; when the file is
    // missing, script stays empty.
    QFile script(output);
    if (script.open(QIODevice::ReadOnly))
        result.script = QString::fromUtf8(script.readAll());
    return result;
}

// Builds the expected joined script: each procedure, given without a trailing newline, is followed
// by ' ^' and a blank line, all between the two SET TERM lines. Example: {"A"} gives "SET TERM ^
// ;\n\nA ^\n\nSET TERM ; ^\n".
QString scriptOf(const QStringList& procedures)
{
    QString script = "SET TERM ^ ;\n\n";
    for (const QString& procedure : procedures)
        script += procedure + " ^\n\n";
    return script + "SET TERM ; ^\n";
}

// A base procedure whose variant adds a declaration, rewords a comment and restricts a
// condition; "entity:" in ordinary text is no marker.
const char* const kMarked = R"(CREATE OR ALTER PROCEDURE P (
    IN_A INTEGER)
RETURNS (
    OUT_N INTEGER)
AS
-- entity: DECLARE VARIABLE VAR_E INTEGER;
BEGIN
  /* Rows of every entity: all of them. */  -- base only
  -- entity: /* Rows of one entity: IN_ENTIDADE. */
  SELECT COUNT(*) FROM T
   WHERE T.A = :IN_A  -- base only
   -- entity: WHERE T.E = :IN_ENTIDADE
   -- entity:   AND T.A = :IN_A
    INTO :OUT_N;
  SUSPEND;
END
)";

// The base the join makes from kMarked: every '-- entity:' line dropped, each '  -- base only'
// suffix cut together with its two blanks, and the trailing newline gone, while the 'entity:'
// inside the block comment stays.
const char* const kBase = R"(CREATE OR ALTER PROCEDURE P (
    IN_A INTEGER)
RETURNS (
    OUT_N INTEGER)
AS
BEGIN
  /* Rows of every entity: all of them. */
  SELECT COUNT(*) FROM T
   WHERE T.A = :IN_A
    INTO :OUT_N;
  SUSPEND;
END)";

// The variant made from kMarked: the name gets _ENT, IN_ENTIDADE INTEGER becomes the first
// parameter line, base-only lines are dropped, and each marked line keeps its leading blanks but
// loses '-- entity: ', so '   -- entity:   AND' becomes '     AND'.
const char* const kVariant = R"(CREATE OR ALTER PROCEDURE P_ENT (
    IN_ENTIDADE INTEGER,
    IN_A INTEGER)
RETURNS (
    OUT_N INTEGER)
AS
DECLARE VARIABLE VAR_E INTEGER;
BEGIN
  /* Rows of one entity: IN_ENTIDADE. */
  SELECT COUNT(*) FROM T
   WHERE T.E = :IN_ENTIDADE
     AND T.A = :IN_A
    INTO :OUT_N;
  SUSPEND;
END)";

// A procedure without markers and without a variant.
const char* const kPlain = "CREATE OR ALTER PROCEDURE Q\nRETURNS (X INTEGER)\nAS\nBEGIN\n  X = 1;\n\n  SUSPEND;\nEND";

// kMarked with its line `from` replaced by `to`.
QString marked(const QString& from, const QString& to)
{
    QString text = kMarked;
    // Catches a test row whose `from` is not in kMarked, which would otherwise leave the text
    // unchanged; replace() then changes every occurrence.
    Q_ASSERT(text.contains(from));
    return text.replace(from, to);
}

// A procedure taking the fragment "pick" twice: with a condition, and with none.
const char* const kSplicing = R"(CREATE OR ALTER PROCEDURE S
RETURNS (OUT_N INTEGER)
AS
BEGIN
  -- splice: pick(T.K = 1)
  IF (OUT_N IS NULL) THEN
  BEGIN
    -- splice: pick()
  END
END)";

// A first line starting with '#' is left out of the output, every line gets the directive's
// indentation in front of its own, blank lines stay empty, and the @ARGUMENT@ line is dropped when
// the argument is empty. Example: '   AND @ARGUMENT@' spliced at two blanks with T.K = 1 gives '
// AND T.K = 1'.
const char* const kPick = R"(# Counts the rows of T into OUT_N; the argument restricts them.
SELECT COUNT(*) FROM T

 WHERE T.A > 0
   AND @ARGUMENT@
  INTO :OUT_N;
)";

// Both directives of kSplicing replaced: at indentation 2 with the condition, at indentation 4
// without the AND line, and in both places without the fragment's trailing newline.
const char* const kSpliced = R"(CREATE OR ALTER PROCEDURE S
RETURNS (OUT_N INTEGER)
AS
BEGIN
  SELECT COUNT(*) FROM T

   WHERE T.A > 0
     AND T.K = 1
    INTO :OUT_N;
  IF (OUT_N IS NULL) THEN
  BEGIN
    SELECT COUNT(*) FROM T

     WHERE T.A > 0
      INTO :OUT_N;
  END
END)";

// The fragment "pick" with an argument that goes on over two more lines.
const char* const kSplicingLong = R"(CREATE OR ALTER PROCEDURE S
RETURNS (OUT_N INTEGER)
AS
BEGIN
  -- splice: pick(T.K = 1
  -- AND (T.L = 2 OR T.L = 3)
  -- AND T.M = 4)
END)";

// Each continuation line loses its '-- ' and becomes a line of its own, indented like the
// @ARGUMENT@ line, so all three conditions line up at five blanks.
const char* const kSplicedLong = R"(CREATE OR ALTER PROCEDURE S
RETURNS (OUT_N INTEGER)
AS
BEGIN
  SELECT COUNT(*) FROM T

   WHERE T.A > 0
     AND T.K = 1
     AND (T.L = 2 OR T.L = 3)
     AND T.M = 4
    INTO :OUT_N;
END)";

// A marked procedure whose variant splices the fragment with another argument.
const char* const kMarkedSplicing = R"(CREATE OR ALTER PROCEDURE P (
    IN_A INTEGER)
RETURNS (
    OUT_N INTEGER)
AS
BEGIN
  -- splice: pick(T.A = :IN_A)  -- base only
  -- entity: -- splice: pick(T.E = :IN_ENTIDADE)
  SUSPEND;
END)";

// The base keeps the directive marked base only and splices it with T.A = :IN_A.
const char* const kMarkedSplicedBase = R"(CREATE OR ALTER PROCEDURE P (
    IN_A INTEGER)
RETURNS (
    OUT_N INTEGER)
AS
BEGIN
  SELECT COUNT(*) FROM T

   WHERE T.A > 0
     AND T.A = :IN_A
    INTO :OUT_N;
  SUSPEND;
END)";

// In the variant the entity marker comes off first, and the directive it leaves behind is then
// spliced with T.E = :IN_ENTIDADE; the base-only directive is gone.
const char* const kMarkedSplicedVariant = R"(CREATE OR ALTER PROCEDURE P_ENT (
    IN_ENTIDADE INTEGER,
    IN_A INTEGER)
RETURNS (
    OUT_N INTEGER)
AS
BEGIN
  SELECT COUNT(*) FROM T

   WHERE T.A > 0
     AND T.E = :IN_ENTIDADE
    INTO :OUT_N;
  SUSPEND;
END)";

}  // namespace

class TestJoinScript : public QObject {
    Q_OBJECT

private slots:

    void joined_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("expected");

        // Q.sql has a blank line before its text and two after it, which the join drops, since the
        // expected script holds kPlain bare.
        const Files files{{"P.sql", kMarked}, {"Q.sql", "\n" + QString(kPlain) + "\n\n"}};
        // The script follows the order list, with P_ENT made from the markers of P.sql.
        QTest::newRow("variant after its base") << "P\nQ\nP_ENT\n" << files << scriptOf({kBase, kPlain, kVariant});
        // A line starting with '#' and an empty line in the list are skipped, and a variant may
        // come before its base.
        QTest::newRow("variant before its base")
            << "# comment\nP_ENT\n\nP\nQ\n" << files << scriptOf({kVariant, kBase, kPlain});
        // A variant written by hand as its own file, accepted because Q.sql has no markers; its
        // parameter sits on the first line, which only a marked base must avoid.
        const QString byHand = QString(kPlain).replace("PROCEDURE Q\n", "PROCEDURE Q_ENT (IN_ENTIDADE INTEGER)\n");
        QTest::newRow("fragment spliced, with and without argument")
            << "S\n" << Files{{"S.sql", kSplicing}, {"fragments/pick.psql", kPick}} << scriptOf({kSpliced});
        QTest::newRow("fragment spliced with an argument over three lines")
            << "S\n" << Files{{"S.sql", kSplicingLong}, {"fragments/pick.psql", kPick}} << scriptOf({kSplicedLong});
        QTest::newRow("fragment spliced into a base and its variant")
            << "P\nP_ENT\n" << Files{{"P.sql", kMarkedSplicing}, {"fragments/pick.psql", kPick}}
            << scriptOf({kMarkedSplicedBase, kMarkedSplicedVariant});
        QTest::newRow("variant kept by hand")
            << "Q\nQ_ENT\n" << Files{{"Q.sql", kPlain}, {"Q_ENT.sql", byHand}} << scriptOf({kPlain, byHand});
    }

    void joined()
    {
        QFETCH(QString, order);
        QFETCH(Files, files);
        QFETCH(QString, expected);
        const Join result = join(order, files);
        // A failed join shows what cmake printed before the script is compared.
        QVERIFY2(result.ok, qPrintable(result.errors));
        QCOMPARE(result.script, expected);
    }

    // Each fault stops the join with its message, and no script is written.
    void refused_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("message");

        // Both names are listed, so the marker fault is the only thing wrong in these rows.
        const QString both = "P\nP_ENT\n";
        const QString malformed = "malformed entity marker";
        QTest::newRow("marker without blank") << both << Files{{"P.sql", marked("-- entity: DECLARE", "--entity: DECLARE")}}
                                              << "P.sql:6: " + malformed;
        QTest::newRow("marker in capitals") << both << Files{{"P.sql", marked("-- entity: DECLARE", "-- ENTITY: DECLARE")}}
                                            << "P.sql:6: " + malformed;
        QTest::newRow("variant line without text")
            << both << Files{{"P.sql", marked("-- entity: DECLARE VARIABLE VAR_E INTEGER;", "-- entity:  ")}}
            << "P.sql:6: " + malformed;
        QTest::newRow("variant line after code")
            << both << Files{{"P.sql", marked("    INTO :OUT_N;", "    INTO :OUT_N; -- entity: X")}} << "P.sql:14: " + malformed;
        QTest::newRow("base-only marker alone")
            << both << Files{{"P.sql", marked("  SUSPEND;", "  SUSPEND;\n  -- base only")}} << "P.sql:16: " + malformed;
        QTest::newRow("base-only marker not at the end")
            << both << Files{{"P.sql", marked(":IN_A  -- base only", ":IN_A  -- base only!")}} << "P.sql:11: " + malformed;
        QTest::newRow("two markers on a line")
            << both << Files{{"P.sql", marked(":IN_A  -- base only", ":IN_A  -- entity: X  -- base only")}}
            << "P.sql:11: " + malformed;
        // The variant's parameter goes in after a header ending with '(', so a marked base must
        // keep its parameters off the first line.
        QTest::newRow("parameters on the first line")
            << both << Files{{"P.sql", marked("P (\n    IN_A", "P (IN_A")}}
            << "P.sql has entity markers, so it must begin with the line 'CREATE OR ALTER PROCEDURE P ('";
        // '^' ends a statement under SET TERM ^, so it is refused in a variant line too, and the
        // message names the variant being made.
        QTest::newRow("'^' in a variant line")
            << both << Files{{"P.sql", marked("-- entity:   AND", "-- entity:   AND 1 ^ 1 AND")}}
            << "P.sql (as P_ENT) contains '^'";
        QTest::newRow("variant listed, base unmarked")
            << "Q\nQ_ENT\n" << Files{{"Q.sql", kPlain}} << "Q.sql has no entity markers to make it from";
        QTest::newRow("markers, variant not listed")
            << "P\n" << Files{{"P.sql", kMarked}} << "P.sql has entity markers, but";
        // A hand-kept P_ENT.sql next to a marked P.sql is refused, since both would give P_ENT.
        QTest::newRow("variant kept by hand besides markers")
            << both << Files{{"P.sql", kMarked}, {"P_ENT.sql", kVariant}} << "P_ENT.sql would replace it and must go";
        const QString splicing = kSplicing;
        QTest::newRow("fragment missing") << "S\n" << Files{{"S.sql", kSplicing}}
                                          << "S.sql splices";
        // The quoted line had four leading blanks, and simplified() leaves one, hence ' -- splice:
        // pick'.
        QTest::newRow("splice directive without parentheses")
            << "S\n" << Files{{"S.sql", QString(splicing).replace("pick()", "pick")}, {"fragments/pick.psql", kPick}}
            << "S.sql: malformed splice directive: ' -- splice: pick'";
        QTest::newRow("splice directive after code")
            << "S\n" << Files{{"S.sql", QString(splicing).replace("    -- splice: pick()", "    OUT_N = 0; -- splice: pick()")},
                               {"fragments/pick.psql", kPick}}
            << "S.sql: malformed splice directive";
        // The argument's comment lines end at the first line that is not a comment, and the
        // message quotes that line.
        QTest::newRow("argument not closed")
            << "S\n" << Files{{"S.sql", QString(kSplicingLong).replace("T.M = 4)", "T.M = 4\n  OUT_N = 0;")},
                               {"fragments/pick.psql", kPick}}
            << "S.sql: unclosed splice directive before ' OUT_N = 0;'";
        // The last argument line opens a parenthesis it never closes, so the directive runs on to
        // END.
        QTest::newRow("argument not closed at the end")
            << "S\n" << Files{{"S.sql", QString(kSplicingLong).replace("T.M = 4)", "T.M = (4")}, {"fragments/pick.psql", kPick}}
            << "S.sql: unclosed splice directive before 'END'";
        // The fragment has no @ARGUMENT@, while the first directive passes T.K = 1.
        QTest::newRow("argument to a fragment that takes none")
            << "S\n" << Files{{"S.sql", kSplicing}, {"fragments/pick.psql", QString(kPick).replace("@ARGUMENT@", "1 = 1")}}
            << "but the fragment takes none";
        QTest::newRow("directive inside a fragment")
            << "S\n" << Files{{"S.sql", kSplicing}, {"fragments/pick.psql", QString(kPick) + "-- splice: pick()\n"}}
            << "holds a splice directive or an entity marker";
        // A '^' that comes from a fragment is reported against S.sql, the file it ends up in.
        QTest::newRow("'^' in a fragment")
            << "S\n" << Files{{"S.sql", kSplicing}, {"fragments/pick.psql", QString(kPick).replace("T.A > 0", "T.A ^ 0")}}
            << "S.sql contains '^'";
        // Every .sql file in the directory must be listed, even one that would join without fault.
        QTest::newRow("file not listed") << "Q\n" << Files{{"Q.sql", kPlain}, {"P.sql", kBase}} << "P.sql is not listed in";
        QTest::newRow("listed file missing") << "Q\nR\n" << Files{{"Q.sql", kPlain}} << "R.sql does not exist";
        QTest::newRow("named unlike its file") << "R\n" << Files{{"R.sql", kPlain}}
                                               << "R.sql must begin with CREATE OR ALTER PROCEDURE R";
        QTest::newRow("no END at the end") << "Q\n" << Files{{"Q.sql", QString(kPlain) + ";"}} << "Q.sql must end with END";
        QTest::newRow("'^' in a file") << "Q\n" << Files{{"Q.sql", QString(kPlain).replace("X = 1", "X = 1 ^")}}
                                      << "Q.sql contains '^'";
    }

    void refused()
    {
        QFETCH(QString, order);
        QFETCH(Files, files);
        QFETCH(QString, message);
        const Join result = join(order, files);
        QVERIFY(!result.ok);
        // contains() lets a row give only part of the message; the empty script shows that nothing
        // was written.
        QVERIFY2(result.errors.contains(message), qPrintable(result.errors));
        QVERIFY(result.script.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestJoinScript)
#include "tst_join_script.moc"
