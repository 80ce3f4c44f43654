/*
 * Normalises and saves the councillors' subsidy rows. FormShow loads the private file into
 * CdsVereador. confirm, remove and duplicate each post the row in progress, copy the visible rows
 * into CdsMemoria through fillMemory, save that table to the file and reload CdsVereador from it.
 * fillMemory builds every row before clearing CdsMemoria, so a ConversionError leaves CdsMemoria
 * and the file as they were.
 */
#include "data/Councillors.h"

#include <QHash>

#include "core/Messages.h"
#include "errors/ErrorHandler.h"

namespace velmar {

namespace c = councillor;

// Both tables get these fields in this order, so rows copy between them field by field; the
// amounts are text fields.
void defineCouncillorFields(MemTable& table)
{
    table.addField(FieldDef::string(c::Entidade, 4));
    table.addField(FieldDef::date(c::Movimento));
    table.addField(FieldDef::date(c::Referencia));
    table.addField(FieldDef::string(c::Nome, 80));
    table.addField(FieldDef::string(c::Cpf, 14));
    table.addField(FieldDef::string(c::Mensal, 30));
    table.addField(FieldDef::string(c::Extraordinario, 30));
    table.addField(FieldDef::string(c::Total, 30));
}

namespace {

// "[-]digits[,digits]" with "," as decimal separator, blanks around allowed, read exactly.
Currency readCommaDecimal(const QString& typed)
{
    const QString text = typed.trimmed();
    auto invalid = [&] { return ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(typed)); };
    // One optional sign, then digits with at most one comma; a second comma, any other character
    // or a non-ASCII digit throws, and the cap of 18 digits keeps scaled within int64. Example:
    // "-12,5" gives scaled 125 and decimals 1, so fromScaled(-125, -1).
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t scaled = 0;
    int digits = 0, decimals = 0;
    bool comma = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == ',' && !comma) {
            comma = true;
            continue;
        }
        if (!ch.isDigit() || ch.unicode() > '9') throw invalid();
        if (++digits > 18) throw invalid();
        scaled = scaled * 10 + (ch.unicode() - '0');
        if (comma) ++decimals;
    }
    if (digits == 0) throw invalid();
    const Currency value = Currency::fromScaled(negative ? -scaled : scaled, -decimals);
    return value;
}

QString normaliseCode(const QString& text)
{
    // Separators go first, then only the leading ASCII digits stay: "123.456.789-00" gives
    // "12345678900" and "12a3" gives "12". Only empty or all-separator text gives "0"; text
    // starting with a letter gives an empty string.
    QString s;
    for (const QChar ch : text)
        if (!QStringLiteral("./-, ()").contains(ch)) s += ch;
    if (s.isEmpty()) return QStringLiteral("0");
    int n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    return s.left(n);
}

const QHash<QChar, QChar>& nameReplacements()
{
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> t;
        auto map = [&](const QString& from, QChar to) {
            for (const QChar ch : from) t.insert(ch, to);
        };
        map(QStringLiteral("&"), 'e');
        map(QStringLiteral("\\"), '/');
        map(QStringLiteral("^`~¦§¨´·ßþ–€"), ' ');
        map(QStringLiteral("ªàáâãä"), 'a');
        map(QStringLiteral("°ºòóôõö"), 'o');
        map(QStringLiteral("ÀÁÂÃÄ"), 'A');
        map(QStringLiteral("Ç"), 'C');
        map(QStringLiteral("ç"), 'c');
        map(QStringLiteral("ÈÉÊË"), 'E');
        map(QStringLiteral("èéêë"), 'e');
        map(QStringLiteral("ÌÍÎÏ"), 'I');
        map(QStringLiteral("ìíîï"), 'i');
        map(QStringLiteral("Ñ"), 'N');
        map(QStringLiteral("ñ"), 'n');
        map(QStringLiteral("ÒÓÔÕÖ"), 'O');
        map(QStringLiteral("ÙÚÛÜ"), 'U');
        map(QStringLiteral("ùúûü"), 'u');
        return t;
    }();
    return table;
}

QString normaliseName(const QString& text)
{
    QString s = text;
    const QHash<QChar, QChar>& table = nameReplacements();
    for (QChar& ch : s) ch = table.value(ch, ch);
    // One left-to-right pass: a run of four spaces becomes two.
    return s.replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString normaliseAmount(const QString& text)
{
    if (text.trimmed().isEmpty()) return QStringLiteral("0.00");
    QString s = text;
    // The first point or comma that is not the last character starts the decimals, which are cut
    // to two without rounding: "1500.567" becomes "1500.56", then "1500,56", and is written
    // "1500.56". In "15," the separator is last, so the text is left whole and gives "15.00".
    int separator = -1;
    for (int i = 0; i + 1 < s.size() && separator < 0; ++i)
        if (s[i] == '.' || s[i] == ',') separator = i;
    if (separator >= 0) s.truncate(separator + 3);
    if (!s.contains(',')) s.replace('.', ',');
    return readCommaDecimal(s).toPlain(2);
}

}  // namespace

