#pragma once
// TForm_FirmaDetay ("Firma Detay"): one supplier firm with its address, the
// debits, credits and balance of its ledger account (kind 17), and the
// totals of its invoiced purchases, order-track purchases, supplier return
// invoices and purchase returns with a net column; each column leads to its
// list.  Made on demand by ShowFirmaDetay.
#include "details/DetailWindow.h"

class QGroupBox;
class QToolButton;

namespace details {

class TForm_FirmaDetay : public DetailWindow {
    Q_OBJECT
public:
    explicit TForm_FirmaDetay(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;   // the small button that closes

protected:
    void computeFigures(platform::db::ReadHandle reader) override;

private:
    // The window's parts, made by the constructor.
    QGroupBox* makeInfoBox();
    QGroupBox* makeInvoiceTable();
    QGroupBox* makeAccountTotals();
    void setUpDrillDowns();

    // The counts and account figures the drill-downs test.
    qint64 m_alis = 0, m_siparis = 0, m_iade = 0;
    int m_cari = 0;
    double m_borc = 0, m_alacak = 0;
};

QWidget* makeFirmaDetay(const QVariantList& args);

}  // namespace details
