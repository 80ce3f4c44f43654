// Anexo TC-06, "ROL DE CONTRATOS, LICITAÇÕES, JUSTIFICATIVAS DE DISPENSAS OU INEXIGIBILIDADE":
// the month's contracts with their bidding (modality, number, date), contract number and
// dates, the contracted party, the object and the amount. Two forms, one class and one
// layout (TFrmAnexo06.json beside this file); the table below says where each takes its rows:
//
//   TFrmAnexo06       exercises up to 2008: the month's commitments of the database, the
//                     binding by prefix; the entity is ignored, no SQL window.
//   TFrmAnexo06_2009  from 2009: the month's rows of the information file "ROIN13TC06.XML",
//                     the binding matched exactly; the entity names the header and signs;
//                     the legend adds "(PR) - Pregão".
//
// Both: the month number only, the city as stored over today's long date, no right-hand
// block and no total; Letter landscape.

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/InformationFiles.h"

namespace velmar::reports {

namespace {

// The database's commitments of the month with a bidding modality: ordinary budget, a
// positive value, neither reserves ("RD") nor commitments that annul one (an original
// commitment, without PKEMPA, stays), and a modality that is not the word "Dispensa" alone.
void commitmentsOfMonth(AnnexRun& run)
{
    SqlFragment sql{QStringLiteral(
        "select despes.proc as numpro,DESPES.CODIF,DESFOR.Nome, despes.licit modlic, despes.numlic, "
        "despes.datae,despes.contrato, despes.produ  discr, despes.vadem valor from despes "
        "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA inner join desfor on desfor.codif=despes.codif "
        "where DESDIS.EXTRA='N' AND VADEM>0 "), {}};
    sql += run.filter(QStringLiteral("DESPES"));
    sql += SqlFragment{QStringLiteral(
                           " AND NOT TPEM='RD' AND NOT EXISTS (SELECT 1 FROM DESPES R WHERE R.PKEMP = DESPES.PKEMPA "
                           "AND R.TPEM = 'RD') AND UPPER(LICIT)<>'DISPENSA' AND LICIT IS NOT NULL "
                           "AND extract(month from DESPES.datae)= ? ORDER BY despes.datae, despes.proc, despes.pkemp"),
                       {db::Value(std::int64_t(run.month()))}};
    // The modality as the 2008 legend knows it: "Pregão" and anything unknown stay blank.
    const CalculatedFields tipo{{"TIPO"}, [](CalcRow& row) {
                                    const QString code = modalityCode(row.text("MODLIC"));
                                    row.set("TIPO", code == "PR" || code == "OU" ? QString() : code);
                                }};
    run.setMain(run.query(sql, tipo));
}

void fileOfMonth(AnnexRun& run)
{
    const int ano = run.context().VarAno, mes = run.month();
    const RowPredicate binding = exactBinding(run.context());
    printInformationFile(run, QStringLiteral("06"), [ano, mes, binding](const RowRef& r) {
        return r.integer("ANO") == ano && r.integer("MES") == mes && binding(r);
    });
}

// The layout's columns name the file's fields; the commitments' columns where they differ.
const std::pair<const char*, const char*> kCommitmentColumns[] = {
    {"Processo", "NUMPRO"},     {"Modalidade", "TIPO"},       {"NumLicitacao", "NUMLIC"}, {"DataLicitacao", "DATAE"},
    {"NumContrato", "CONTRATO"}, {"DataOriginal", "DATAE"},   {"DataAditivo", ""},       {"Adjudicatario", "NOME"},
    {"Objeto", "DISCR"},         {"Valor", "VALOR"},
};

struct ContractsAnnex {
    const char* form;
    bool fromFile;   // the information file (with the "(PR)" legend and the SQL trace) or the database
    HeaderRule header;
    SignatureRule signatures;
    void (*rows)(AnnexRun&);
};

constexpr ContractsAnnex kAnnexes[] = {
    {"TFrmAnexo06", false, HeaderRule::ClientGroup, SignatureRule::ClientOnly, commitmentsOfMonth},
    {"TFrmAnexo06_2009", true, HeaderRule::EntityClientGroup, SignatureRule::EntityAware, fileOfMonth},
};

AnnexVariants annexVariants(const ContractsAnnex& annex)
{
    AnnexVariants v;
    v.period = PeriodRule::None;
    v.filter = FilterRule{QString(), FilterStyle::And};   // binding conditions only
    v.header = annex.header;
    v.placeDate = PlaceDateRule::TodayLong;
    v.signatures = annex.signatures;
    v.rightBlock = false;
    v.sqlTrace = annex.fromFile;
    return v;
}

class ContractsForm : public AnnexForm {
public:
    explicit ContractsForm(const ContractsAnnex& annex)
        : AnnexForm("TFrmAnexo06", "  VELMAR - Anexo 06 (Mensal)", annexVariants(annex)), rows_(annex.rows)
    {
        engine::Layout& layout = relatorio();
        layout.setVisible("legendaPregao", annex.fromFile);
        if (annex.fromFile) return;
        for (const auto& [itemName, field] : kCommitmentColumns) {
            engine::Item* item = layout.findItem(itemName);
            if (!item) continue;
            item->field = field;
            if (item->field.isEmpty()) {   // no amendment date before 2009: a blank column
                item->type = engine::ItemType::Text;
                item->text.clear();
            }
        }
    }

protected:
    void generate(AnnexRun& run) override { rows_(run); }

private:
    void (*rows_)(AnnexRun&);
};

ReportRegistration registration{kAnnexes, make<ContractsForm>};

}  // namespace

}  // namespace velmar::reports