QString NormalizaTexto(const QString& kind, const QString& text)
{
    if (kind == QLatin1String("I")) return normaliseCode(text);
    if (kind == QLatin1String("C")) return normaliseName(text);
    if (kind == QLatin1String("V")) return normaliseAmount(text);
    return text;
}

Currency typedAmount(const QString& text)
{
    // Unlike the "V" normaliser, blanks alone are not empty here: readCommaDecimal trims them to
    // nothing and throws.
    if (text.isEmpty()) return Currency();
    QString s = text;
    // Every point becomes a comma, so "1500.5" reads as 1500,5, while "1.500,00" gets two commas
    // and throws.
    return readCommaDecimal(s.replace('.', ',')).rounded(2);
}

// Runs the two-decimal text back through the "V" normaliser, so computed totals are written like
// typed amounts.
QString amountText(Currency value) { return NormalizaTexto(QStringLiteral("V"), value.toPlain(2)); }

CouncillorsData::CouncillorsData(PrivateTableFile file, Messages& messages)
    : file_(std::move(file)), messages_(messages)
{
    defineCouncillorFields(CdsVereador);
    defineCouncillorFields(CdsMemoria);
}

void CouncillorsData::FormShow()
{
    CdsVereador.cancel();
    if (file_.loadInto(CdsVereador))
        CdsVereador.first();
    else
        CdsVereador.clear();
}

void CouncillorsData::fillMemory(Amounts amounts)
{
    // Built aside, so an unreadable amount leaves the work table and the file as they were.
    std::vector<FieldAssignments> rows;
    for (const RowRef& row : CdsVereador.currentView()) {
        FieldAssignments v{
            {c::Entidade, NormalizaTexto("I", row.text(c::Entidade))},
            {c::Movimento, row.value(c::Movimento)},
            {c::Referencia, row.value(c::Referencia)},
            {c::Nome, NormalizaTexto("C", row.text(c::Nome))},
            {c::Cpf, NormalizaTexto("I", row.text(c::Cpf))},
        };
        // Total is recomputed from the two amounts, never copied, so a typed total is replaced.
        if (amounts == Amounts::Normalised) {
            const Currency mensal = typedAmount(row.text(c::Mensal));
            const Currency extra = typedAmount(row.text(c::Extraordinario));
            v.push_back({c::Mensal, amountText(mensal)});
            v.push_back({c::Extraordinario, amountText(extra)});
            v.push_back({c::Total, amountText(mensal + extra)});
        } else {
            // As stored, the amounts are copied untouched, and normalising codes and names does
            // not throw, so this mode cannot raise ConversionError.
            for (const QString& f : {c::Mensal, c::Extraordinario, c::Total}) v.push_back({f, row.value(f)});
        }
        rows.push_back(std::move(v));
    }
    CdsMemoria.clear();
    for (const FieldAssignments& v : rows) CdsMemoria.appendRecord(v);
}

void CouncillorsData::saveAndReload()
{
    file_.save(CdsMemoria);
    // The reload shows the normalised texts; the first row is selected only when the reload
    // succeeds.
    if (file_.loadInto(CdsVereador)) CdsVereador.first();
}

void CouncillorsData::confirm()
{
    // Posting first lets fillMemory read the row being typed. fillMemory runs before the save, so
    // an unreadable amount stops everything before anything is written.
    CdsVereador.checkBrowseMode();
    fillMemory(Amounts::Normalised);
    saveAndReload();
    messages_.notice(QStringLiteral("Atenção"), QStringLiteral("Arquivo Salvo com Sucesso!"), MessageIcon::Information);
}

bool CouncillorsData::remove()
{
    if (CdsVereador.isEmpty() && !CdsVereador.isEditing()) {
        messages_.notice(QStringLiteral("Atenção"), QStringLiteral("Não existem registros para Excluir!"),
                         MessageIcon::Warning);
        return false;
    }
    CdsVereador.remove();
    CdsVereador.checkBrowseMode();
    // Stored amounts are kept as they are, so a bad amount in another row cannot block saving the
    // delete.
    fillMemory(Amounts::AsStored);
    saveAndReload();
    messages_.notice(QStringLiteral("Atenção"), QStringLiteral("Arquivo Salvo com Sucesso!"), MessageIcon::Warning);
    return true;
}

bool CouncillorsData::duplicate()
{
    CdsVereador.checkBrowseMode();
    const RowRef atual = CdsVereador.current();
    if (!atual.isValid()) return false;
    FieldAssignments copy;
    // Fields are read by position from the current row and assigned by name to the copy, which
    // takes the values just posted.
    for (int i = 0; i < CdsVereador.dataFieldCount(); ++i) copy.push_back({CdsVereador.field(i).name, atual.value(i)});
    CdsVereador.appendRecord(copy);
    fillMemory(Amounts::Normalised);
    saveAndReload();
    return true;
}

}  // namespace velmar
