// The shared rules of the annex pattern, as tables: the four period rules over the months
// of a leap and a common year, the unit line and the month line, the place and date line in
// both forms, and the signature blocks (entity record, client record, expense authoriser,
// the right-hand rule hidden when the authoriser is empty).

#include <QtTest>

#include <QTemporaryDir>

#include "data/DataModule.h"
#include "data/WorkingContext.h"
#include "engine/Templates.h"
#include "reports/AnnexForm.h"
#include "reports/AnnexTexts.h"
#include "reports/Period.h"
#include "reports/ReportRegistry.h"

using namespace velmar;
using namespace velmar::reports;

// Registering the three rule enums as metatypes lets them fill QTest data columns; without it
// addColumn<PeriodRule> and the others would not compile.
Q_DECLARE_METATYPE(velmar::reports::PeriodRule)
Q_DECLARE_METATYPE(velmar::reports::HeaderRule)
Q_DECLARE_METATYPE(velmar::reports::SignatureRule)

namespace {

// The client record stands behind every fallback below: its city, upper-cased, starts the last-day
// place line, and pren, pre, conn and con fill nome2, cargo2, nome1 and cargo1 when no entity
// record is used.
ClientRecord client()
{
    ClientRecord c;
    c.mexer = "2024";
    c.clnt1 = "PREFEITURA MUNICIPAL DE TESTE";
    c.cid = "Alvorada d'Oeste";
    c.pren = "Ana Prefeita";
    c.pre = "Prefeita Municipal";
    c.conn = "Bruno Contador";
    c.con = "Contador";
    return c;
}

// entity: "" or a code; group: the binding-group box.
WorkingContext context(const QString& entidade, const QString& grupo, const QString& ordenador = {})
{
    // Names are filled only when their codes are given, so each row states its case through the
    // codes alone.
    WorkingContext ctx;
    ctx.mexer = "2024";
    ctx.VarAno = 2024;
    ctx.VarEntidade = entidade;
    ctx.VarEntidadeNome = entidade.isEmpty() ? QString() : "CÂMARA MUNICIPAL";
    ctx.edVingrupo = grupo;
    // The group counts only when it has non-blank text, so "   " behaves like no group and the
    // unit line falls back to the client.
    ctx.LGRUPO = grupo.trimmed().isEmpty() ? QString() : "FUNDO DE SAÚDE";
    ctx.VarOrdenaDespesaNome = ordenador;
    // The authoriser's role exists only with a name, so an empty authoriser leaves both right-hand
    // texts blank.
    ctx.VarOrdenaDespesaCargo = ordenador.isEmpty() ? QString() : "Secretário";
    return ctx;
}

}  // namespace

class TestPattern : public QObject {
    Q_OBJECT

private slots:
    void period_data();
    void period();
    void unitLine_data();
    void unitLine();
    void monthLine();
    void placeAndDate();
    void signatures_data();
    void signatures();
    void builtInLayoutIsComplete();
    void declaredRules_data();
    void declaredRules();
};

void TestPattern::period_data()
{
    QTest::addColumn<PeriodRule>("rule");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");

    // The January rule starts on the 2nd only in January; in any other month it gives the same
    // dates as Monthly, as the March and common-February rows show.
    QTest::newRow("janeiro, regra de janeiro") << PeriodRule::January << 1 << 2024 << QDate(2024, 1, 2) << QDate(2024, 1, 31);
    QTest::newRow("março, regra de janeiro") << PeriodRule::January << 3 << 2024 << QDate(2024, 3, 1) << QDate(2024, 3, 31);
    QTest::newRow("janeiro, mensal") << PeriodRule::Monthly << 1 << 2024 << QDate(2024, 1, 1) << QDate(2024, 1, 31);
    QTest::newRow("fevereiro bissexto, mensal") << PeriodRule::Monthly << 2 << 2024 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("fevereiro comum, regra de janeiro") << PeriodRule::January << 2 << 2023 << QDate(2023, 2, 1) << QDate(2023, 2, 28);
    QTest::newRow("abril, mensal") << PeriodRule::Monthly << 4 << 2023 << QDate(2023, 4, 1) << QDate(2023, 4, 30);
    // Year-to-date always starts on 1 January and ends on the month's last day, here 29 February
    // because 2024 is a leap year.
    QTest::newRow("fevereiro bissexto, acumulado") << PeriodRule::YearToDate << 2 << 2024 << QDate(2024, 1, 1) << QDate(2024, 2, 29);
    QTest::newRow("dezembro, acumulado") << PeriodRule::YearToDate << 12 << 2023 << QDate(2023, 1, 1) << QDate(2023, 12, 31);
    // With no rule the start is a null QDate, but the end is still the month's last day.
    QTest::newRow("sem datas") << PeriodRule::None << 6 << 2024 << QDate() << QDate(2024, 6, 30);
}

