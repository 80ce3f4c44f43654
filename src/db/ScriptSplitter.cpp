/*
 * Cuts an isql script into statements with a single character-by-character state machine. It
 * tracks whether the scan is in code, a quoted string, a quoted identifier or a comment, so that
 * only a terminator seen in code ends a statement. Alongside the original text it builds a copy
 * with comments blanked out. Each statement's kind and a SET TERM command are recognised from that
 * copy. SET TERM statements change the terminator and are dropped rather than returned.
 */
#include "db/ScriptSplitter.h"

#include <QRegularExpression>
#include <QStringView>

namespace velmar::db {

namespace {

// isql's own SET commands; SET GENERATOR, SET STATISTICS, SET TRANSACTION ... are SQL.
bool isClientSetting(const QString& word)
{
    // Compared against the upper-cased second word, so "set names utf8" matches "NAMES".
    static const QStringList words = {
        "NAMES", "SQL", "AUTODDL", "AUTO", "ECHO", "LIST", "STATS", "STAT", "PLAN", "PLANONLY",
        "TIME", "COUNT", "HEADING", "BAIL", "WARNINGS", "WNG", "BLOB", "BLOBDISPLAY", "ROWCOUNT",
        "SQLDA_DISPLAY", "WIDTH", "EXPLAIN", "KEEP_TRAN_PARAMS", "KEEP_TRAN", "MAXROWS",
        "PER_TABLE_STATS", "PER_TAB", "EXEC_PATH_DISPLAY", "TERM",
    };
    return words.contains(word);
}

ScriptStatement::Kind kindOf(const QStringList& words)
{
    using Kind = ScriptStatement::Kind;
    // Only a bare COMMIT or ROLLBACK, or one followed by WORK, is handled by the runner. "COMMIT
    // RETAIN" has two words but not WORK, so it stays Sql.
    const bool work = words.size() == 1 || (words.size() == 2 && words[1] == QLatin1String("WORK"));
    if (words[0] == QLatin1String("COMMIT") && work)
        return Kind::Commit;
    if (words[0] == QLatin1String("ROLLBACK") && work)
        return Kind::Rollback;
    if (words[0] == QLatin1String("SET") && words.size() > 1 && isClientSetting(words[1]))
        return Kind::ClientSetting;
    return Kind::Sql;
}

class Splitter {
public:
    explicit Splitter(const QString& script) : s_(script) {}

    std::vector<ScriptStatement> run()
    {
        enum class State { Code, String, Identifier, LineComment, BlockComment };
        State state = State::Code;
        const qsizetype n = s_.size();
        // A byte order mark (scripts saved by Windows editors) is not part of the first statement.
        qsizetype i = s_.startsWith(QChar(0xFEFF)) ? 1 : 0;
        while (i < n) {
            const QChar c = s_[i];
            const QChar next = i + 1 < n ? s_[i + 1] : QChar();
            switch (state) {
            case State::Code:
                // The terminator is checked before comment openers, so a terminator that starts
                // like a comment wins.
                if (QStringView(s_).mid(i).startsWith(terminator_)) {
                    const qsizetype end = i;
                    i += terminator_.size();   // before finish(), which may change the terminator
                    finish(end);
                    continue;
                }
                if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                    state = State::LineComment;
                    plain_ += QLatin1Char(' ');
                    i += 2;
                    continue;
                }
                if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                    state = State::BlockComment;
                    plain_ += QLatin1Char(' ');
                    i += 2;
                    continue;
                }
                if (c == QLatin1Char('\''))
                    state = State::String;
                else if (c == QLatin1Char('"'))
                    state = State::Identifier;
                // Leading blanks and comments never set start_, so the statement text begins at
                // its first real character and its line is that character's line.
                if (!c.isSpace() && start_ < 0) {
                    start_ = i;
                    startLine_ = line_;
                }
                plain_ += c;
                break;
            // For 'it''s' the second quote returns to Code and the third reopens String, so the
            // doubled quote never ends the statement.
            case State::String:   // a doubled quote closes and reopens: still inside
                if (c == QLatin1Char('\''))
                    state = State::Code;
                plain_ += c;
                break;
            case State::Identifier:
                if (c == QLatin1Char('"'))
                    state = State::Code;
                plain_ += c;
                break;
            case State::LineComment:
                // The newline is not kept in plain_, but the shared step below the switch still
                // counts it as a line.
                if (c == QLatin1Char('\n'))
                    state = State::Code;
                break;
            case State::BlockComment:
                // Block comments count their own newlines and advance i themselves, because they
                // skip the common step at the bottom of the loop.
                if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                    state = State::Code;
                    i += 2;
                    continue;
                }
                if (c == QLatin1Char('\n'))
                    ++line_;
                ++i;
                continue;
            }
            if (c == QLatin1Char('\n'))
                ++line_;
            ++i;
        }
        // Keeps a last statement that has no terminator; an empty tail adds nothing because start_
        // is still -1.
        finish(n);
        return std::move(statements_);
    }

private:
    void finish(qsizetype end)
    {
        if (start_ >= 0) {
            // end is where the terminator began, so the terminator is never part of the text.
            // Comments inside the statement stay in the text.
            const QString text = s_.mid(start_, end - start_).trimmed();
            const QStringList words = plain_.simplified().toUpper().split(QLatin1Char(' '));
            static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = setTerm.match(plain_);
            // With ";" as terminator, "SET TERM ^ ;" reaches here as "SET TERM ^ " and makes "^"
            // the new terminator. No statement is produced for it.
            if (m.hasMatch())
                terminator_ = m.captured(1);
            else
                statements_.push_back({text, startLine_, kindOf(words)});
        }
        start_ = -1;
        plain_.clear();
    }

    // A reference to the caller's script, so a Splitter must not outlive the string it was given,
    // as splitScript ensures.
    const QString& s_;
    QString terminator_ = QStringLiteral(";");
    QString plain_;          // the statement with comments blanked out, to recognise commands
    qsizetype start_ = -1;   // first character of the statement being read
    int line_ = 1;
    int startLine_ = 0;
    std::vector<ScriptStatement> statements_;
};

}  // namespace

std::vector<ScriptStatement> splitScript(const QString& script)
{
    return Splitter(script).run();
}

}  // namespace velmar::db
