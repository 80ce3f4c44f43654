/*
 * The VELMAR main window. It has a banner with the logo and quit button, a filter panel, and a
 * stack of six catalogue pages chosen through the instruction selector. Its status bar shows three
 * panels: the exercise, a clock that ticks every second, and the user. Each filter control writes
 * into context_ and emits contextChanged. initialise() must run first, to connect and read the
 * client record. prepareToShow() then preselects the month, fills the entity and instruction lists
 * and asks about unallocated payment orders. Errors in these steps go through guard() and
 * guarded().
 */
#include "shell/FrmPrincipalRO.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Dates.h"
#include "core/Format.h"
#include "core/Version.h"
#include "data/BindingFilter.h"
#include "errors/ErrorHandler.h"
#include "config/PrintSettings.h"
#include "shell/KeyboardNavigation.h"
#include "shell/TFrmPesquisaVinculo.h"
#include "shell/TfrmConfig.h"
#include "reports/Catalogue.h"

// Resources of a static library are registered by hand, from the global namespace.
static void registerShellResources() { Q_INIT_RESOURCE(shell); }

namespace velmar {

namespace {

// The court's web site, opened by a click on the logo.
const char* const kCourtSite = "https://www.tce.ro.gov.br";

// Written by the accounting system's updater beside the program; its date tells when the
// installation was last updated.
const char* const kUpdaterFile = "VELMAR8_VIR2013.EXE";

// Builds the warning, with lines separated by "\r": for n = 3 it begins "Existem 3 ordens de
// pagamento sem rateio!".
QString apportionmentQuestionText(int n)
{
    return QString("Existem ") + QString::number(n) + " ordens de pagamento sem rateio!" + "\r"
           + "É EXTREMAMENTE aconselhável a realização da rotina de rateio antes" + "\r"
           + "de emitir relatórios que contenham os valores pagos de empenhos!" + "\r" + "\r"
           + "Deseja continuar sem realizar o rateio, sabendo dos riscos dos relatórios" + "\r"
           + "apresentarem valores errados?" + "\r" + "Caso não, acesse o menu:" + "\r"
           + "Conta Corrente > Ordem de Pagamento > Efetuar Rateio dos Cheques" + "\r"
           + "p/ os Empenhos, no Módulo Contas, efetue o rateio e volte a acessar o VELMAR!";
}

// A file of the directory matched without regard to case (the accounting system writes
// Windows names).
QFileInfo fileWithoutBox(const QString& dir, const QString& name)
{
    // The exact name is tried first, so the directory is only listed when the case differs. If
    // nothing matches, the returned QFileInfo is empty and exists() is false. If several names
    // differ only in case, the first in listing order is used.
    QFileInfo exact(QDir(dir).filePath(name));
    if (exact.exists()) return exact;
    for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files))
        if (fi.fileName().compare(name, Qt::CaseInsensitive) == 0) return fi;
    return {};
}

// A label that runs onClick on any mouse press; when onClick is unset, the press does nothing.
class ClickableLabel : public QLabel {
public:
    std::function<void()> onClick;
    using QLabel::QLabel;

protected:
    // The event is not passed on to QLabel.
    void mousePressEvent(QMouseEvent*) override
    {
        if (onClick) onClick();
    }
};

}  // namespace

// The order here is the order of the stack. The names become the pages' object names, which page()
// and showPage() look up.
const QStringList& TFrmPrincipalRO::pages()
{
    static const QStringList names{"LC101", "EMENDA29", "ENSINO", "IN14-SAÚDE", "IN14-ENSINO", "GERENCIAIS"};
    return names;
}

TFrmPrincipalRO::TFrmPrincipalRO(Tdm& dm, Messages& messages, const QString& userName, QWidget* parent)
    : QMainWindow(parent), dm_(dm), messages_(messages), userName_(userName)
{
    // Registered before buildWindow(), so the banner's logo pixmap can be loaded from the
    // resources.
    registerShellResources();
    setObjectName("FrmPrincipalRO");
    setWindowTitle("VELMAR");
    context_.userName = userName;
    buildWindow();
}

