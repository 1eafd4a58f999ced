#pragma once
// TForm_FaturaliSatis ("Fatura Satış"): the sales invoice entry.  A customer
// (or a buyer without a customer record) in the header, up to KALEM lines
// typed from the goods file or pulled from the customer's sale lines not yet
// invoiced, net prices, line discounts, VAT line by line and the totals of
// sales::invoiceTotals.  Nothing is written before "Kaydet": the save checks
// the invoice (sales::validateSalesInvoice), writes it in one unit of work
// (sales::writeSalesInvoice), announces it, prints it through
// satisFaturasiPrinter() and closes; a failed write keeps the entry.
//
// Manual mode shows the window for the user; automatic mode (opened modally
// after a credit sale) pulls the customer's lines, saves with print and
// closes by itself.
#include "sales/engine/SalesInvoice.h"

#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace platform::ui {
class FormKeys;
class LineGrid;
}  // namespace platform::ui

namespace documents {
class EntryFrame;
}  // namespace documents

namespace sales {

class TForm_FaturaliSatis : public QWidget {
    Q_OBJECT
public:
    explicit TForm_FaturaliSatis(QWidget* parent = nullptr);
    ~TForm_FaturaliSatis() override;

    // Set by the opener before the window is shown.
    int MusteriRecordNo = 0;   // 0 or below: no customer record ("PEŞİN")
    int Otomatik = 0;          // 1: pull, save with print and close at once

    enum Col { ColNo, ColBarkod, ColKodu, ColAdi, ColAdet, ColKdv, ColIsk, ColFiyat, ColTutar };

    // The customer box.
    QLineEdit* Edit_No;
    QLineEdit* Edit_Kodu;
    QLineEdit* Edit_Adi;
    QLineEdit* Edit_Adres;
    QComboBox* CB_Ilce;
    QComboBox* CB_Sehir;
    QLineEdit* Edit_VergiDairesi;
    QLineEdit* Edit_VergiNo;
    QLineEdit* Edit_CiftciBelgeNo;
    QLabel* ST_ToplamFatura;   // "Toplam Faturası :"
    // The invoice.
    QDateEdit* DE_FaturaTarihi;
    QLineEdit* Edit_FaturaNo;   // "Seri No :"
    QLabel* ST_SonFaturaTarih;
    QLineEdit* Edit_Aciklama;
    QLineEdit* Edit_ISK;
    QDateEdit* EDT_VADE;
    QComboBox* CB_FTY;
    QCheckBox* CB_KDV;          // "Kdv Fiyatın İçinde"
    QCheckBox* CB_STOK;         // "Stok Kontrolü Yap"
    QCheckBox* CB_TAHSILAT;     // "Tahilatı Yapılmış Mallar"
    // The current line's goods.
    QLabel* ST_Stok;
    QLabel* ST_Maliyet;
    QLabel* ST_Tavsiye;

    platform::ui::LineGrid* SG_SATISKALEM;

    // Totals.
    QLabel* ST_Toplam;
    QLabel* ST_Iskonto;
    QLabel* ST_KDV;
    QLabel* ST_GenelToplam;
    QLabel* ST_Yuvarlama;
    QLabel* Label_Yuvarlama;

    // The party search panel.
    QFrame* Panel_Ara;
    QLineEdit* Edit_Ara;
    QTableWidget* Grid_Ara;
    QPushButton* BT_Sec;
    QPushButton* BT_Kapat;

    QPushButton* BitBtn1;   // "Kaydet"
    QToolButton* Button_Islemler;
    QPushButton* BT_MALLAR;
    QPushButton* Button1;   // "U"
    QPushButton* Button2;   // "ARA"
    QPushButton* BitBtn_Vazgec;
    QPushButton* BitBtn_Yardim;
    QPushButton* BitBtn_Cik;

    QAction* Action_Kaydet;
    QAction* Action_Cik;
    QAction* Action_Vazgec;
    QAction* Action_Detay;
    QAction* MiteriFaturalar1;
    QAction* Action_StokListe;
    QAction* Action_MalAlislar;

    const InvoiceLines& lines() const { return m_lines; }
    const InvoiceTotals& totals() const { return m_totals; }
    int lineCount() const { return m_kalem; }
    int virgul() const { return m_virgul; }
    bool rounding() const { return m_rounding; }

    // Goods put on a line at the chosen price level, then the totals.
    void SetGoods(int line, const documents::GoodsItem& goods);
    // Backspace: the whole line emptied, then the totals.
    void ClearLine(int line);
    // Every line drawn again and the totals recomputed and shown.
    void RecalcTotals();

    // The save: checks, write, message, print (when asked) and close; true
    // when the invoice was written.
    bool SaveInvoice(bool print);
    void Action_KaydetExecute() { SaveInvoice(true); }
    // The pull of the customer's sale lines not yet invoiced.
    void BT_MALLARClick();
    // "U": the level of CB_FTY on every line.
    void Button1Click();
    void CB_TAHSILATClick();
    void Action_MalAlislarExecute();
    void ST_MaliyetClick();
    void MiteriFaturalar1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QGroupBox* buildCustomerBox();
    QGroupBox* buildInvoiceBox();
    QGridLayout* buildGoodsFigures();
    void buildGrid();
    void buildSearchPanel();
    void buildCommands();
    void readSettings();
    void writeSettings();

    void loadCustomer();
    void proposeSerial();
    void serialChanged();
    void countSaleLines();
    void runAutomatic();

    void drawLine(int n);
    void showTotals();
    bool editorEnter(int line, int col, const QString& text);
    void gridEnter(int line, int col);
    void cellEntered(int line, int col);
    void nextLine(int line);
    double defaultDiscount() const;
    int priceLevel() const;

    void searchParties();
    void chooseParty();

    void buildFrame();
    SalesInvoiceHeader header() const;
    documents::InvoiceCheckSettings checkSettings() const;
    bool refusedUnless(const char* right, const QString& refusal);

    InvoiceLines m_lines{};
    InvoiceTotals m_totals{};
    documents::NewestInvoice m_newest{};
    QStringList m_goodsNames;
    QString m_customerName;   // the registered customer's full name
    int m_kalem = kInvoiceLines;
    int m_virgul = 2;
    bool m_rounding = false;
    int m_costGoods = 0;      // the goods whose cost is shown
    bool m_started = false;
    bool m_saved = false;
    platform::ui::FormKeys* m_keys = nullptr;
    QMenu* m_menu = nullptr;
    documents::EntryFrame* m_frame = nullptr;
};

// The opener's factory: the customer number and the automatic flag.
QWidget* makeFaturaliSatis(const QVariantList& args);

}  // namespace sales
