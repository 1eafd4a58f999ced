#pragma once
// TForm_Satis_Tahsilat_Analiz ("Satis-Tahsilat Analizi"): six month-by-month
// series of the branch on six tabs (reports/engine/SalesAnalysis.h), each
// with its grand totals under the grid; read once when shown.  No filters,
// print or drill-down.
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace reports {

class TForm_Satis_Tahsilat_Analiz : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_Satis_Tahsilat_Analiz();

    enum Tab { Satislar, Vadeli, Tahsilatlar, Cekler, Iskontolar, Pesin };
    lists::ListGrid& series(Tab tab) { return grid(int(tab)); }

protected:
    void buildStatements() override;
};

extern QPointer<TForm_Satis_Tahsilat_Analiz> Form_Satis_Tahsilat_Analiz;

QWidget* makeSatisTahsilatAnaliz(const QVariantList& args);

}  // namespace reports