void TFrmPrincipalRO::buildWindow()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildBanner());
    layout->addWidget(buildFilters());

    // The catalogue pages are reached through the instruction selector, not through tabs.
    book_ = new QStackedWidget(central);
    book_->setObjectName("book");
    for (const QString& nome : pages()) {
        auto* page = new QWidget(book_);
        page->setObjectName(nome);
        page->setLayout(new QVBoxLayout);
        book_->addWidget(page);
    }
    layout->addWidget(book_, 1);
    setCentralWidget(central);

    // Panel 0 holds the exercise, panel 1 the clock and panel 2 the user, as filled by
    // initialise() and updateClock(). Only the last panel stretches.
    const int widths[3] = {150, 300, 50};
    for (int i = 0; i < 3; ++i) {
        panel_[i] = new QLabel(this);
        panel_[i]->setAlignment(Qt::AlignCenter);
        panel_[i]->setMinimumWidth(widths[i]);
        panel_[i]->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(panel_[i], i == 2 ? 1 : 0);
    }

    // The window sees these keys before any of its controls.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, guarded([this] { toggleSqlMode(); }));
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape closes the window directly, without the question that quitButton() asks.
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    // The clock panel is refreshed every second for as long as the window exists.
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, guarded([this] { updateClock(); }));
    clock_->start();
}

QWidget* TFrmPrincipalRO::buildBanner()
{
    auto* banner = new QWidget(this);
    banner->setObjectName("banner");
    banner->setAutoFillBackground(true);
    banner->setStyleSheet("#banner { background: #1d4e89; }");
    auto* row = new QHBoxLayout(banner);
    auto* logo = new ClickableLabel(banner);
    logo->setObjectName("logo");
    logo->setPixmap(QPixmap(":/shell/logo.png"));
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolTip(kCourtSite);
    logo->onClick = [] { QDesktopServices::openUrl(QUrl(kCourtSite)); };
    row->addWidget(logo);
    row->addStretch(1);
    auto* quitButton = new QPushButton("Sair", banner);
    quitButton->setObjectName("btnSair");
    connect(quitButton, &QPushButton::clicked, this, guarded([this] { this->quitButton(); }));
    row->addWidget(quitButton);
    return banner;
}

QWidget* TFrmPrincipalRO::buildFilters()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);

    row->addWidget(new QLabel("I.N.", panel));
    ComboBox2 = new QComboBox(panel);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setMinimumContentsLength(28);
    row->addWidget(ComboBox2);

    row->addWidget(new QLabel("Mês Referência:", panel));
    cbMesRef = new QComboBox(panel);
    cbMesRef->setObjectName("cbMesRef");
    for (int month = 1; month <= 12; ++month) cbMesRef->addItem(monthListItem(month));
    // No month shows until prepareToShow() preselects one.
    cbMesRef->setCurrentIndex(-1);
    // activated reports only the user's choice; prepareToShow() therefore calls setMonth() itself
    // after setting the index.
    connect(cbMesRef, &QComboBox::activated, this, guarded([this](int index) { setMonth(index); }));
    row->addWidget(cbMesRef);

    auto* vinculo = new QGroupBox("Vinc Receita/Despesa", panel);
    auto* vrow = new QHBoxLayout(vinculo);
    edVingrupo = new QLineEdit(vinculo);
    edVingrupo->setObjectName("edVingrupo");
    edVingrupo->setMaxLength(3);
    edVingrupo->setFixedWidth(48);
    edVinCodigo = new QLineEdit(vinculo);
    edVinCodigo->setObjectName("edVinCodigo");
    edVinCodigo->setMaxLength(3);
    edVinCodigo->setFixedWidth(48);
    btnconsultaPre = new QPushButton("...", vinculo);
    btnconsultaPre->setObjectName("btnconsultaPre");
    btnconsultaPre->setToolTip("Consulta tabela de Vinculos");
    LGRUPO = new QLabel(vinculo);
    LGRUPO->setObjectName("LGRUPO");
    LCODIGO = new QLabel(vinculo);
    LCODIGO->setObjectName("LCODIGO");
    vrow->addWidget(edVingrupo);
    vrow->addWidget(edVinCodigo);
    vrow->addWidget(btnconsultaPre);
    auto* names = new QVBoxLayout;
    names->addWidget(LGRUPO);
    names->addWidget(LCODIGO);
    vrow->addLayout(names, 1);
    row->addWidget(vinculo, 1);
    // textChanged keeps the context in step with every keystroke and every setText.
    // editingFinished below runs the name lookup only when editing ends.
    connect(edVingrupo, &QLineEdit::textChanged, this, [this](const QString& t) { context_.edVingrupo = t; });
    connect(edVinCodigo, &QLineEdit::textChanged, this, [this](const QString& t) { context_.edVinCodigo = t; });
    connect(edVingrupo, &QLineEdit::editingFinished, this, guarded([this] { edVingrupoExit(); }));
    connect(edVinCodigo, &QLineEdit::editingFinished, this, guarded([this] { edVinCodigoExit(); }));
    navigateWithEnterAndArrows(edVingrupo);
    navigateWithEnterAndArrows(edVinCodigo);
    connect(btnconsultaPre, &QPushButton::clicked, this, guarded([this] { openBindingSearch(); }));

    row->addWidget(new QLabel("Entidade:", panel));
    cbent = new QComboBox(panel);
    cbent->setObjectName("cbent");
    cbent->setToolTip(QString("Filtra somente a entidade selecionada.").toUpper());
    cbent->setMinimumContentsLength(24);
    connect(cbent, &QComboBox::activated, this, guarded([this](int index) { cbentChange(index); }));
    row->addWidget(cbent);

    lblSql = new QLabel("Modo SQL (ATIVADO)", panel);
    lblSql->setObjectName("lblSql");
    lblSql->setStyleSheet("color: green; font-weight: bold; font-style: italic; text-decoration: underline;");
    // The Tag property mirrors the SQL mode: 1 while the label is shown, 0 while it is hidden.
    lblSql->setProperty("Tag", 0);
    lblSql->hide();
    row->addWidget(lblSql);

    btnConfig = new QPushButton("Configurações", panel);
    btnConfig->setObjectName("btnConfig");
    btnConfig->setToolTip("Configurações");
    connect(btnConfig, &QPushButton::clicked, this, guarded([this] { openSettings(); }));
    row->addWidget(btnConfig);
    return panel;
}

