#pragma once
// The stock lists over MALSTOKLISTE: the invoiced stock list
// (TForm_Mal_Stok_Listesi), the net stock list (TForm_Mal_NetStok_Listesi),
// the critical stock list (TForm_Mal_KritikStok_Listesi), each with the
// warehouse distribution panel "Depolar Stok Listesi" (MALDEPOSTOK of the
// current row); and the stock beside an invoiced sale
// (TForm_SatisMalStokListesi).
#include "lists/MalListesi.h"

class QCheckBox;

namespace lists {

class DepoDagilimPaneli;

class MalStokListesi : public MalListesi {
    Q_OBJECT
public:
    MalStokListesi(StockList kind, const QString& windowClass, const QString& caption);

    QCheckBox* CB_Sifir = nullptr;    // "Stok Miktarı Sıfır Olanları Verme"
    QCheckBox* CB_Kritik = nullptr;   // "Kritik Stok Verilmemiş Olan Malları Listeleme"
    QAction* DepoDagilim = nullptr;   // "Depo Dağılım" of the pop-up menu
    DepoDagilimPaneli* PNL_DEPOLAR = nullptr;

    ListGrid& liste() { return grid(0); }
    StockList kind() const { return m_kind; }

    // "Depo Dağılım": the current goods item's warehouses in front.
    void showWarehouses();
    void hideWarehouses();

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    StockList m_kind;
};

class TForm_Mal_Stok_Listesi : public MalStokListesi {
    Q_OBJECT
public:
    TForm_Mal_Stok_Listesi();
};
class TForm_Mal_NetStok_Listesi : public MalStokListesi {
    Q_OBJECT
public:
    TForm_Mal_NetStok_Listesi();
};
class TForm_Mal_KritikStok_Listesi : public MalStokListesi {
    Q_OBJECT
public:
    TForm_Mal_KritikStok_Listesi();
};

class TForm_SatisMalStokListesi : public ListWindow {
    Q_OBJECT
public:
    TForm_SatisMalStokListesi();

protected:
    void buildStatements() override;
};

platform::report::ListReport TForm_MalStokListeQR();
platform::report::ListReport TForm_MalNetStokListeQR();
platform::report::ListReport TForm_MalKritikStokListeQR();

QWidget* makeMalStokListesi(const QVariantList& args);
QWidget* makeMalNetStokListesi(const QVariantList& args);
QWidget* makeMalKritikStokListesi(const QVariantList& args);
QWidget* makeSatisMalStokListesi(const QVariantList& args);

}  // namespace lists
