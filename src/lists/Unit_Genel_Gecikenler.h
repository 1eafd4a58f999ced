#pragma once
// TForm_Genel_Gecikenler ("Genel Gecikenler Listesi"): every customer of the
// branch with an overdue amount, as a text report of fixed-width lines at
// three depths ("Detay": customers; with their overdue sub-accounts; with
// the overdue sale lines of each), coloured by line type.  The grid reads
// the report page by page as it scrolls (the lines are written from one
// ordered pass of the books); the totals come from a statement of their own.
#include "lists/engine/OverdueListReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QButtonGroup;

namespace lists {

class TForm_Genel_Gecikenler : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_Genel_Gecikenler(QWidget* parent = nullptr);

    QButtonGroup* Detay = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;

    OverdueDepth depth() const;
    // The branch the report was last read for.
    QString sube() const { return m_sube; }

protected:
    void buildStatements() override;
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    QString m_sube;
};

extern QPointer<TForm_Genel_Gecikenler> Form_Genel_Gecikenler;

platform::report::ListReport TForm_GenelGecikenlerQR(const TForm_Genel_Gecikenler& list);

QWidget* makeGenelGecikenler(const QVariantList& args);

}  // namespace lists