void TestPattern::period()
{
    QFETCH(PeriodRule, rule);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    // Only the start and end dates of the returned Period are checked; the rule, month and year
    // are its whole input.
    const Period p = periodForMonth(rule, month, year);
    QCOMPARE(p.inicio, inicio);
    QCOMPARE(p.fim, fim);
}

void TestPattern::unitLine_data()
{
    QTest::addColumn<HeaderRule>("rule");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("nome");

    // Under this rule the entity wins over the group and the group over the client: entity "2"
    // with group 003 gives the entity's name.
    const auto withEntity = HeaderRule::EntityClientGroup;
    const auto ignoring = HeaderRule::ClientGroup;
    QTest::newRow("nada: cliente") << withEntity << "" << "" << "PREFEITURA MUNICIPAL DE TESTE";
    QTest::newRow("grupo: nome do grupo") << withEntity << "" << "003" << "FUNDO DE SAÚDE";
    QTest::newRow("grupo em branco: cliente") << withEntity << "" << "   " << "PREFEITURA MUNICIPAL DE TESTE";
    QTest::newRow("entidade e grupo: entidade") << withEntity << "2" << "003" << "CÂMARA MUNICIPAL";
    // ClientGroup skips the entity, so the result is decided by the group alone.
    QTest::newRow("ignora a entidade: cliente") << ignoring << "2" << "" << "PREFEITURA MUNICIPAL DE TESTE";
    QTest::newRow("ignora a entidade: grupo") << ignoring << "2" << "003" << "FUNDO DE SAÚDE";
    // EntityClient ignores the group: group 003 without an entity still gives the client's name.
    const auto noGroup = HeaderRule::EntityClient;
    QTest::newRow("entidade ou cliente: entidade") << noGroup << "2" << "003" << "CÂMARA MUNICIPAL";
    QTest::newRow("entidade ou cliente: grupo ignorado") << noGroup << "" << "003" << "PREFEITURA MUNICIPAL DE TESTE";
    const auto clientOnly = HeaderRule::Client;
    QTest::newRow("só o cliente: entidade e grupo ignorados")
        << clientOnly << "2" << "003" << "PREFEITURA MUNICIPAL DE TESTE";
}

void TestPattern::unitLine()
{
    QFETCH(HeaderRule, rule);
    QFETCH(QString, entidade);
    QFETCH(QString, grupo);
    QFETCH(QString, nome);
    // The expected names are the placeholders that context() and client() put in, so each row
    // shows which source the rule picked.
    QCOMPARE(headerName(rule, context(entidade, grupo), client()), nome);
}

