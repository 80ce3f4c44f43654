#pragma once
// Payroll tables for the import tests, written by the test-only generator velmar-pxfixture
// (tests/data/paradox/pxfixture.cpp describes the description it reads).
//
//   QVERIFY2(hasPayrollGenerator(), "pxlib-dev");
//   QCOMPARE(writePayrollTable(dir.filePath("C_ANEXO9.DB"),
//                              "fields DESCCARGO:A:40 QTDFUNC:S VALORMES:N MESANO:A:7\n"
//                              "row PROFESSOR\t3\t1500.5\t03/2004\n"), QString());

#include <QProcess>
#include <QString>

namespace velmar::test {

inline bool hasPayrollGenerator()
{
#ifdef VELMAR_PXFIXTURE
    return true;
#else
    return false;
#endif
}

// "" when written, else why not.
inline QString writePayrollTable(const QString& path, const QByteArray& description)
{
#ifdef VELMAR_PXFIXTURE
    QProcess p;
    p.start(VELMAR_PXFIXTURE, {path});
    if (!p.waitForStarted()) return "velmar-pxfixture não iniciou";
    p.write(description);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError()) + " (velmar-pxfixture)";
    return {};
#else
    Q_UNUSED(path);
    Q_UNUSED(description);
    return "velmar-pxfixture não foi compilado (falta pxlib-dev)";
#endif
}

}  // namespace velmar::test