// Runs before prepareToShow(). If any step inside guard() fails, the function returns early and
// the procedure installer is not run.
void TFrmPrincipalRO::initialise()
{
    // 1-2. Caption: version, and the date of the last update when the updater left its file.
    if (!guard([&] {
            QString caption = "VELMAR - Versão " + QString(VELMAR_VERSION_TEXT);
            const QFileInfo updater = fileWithoutBox(dm_.locations().programDir, kUpdaterFile);
            if (updater.exists())
                caption += " - Atualizado dia " + shortDate(updater.lastModified().date()) + " "
                           + updater.lastModified().time().toString("HH:mm:ss");
            setWindowTitle(caption);
            // 3. User name.
            panel_[2]->setText("Usuário: " + userName_);
            // 4. Dates are written "dd/mm/yyyy" everywhere through core/Dates.
            // 5. Connect (FatalError ends the program).
            dm_.openConnection();
            // 7 (before 6). The month names never depend on the installer.
            context_.VarMeses = monthNames();
            // 8. Client record.
            const ClientRecord client = dm_.clientRecord();
            // The year comes from the client record's ano(), while mexer keeps only the first four
            // characters of the exercise field.
            context_.VarAno = client.ano();
            context_.mexer = client.mexer.left(4);
            panel_[0]->setText("Exercício: " + client.mexer);
        }))
        return;
    // 6. The procedure installer reports its own outcome; its failure does not undo the
    // exercise year or the month names already read.
    if (installer_) guard(installer_);
}

// Returns false, after closing the window, only when the user declines to continue without
// allocation. An error inside guard() leaves proceed true, so the window stays open.
bool TFrmPrincipalRO::prepareToShow()
{
    // Maximised also where no window manager does it for us.
    if (QScreen* scr = screen()) setGeometry(scr->availableGeometry());
    // Sets the geometry before maximising so the window still fills the available area where no
    // window manager maximises it.
    showMaximized();
    updateClock();
    bool proceed = true;
    guard([&] {
        // 1-2. Month preselection and its period.
        const int index = preselectedMonth(Clock::today(), context_.mexer.toInt());
        cbMesRef->setCurrentIndex(index);
        setMonth(index);
        // 3. Entity list.
        fillEntities();
        // 4. Exercise again from the client record.
        context_.mexer = dm_.clientRecord().mexer.left(4);
        // 5. Instruction list by exercise, first page.
        fillInstructions();
        // 6. Payment orders without allocation.
        proceed = checkApportionment();
    });
    if (!proceed) close();
    return proceed;
}

