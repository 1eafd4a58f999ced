#pragma once
// What the windows of one collection show alike: the grid of its shares on
// the sale lines ("Ödenen", slip, dates, goods, quantity, price, total,
// interest, collected), from rows in memory, and the slip's boxes (number,
// kind, amount, discount, date, due date, document, bank, debtor,
// description): the re-distribution and the goods paid by a collection.
#include "collections/engine/Redistribution.h"

#include <QString>

#include <vector>

class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

platform::ui::DataGrid* makePaidRowsGrid(QWidget* parent, const char* name, platform::ui::QueryModel* model,
                                         const QString& dateTitle);
void fillPaidRows(platform::ui::QueryModel* model, const std::vector<RedistributionRow>& rows);

struct CollectionSlipBoxes {
    QLabel* tahsilatNo = nullptr;
    QLabel* turu = nullptr;
    QLabel* meblag = nullptr;
    QLabel* iskonto = nullptr;
    QDateEdit* fisTarihi = nullptr;   // never empty
    QDateEdit* fisVadesi = nullptr;   // empty without a due date
    QLineEdit* evrak = nullptr;
    QLineEdit* banka = nullptr;
    QLineEdit* borclu = nullptr;
    QLineEdit* aciklama = nullptr;
};

// The captions of the six inputs, in the order above.
struct CollectionSlipCaptions {
    QString tarih, vade, evrak, banka, borclu, aciklama;
};

// The boxes as rows of the form; the inputs carry the object names
// DBEdit_FisTarihi, DBEdit_FisVadesi, DBEdit_Evrak, DBEdit_Banka,
// DBEdit_Borclu and DBEdit_Aciklama.
CollectionSlipBoxes addCollectionSlipBoxes(QWidget* owner, QFormLayout* form, const CollectionSlipCaptions& captions);
// Shows the collection in them, without a change signal from the dates;
// amounts "%0.2n" followed by amountSuffix.
void showCollectionSlip(const CollectionSlipBoxes& boxes, const RedistributionCollection& c,
                        const QString& amountSuffix = {});

}  // namespace collections
