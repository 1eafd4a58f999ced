#pragma once
// TForm_FaturaliIade ("Firmaya İade Faturası"): the return invoice to a
// supplier.  The header takes the supplier's name, address and tax data
// (shown from the supplier with its balance), the invoice date, serial
// number and note; up to 47 goods lines with quantity and a price without
// VAT are entered in a LineGrid.  Nothing reaches the database before the
// save, which checks the entry and writes it in one unit of work
// (purchases::writeSupplierReturn), then prints it with the sales invoice print
// and closes; a failed save keeps the entry.
#include "purchases/engine/SupplierReturn.h"

#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace documents {
class EntryFrame;
}  // namespace documents

namespace platform::ui {
class FormKeys;
class LineGrid;
}  // namespace platform::ui

namespace purchases {

class TForm_FaturaliIade : public QWidget {
    Q_OBJECT
public:
    explicit TForm_FaturaliIade(QWidget* parent = nullptr);
    ~TForm_FaturaliIade() override;

    // Set by the opener before the window is shown: FIRMA.RECORD_NO.
    int SupplierNo = 0;

    enum Col { ColNo, ColBarkod, ColKodu, ColAdi, ColAdet, ColKdv, ColFiyat, ColTutar };
    static constexpr int kGridLines = 47;

    // Header inputs.
    QLineEdit* Edit_Adi;
    QLineEdit* Edit_Adres;
    QComboBox* RxLookupEdit_Ilce;
    QComboBox* RxLookupEdit_Sehir;
    QLineEdit* Edit_VDaire;
    QLineEdit* Edit_VNo;
    QDateEdit* DE_FaturaTarihi;
    QLineEdit* Edit_FaturaNo;
    QLineEdit* Edit_Aciklama;
    QCheckBox* CB_StokKontrol;

    // Static texts.
    QLabel* ST_NO;
    QLabel* ST_KODU;
    QLabel* ST_MstrFatTop;
    QLabel* ST_SonFatTarihi;
    QLabel* ST_Stok;
    QLabel* ST_Fiyat;
    QLabel* ST_KDVFiyat;
    QLabel* ST_AltToplam;
    QLabel* ST_KDVToplam;
    QLabel* ST_GenelToplam;

    platform::ui::LineGrid* SG_SATISKALEM;

    QToolButton* Button_Islemler;
    QPushButton* BitBtn1;   // "Kaydet": left press saves and prints, right press saves only

    QAction* Action_Cik;
    QAction* Action_Kaydet;
    QAction* Action_FirmaDetay;
    QAction* Action_FirmaCari;
    QAction* Action_StokListesi;

    const ReturnInvoiceLines& lines() const { return m_lines; }
    const ReturnTotals& totals() const { return m_totals; }

    // Algorithms of the entry: a line's goods, quantity or price, then the
    // totals; every line repriced once tax data are typed.
    void SetReturnLineValues(int line, const documents::GoodsItem* goods, const double* quantity, const double* price);
    void RecalcReturnTotals();
    void RepriceReturnLines();
    // Checks and writes; print: the sales invoice print after the save.
    void SaveReturnInvoice(bool print);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildGrid();
    void buildCommands();
    void registerInputs();
    SupplierReturnHeader header() const;
    // The date check of FATURATARIHKONTROL and the right SATISF_TARIH_KONT.
    bool dateCheck() const;
    void ShowSupplierInfo();
    void proposeSerial();
    void showGoodsInfo(int line);
    bool editorEnter(int line, int col, const QString& text);
    void gridEnter(int line, int col);
    void serialTyped();

    ReturnInvoiceLines m_lines{};
    ReturnTotals m_totals;
    std::optional<ReturnSupplier> m_supplier;
    documents::NewestInvoice m_newest;
    QStringList m_goodsNames;
    bool m_valued = false;   // a quantity or price was entered in this window
    bool m_shown = false;
    platform::ui::FormKeys* m_keys = nullptr;
    documents::EntryFrame* m_frame = nullptr;
    QMenu* m_menu = nullptr;
};

QWidget* makeFaturaliIade(const QVariantList& args);

}  // namespace purchases
