#pragma once
// The SQL window of SQL mode: the statements a report ran, each followed by its parameter
// values (see data/SqlTrace.h), in a read-only text area; "Cancela&r" closes it.

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace velmar {

class TFrmSql : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSql(const QStringList& lines, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btnCancela = nullptr;

    // The viewer of a SqlTrace: shows the lines modally and discards the window.
    static void display(const QStringList& lines, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace velmar
