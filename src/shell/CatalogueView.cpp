#include "shell/CatalogueView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "errors/ErrorHandler.h"
#include "config/PrintSettings.h"
#include "engine/widgets/PrinterOutput.h"
#include "engine/widgets/PreviewDialog.h"
#include "reports/CarregaLayout.h"
#include "reports/Catalogue.h"
#include "shell/FrmPrincipalRO.h"
#include "shell/LayoutMenuBinding.h"
#include "shell/TFRMOBS.h"
#include "shell/TFrmSql.h"

namespace velmar {

using reports::Catalogo;
using reports::CaixaDoCatalogo;
using reports::ReportForm;

namespace {

const char* const kAreaDoCatalogo = "catalogo";

// What the user sees while a report runs: the form's title and its "Aguarde !!!" button,
// shown (not modally) and painted before the generate action starts.
class JanelaDeProgresso : public QWidget {
public:
    JanelaDeProgresso(const ReportForm& form, QWidget* parent) : QWidget(parent, Qt::Dialog)
    {
        setObjectName("progresso");
        setWindowTitle("VELMAR");
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(form.PnTitulo(), this);
        title->setObjectName("PnTitulo");
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        auto* botao = new QPushButton("Aguarde !!!", this);
        botao->setObjectName("SpeedButton1");
        botao->setEnabled(false);   // the run is already under way
        layout->addWidget(title);
        layout->addWidget(botao);
        setMinimumWidth(320);
    }
};

}  // namespace

CatalogueView::CatalogueView(TFrmPrincipalRO& janela, Tdm& dm, Messages& messages, QObject* parent)
    : QObject(parent), janela_(janela), dm_(dm)
{
    qrobs_ = std::make_unique<Observacoes>(dm.Conexao());
    sql_ = std::make_unique<SqlTrace>([this] { return janela_.context().modoSql; },
                                      [this](const QStringList& linhas) { TFrmSql::mostra(linhas, &janela_); });

    reports::LauncherHooks h;
    h.observacaoOk = [this](const QString& ins, const QString& annex) {
        const WorkingContext& c = janela_.context();
        return OBS_OK(*qrobs_, ChaveObservacao{ins, annex, c.VarAno, c.month()}, &janela_);
    };
    h.observations = qrobs_.get();
    h.sqlTrace = sql_.get();
    h.configReport = [this] { return reports::ConfigReport(dm_.Conexao(), janela_.context(), configIniPath(dm_.locais())); };
    h.saida = [this](const reports::PrintDestination& destino, const ReportForm& form) -> reports::ReportSink {
        const QString title = form.PnTitulo().trimmed();
        return [this, destino, title](const engine::Document& doc, const engine::Layout&) {
            if (destino.preview) {
                engine::showPreview(std::make_shared<engine::Document>(doc), title, destino.copies, &janela_);
            } else {
                QPrinter printer(QPrinter::HighResolution);
                printer.setDocName(title);
                engine::printDocument(doc, printer, destino.copies);
            }
        };
    };
    h.carregaLayout = [this, &messages](ReportForm& form, const QString& arquivo) {
        reports::CarregaLayout(form, arquivo, messages, reports::diretorioDeModelos(dm_.locais()));
    };
    h.abreListaDeMeses = [this] { janela_.cbMesRef->showPopup(); };
    h.mostraEGera = [this](ReportForm& form, const std::function<void()>& generate) {
        JanelaDeProgresso progresso(form, &janela_);
        progresso.adjustSize();
        progresso.move(janela_.geometry().center() - progresso.rect().center());
        progresso.show();
        progresso.repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        generate();
    };
    launcher_ = std::make_unique<reports::Launcher>(dm, janela.context(), messages, std::move(h));

    leExercicio = [this] { return dm_.clientRecord().mexer.left(4); };
    saidaDoGrupo = [this] { janela_.edVingrupoExit(); };
    connect(janela_.ComboBox2, &QComboBox::activated, this, guarded([this](int index) { instrucaoEscolhida(index); }));
    new LayoutMenuBinding(*this, janela_, dm_, messages);   // the layout commands of the boxes; a child of this
}

CatalogueView::~CatalogueView() = default;

void CatalogueView::desenha()
{
    const reports::Exercicio ex = reports::Exercicio::of(janela_.context());
    caixas_.clear();
    for (const QString& nome : Catalogo::paginas()) {
        QWidget* pagina = janela_.pagina(nome);
        delete pagina->findChild<QScrollArea*>(kAreaDoCatalogo, Qt::FindDirectChildrenOnly);

        auto* area = new QScrollArea(pagina);
        area->setObjectName(kAreaDoCatalogo);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        auto* lista = new QWidget(area);
        auto* linhas = new QVBoxLayout(lista);
        for (const CaixaDoCatalogo* c : Catalogo::padrao().daPagina(nome)) {
            auto* box = new QCheckBox(c->legenda, lista);
            box->setObjectName(c->id);
            box->setProperty("menu", c->menu);   // the layout commands attach here
            box->setEnabled(c->habilitada());
            box->setVisible(c->visivel(ex));
            if (c->habilitada() && !launcher_->disponivel(*c)) box->setToolTip(reports::textoIndisponivel());
            connect(box, &QCheckBox::clicked, this, guarded([this, box, c] {
                        box->setChecked(false);
                        launcher_->clica(*c);
                    }));
            linhas->addWidget(box);
            caixas_.insert(c->id, box);
        }
        linhas->addStretch(1);
        area->setWidget(lista);
        pagina->layout()->addWidget(area);
    }
    findChild<LayoutMenuBinding*>()->liga(caixas_);
}

void CatalogueView::instrucaoEscolhida(int index)
{
    WorkingContext& c = janela_.context();
    if (leExercicio) c.mexer = leExercicio();
    const int ano = c.mexer.toInt();
    c.instrucao = janela_.ComboBox2->itemText(index);
    janela_.mostraPagina(Catalogo::paginaDaInstrucao(ano, index));
    if (Catalogo::esvaziaVinculo(ano)) {
        janela_.edVingrupo->clear();
        janela_.edVinCodigo->clear();
        if (saidaDoGrupo) saidaDoGrupo();
    }
}

QCheckBox* CatalogueView::caixa(const QString& id) const { return caixas_.value(id); }

}  // namespace velmar
