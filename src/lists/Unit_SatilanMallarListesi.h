#pragma once
// TForm_SatilanMallarListesi: the sale lines of one sub-account, narrowed by
// a listing kind, a listing detail and an optional date range; the price,
// interest and payment columns can be hidden; three print layouts; the
// payments of a line, its slip and the sub-account's returns open from it;
// "T.Sil" takes back the whole collection distribution of the sub-account.
// The window lives from start-up on: each opening loads the sub-account
// given.
#include "lists/frame/ListWindow.h"
#include "lists/engine/SatilanMallarReads.h"

#include <QPointer>

class QMenu;
class QToolButton;

namespace lists {

class RowStatusBar;

class TForm_SatilanMallarListesi : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_SatilanMallarListesi(QWidget* parent = nullptr);

    int EkHesapRECORDNO = 0;

    // Listing kinds and details, in the order of their radio buttons.
    using Tur = SoldGoodsTur;
    using Detay = SoldGoodsDetay;
    using enum SoldGoodsTur;
    using enum SoldGoodsDetay;
    // The conditions of a combination (kind * 4 + detail), each a line.
    static QStringList combinationConditions(int combination) { return soldGoodsConditions(combination); }

    // The opener's call: the sub-account, the filters back to their start,
    // and, when the window is already on screen, the load (otherwise its
    // showing loads).
    void Ac(int ekHesapRecordNo);
    // Printing: layout 1..3, kind 1 print, 2 preview; an empty list beeps.
    void Yazdir(int layout, int kind);
    // "T.Sil"
    void TSilClick();

    QButtonGroup* RG_Tur = nullptr;
    QButtonGroup* RG_Detay = nullptr;
    QWidget* GB_Detay = nullptr;
    DateRange Tarih;
    QCheckBox* CB_Fiyat = nullptr;
    QCheckBox* CB_VadeFarki = nullptr;
    QCheckBox* CB_Odeme = nullptr;
    QCheckBox* CB_EKRAN = nullptr;
    QPushButton* Btn_TSil = nullptr;
    QPushButton* Btn_Iadeler = nullptr;
    QToolButton* Btn_YaziciMenu = nullptr;
    QMenu* PopupMenu_Yazici = nullptr;
    QAction* Yazdir1 = nullptr;
    QAction* AciklamaliListe1 = nullptr;
    QAction* SatislarRecete1 = nullptr;
    QAction* FisDetay1 = nullptr;
    RowStatusBar* StatusBar = nullptr;
    QLineEdit* Edit_MusteriNo = nullptr;
    QLineEdit* Edit_MusteriKodu = nullptr;
    QLineEdit* Edit_MusteriAdi = nullptr;
    QLineEdit* Edit_Ortak = nullptr;
    QLineEdit* Edit_Telefon = nullptr;
    QLineEdit* Edit_Cep = nullptr;
    QLineEdit* Edit_Komisyoncu = nullptr;
    QLineEdit* Edit_Danisman = nullptr;
    QLineEdit* Edit_Barkod = nullptr;
    QLineEdit* Edit_Tutarlar = nullptr;
    QLineEdit* Edit_VadeFarklari = nullptr;
    QLineEdit* Edit_Odenenler = nullptr;
    QLineEdit* Edit_Kalanlar = nullptr;

    ListGrid& lines() { return grid(0); }
    int printLayout() const { return m_layout; }
    // The page header lines of the print layouts (layout 3 adds the group).
    QStringList printHeader(int layout) const;

protected:
    void fillHeader() override;
    void buildStatements() override;
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    // The building steps of the window, in order.
    void addHeaderBoxes();
    void addFilters();
    void addLinesGrid();
    void connectCommands();
    void setHelpContexts();

    void resetFilters();
    void showColumns();

    int m_layout = 1;
    lists::SoldGoodsHeader m_header;
};

extern QPointer<TForm_SatilanMallarListesi> Form_SatilanMallarListesi;

// The print layouts.
platform::report::ListReport TForm_SMLPrintQR(const TForm_SatilanMallarListesi& list);
platform::report::ListReport TForm_SMLPrint2QR(const TForm_SatilanMallarListesi& list);
platform::report::ListReport TForm_SMLPrint3QR(const TForm_SatilanMallarListesi& list);

// The start-up window given the sub-account of the opener.
QWidget* makeSatilanMallarListesi(const QVariantList& args);

}  // namespace lists
