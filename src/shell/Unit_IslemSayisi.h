#pragma once
// TForm_IslemSayisi ("İşlem Sayıları"): how many rows the main tables hold,
// on three pages counted when a page comes into view, and on the fourth the
// index rebuild: every index of the checked groups switched off and on
// again, all in one unit of work committed when every group is done; the
// first failing statement stops the rebuild and rolls everything back.
// Beside it, the running totals of the accounts are made afresh from the
// lines and what differed is told.
#include "shell/engine/TableMaintenance.h"

#include <QDialog>

#include <vector>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace shell {

class TForm_IslemSayisi : public QDialog {
    Q_OBJECT
public:
    explicit TForm_IslemSayisi(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QPushButton* BitBtn_Cik;   // "Çık"
    QAction* Action_Cik;       // Esc
    // Page "Indexler": a check box and a status box per group, in order.
    std::vector<QCheckBox*> groupChecks;
    std::vector<QLineEdit*> groupStatus;
    QPushButton* Bt_Islem;     // "İşlemi Gerçekleştir"
    QPushButton* Bt_Toplamlar; // "Hesap Toplamlarını Yeniden Hesapla"

    // The count box of a table (nullptr for a table not counted).
    QLineEdit* countBox(const QString& table) const;
    // Counts the tables of a count page into their boxes.
    void countPage(int page);
    // The rebuild; true when it was committed.
    bool rebuildIndexes();
    // The running totals of the accounts compared with the lines and made
    // afresh from them; the differences found, or nothing on an error.
    std::optional<std::vector<TotalsDifference>> recomputeTotals();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setStatus(int group, const QString& text, bool working);

    std::vector<std::pair<QString, QLineEdit*>> m_countBoxes;
};

}  // namespace shell
