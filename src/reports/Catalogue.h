#pragma once
// The report catalogue: one row per box of the six notebook pages, as data. The main window
// draws its pages from it, the launcher runs a row, and `velmar-cli list` prints it. Nothing
// here uses widgets.
//
// A row says what a click on its box does: the checks run from left to right (month,
// annual question, typed-in data, observation), then its kind (run the report, show it
// modally, show a notice, choose the typed-in annex, open the councillors' screen), the
// report form and its layout template for the exercise, and the pop-up menu with the layout
// commands. Every row has an identifier PAGE/ANNEX ("LC101/04", "IN14-SAUDE/13A"), which
// the command line accepts.

#include <vector>

#include <QString>
#include <QStringList>

#include "core/Messages.h"

namespace velmar {

struct WorkingContext;

namespace reports {

// The exercise year a choice is made on: `mexer` as last read from the client record, and
// `VarAno` as read when the program started. They differ only when the client record
// changed under a running program.
struct Exercicio {
    int mexer = 0;
    int VarAno = 0;

    static Exercicio of(const WorkingContext& context);
    static Exercicio of(int ano) { return {ano, ano}; }
};

// A text that changes from one exercise year on: `antes` before `aPartirDe`, `depois` from
// that year on. With `aPartirDe` 0 it is always `antes`.
struct PorAno {
    QString antes;
    int aPartirDe = 0;
    QString depois;
    bool pelaVarAno = false;   // tested on VarAno instead of mexer

    PorAno() = default;
    PorAno(const char* sempre) : antes(QString::fromUtf8(sempre)) {}
    PorAno(QString antes, int aPartirDe, QString depois, bool pelaVarAno = false)
        : antes(std::move(antes)), aPartirDe(aPartirDe), depois(std::move(depois)), pelaVarAno(pelaVarAno) {}

    QString para(const Exercicio& ex) const;
    bool vazio() const { return antes.isEmpty() && depois.isEmpty(); }
};

// One launch check.
struct Verificacao {
    enum class Tipo {
        Mes,             // M: a month must be chosen; the month list opens when none is
        MesSemLista,     // M-: as M, the list stays closed
        Anual,           // A: not December -> "Este Relatório é Anual, ..." (No preselected)
        AnualSim,        // A': as A with Yes preselected
        AnualCalcular,   // B: not December -> "Esse relatório é anual. ..." (no icon)
        Observacao,      // O(i, a): the observation editor must be confirmed
        Digitacao,       // the entry step of the LC101 information files (annex "06", "24")
    };
    Tipo tipo;
    PorAno instrucao;    // Observacao: instruction key ("13", "14", "17", "22", "99")
    QString annex;       // Observacao: annex key ("1", "10A"); Digitacao: "06" or "24"
    int aPartirDe = 0;   // Digitacao: only from this exercise year (mexer) on; 0 always

    QString codigo() const;   // "M", "M-", "A", "A'", "B", "O(13, 1)", "D(24)"
};

// What a click does once the checks have passed.
enum class TipoCaixa {
    Executa,        // run: the standard launch sequence
    Modal,          // create the form, month, print settings, show it modally, release it
    Aviso,          // show a notice only
    Digitacao0809,  // choose annex 08 or 09 and open the IN14 typed-values screen
    Vereadores,     // the councillors' subsidies screen, without checks
    Oculta,         // hidden and disabled
    Desabilitada,   // shown greyed, does nothing
};

// A question asked before the form is shown, whose answer the form reads as an option
// ("Sim" or "Não"): title "CONFIRMAÇÃO", question icon, Yes and No.
struct PerguntaDaCaixa {
    QString option;   // "ImpZeradas", "ImpRemanejamento"
    QString texto;
    bool vazia() const { return option.isEmpty(); }
};

struct AvisoDaCaixa {
    QString title;
    QString texto;
    MessageIcon icone = MessageIcon::Information;
};

struct CaixaDoCatalogo {
    QString pagina;     // notebook page: "LC101", "EMENDA29", "ENSINO", "IN14-SAÚDE", ...
    QString id;         // "LC101/04", "ENSINO/INSTRUCOES", ...
    QString legenda;    // the caption, exactly as the users know it
    std::vector<Verificacao> verificacoes;
    TipoCaixa tipo = TipoCaixa::Executa;
    PorAno formulario;  // report form (or screen) by name
    PorAno modelo;      // layout template file name in the template directory, "" for none
    QString menu;       // pop-up menu with the layout commands, "" for none
    int ocultaAPartirDe = 0;   // hidden from this exercise year (mexer) on; 0 never
    PerguntaDaCaixa pergunta;
    AvisoDaCaixa aviso;

    bool visivel(const Exercicio& ex) const;
    bool habilitada() const { return tipo != TipoCaixa::Oculta && tipo != TipoCaixa::Desabilitada; }
    QString formularioPara(const Exercicio& ex) const { return formulario.para(ex); }
    QString modeloPara(const Exercicio& ex) const { return modelo.para(ex); }
    QString verificacoesTexto() const;   // "M, A, O(13, 10A)"
};

// Names of the typed-in data screens, as rows and checks need them.
inline constexpr char kTelaDigitacaoXml[] = "frmDigitacaoXML";    // LC101 information files
inline constexpr char kTelaDigitacaoIN14[] = "frmDigitacaoIN14";  // IN14 typed values 08/09
inline constexpr char kTelaVereadores[] = "TFrmVereador";         // councillors' subsidies

class Catalogo {
public:
    // The whole catalogue, pages in notebook order, boxes in page order.
    static const Catalogo& padrao();

    const std::vector<CaixaDoCatalogo>& caixas() const { return caixas_; }
    std::vector<const CaixaDoCatalogo*> daPagina(const QString& pagina) const;
    // By identifier, without regard to case; null when there is none.
    const CaixaDoCatalogo* porId(const QString& id) const;

    // The six notebook pages in order, and the page part of an identifier ("IN14-SAUDE").
    static const QStringList& paginas();
    static QString idDaPagina(const QString& pagina);

    // The instruction selector: its items for an exercise year (from 2005 on with the
    // fourth item "Relatórios Gerenciais"), the page an item shows, and whether picking an
    // item empties the binding boxes.
    static QStringList itensDoSeletor(int ano);
    static QString paginaDaInstrucao(int ano, int index);
    static bool esvaziaVinculo(int ano) { return ano >= 2005; }

    // The screens a row needs for an exercise, beyond its report form: "frmDigitacaoXML" for
    // the entry step, "frmDigitacaoIN14" for the 08/09 choice, "TFrmVereador".
    static QStringList telasNecessarias(const CaixaDoCatalogo& caixa, const Exercicio& ex);

    // The screens the desktop program of this version has, by the names above. A screen
    // joins this list when it lands; until then the boxes that need it say they are not
    // available.
    static const QStringList& telasDestaVersao();
    // Whether this version does what the box does in an exercise: a box shown that acts,
    // whose report form is registered and whose screens exist.
    static bool disponivel(const CaixaDoCatalogo& caixa, const Exercicio& ex,
                           const QStringList& telas = telasDestaVersao());

private:
    Catalogo();
    std::vector<CaixaDoCatalogo> caixas_;
};

}  // namespace reports
}  // namespace velmar
