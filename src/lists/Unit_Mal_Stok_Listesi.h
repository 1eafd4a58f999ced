#pragma once
// The stock lists over MALSTOKLISTE: the invoiced stock list
// (TForm_Mal_Stok_Listesi), the net stock list (TForm_Mal_NetStok_Listesi),
// the critical stock list (TForm_Mal_KritikStok_Listesi), each with the
// warehouse distribution panel "Depolar Stok Listesi" (MALDEPOSTOK of the
// current row); and the stock beside an invoiced sale
// (TForm_SatisMalStokListesi).
#include "lists/MalListesi.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace lists {

class MalStokListesi : public MalListesi {
    Q_OBJECT
public:
    MalStokListesi(StockList kind, const QString& windowClass, const QString& caption);

    QCheckBox* CB_Sifir = nullptr;    // "Stok Miktarı Sıfır Olanları Verme"
    QCheckBox* CB_Kritik = nullptr;   // "Kritik Stok Verilmemiş Olan Malları Listeleme"
    QAction* DepoDagilim = nullptr;   // "Depo Dağılım" of the pop-up menu
    QFrame* PNL_DEPOLAR = nullptr;
    QLineEdit* Edit_DepoMalAdi = nullptr;
    QPushButton* Btn_DepoCikis = nullptr;

    ListGrid& liste() { return grid(0); }
    ListGrid& depolar() { return grid(1); }
    StockList kind() const { return m_kind; }

    // "Depo Dağılım": the current goods item's warehouses in front.
    void showWarehouses();
    void hideWarehouses();

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StockList m_kind;
    int m_depoMal = 0;   // the goods item of the panel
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