void TFrmPrincipalRO::setMonth(int index)
{
    // The exercise is read again before the month is stored, so the month's period is built on the
    // current exercise.
    context_.mexer = dm_.clientRecord().mexer.left(4);
    context_.setMonth(index);
    emit contextChanged();
}

void TFrmPrincipalRO::fillEntities()
{
    cbent->clear();
    // The blank first item stands for no entity filter; cbentChange() clears the entity when it is
    // chosen.
    cbent->addItem(QString());
    dm_.inTransaction([&](db::Transaction& tr) {
        db::Statement st(tr, "SELECT * FROM TABEMPRESA");
        for (st.execute(); st.next();)
            cbent->addItem(formatNumber("#00", st.integer("EMPRESA")) + " - " + st.text("NOME"));
    });
    // Selecting the blank item here does not emit activated, so the entity fields are cleared by
    // hand just below.
    cbent->setCurrentIndex(0);
    context_.VarEntidade.clear();
    context_.VarEntidadeNome.clear();
}

void TFrmPrincipalRO::cbentChange(int index)
{
    // Items look like "12 - NAME": the text before the first " - " is parsed as the code, here 12,
    // and looked up again in TABEMPRESA.
    const QString item = cbent->itemText(index);
    context_.VarEntidade.clear();
    context_.VarEntidadeNome.clear();
    if (!item.isEmpty()) {
        bool ok = false;
        const qlonglong code = item.section(" - ", 0, 0).trimmed().toLongLong(&ok);
        // A text before " - " that is not a number throws ConversionError, and the entity stays
        // cleared.
        if (!ok) throw ConversionError("'" + item.section(" - ", 0, 0) + "' is not a valid integer value");
        dm_.inTransaction([&](db::Transaction& tr) {
            db::Statement st(tr, "SELECT * FROM TABEMPRESA WHERE EMPRESA = ?");
            st.bind(0, std::int64_t(code));
            st.execute();
            // A code that is no longer in the table leaves both entity fields empty, and
            // contextChanged is still emitted.
            if (st.next()) {
                context_.VarEntidade = QString::number(st.integer("EMPRESA"));
                context_.VarEntidadeNome = st.text("NOME");
            }
        });
    }
    emit contextChanged();
}

void TFrmPrincipalRO::fillInstructions()
{
    const int ano = context_.mexer.toInt();
    ComboBox2->clear();
    ComboBox2->addItems(reports::Catalogue::selectorItems(ano));
    // The selector is set without emitting activated, so chosenInstruction() does not run; the
    // LC101 page is shown directly instead.
    ComboBox2->setCurrentIndex(0);
    context_.instruction = ComboBox2->currentText();
    showPage("LC101");
}

int TFrmPrincipalRO::ordersWithoutApportionment()
{
    // An order with cheques and no allocation rows is exactly what this check must catch:
    // both sums are taken as zero when there is nothing to add.
    int n = 0;
    // Counts orders with COMP = 'S' whose cheque total differs from their allocation total. For
    // example, cheques of 500.00 with no allocation rows give 500 <> 0 and the order is counted,
    // while an order with neither gives 0 = 0 and is not. PAGO and RATEIO are selected but only
    // the rows are counted.
    dm_.inTransaction([&](db::Transaction& tr) {
        db::Statement st(tr,
            "SELECT ORDPAG.ORDPG, "
            "CAST((SELECT SUM(CHEQORD.VALOR) FROM CHEQORD WHERE CHEQORD.ORDPG = ORDPAG.ORDPG) AS NUMERIC(15, 2)) AS PAGO, "
            "CAST((SELECT SUM(RATEIO_PAGAMENTO.VALOR) FROM RATEIO_PAGAMENTO WHERE RATEIO_PAGAMENTO.ORDPG = ORDPAG.ORDPG) AS NUMERIC(15, 2)) AS RATEIO "
            "FROM ORDPAG WHERE ORDPAG.COMP = 'S' AND "
            "COALESCE((SELECT SUM(CHEQORD.VALOR) FROM CHEQORD WHERE CHEQORD.ORDPG = ORDPAG.ORDPG), 0) <> "
            "COALESCE((SELECT SUM(RATEIO_PAGAMENTO.VALOR) FROM RATEIO_PAGAMENTO WHERE RATEIO_PAGAMENTO.ORDPG = ORDPAG.ORDPG), 0)");
        for (st.execute(); st.next();) ++n;
    });
    return n;
}

