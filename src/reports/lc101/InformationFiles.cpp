/*
 * Builds, stores and prints the two information files. contractRows06 and securityRows24 read the
 * database into field assignments. defineContracts06 and defineSecurities24 give a MemTable its
 * fields and index, and loadInformationFile fills it from the exercise's file.
 * printInformationFile loads the file for a report run and hands it over as the run's main source.
 * InformationFiles keeps one open table for an annex: AbrirXML creates a missing file and shows
 * it. rebuild reads the database, merges the new rows into the file as it stands now, saves once
 * and shows the result.
 */
#include "reports/lc101/InformationFiles.h"

#include <memory>
#include <utility>

#include "data/DataModule.h"
#include "data/WorkingContext.h"
#include "db/Db.h"
#include "reports/AnnexForm.h"
#include "reports/Launcher.h"
#include "reports/MemTableSource.h"
#include "table/DataError.h"

namespace velmar::reports {

namespace {

// The annex text is compared with this value to choose the file and its structure, and any other
// text is treated as annex "24".
const QString k06 = QStringLiteral("06");

// The commitments of a month: ordinary-budget ones with a value, neither reserves ("RD") nor
// commitments that annul one, nor of the bidding text "DISPENSA ART. 24" exactly. An original
// commitment (no PKEMPA) stays whatever reserves exist. Ordered so the file's order is fixed.
const char* const kCommitmentsOfMonth =
    "SELECT A.PKEMP, A.NEMPG, A.VINGRUPO, A.VINCODIGO, A.PROC, A.LICIT, A.NUMLICMOD, A.DATAE, "
    "A.CONTRATO, B.DTASSI, C.NOME, A.PRODU, A.VADEM "
    "FROM DESPES A "
    "LEFT JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
    "LEFT JOIN DESFOR C ON C.CODIF = A.CODIF "
    "INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
    "WHERE D.EXTRA = 'N' AND A.TPEM <> 'RD' "
    "AND NOT EXISTS (SELECT 1 FROM DESPES R WHERE R.PKEMP = A.PKEMPA AND R.TPEM = 'RD') "
    "AND A.VADEM <> 0 AND A.LICIT <> 'DISPENSA ART. 24' "
    "AND EXTRACT(YEAR FROM A.DATAE) = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
    "ORDER BY A.DATAE, A.NEMPG, A.PKEMP";

// The permanent-asset entries of the court's ledger per binding and account, for the entry
// kinds between `first` and `last`.
QString assetEntries(const QString& sums, int first, int last)
{
    // `sums` is pasted in as the summed columns and the kind bounds as numbers. Only accounts
    // whose code starts with '1' and whose ISF is 'P' are read; when ISF is null, the chart's
    // identifier is used instead. Rows are grouped per binding and "BALCO - TITCO" text.
    return QStringLiteral(
               "SELECT A.VINGRUPO, A.VINCODIGO, A.BALCO || ' - ' || B.TITCO AS NMEMPRESA, %1 "
               "FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO "
               "WHERE A.BALCO STARTING WITH '1' AND COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'P' "
               "AND A.IE BETWEEN %2 AND %3 "
               "GROUP BY A.VINGRUPO, A.VINCODIGO, A.BALCO || ' - ' || B.TITCO "
               "ORDER BY A.VINGRUPO, A.VINCODIGO, A.BALCO || ' - ' || B.TITCO")
        .arg(sums)
        .arg(first)
        .arg(last);
}

// A table printed as a report's main source, owned by the source for the run.
class OwnedTableSource : public MemTableSource {
public:
    // The base is given a reference to the heap table before the pointer is moved into table_.
    // Moving a unique_ptr keeps the pointee's address, so the reference and the owned table are
    // the same object.
    explicit OwnedTableSource(std::unique_ptr<MemTable> table) : MemTableSource(*table), table_(std::move(table)) {}

private:
    std::unique_ptr<MemTable> table_;
};

// Keeps the first `width` characters, so a shorter text is returned unchanged.
QString cut(const QString& text, int width) { return text.left(width); }

const FieldValue* valueOf(const FieldAssignments& row, const char* field)
{
    // Linear search returning the first entry with that name, or null when the field was never
    // assigned.
    for (const auto& [name, value] : row)
        if (name == QLatin1String(field)) return &value;
    return nullptr;
}

// A money value of the assignments, 0 when unset.
Currency amountOf(const FieldAssignments& row, const char* field)
{
    const FieldValue* v = valueOf(row, field);
    // A value that is not held as Currency also yields zero.
    const Currency* c = v ? v->get<Currency>() : nullptr;
    return c ? *c : Currency();
}

QString textOf(const FieldAssignments& row, const char* field)
{
    const FieldValue* v = valueOf(row, field);
    return v ? v->toText() : QString();
}

void setValue(FieldAssignments& row, const char* field, const FieldValue& value)
{
    // Overwrites the first entry with the name, or appends one, so repeated calls never duplicate
    // a field.
    for (auto& [name, v] : row)
        if (name == QLatin1String(field)) {
            v = value;
            return;
        }
    row.emplace_back(QString::fromLatin1(field), value);
}

void recomputeCurrentBalance(FieldAssignments& row)
{
    // Current balance = inscription + previous balance − write-off. For example, 200 + 500 − 50
    // gives 650.
    setValue(row, "VLSALDOATUAL",
             amountOf(row, "VLINSCRICAO") + amountOf(row, "VLSALDOANTERIOR") - amountOf(row, "VLBAIXA"));
}

}  // namespace

QString modalityCode(const QString& licit)
{
    // The order decides ties: the first word found wins. So "CONVITE" gives CV, "TOMADA DE PREÇOS"
    // gives TP, and a blank text gives "OU".
    static const std::pair<QString, QString> kCodes[] = {
        {QStringLiteral("CONVI"), QStringLiteral("CV")},    {QStringLiteral("TOMA"), QStringLiteral("TP")},
        {QStringLiteral("CONCOR"), QStringLiteral("CC")},   {QStringLiteral("DISPENSA"), QStringLiteral("DL")},
        {QStringLiteral("PREGÃO"), QStringLiteral("PR")},   {QStringLiteral("INEXI"), QStringLiteral("IL")},
    };
    // Capitalizing first makes the match case-insensitive, accented letters included, so "pregão"
    // matches "PREGÃO".
    const QString upper = licit.toUpper();
    for (const auto& [word, code] : kCodes)
        if (upper.contains(word)) return code;
    return QStringLiteral("OU");
}

void defineContracts06(MemTable& table)
{
    // ANO and MES are required because they are the key that the month filter and the rebuild's
    // removal use.
    table.addField(FieldDef::smallInt("ANO").setRequired());
    table.addField(FieldDef::smallInt("MES").setRequired());
    table.addField(FieldDef::string("VINGRUPO", 3));
    table.addField(FieldDef::string("VINCODIGO", 3));
    table.addField(FieldDef::string("PROCESSO", infofile::kProcesso));
    table.addField(FieldDef::string("LICIT_MODALIDADE", 2));
    table.addField(FieldDef::string("LICIT_NUMERO", infofile::kNumero));
    table.addField(FieldDef::date("LICIT_DATA"));
    table.addField(FieldDef::string("CONTR_NUMERO", infofile::kNumero));
    table.addField(FieldDef::date("CONTR_DATA_ORIGINAL"));
    table.addField(FieldDef::date("CONTR_DATA_ADITIVO"));
    table.addField(FieldDef::string("ADJUDICATARIO", infofile::kNome));
    table.addField(FieldDef::string("OBJETO", infofile::kObjeto));
    table.addField(FieldDef::currency("VALOR"));
    // The index gives the order the file's rows print in: group, bidding date, modality, then
    // number.
    table.addIndex({.name = "INDICE", .fields = {"VINGRUPO", "LICIT_DATA", "LICIT_MODALIDADE", "LICIT_NUMERO"}});
}

void defineSecurities24(MemTable& table)
{
    table.addField(FieldDef::string("VINGRUPO", 3));
    table.addField(FieldDef::string("VINCODIGO", 3));
    table.addField(FieldDef::string("NRTITULO", 10));
    table.addField(FieldDef::string("NMEMPRESA", infofile::kNome));
    table.addField(FieldDef::integer("QTACOES"));
    table.addField(FieldDef::currency("VLNOMINAL"));
    table.addField(FieldDef::currency("VLSALDOANTERIOR"));
    table.addField(FieldDef::currency("VLINSCRICAO"));
    table.addField(FieldDef::currency("VLBAIXA"));
    table.addField(FieldDef::currency("VLSALDOATUAL"));
    table.addIndex({.name = "INDICE", .fields = {"NMEMPRESA", "NRTITULO"}});
}

std::vector<FieldAssignments> contractRows06(db::Transaction& transaction, int ano, int mes)
{
    // Year and month are bound as integers to the query's two placeholders, in that order.
    db::Statement st(transaction, QString::fromLatin1(kCommitmentsOfMonth));
    st.bind(0, ano);
    st.bind(1, mes);
    st.execute();
    std::vector<FieldAssignments> rows;
    while (st.next()) {
        // Texts are cut to the file's widths here, so they fit the fields defineContracts06
        // declares.
        FieldAssignments row{
            {"ANO", ano},
            {"MES", mes},
            {"VINGRUPO", st.text("VINGRUPO")},
            {"VINCODIGO", st.text("VINCODIGO")},
            {"PROCESSO", cut(st.text("PROC"), infofile::kProcesso)},
            {"LICIT_MODALIDADE", modalityCode(st.text("LICIT"))},
            {"LICIT_NUMERO", cut(st.text("NUMLICMOD"), infofile::kNumero)},
            {"LICIT_DATA", st.date("DATAE")},
            {"ADJUDICATARIO", cut(st.text("NOME"), infofile::kNome)},
            {"OBJETO", cut(st.text("PRODU"), infofile::kObjeto)},
            {"VALOR", st.currency("VADEM")},
        };
        const QString contrato = st.text("CONTRATO");
        // A blank or whitespace-only contract leaves both contract fields unassigned instead of
        // writing empty values.
        if (!contrato.trimmed().isEmpty()) {
            row.push_back({"CONTR_NUMERO", cut(contrato, infofile::kNumero)});
            row.push_back({"CONTR_DATA_ORIGINAL", st.date("DTASSI")});
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<FieldAssignments> securityRows24(db::Transaction& transaction)
{
    std::vector<FieldAssignments> rows;
    {
        // Opening balances (entry kinds 0 to 2).
        db::Statement st(transaction, assetEntries(QStringLiteral("SUM(A.DEBIT - A.CREDI) AS SALDO"), 0, 2));
        // Each opening row takes the balance as both nominal and previous value, with a quantity
        // of one. Because inscription and write-off are zero, the recomputed current balance
        // equals the opening balance.
        st.execute();
        while (st.next()) {
            const Currency saldo = st.currency("SALDO");
            FieldAssignments row{
                {"VINGRUPO", st.text("VINGRUPO")}, {"VINCODIGO", st.text("VINCODIGO")}, {"NRTITULO", QString()},
                {"NMEMPRESA", cut(st.text("NMEMPRESA"), infofile::kNome)}, {"QTACOES", 1}, {"VLNOMINAL", saldo},
                {"VLSALDOANTERIOR", saldo}, {"VLINSCRICAO", Currency()}, {"VLBAIXA", Currency()},
            };
            recomputeCurrentBalance(row);
            rows.push_back(std::move(row));
        }
    }
    // Movements of the exercise (kinds 3 to 32), matched to the opening rows by binding and
    // the account text as stored: cut to the field's width, as the opening row holds it.
    const std::size_t openings = rows.size();
    db::Statement st(transaction, assetEntries(QStringLiteral("SUM(A.DEBIT) AS DEBITOS, SUM(A.CREDI) AS CREDITOS"), 3, 32));
    st.execute();
    while (st.next()) {
        const QString grupo = st.text("VINGRUPO"), codigo = st.text("VINCODIGO");
        const QString nome = cut(st.text("NMEMPRESA"), infofile::kNome);
        FieldAssignments* match = nullptr;
        // Only the rows present before the movements are searched. A movement that has no opening
        // row gets a new row with a zero previous balance.
        for (std::size_t i = 0; i < openings && !match; ++i) {
            const FieldAssignments& r = rows[i];
            if (textOf(r, "VINGRUPO") == grupo && textOf(r, "VINCODIGO") == codigo && textOf(r, "NMEMPRESA") == nome)
                match = &rows[i];
        }
        if (!match) {
            rows.push_back({{"VINGRUPO", grupo}, {"VINCODIGO", codigo}, {"NRTITULO", QString()}, {"NMEMPRESA", nome},
                            {"VLSALDOANTERIOR", Currency()}});
            // The pointer into `rows` is used only within this iteration, before the next
            // push_back.
            match = &rows.back();
        }
        // The debits replace the opening's nominal value and become the inscription; the credits
        // become the write-off. For example, previous 500, debits 200 and credits 50 give a
        // current balance of 650.
        const Currency debitos = st.currency("DEBITOS");
        setValue(*match, "VLNOMINAL", debitos);
        setValue(*match, "VLINSCRICAO", debitos);
        setValue(*match, "VLBAIXA", st.currency("CREDITOS"));
        setValue(*match, "QTACOES", 1);
        setValue(*match, "NRTITULO", QString());
        recomputeCurrentBalance(*match);
    }
    return rows;
}

PrivateTableFile informationFile(const QString& anexo, Tdm& dm)
{
    return PrivateTableFile::ofExercise(anexo == k06 ? privatefile::Contracts06 : privatefile::Securities24,
                                        dm.locations());
}

bool loadInformationFile(const PrivateTableFile& file, MemTable& table)
{
    // Only a binary-form error is rethrown with the renaming hint and the same file attached. Any
    // other DataError propagates unchanged.
    try {
        return file.loadInto(table);
    } catch (const DataError& e) {
        if (e.kind() != DataError::Kind::BinaryFile) throw;
        DataError hint(e.kind(),
                       e.message()
                           + QStringLiteral(" Renomeie ou remova o arquivo para que ele seja gerado de novo "
                                            "a partir da base de dados."),
                       e.dataset(), e.field());
        hint.withFile(e.file());
        throw hint;
    }
}

RowPredicate exactBinding(const WorkingContext& context)
{
    const QString grupo = context.edVingrupo.trimmed(), codigo = context.edVinCodigo.trimmed();
    // Both parts are trimmed. A blank group accepts every row, and the code is ignored unless a
    // group is given.
    if (grupo.isEmpty()) return [](const RowRef&) { return true; };
    if (codigo.isEmpty()) return [grupo](const RowRef& r) { return r.text("VINGRUPO") == grupo; };
    return [grupo, codigo](const RowRef& r) { return r.text("VINGRUPO") == grupo && r.text("VINCODIGO") == codigo; };
}

void printInformationFile(AnnexRun& run, const QString& anexo, RowPredicate filter)
{
    const PrivateTableFile f = informationFile(anexo, run.dm());
    auto table = std::make_unique<MemTable>(f.fileName());
    // The structure is defined before loading, as loadInformationFile expects.
    if (anexo == k06) defineContracts06(*table);
    else defineSecurities24(*table);
    // A missing file ends the run with FileNotFound naming its path, instead of printing an empty
    // table.
    if (!loadInformationFile(f, *table)) throw DataError::fileNotFound(f.path());
    table->setIndex(QStringLiteral("INDICE"));
    // The filter is set after the index, so the kept rows print in INDICE order.
    table->setFilter(std::move(filter));
    run.traceText(QStringLiteral("Relatório gerado a partir do arquivo ") + f.path());
    // Ownership of the table passes to the source, which keeps it alive for the run.
    run.setMain(std::make_unique<OwnedTableSource>(std::move(table)));
}

InformationFiles::InformationFiles(Tdm& dm) : dm_(dm), table_(QStringLiteral("cdsXML")) {}

void InformationFiles::setState(const XmlEntryInput& input)
{
    Anexo = input.Anexo;
    Ano = input.Ano;
    Mes = input.Mes;
    VinGrupo = input.VinGrupo;
    VinCodigo = input.VinCodigo;
}

PrivateTableFile InformationFiles::file() const { return informationFile(Anexo, dm_); }

QString InformationFiles::path() const { return file().path(); }

void InformationFiles::defineTable(MemTable& table) const
{
    table.reset();
    if (Anexo == k06) defineContracts06(table);
    else defineSecurities24(table);
}

void InformationFiles::AbrirXML()
{
    const PrivateTableFile f = file();
    // A missing file is first saved empty with its structure, so the load in showRows finds a
    // file.
    if (!f.exists()) {
        MemTable empty(f.fileName());
        defineTable(empty);
        f.save(empty);
    }
    showRows();
    // An empty shown table triggers a rebuild from the database.
    if (table_.isEmpty()) rebuild();
}

void InformationFiles::showRows()
{
    // Closing first resets the table, so every reload starts from an empty structure.
    FecharXML();
    defineTable(table_);
    // The load's result is ignored here: with no file the table simply stays empty.
    loadInformationFile(file(), table_);
    table_.setIndex(QStringLiteral("INDICE"));
    if (Anexo == k06) {
        const int ano = Ano, mes = Mes;
        // Annex "06" is limited to the year and month captured by value; annex "24" shows every
        // row.
        table_.setFilter([ano, mes](const RowRef& r) { return r.integer("ANO") == ano && r.integer("MES") == mes; });
    }
    open_ = true;
}

void InformationFiles::FecharXML()
{
    table_.checkBrowseMode();
    table_.reset();
    open_ = false;
}

void InformationFiles::CarregarDados() { rebuild(); }

void InformationFiles::rebuild()
{
    // 1. The database first: a failure here leaves the file untouched.
    std::vector<FieldAssignments> rows;
    // The database is read first. An exception from it propagates before anything is saved, so the
    // file stays as it was.
    dm_.inTransaction([&](db::Transaction& tr) {
        rows = Anexo == k06 ? contractRows06(tr, Ano, Mes) : securityRows24(tr);
    });
    // 2. The file as it is now (another workstation may have written another month), the
    // rebuilt part replaced, one write.
    const PrivateTableFile f = file();
    MemTable current(f.fileName());
    defineTable(current);
    // The file is read again as it is now. For "06", only the rows of this year and month are
    // removed, so another month written meanwhile is kept; for "24", every row goes. Rebuilding
    // March 2024 in a file holding February and March 2024 replaces only the March rows.
    loadInformationFile(f, current);
    const int ano = Ano, mes = Mes;
    if (Anexo == k06) current.removeIf([ano, mes](const RowRef& r) { return r.integer("ANO") == ano && r.integer("MES") == mes; });
    else current.clear();
    for (const FieldAssignments& row : rows) current.appendRecord(row);
    // The file is written once, then showRows reloads the shown table from it.
    f.save(current);
    showRows();
}

}  // namespace velmar::reports