void TestPattern::monthLine()
{
    // VarMeses is still empty here, so referenceMonth uses the pattern's own full month names,
    // giving "Março".
    WorkingContext ctx = context({}, {});
    // The command line leaves the month names to the pattern; the main window fills them.
    QCOMPARE(referenceMonth(ctx, 3, client()), QString("Março/2024"));
    // Once VarMeses is filled, its entries are used: month 12 takes the twelfth, "Dez".
    ctx.VarMeses = QStringList{"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    QCOMPARE(referenceMonth(ctx, 12, client()), QString("Dez/2024"));
    // The reports of the whole exercise name the year alone, whatever the month.
    QCOMPARE(velmar::reports::monthLine(MonthLineRule::MonthYear, ctx, 12, client()), QString("Dez/2024"));
    // The Exercise rule ignores the month: month 3 still yields only the year.
    QCOMPARE(velmar::reports::monthLine(MonthLineRule::Exercise, ctx, 3, client()), QString("EXERCICIO DE 2024"));
}

void TestPattern::placeAndDate()
{
    // The long date here is of the reference date (29 February), not of today (5 March); the city
    // is upper-cased and nomedata stays empty.
    const PlaceDate lastDay = placeDateLine(PlaceDateRule::LastDayOfMonth, client(), QDate(2024, 2, 29), QDate(2024, 3, 5));
    QCOMPARE(lastDay.cidade, QString("ALVORADA D'OESTE, 29 de fevereiro de 2024"));
    QVERIFY(lastDay.nomedata.isEmpty());
    // TodayLong keeps the city as stored and puts today's date, weekday included, in nomedata: 5
    // March 2024 is a Tuesday.
    const PlaceDate today = placeDateLine(PlaceDateRule::TodayLong, client(), QDate(2024, 2, 29), QDate(2024, 3, 5));
    QCOMPARE(today.cidade, QString("Alvorada d'Oeste"));
    QCOMPARE(today.nomedata, QString("terça-feira, 5 de março de 2024"));
    // LastDayLong uses the same form as TodayLong but for the reference date: 29 February 2024, a
    // Thursday.
    const PlaceDate monthEnd = placeDateLine(PlaceDateRule::LastDayLong, client(), QDate(2024, 2, 29), QDate(2024, 3, 5));
    QCOMPARE(monthEnd.cidade, QString("Alvorada d'Oeste"));
    QCOMPARE(monthEnd.nomedata, QString("quinta-feira, 29 de fevereiro de 2024"));
}

void TestPattern::signatures_data()
{
    QTest::addColumn<SignatureRule>("rule");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("ordenador");
    QTest::addColumn<QStringList>("textos");   // nome2, cargo2, nome1, cargo1, direita nome, cargo
    // Whether the right-hand rule above the authoriser is shown.
    QTest::addColumn<bool>("linhaOrdenador");

    // In textos order the client gives nome2 = pren, cargo2 = pre, nome1 = conn, cargo1 = con.
    const QStringList client{"Ana Prefeita", "Prefeita Municipal", "Bruno Contador", "Contador"};
    // Maps esquerda to nome2 and cargo2, centro to nome1 and cargo1, and direita to the right-hand
    // pair.
    const QStringList entidade{"Esq", "Cargo Esq", "Centro", "Cargo Centro", "Dir", "Cargo Dir"};
    const auto aware = SignatureRule::EntityAware;
    // With an entity under EntityAware all six texts come from the entity record; the authoriser
    // "Carla" in the context is not used.
    QTest::newRow("entidade: registro da entidade") << aware << "2" << "Carla" << entidade << true;
    // Without an entity the right-hand pair is the context's authoriser, with the "Secretário"
    // role that context() adds.
    QTest::newRow("cliente com ordenador") << aware << "" << "Carla" << (client + QStringList{"Carla", "Secretário"}) << true;
    QTest::newRow("cliente sem ordenador: linha oculta") << aware << "" << "" << (client + QStringList{"", ""}) << false;
    // ClientOnly ignores entity "2", so only the authoriser decides the right-hand block.
    QTest::newRow("ignora a entidade, com ordenador")
        << SignatureRule::ClientOnly << "2" << "Carla" << (client + QStringList{"Carla", "Secretário"}) << true;
    QTest::newRow("ignora a entidade, sem ordenador")
        << SignatureRule::ClientOnly << "2" << "" << (client + QStringList{"", ""}) << false;
}

void TestPattern::signatures()
{
    QFETCH(SignatureRule, rule);
    QFETCH(QString, entidade);
    QFETCH(QString, ordenador);
    QFETCH(QStringList, textos);
    QFETCH(bool, linhaOrdenador);
    const WorkingContext ctx = context(entidade, {}, ordenador);
    EntitySignatures record;
    // Each slot gets its own name and role, so the compared texts show which slot fed which
    // position.
    record.esquerda = {true, "Esq", "Cargo Esq", {}, 1};
    record.centro = {true, "Centro", "Cargo Centro", {}, 2};
    record.direita = {true, "Dir", "Cargo Dir", {}, 3};
    // The entity record is used only under EntityAware and only when an entity code is set.
    QCOMPARE(usesEntitySignatures(rule, ctx), rule == SignatureRule::EntityAware && !entidade.isEmpty());
    const SignatureTexts s = velmar::reports::signatures(rule, ctx, client(), record);
    QCOMPARE((QStringList{s.nome2, s.cargo2, s.nome1, s.cargo1, s.authoriserName, s.authoriserRole}), textos);
    QCOMPARE(s.authoriserLine, linhaOrdenador);
}

// The common pieces come from the shared fragments, and a template saved from the layout
// holds them itself, so it stays complete when the fragments change.
void TestPattern::builtInLayoutIsComplete()
{
    // The registry builds a form by its name; a null result means no form is registered under it.
    auto form = ReportRegistry::instance().create("TFrmAnexo04");
    QVERIFY(form);
    engine::Layout& layout = form->relatorio();
    QVERIFY(layout.page.isLetter());
    QCOMPARE(layout.page.orientation, engine::Orientation::Portrait);
    // The literal names are the header items; the item:: constants name the place, memo and
    // signature items shared with the other annexes.
    const QStringList comuns{"estado", "tribunal", "logo", "pagina", "titulo", "anexo", item::Nome, item::MesRef,
                             item::Memo, item::Cidade, item::Nome1, item::Cargo1, item::Nome2, item::Cargo2,
                             item::LinhaOrdenador, item::NomeOrdenador, item::CargoOrdenador};
    for (const QString& name : comuns) QVERIFY2(layout.findItem(name), qPrintable(name));
    QCOMPARE(layout.findItem("estado")->text, QString("ESTADO DE RONDÔNIA"));
    QCOMPARE(layout.findItem("anexo")->text, QString("ANEXO TC-04"));
    QCOMPARE(layout.name, QString("TFrmAnexo04"));   // the form's name, from the layout's file name

    // The template goes to a temporary directory, which is removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath("VELMAR_04.json");
    engine::saveTemplateFile(layout, file);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // No "include" key in the saved file means the shared fragments were written into it in full
    // rather than referenced.
    QVERIFY(!saved.readAll().contains("\"include\""));
    const engine::TemplateLoad load = engine::readTemplateFile(file);
    QCOMPARE(load.status, engine::TemplateLoad::Status::Loaded);
    for (const QString& name : comuns) QVERIFY2(load.layout.findItem(name), qPrintable(name));
    // The name read back is still TFrmAnexo04 although the file is VELMAR_04.json, so here it
    // comes from the saved content.
    QCOMPARE(load.layout.name, QString("TFrmAnexo04"));
}

// The rules the health forms declare: whose name heads them, whether the SQL window opens
// after printing, the right-hand block (with the observation memo) and the page.
void TestPattern::declaredRules_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<HeaderRule>("header");
    QTest::addColumn<bool>("sqlWindow");
    QTest::addColumn<bool>("rightBlock");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("02SD: entidade, cliente ou grupo; sem janela SQL")
        << "TFrmAnexo02SD" << HeaderRule::EntityClientGroup << false << false << false;
    QTest::newRow("03SD: só o cliente; sem janela SQL") << "TFrmAnexo03SD" << HeaderRule::Client << false << false << false;
    QTest::newRow("04SD: só o cliente; sem janela SQL") << "TFrmAnexo04SD" << HeaderRule::Client << false << false << false;
    // XII declares the right-hand block yet stays portrait; XIII to XVI are landscape.
    QTest::newRow("XII: entidade ou cliente") << "TFrmSaude12_2005" << HeaderRule::EntityClient << true << true << false;
    QTest::newRow("XIII: entidade ou cliente") << "TFrmSaude13_2005" << HeaderRule::EntityClient << true << true << true;
    QTest::newRow("XIII A: entidade ou cliente") << "TFrmSaude13_2005A" << HeaderRule::EntityClient << true << true << true;
    QTest::newRow("XIV: entidade ou cliente") << "TFrmSaude14_2005" << HeaderRule::EntityClient << true << true << true;
    QTest::newRow("XV: entidade ou cliente") << "TFrmSaude15_2005" << HeaderRule::EntityClient << true << true << true;
    QTest::newRow("XVI: entidade ou cliente") << "TFrmSaude16_2005" << HeaderRule::EntityClient << true << true << true;
}

