// Observations of RO_OBS: a new row prints in this run without being stored; "Salvar"
// stores it for the next launch; a failed save keeps the change pending.

#include <QtTest>

#include "data/Observations.h"
#include "common/KlavFixture.h"

using namespace velmar;
using velmar::test::KlavFixture;

namespace {

const ObservationKey kAnexo13{"13", "13", 2024, 3};

int rowsOf(KlavFixture& k) { return k.rows("SELECT COUNT(*) FROM RO_OBS").value(0).toInt(); }

}  // namespace

class TestObs : public QObject {
    Q_OBJECT

private slots:
    void firstReportOfTheMonthStoresNothing()
    {
        KlavFixture k;
        Observations obs(k.database());
        // The editor types a text and confirms without saving.
        QVERIFY(OBS_OK(obs, kAnexo13, [](Observations& row) {
            row.setOBS("Saldo conferido com o inventário físico.");
            return true;
        }));
        QVERIFY(obs.isNew());
        QVERIFY(obs.isPending());
        QCOMPARE(obs.OBS(), QString("Saldo conferido com o inventário físico."));
        QCOMPARE(obs.qrobs().text("OBS"), obs.OBS());   // what the report pipeline prints
        QCOMPARE(rowsOf(k), 0);

        // The next launch starts from an empty text again.
        QVERIFY(!OBS_OK(obs, kAnexo13, [](Observations&) { return false; }));
        QVERIFY(obs.isNew());
        QCOMPARE(obs.OBS(), QString());
    }

    void savedTextIsFoundAtTheNextLaunch()
    {
        KlavFixture k;
        const QString longText = QString("Observação com acentos: ação, português. ").repeated(400);
        {
            Observations obs(k.database());
            obs.open(kAnexo13);
            obs.setOBS(longText);
            obs.save();
            QVERIFY(!obs.isPending());
        }
        // Another annex, month or year is another row.
        k.execute("INSERT INTO RO_OBS (INS, ANEXO, ANO, MES, OBS) VALUES ('13', '13', 2024, 4, 'abril')");
        k.execute("INSERT INTO RO_OBS (INS, ANEXO, ANO, MES, OBS) VALUES ('13', '13A', 2024, 3, 'outro anexo')");

        Observations obs(k.database());
        obs.open(kAnexo13);
        QVERIFY(!obs.isNew());
        QVERIFY(!obs.isPending());
        QCOMPARE(obs.OBS(), longText);

        // Editing a stored row updates it.
        obs.setOBS("revisada");
        QVERIFY(obs.isPending());
        obs.save();
        QCOMPARE(k.rows("SELECT OBS FROM RO_OBS WHERE INS = '13' AND ANEXO = '13' AND ANO = 2024 AND MES = 3").value(0),
                 QString("revisada"));
        QCOMPARE(rowsOf(k), 3);
    }

    void failedSaveKeepsTheChangePending()
    {
        KlavFixture k;
        k.execute("CREATE EXCEPTION E_RECUSA 'gravação recusada'");
        k.execute("CREATE TRIGGER RO_OBS_RECUSA FOR RO_OBS BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION E_RECUSA; END");
        Observations obs(k.database());
        obs.open(kAnexo13);
        obs.setOBS("texto digitado");
        QVERIFY_THROWS_EXCEPTION(db::DbError, obs.save());
        QVERIFY(obs.isPending());
        QCOMPARE(obs.OBS(), QString("texto digitado"));
        QCOMPARE(rowsOf(k), 0);

        // Once the database accepts it, saving again stores the same text.
        k.execute("DROP TRIGGER RO_OBS_RECUSA");
        obs.save();
        QVERIFY(!obs.isPending());
        QCOMPARE(k.rows("SELECT OBS FROM RO_OBS").value(0), QString("texto digitado"));
    }
};

QTEST_GUILESS_MAIN(TestObs)
#include "tst_obs.moc"
