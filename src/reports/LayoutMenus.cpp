#include "reports/LayoutMenus.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Messages.h"
#include "engine/TemplateFormat.h"
#include "engine/Templates.h"
#include "reports/CarregaLayout.h"
#include "reports/Launcher.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

QString textoAlterarLayout() { return QStringLiteral("Alterar Layout do Relatório"); }
QString textoRestaurarLayout() { return QStringLiteral("Restaurar Layout Inicial"); }

QString perguntaRestaurarLayout()
{
    return QStringLiteral("Todas alterações efetuadas no layout serão desfeitas!\r Deseja realmente restaurar o layout inicial ?");
}

QString avisoLayoutRestaurado() { return QStringLiteral("layout inicial restaurado !"); }

QString perguntaSubstituirModeloAlheio(const QString& arquivo)
{
    return QStringLiteral("O arquivo \"%1\" não é um layout deste programa: é o layout de outro programa, "
                          "ainda usado pelas estações que trabalham com ele.\r"
                          "Deseja substituí-lo pelo layout deste programa?")
        .arg(QDir::toNativeSeparators(arquivo));
}

QString avisoModeloAlheioMantido(const QString& arquivo)
{
    return QStringLiteral("O arquivo \"%1\" não é um layout deste programa e não foi excluído: "
                          "pode ser usado pelas estações que trabalham com outro programa. "
                          "Este relatório já é impresso com o layout inicial.")
        .arg(QDir::toNativeSeparators(arquivo));
}

const std::vector<MenuDeLayout>& menusDeLayout()
{
    static const std::vector<MenuDeLayout> menus = {
        {"pop1", "TFrmAnexo05", "VELMAR_05.RTM"},
        {"PopE1", "TFrmEnsino1", "VELMAR_E1.RTM"},
        {"PopE2", PorAno("TFrmEnsino2_2005", 2006, "TFrmEnsino2_2006"), PorAno("VELMAR_E2.RTM", 2006, "VELMAR_E2_2006.RTM")},
        {"PopE3", PorAno("TFrmEnsino3_2005", 2007, "TFrmEnsino3_2007", true), "VELMAR_E3.RTM"},
        {"PopE4", "TFrmEnsino4_2005", "VELMAR_E4.RTM"},
        {"PopE5", "TFrmEnsino5_2005", "VELMAR_E5.RTM"},
        {"PopE6", "TFrmEnsino6_2005", "VELMAR_E6.RTM"},
        {"PopE7", "TFrmEnsino7_2005", "VELMAR_E7.RTM"},
        {"PopE8", "TFrmEnsino8_2005", "VELMAR_E8.RTM"},
        {"PopE9", "TFrmEnsino9_2005", "VELMAR_E9.RTM"},
        {"PopE10", "TFrmEnsino10_2005", "VELMAR_E10.RTM"},
        {"PopE11", "TFrmEnsino11_2005", "VELMAR_E11.RTM"},
        {"PopS12", "TFrmSaude12_2005", "VELMAR_S12.RTM"},
        {"PopS13", "TFrmSaude13_2005", "VELMAR_S13.RTM"},
        {"PopS14", "TFrmSaude14_2005", "VELMAR_S14.RTM"},
        {"PopS15", "TFrmSaude15_2005", "VELMAR_S15.RTM"},
        {"PopS16", "TFrmSaude16_2005", "VELMAR_S16.RTM"},
    };
    return menus;
}

const MenuDeLayout* menuDeLayout(const QString& nome)
{
    for (const MenuDeLayout& menu : menusDeLayout())
        if (menu.nome == nome) return &menu;
    return nullptr;
}

bool modeloNosso(const QString& arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly)) return true;
    // The signature is the first key of every file we write: the head of the file tells.
    return engine::hasLayoutSignature(file.read(4096));
}

bool salvaModelo(const engine::Layout& layout, const QString& arquivo, Messages& messages)
{
    if (QFileInfo::exists(arquivo) && !modeloNosso(arquivo)
        && !messages.ask("ATENÇÃO", perguntaSubstituirModeloAlheio(arquivo), MessageIcon::Question))
        return false;
    engine::saveTemplateFile(layout, arquivo);
    return true;
}

ComandosDeLayout::ComandosDeLayout(Messages& messages, EditorDeLayout editor, std::function<QString()> diretorio)
    : messages_(messages), editor_(std::move(editor)), diretorio_(std::move(diretorio))
{
}

QString ComandosDeLayout::diretorio() const
{
    return diretorio_ ? diretorio_() : diretorioDeModelos();
}

void ComandosDeLayout::alterarLayout(const MenuDeLayout& menu, const Exercicio& ex)
{
    alterarLayout(menu.formulario.para(ex), menu.arquivo.para(ex));
}

void ComandosDeLayout::alterarLayout(const QString& formulario, const QString& arquivo)
{
    // 1. The form lives while the editor is open; leaving this scope releases it, also
    // when a step failed.
    const std::unique_ptr<ReportForm> form = ReportRegistry::instance().create(formulario);
    if (!form || !editor_) {
        messages_.notice("Atenção", textoIndisponivel());
        return;
    }
    // 2. A template of ours that cannot be read stops here, naming the file.
    CarregaLayout(*form, arquivo, messages_, diretorio());
    // 3. On also when there was no file, so the first save creates it.
    form->saveAsTemplate = true;
    // 4.
    editor_(*form);
}

void ComandosDeLayout::restaurarLayoutInicial(const MenuDeLayout& menu, const Exercicio& ex)
{
    restaurarLayoutInicial(menu.arquivo.para(ex));
}

void ComandosDeLayout::restaurarLayoutInicial(const QString& arquivo)
{
    const QString path = QDir(diretorio()).filePath(arquivo);
    if (!QFileInfo::exists(path)) return;
    if (!modeloNosso(path)) {
        messages_.notice("ATENÇÃO", avisoModeloAlheioMantido(path));
        return;
    }
    if (!messages_.ask("ATENÇÃO", perguntaRestaurarLayout(), MessageIcon::Question)) return;
    QFile file(path);
    if (file.exists() && !file.remove())
        throw std::runtime_error(QStringLiteral("Não foi possível excluir o arquivo de layout \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    messages_.notice("ATENÇÃO", avisoLayoutRestaurado(), MessageIcon::Information);
}

}  // namespace velmar::reports
