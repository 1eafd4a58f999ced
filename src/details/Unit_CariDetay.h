#pragma once
// TForm_CariDetay ("Cari Detay"): one ledger account (CARI) with its debit,
// credit and balance totals and a month table from the month of its first
// movement to the later of the current month and the month of its last
// movement: each month's debits, credits and balance and the running
// balance at the month's end.  Made on demand by ShowCariDetay.
#include "details/DetailWindow.h"

class QAction;
class QMenu;

namespace details {

class TForm_CariDetay : public DetailWindow {
    Q_OBJECT
public:
    explicit TForm_CariDetay(QWidget* parent = nullptr);

    // YIL, AY (month name), BORCT, ALACAKT, BAKIYET, TOPBAK.
    platform::ui::DataGrid* RxDBGrid1;
    QMenu* PopupMenu1;
    QAction* Excel1;

    // The totals read at the show.
    double borc() const { return m_borc; }
    double alacak() const { return m_alacak; }

protected:
    void computeFigures(platform::db::ReadHandle reader) override;

private:
    void openStatement();

    double m_borc = 0;
    double m_alacak = 0;
};

QWidget* makeCariDetay(const QVariantList& args);

}  // namespace details
