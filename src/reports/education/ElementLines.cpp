// The FUNDEF expense annexes that show spending in lines of expense: Anexos 08 and 09 of the
// exercises up to 2005 (TFrmEnsino8_2005, teachers' pay, type "FM"; TFrmEnsino9_2005, other
// expenses, type "FO") and Anexos 07 and 08 of the page ENSINO (TFrmEnsino7, TFrmEnsino8).
// One class driven by a row per form: the allocation type, the fixed element lines, the
// texts, whether the user chooses how the lines are obtained and whether the liquidated
// amounts print.
//
// Lines:
//   - element lines: the fixed lines of the type, then one extra line per pair (allocation,
//     category) of the type that none of the fixed lines takes, ordered by category and
//     allocation; its caption the category's name (budgetary allocation) or the unit's
//     (extra-budgetary);
//   - cost-centre lines: the rows of the line table ROE1 of the annex, by ORDEM, each with its
//     stored condition FILTRO;
//   - typed lines: the month's rows of the typed-values file "ROIN14.XML".
// Each computed line sums, for the month and up to its last day, the committed amount
// (commitments neither of type "RD" nor belonging to one), the liquidated and the paid
// amounts of the commitments its condition takes. Dates and the values of an extra line are
// bound; a stored FILTRO is spliced as text inside parentheses.

#include "reports/education/ElementLines.h"

#include <span>

#include "core/Messages.h"
#include "data/In14TypedValues.h"
#include "data/PrivateTables.h"
#include "reports/AnnexForm.h"
#include "reports/MemTableSource.h"
#include "reports/ReportRegistry.h"
#include "reports/education/FundefEra.h"

