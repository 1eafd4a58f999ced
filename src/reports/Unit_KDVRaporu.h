#pragma once
// TForm_KDVRaporu ("Dönemsel KDV Raporu"): per VAT rate the opening stock,
// invoiced purchases and sales invoices of a period with their VAT and the
// difference (reports/engine/VatReport.h), a profit percentage taken off the
// sales, and the totals in a small table.  Any change of a filter loads
// again.  Printed by TForm_KdvRaporuQR.
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QSpinBox;

namespace reports {

class TForm_KDVRaporu : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_KDVRaporu();

    lists::DateRange Tarihler;
    QSpinBox* SpinEdit_Kar = nullptr;
    QCheckBox* CheckBox_Devirler = nullptr;
    // The totals table: [Devir, Alış, Satış, Fark] × [Matrah, KDV].
    QLineEdit* Edit_DevirMatrah = nullptr;
    QLineEdit* Edit_DevirKDV = nullptr;
    QLineEdit* Edit_AlisMatrah = nullptr;
    QLineEdit* Edit_AlisKDV = nullptr;
    QLineEdit* Edit_SatisMatrah = nullptr;
    QLineEdit* Edit_SatisKDV = nullptr;
    QLineEdit* Edit_FarkMatrah = nullptr;
    QLineEdit* Edit_FarkKDV = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_KDVRaporu> Form_KDVRaporu;

platform::report::ListReport TForm_KdvRaporuQR(const TForm_KDVRaporu& report);

QWidget* makeKdvRaporu(const QVariantList& args);

}  // namespace reports
