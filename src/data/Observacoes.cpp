/*
 * Holds one RO_OBS observation in a one-row table. abre reads the keyed row in its own committed
 * transaction and appends it, and setOBS edits the text in place. pendente compares the text with
 * the one read, and salva writes it back with one UPDATE OR INSERT.
 */
#include "data/Observacoes.h"

namespace velmar {

namespace {
const QString kObs = QStringLiteral("OBS");
}

Observacoes::Observacoes(db::Database& database) : database_(database), qrobs_(QStringLiteral("qrobs"))
{
    qrobs_.addField(FieldDef::string(QStringLiteral("INS"), 3));
    qrobs_.addField(FieldDef::string(QStringLiteral("ANEXO"), 5));
    qrobs_.addField(FieldDef::integer(QStringLiteral("ANO")));
    qrobs_.addField(FieldDef::integer(QStringLiteral("MES")));
    qrobs_.addField(FieldDef::memo(kObs));
}

void Observacoes::fecha()
{
    qrobs_.cancel();
    qrobs_.clear();
    aberto_ = false;
    novo_ = false;
    obsGravada_.clear();
}

void Observacoes::abre(const ChaveObservacao& chave)
{
    // The previous row and flags are cleared first, so an abre whose query throws leaves nothing
    // open.
    fecha();
    chave_ = chave;
    bool found = false;
    QString text;
    db::Transaction tr(database_);
    db::Statement st(tr, QStringLiteral("SELECT * FROM RO_OBS WHERE INS=? AND ANEXO=? AND ANO=? AND MES=?"));
    st.bindAll({chave.ins, chave.annex, std::int64_t(chave.ano), std::int64_t(chave.month)});
    st.execute();
    if (st.next()) {
        found = true;
        text = st.text(kObs);
    }
    st.close();
    tr.commit();

    qrobs_.appendRecord({{QStringLiteral("INS"), chave.ins},
                         {QStringLiteral("ANEXO"), chave.annex},
                         {QStringLiteral("ANO"), chave.ano},
                         {QStringLiteral("MES"), chave.month},
                         {kObs, found ? FieldValue(text) : FieldValue()}});
    qrobs_.first();
    aberto_ = true;
    // A row not found stays pending even with no text typed, so salva stores it.
    novo_ = !found;
    obsGravada_ = text;
}

QString Observacoes::OBS() const { return qrobs_.text(kObs); }

void Observacoes::setOBS(const QString& text)
{
    if (!aberto_ || text == OBS()) return;
    qrobs_.first();
    qrobs_.edit();
    qrobs_.setValue(kObs, text);
    qrobs_.post();
}

// For example, a stored "abc" edited to "abd" and then back to "abc" is no longer pending.
bool Observacoes::pendente() const { return aberto_ && (novo_ || OBS() != obsGravada_); }

void Observacoes::salva()
{
    if (!pendente()) return;
    const QString text = OBS();
    db::Transaction tr(database_);
    // Keyed like the row was selected; a row stored meanwhile by another workstation is
    // updated, as the last save wins.
    tr.execute(QStringLiteral("UPDATE OR INSERT INTO RO_OBS (INS, ANEXO, ANO, MES, OBS) VALUES (?, ?, ?, ?, ?) "
                              "MATCHING (INS, ANEXO, ANO, MES)"),
               {chave_.ins, chave_.annex, std::int64_t(chave_.ano), std::int64_t(chave_.month), text});
    tr.commit();
    // Reached only after the commit. If execute or commit throws, the flags stay as they were and
    // the change remains pending.
    novo_ = false;
    obsGravada_ = text;
}

bool OBS_OK(Observacoes& qrobs, const ChaveObservacao& chave, const EditorDeObservacao& editor)
{
    qrobs.abre(chave);
    // With no editor the result is false; either way the row stays selected.
    return editor && editor(qrobs);
}

}  // namespace velmar