bool TFrmPrincipalRO::checkApportionment()
{
    const int n = ordersWithoutApportionment();
    // With no such order nothing is asked and the program continues. Otherwise the user's answer
    // to the question decides.
    if (n == 0) return true;
    return messages_.ask(">>> Atenção <<<", apportionmentQuestionText(n), MessageIcon::Question);
}

QWidget* TFrmPrincipalRO::page(const QString& nome) const
{
    // Only direct children of the stack are searched. An unknown name yields null, and showPage()
    // then leaves the current page in place.
    return book_->findChild<QWidget*>(nome, Qt::FindDirectChildrenOnly);
}

void TFrmPrincipalRO::showPage(const QString& nome)
{
    if (QWidget* w = page(nome)) book_->setCurrentWidget(w);
}

// The stack always holds the pages built in buildWindow(), one of which is current.
QString TFrmPrincipalRO::currentPageName() const { return book_->currentWidget()->objectName(); }

// Index 0, 1 or 2, as laid out in buildWindow().
QString TFrmPrincipalRO::panelText(int index) const { return panel_[index]->text(); }

void TFrmPrincipalRO::toggleSqlMode()
{
    // The label's visibility is the state: a hidden label means SQL mode is being switched on.
    const bool on = lblSql->isHidden();
    lblSql->setVisible(on);
    lblSql->setProperty("Tag", on ? 1 : 0);
    context_.sqlMode = on;
}

void TFrmPrincipalRO::edVingrupoExit()
{
    showLookup(LGRUPO, context_.LGRUPO, lookUpGroup(dm_.Conexao(), edVingrupo->text()));
}

void TFrmPrincipalRO::edVinCodigoExit()
{
    // The code's name is looked up within the group typed in the group box.
    showLookup(LCODIGO, context_.LCODIGO, lookUpCode(dm_.Conexao(), edVingrupo->text(), edVinCodigo->text()));
}

void TFrmPrincipalRO::showLookup(QLabel* label, QString& nome, const BindingLookup& output)
{
    // A text that matches nothing clears the name, so no report prints the name of another
    // binding; the box keeps the text.
    nome = output.nome;
    label->setText(nome);
    emit contextChanged();
    // The notice and the binding search appear only for a non-empty text that matched nothing, and
    // only after the label and context have been updated.
    if (output.empty || output.found) return;
    messages_.notice("Atenção", output.message);
    openBindingSearch();
}

void TFrmPrincipalRO::openBindingSearch()
{
    TFrmPesquisaVinculo search(
        [this](bool onlyUsed) { return loadBindings(dm_.Conexao(), onlyUsed); }, messages_, this);
    if (search.exec() == QDialog::Accepted) {
        if (const std::optional<Binding> v = search.chosen()) {
            // Setting the boxes updates the context's group and code through their textChanged
            // connections. The names are taken from the chosen binding, without another lookup.
            edVingrupo->setText(v->vingrupo);
            edVinCodigo->setText(v->vincodigo);
            context_.LGRUPO = v->vingruponome;
            context_.LCODIGO = v->vincodigonome;
            LGRUPO->setText(context_.LGRUPO);
            LCODIGO->setText(context_.LCODIGO);
            emit contextChanged();
        }
    }
    // Also when the lookup was opened while the focus was leaving a box: the focus goes to
    // the group box once that move has ended.
    edVingrupo->setFocus();
    QTimer::singleShot(0, edVingrupo, [this] { edVingrupo->setFocus(); });
}

void TFrmPrincipalRO::openSettings()
{
    // The settings dialog works on the configuration file at the program's locations and is modal.
    TfrmConfig settingsDialog(configIniPath(dm_.locations()), this);
    settingsDialog.exec();
}

void TFrmPrincipalRO::updateClock()
{
    const QDateTime now = Clock::now();
    // The hour has no leading zero and the text ends with a space, for example "... - 9:05:07 ".
    panel_[1]->setText(longDate(now.date()) + " - " + now.time().toString("H:mm:ss") + " ");
}

void TFrmPrincipalRO::quitButton()
{
    // The window closes only when the user confirms.
    if (messages_.ask("Sair?", "Sair do VELMAR?", MessageIcon::Question)) close();
}

}  // namespace velmar
