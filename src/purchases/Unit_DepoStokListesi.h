#pragma once
// The warehouse stock lists: TForm_DepoStokListesi ("Depo Stok Listesi",
// every goods item's in, out and stock in one warehouse, printable),
// TForm_MalDepoStok ("Mal Depolar Stok Dağılımı", one goods item's stock in
// every warehouse with the total) and TForm_DepoMalHareketListesi ("Depo -
// Mal Hareket Listesi", the movements of one goods item in one warehouse
// with their documents and the in, out and stock totals).  A double click
// on a row of the first two opens the third.
#include "lists/frame/ListWindow.h"
#include "purchases/engine/PurchaseLists.h"

#include <QPointer>

class QCheckBox;

namespace purchases {

class TForm_DepoStokListesi : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_DepoStokListesi();

    int WarehouseNo = 0;   // DEPO.RECORD_NO
    QLineEdit* Edit_DepoAdi = nullptr;
    QCheckBox* CB_SifirStok = nullptr;   // "Sıfır stoklu Malları Listeleme"

    lists::ListGrid& liste() { return grid(0); }

protected:
    void fillHeader() override;
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

class TForm_MalDepoStok : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_MalDepoStok();

    int GoodsId = 0;       // MAL.RECORD_ID
    QLineEdit* Edit_MalNo = nullptr;     // "Mal No :"
    QLineEdit* Edit_MalKodu = nullptr;   // "Mal Kodu :"
    QLineEdit* Edit_MalAdi = nullptr;    // "Adı :"
    QLineEdit* Edit_Toplam = nullptr;    // "Toplam :"

    lists::ListGrid& liste() { return grid(0); }

protected:
    void fillHeader() override;
    void buildStatements() override;

private:
    PurchasedGoods m_goods;
};

class TForm_DepoMalHareketListesi : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_DepoMalHareketListesi();

    int WarehouseNo = 0;   // DEPO.RECORD_NO
    int GoodsNo = 0;       // MAL.RECORD_NO
    QLineEdit* Edit_DepoAdi = nullptr;
    QLineEdit* Edit_MalAdi = nullptr;
    QCheckBox* CB_Alislar = nullptr;     // "Alişlar"
    QCheckBox* CB_Satislar = nullptr;    // "Satışlar"
    QCheckBox* CB_DepoIslem = nullptr;   // "Depo İşlemleri"
    QCheckBox* CB_Iade = nullptr;        // "İade"
    QLineEdit* Edit_Giren = nullptr;     // "Giren Miktar"
    QLineEdit* Edit_Cikan = nullptr;     // "Çıkan Miktar"
    QLineEdit* Edit_Stok = nullptr;      // "Stok"

    lists::ListGrid& liste() { return grid(0); }
    int beeps() const { return m_beeps; }

protected:
    void fillHeader() override;
    void buildStatements() override {}
    void afterOpen() override;

private:
    int m_beeps = 0;
};

extern QPointer<TForm_DepoStokListesi> Form_DepoStokListesi;
extern QPointer<TForm_MalDepoStok> Form_MalDepoStok;

// args: warehouse RECORD_NO
QWidget* makeDepoStokListesi(const QVariantList& args);
// args: goods RECORD_ID
QWidget* makeMalDepoStok(const QVariantList& args);
// args: warehouse RECORD_NO, goods RECORD_NO
QWidget* makeDepoMalHareketListesi(const QVariantList& args);

}  // namespace purchases
