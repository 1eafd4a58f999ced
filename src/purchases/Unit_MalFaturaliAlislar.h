#pragma once
// The purchases of one goods item: TForm_MalFaturaliAlislar (its invoiced
// purchase lines with the cost figures of MALMALIYET) and
// TForm_MalFaturaliGAlislar (its order purchase lines with their average
// cost).  Both show the goods panel; "Yardım" closes them.
#include "lists/frame/ListWindow.h"
#include "purchases/engine/PurchaseLists.h"

#include <QPointer>

class QCheckBox;

namespace purchases {

// The order list's average cost: the opening (DEVIRMIKTARI units at the unit
// cost DEVIRMALIYETI) and the lines' quantity and amount; "0" when nothing
// came in.
QString siparisOrtalamaMaliyet(double devirMiktari, double devirMaliyeti, double adet, double toplam);

// What the two share: the goods panel, read by the goods number (RECORD_ID).
class MalAlislari : public lists::ListWindow {
    Q_OBJECT
public:
    int MalNo = 0;   // MAL.RECORD_ID

    QLineEdit* Edit_MalNo = nullptr;      // "Mal No :"
    QLineEdit* Edit_MalKodu = nullptr;    // "Mal Kodu :"
    QLineEdit* Edit_MalAdi = nullptr;     // "Adı :"
    QLineEdit* Edit_Grup1 = nullptr;      // the group titles of the settings + " :"
    QLineEdit* Edit_Grup2 = nullptr;
    QLineEdit* Edit_Firma = nullptr;      // "Firması :" (invoiced list only)

    QLineEdit* Edit_Adet = nullptr;       // "Adet"
    QLineEdit* Edit_Ortalama = nullptr;   // "Ortalam Maliyet"
    QLineEdit* Edit_Fifo = nullptr;       // "FİFO Maliyet"
    QLineEdit* Edit_Lifo = nullptr;       // "LİFO Maliyet"
    QLineEdit* Edit_Devir = nullptr;      // "Devir" / "Devir Miktarı"
    QLineEdit* Edit_DevirMaliyeti = nullptr;   // "Devir Maliyeti"

    lists::ListGrid& liste() { return grid(0); }

protected:
    MalAlislari(const QString& windowClass, bool withFirm);
    // The figures under the grid, after the goods panel.
    void addFigures(const QString& devirLabel);

    void fillHeader() override;
    // "Yazdır": the grid as it is on screen, under the goods panel.
    std::optional<platform::report::ListReport> printForm() override;

    // The goods row of the last load (recordNo -1: none).
    PurchasedGoods m_goods;
    // Σ of a column over the rows, as the statement's window sums give it.
    double rowSum(const QString& field);
};

class TForm_MalFaturaliAlislar : public MalAlislari {
    Q_OBJECT
public:
    explicit TForm_MalFaturaliAlislar(bool eldeKalanlar);

    QCheckBox* CB_EldeKalan = nullptr;    // "Elimizde Kalan Malları Listele"

protected:
    void buildStatements() override;
    void afterOpen() override;
    bool event(QEvent* e) override;
};

class TForm_MalFaturaliGAlislar : public MalAlislari {
    Q_OBJECT
public:
    TForm_MalFaturaliGAlislar();

protected:
    void buildStatements() override;
    void afterOpen() override;
};

extern QPointer<TForm_MalFaturaliAlislar> Form_MalFaturaliAlislar;
extern QPointer<TForm_MalFaturaliGAlislar> Form_MalFaturaliGAlislar;

// args: goods number (RECORD_ID), remaining-in-hand choice
QWidget* makeMalFaturaliAlislar(const QVariantList& args);
// args: goods number (RECORD_ID)
QWidget* makeMalFaturaliGAlislar(const QVariantList& args);

}  // namespace purchases