namespace velmar::reports {

namespace {

struct FixedLine {
    const char* nome;
    const char* condition;   // over DESPES and DESDIS
};

const FixedLine kTeachersPay[] = {
    {"Salário ou Vencimento Bruto",
     "DESPES.CATEC LIKE '3.1.90.11%' AND DESPES.CATEC NOT IN ('3.1.90.11.10', '3.1.90.11.11', '3.1.90.11.12', "
     "'3.1.90.11.13', '3.1.90.11.14', '3.1.90.11.15')"},
    {"Substituições", "DESPES.CATEC = '3.1.90.16.10'"},
    {"13º Salário", "DESPES.CATEC = '3.1.90.11.10'"},
    {"Férias", "DESPES.CATEC = '3.1.90.11.11'"},
    {"Auxilio Doença", "DESPES.CATEC = '3.1.90.11.12'"},
    {"Abonos", "DESPES.CATEC = '3.1.90.11.13'"},
    {"Gratificações e Adicionais", "DESPES.CATEC = '3.1.90.11.14'"},
    {"Ajuda de Custo", "DESPES.CATEC = '3.1.90.11.15'"},
    {"Horas Extras", "DESPES.CATEC = '3.1.90.16.11'"},
    {"Salário Família (estatutários)", "DESPES.CATEC LIKE '3.1.90.09%'"},
    {"Encargos Patronais", "DESPES.CATEC LIKE '3.1.90.13%'"},
    {"OUTRAS", "DESPES.CATEC = '3'"},
};

const FixedLine kOtherExpenses[] = {
    {"Remuneração de Pessoal Técnico-Adm", "DESPES.CATEC LIKE '3.1.90.11%'"},
    {"Capacitação de RH", "DESPES.CATEC = '3.3.90.39.01'"},
    {"Aquisição de Equipamentos", "DESPES.CATEC LIKE '4._.__.52%'"},
    {"Ampliação da Rede Física", "DESPES.CATEC LIKE '4._.__.51%'"},
    {"Manutenção de Equip. e Intalações", "DESPES.CATEC = '3.3.90.39.02'"},
    {"Estudos e Pesquisas", "DESPES.CATEC LIKE '3.3.90.16%'"},
    {"Serviços Diversos", "DESPES.CATEC = '3.3.90.39.03'"},
    {"Material didático-escolar", "DESPES.CATEC LIKE '3.3.90.32%'"},
    {"Transporte Escolar", "DESPES.CATEC = '3.3.90.39.04'"},
    {"OUTRAS", "DESPES.CATEC = '3'"},
};

struct ElementLinesAnnex {
    const char* form;
    const char* title;
    const char* tipo;                     // DESDIS.TIPO of the annex
    const char* anexo;                    // annex key in ROE1 and the typed-values file
    std::span<const FixedLine> fixed;
    bool chooses;                         // asks how the lines are obtained (else element lines)
    bool liquidated;                      // computes and prints the liquidated amounts
};

const ElementLinesAnnex kAnnexes[] = {
    {"TFrmEnsino8_2005", "  VELMAR ENSINO - ANEXO VIII", "FM", "8", kTeachersPay, true, true},
    {"TFrmEnsino9_2005", "  VELMAR ENSINO - ANEXO IX", "FO", "9", kOtherExpenses, true, true},
    {"TFrmEnsino7", "  VELMAR ENSINO - ANEXO VII", "FM", "8", kTeachersPay, false, false},
    {"TFrmEnsino8", "  VELMAR ENSINO - ANEXO 08", "FO", "9", kOtherExpenses, false, false},
};

// Committed amounts leave out reserve commitments and those that belong to one; an original
// (no PKEMPA) belongs to none.
const QString kWithoutReserve = QStringLiteral(
    " AND DESPES.TPEM <> 'RD' AND (DESPES.PKEMPA IS NULL OR DESPES.PKEMPA NOT IN "
    "(SELECT RD.PKEMP FROM DESPES RD WHERE RD.TPEM = 'RD'))");

// Each statement gives the month's sum (from its first day, the first parameter) and the sum
// up to its last day (the second).
const QString kCommitted = QStringLiteral(
    "SELECT SUM(CASE WHEN DESPES.DATAE >= ? THEN DESPES.VADEM ELSE 0 END) AS MES, SUM(DESPES.VADEM) AS ANO "
    "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE DESPES.DATAE <= ?");
const QString kLiquidated = QStringLiteral(
    "SELECT SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END) AS MES, SUM(VIEWLIQ.VADEM) AS ANO "
    "FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE VIEWLIQ.DATAE <= ?");
const QString kPaid = QStringLiteral(
    "SELECT SUM(CASE WHEN VIEWVAPAG.DTPAG >= ? THEN VIEWVAPAG.VAPAG ELSE 0 END) AS MES, SUM(VIEWVAPAG.VAPAG) AS ANO "
    "FROM VIEWVAPAG INNER JOIN DESPES ON DESPES.PKEMP = VIEWVAPAG.PKEMP "
    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE VIEWVAPAG.DTPAG <= ?");

// The line set QREMPENHOS.
void defineLineFields(MemTable& t)
{
    t.addField(FieldDef::integer("LINHA"));
    // Wider than the line table's names: an extra line's caption is a category's name.
    t.addField(FieldDef::string("NOME", 102));
    for (const char* amount : {"EMPMES", "EMPANO", "LIQMES", "LIQANO", "PAGMES", "PAGANO"})
        t.addField(FieldDef::currency(amount).setDisplayFormat(QStringLiteral("#,0.00;-#,0.00")));
}

enum class Calculation { Element, CostCentre, Typed };

class ElementLinesReport : public AnnexForm {
public:
    explicit ElementLinesReport(const ElementLinesAnnex& annex)
        : AnnexForm(annex.form, annex.title, fundefEraVariants()), annex_(annex)
    {
        defineLineFields(lines_);
    }

protected:
    void generate(AnnexRun& run) override
    {
        lines_.clear();
        switch (calculation(run)) {
        case Calculation::Element: elementLines(run); break;
        case Calculation::CostCentre: costCentreLines(run); break;
        case Calculation::Typed:
            if (!typedLines(run)) return;
            break;
        }
        lines_.first();
        source_ = std::make_unique<MemTableSource>(lines_);
        run.setMain(*source_);
    }

private:
    Calculation calculation(AnnexRun& run) const
    {
        if (!annex_.chooses) return Calculation::Element;
        QStringList buttons;
        for (const char* b : kCalculationChoices) buttons << QString::fromUtf8(b);
        // Closing the window counts as "&Digitado", which is also preselected.
        switch (run.messages().choose(QString::fromUtf8(kCalculationChoiceTitle), QStringLiteral("Calcular por ?"),
                                      buttons, 2)) {
        case 0: return Calculation::Element;
        case 1: return Calculation::CostCentre;
        default: return Calculation::Typed;
        }
    }

    SqlFragment typeCondition() const { return {" AND DESDIS.TIPO = ?", {QString::fromUtf8(annex_.tipo)}}; }

    // The condition that takes a category into none of the fixed lines.
    QString outsideFixedLines() const
    {
        QStringList any;
        for (const FixedLine& line : annex_.fixed) any << "(" + QString::fromUtf8(line.condition) + ")";
        return " AND NOT (" + any.join(" OR ") + ")";
    }

    void elementLines(AnnexRun& run)
    {
        // The extra lines: pairs (allocation, category) of the type outside the fixed lines.
        SqlFragment extra{
            "SELECT DISTINCT DESDIS.FICHA, DESPES.CATEC, "
            "(CASE WHEN DESDIS.EXTRA = 'S' THEN (SELECT FIRST 1 U.NOME FROM TABUNIDADE U WHERE U.CODLO = DESDIS.CODLO "
            "ORDER BY U.PODER, U.ORGAO, U.UNIDADE) "
            "ELSE (SELECT C.NOME FROM TABCATEC C WHERE C.CATEC = DESPES.CATEC) END) AS NOME "
            "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE DESDIS.EXTRA IN ('N', 'S')",
            {}};
        extra += typeCondition();
        extra.sql += outsideFixedLines() + " ORDER BY 2, 1";
        const SqlDataSource& pairs = run.query(extra);

        const int maximum = pairs.rowCount() + int(annex_.fixed.size());
        int position = 0;
        int linha = 0;
        for (const FixedLine& line : annex_.fixed) {
            SqlFragment condition{" AND (" + QString::fromUtf8(line.condition) + ")", {}};
            condition += typeCondition();
            addLine(run, ++linha, QString::fromUtf8(line.nome), condition);
            run.progress(maximum, ++position);
        }
        for (int i = 0; i < pairs.rowCount(); ++i) {
            const QString ficha = engine::toText(pairs.value(i, 0));
            const QString catec = engine::toText(pairs.value(i, 1));
            SqlFragment condition{" AND DESDIS.FICHA = ? AND DESPES.CATEC = ?",
                                  {std::int64_t(ficha.toLongLong()), catec}};
            condition += typeCondition();
            addLine(run, ++linha, "  " + engine::toText(pairs.value(i, 2)), condition);
            run.progress(maximum, ++position);
        }
    }

    void costCentreLines(AnnexRun& run)
    {
        const SqlDataSource& rows =
            run.query({"SELECT ORDEM, NOME, FILTRO FROM ROE1 WHERE ANEXO = ? ORDER BY ORDEM", {QString::fromUtf8(annex_.anexo)}});
        for (int i = 0; i < rows.rowCount(); ++i) {
            // The stored condition stays within its parentheses: "A OR B" cannot undo the
            // statement's own conditions.
            const SqlFragment condition{" AND (" + engine::toText(rows.value(i, 2)) + ")", {}};
            addLine(run, int(engine::toText(rows.value(i, 0)).toLongLong()), engine::toText(rows.value(i, 1)), condition);
            run.progress(rows.rowCount(), i + 1);
        }
    }

    // False when nothing was typed for the annex and month: the notice, and no report.
    bool typedLines(AnnexRun& run)
    {
        const PrivateTableFile file = PrivateTableFile::ofExercise(privatefile::In14Values, run.dm().locations());
        MemTable typed(file.fileName());
        defineIn14Fields(typed);
        const bool exists = file.loadInto(typed);
        const MemView month = in14Month(typed, QString::fromUtf8(annex_.anexo), QString::number(run.client().ano()),
                                        QString::number(run.month()));
        if (!exists || month.isEmpty()) {
            run.messages().notice(QStringLiteral("Atenção"),
                                  QStringLiteral("Nenhum valor foi digitado para o Anexo 0%1 no mês %2.\r"
                                                 "Use \"Digitar/Importar Valores Anexos 08 e 09 (Mensal)\".")
                                      .arg(QString::fromUtf8(annex_.anexo))
                                      .arg(run.month()),
                                  MessageIcon::Warning);
            run.printNothing();
            return false;
        }
        for (const RowRef& r : month)
            lines_.appendRecord({{"LINHA", r.integer(in14::Item)},
                                 {"NOME", r.text(in14::Especificacao)},
                                 {"EMPMES", r.currency("EMPMES").rounded(2)},
                                 {"EMPANO", r.currency("EMPANO").rounded(2)},
                                 {"LIQMES", r.currency("LIQMES").rounded(2)},
                                 {"LIQANO", r.currency("LIQANO").rounded(2)},
                                 {"PAGMES", r.currency("PAGMES").rounded(2)},
                                 {"PAGANO", r.currency("PAGANO").rounded(2)}});
        return true;
    }

    // The month's and the year-to-date sums of one statement for a line's condition.
    std::pair<Currency, Currency> sums(AnnexRun& run, const QString& statement, const SqlFragment& condition,
                                       const SqlFragment& extra = {})
    {
        SqlFragment sql{statement, {run.period().inicio, run.period().fim}};
        sql += extra;
        sql += condition;
        const SqlDataSource& row = run.query(sql);
        return {engine::toCurrency(row.value(0, 0)).value_or(Currency()),
                engine::toCurrency(row.value(0, 1)).value_or(Currency())};
    }

    void addLine(AnnexRun& run, int linha, const QString& nome, const SqlFragment& condition)
    {
        const auto [empMes, empAno] = sums(run, kCommitted, condition, {kWithoutReserve, {}});
        std::pair<Currency, Currency> liq;
        if (annex_.liquidated) liq = sums(run, kLiquidated, condition);
        const auto [pagMes, pagAno] = sums(run, kPaid, condition);
        lines_.appendRecord({{"LINHA", linha},
                             {"NOME", nome},
                             {"EMPMES", empMes},
                             {"EMPANO", empAno},
                             {"LIQMES", liq.first},
                             {"LIQANO", liq.second},
                             {"PAGMES", pagMes},
                             {"PAGANO", pagAno}});
    }

    const ElementLinesAnnex& annex_;
    MemTable lines_{QStringLiteral("QREMPENHOS")};
    std::unique_ptr<MemTableSource> source_;
};

ReportRegistration registration{kAnnexes, make<ElementLinesReport>};

}  // namespace

}  // namespace velmar::reports
