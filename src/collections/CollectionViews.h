#pragma once
// What the windows of one collection show alike: the grid of its shares on
// the sale lines ("Ödenen", slip, dates, goods, quantity, price, total,
// interest, collected), from rows in memory, and the head over it (the
// customer, the slip's boxes and its facts): the re-distribution and the
// goods paid by a collection.
#include "collections/engine/Redistribution.h"

#include <QString>

#include <vector>

class QBoxLayout;
class QDateEdit;
class QFormLayout;
class QGroupBox;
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

// The captions of the slip's six inputs: date, due date, document, bank,
// debtor, description.
struct CollectionSlipCaptions {
    QString tarih, vade, evrak, banka, borclu, aciklama;
};

// The captions of the customer's boxes; an empty caption leaves its box out.
struct CollectionCustomerCaptions {
    QString musteriNo{}, kodu{}, adi{}, ortak{}, telefon{}, cep{}, komisyoncu{}, danisman{}, barkod{};
};

// The head of a window over one collection, beside which the window's own
// widgets stand: the customer's boxes, the slip's boxes (number, kind,
// amount, discount, then the inputs date, due date, document, bank, debtor
// and description) and the group "Fiş İşlem Bilgileri" that each window
// fills with the slip's facts as it shows them.
class CollectionHeader {
public:
    QLabel* Label_MusteriNo = nullptr;
    QLabel* Label_Kodu = nullptr;
    QLabel* Label_Adi = nullptr;
    QLabel* Label_Ortak = nullptr;
    QLabel* Label_Telefon = nullptr;
    QLabel* Label_Cep = nullptr;        // only with its caption
    QLabel* Label_Komisyoncu = nullptr;
    QLabel* Label_Danisman = nullptr;   // only with its caption
    QLabel* Label_Barkod = nullptr;     // only with its caption
    QLabel* Label_TahsilatNo = nullptr;
    QLabel* Label_Turu = nullptr;
    QLabel* Label_Meblag = nullptr;
    QLabel* Label_Iskonto = nullptr;
    QDateEdit* DBEdit_FisTarihi = nullptr;   // never empty
    QDateEdit* DBEdit_FisVadesi = nullptr;   // empty without a due date
    QLineEdit* DBEdit_Evrak = nullptr;
    QLineEdit* DBEdit_Banka = nullptr;
    QLineEdit* DBEdit_Borclu = nullptr;
    QLineEdit* DBEdit_Aciklama = nullptr;

protected:
    // Lays the head out as one row of `into`; the widgets belong to owner.
    // The slip's inputs carry their member names as object names.
    void buildCollectionHeader(QWidget* owner, QBoxLayout* into, const CollectionCustomerCaptions& customer,
                               const CollectionSlipCaptions& slip);
    // Shows the collection's customer and slip, without a change signal from
    // the dates; amounts "%0.2n" followed by amountSuffix.
    void showCollectionHeader(const RedistributionCollection& c, const QString& amountSuffix = {});

    QFormLayout* m_slipForm = nullptr;   // the slip's rows, for a row of the window's own
    QGroupBox* m_slipInfo = nullptr;     // "Fiş İşlem Bilgileri", without a layout
};

}  // namespace collections
