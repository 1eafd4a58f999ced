#pragma once
// TForm_TL_YTL_LISTE ("YTL ve TL Fiyatlar"): the sale lines of one
// sub-account with their new-lira and old-lira prices and totals and the
// difference between the two.  Reads only: one indexed query, the computed
// columns filled in memory.
#include "data/TlYtlLines.h"

#include <QVariant>
#include <QWidget>

class QAction;
class QPushButton;

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace shell {

// The computed columns of one line (data/TlYtlLines.h).
using data::TlYtlAmounts;
using data::tlYtlAmounts;

class TForm_TL_YTL_LISTE : public QWidget {
    Q_OBJECT
public:
    explicit TForm_TL_YTL_LISTE(QWidget* parent = nullptr);

    int EkHesapRecordNo = 0;   // set by the opener before the window is shown

    platform::ui::DataGrid* RxDBGrid1;
    platform::ui::QueryModel* IBQuery1;
    QPushButton* BitBtn_Cik;   // "Çık"
    QAction* Action_Cik;       // Esc

    // Reads the lines of EkHesapRecordNo (on show).
    void open();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace shell