void TestPattern::declaredRules()
{
    QFETCH(QString, form);
    QFETCH(HeaderRule, header);
    QFETCH(bool, sqlWindow);
    QFETCH(bool, rightBlock);
    QFETCH(bool, landscape);
    auto created = ReportRegistry::instance().create(form);
    // variants() exists only on AnnexForm, so a registered form of another kind fails the QVERIFY
    // below; created keeps ownership and annex only borrows it.
    auto* annex = dynamic_cast<AnnexForm*>(created.get());
    QVERIFY(annex);
    QCOMPARE(annex->variants().header, header);
    QCOMPARE(annex->variants().sqlTrace, sqlWindow);
    QCOMPARE(annex->variants().rightBlock, rightBlock);
    // The orientation is read from the layout the form built, so it must match the declared
    // landscape flag.
    QCOMPARE(annex->relatorio().page.orientation, landscape ? engine::Orientation::Landscape : engine::Orientation::Portrait);
    // A block the form does not print is not in its layout either.
    QCOMPARE(annex->relatorio().findItem(item::NomeOrdenador) != nullptr, rightBlock);
    QCOMPARE(annex->relatorio().findItem(item::Memo) != nullptr, rightBlock);   // the EMENDA29 lists have neither
}

QTEST_GUILESS_MAIN(TestPattern)
#include "tst_pattern.moc"
