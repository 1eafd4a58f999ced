#pragma once
// The purchase entry of both tracks: TForm_AlisFaturasi ("Alış Faturası",
// 100 lines with VAT, discounts, batch and dates) and TForm_AlisGFaturasi
// ("Alış Faturası (Sipariş)", 48 lines of goods, quantity and price), one
// implementation with the track as parameter.  The window holds the
// supplier, the invoice date, number and note, the lines (PurchaseLines)
// with their warehouse shares and the two cost slots; nothing reaches the
// database before "Kaydet", which checks the entry and writes it in one unit
// of work (purchases::writePurchase).  A failed write keeps the entry.
// TForm_AlisIade ("Alış İade (Sipariş)") is the order track's entry giving
// goods back to a supplier: no warehouse split, no costs, and "Kaydet"
// writes the return (purchases::writeOrderReturn).
#include "platform/ui/LineGrid.h"
#include "purchases/engine/EntryReads.h"
#include "purchases/engine/PurchaseLines.h"
#include "purchases/engine/PurchaseSave.h"

#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <vector>

class QAction;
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
}  // namespace platform::ui

namespace purchases {

class PurchaseEntryForm : public QWidget {
    Q_OBJECT
public:
    // What the entry writes: a purchase of its track, or (order track
    // only) goods given back to the supplier.
    enum class Writes { Purchase, OrderReturn };
    explicit PurchaseEntryForm(Track track, QWidget* parent = nullptr, Writes writes = Writes::Purchase);
    ~PurchaseEntryForm() override;

    Track track() const { return m_track; }
    bool isReturn() const { return m_writes == Writes::OrderReturn; }

    // The grid's columns of the track (0: none in this track).
    struct Columns {
        int barkod = 1, kodu = 2, adi = 3, kdv = 0, adet = 0, fiyat = 0, isk1 = 0, isk2 = 0, isk3 = 0, tutar = 0,
            sarz = 0, imal = 0, sonKul = 0, depo = 0;
    };
    const Columns& cols() const { return m_cols; }

    // Header.
    QComboBox* RxDBLookupCombo1;   // the supplier
    QDateEdit* DE_FaturaTarihi;
    QLineEdit* Edit_FaturaNo;
    QLineEdit* Edit_Aciklama;
    // Supplier panel (phone, fax and mobile: invoiced track only).
    QLabel* ST_Adres;
    QLabel* ST_Ilce;
    QLabel* ST_Sehir;
    QLabel* ST_Telefon = nullptr;
    QLabel* ST_Fax = nullptr;
    QLabel* ST_Cep = nullptr;
    QLabel* ST_Borc;
    QLabel* ST_Alacak;
    QLabel* ST_Bakiye;

    platform::ui::LineGrid* SG_AlisKalem;

    // Totals (the order track shows ST_AraToplam, ST_Masraf, ST_GenelToplam).
    QLabel* ST_Toplam = nullptr;
    QLabel* ST_Iskonto1 = nullptr;
    QLabel* ST_Iskonto2 = nullptr;
    QLabel* ST_Iskonto3 = nullptr;
    QLabel* ST_IskontoTop = nullptr;
    QLabel* ST_Iskonto = nullptr;
    QLabel* ST_MalKDV = nullptr;
    QLabel* st_MasrafKDV = nullptr;
    QLabel* ST_KDVTOP = nullptr;
    QLabel* ST_Kdv = nullptr;
    QLabel* ST_Masraf = nullptr;      // not on the return
    QLabel* ST_AraToplam = nullptr;   // not on the return
    QLabel* ST_GenelToplam;

    QToolButton* Button_Islemler;
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Masraf = nullptr;   // not on the return
    QPushButton* BitBtn_Cik;

    QAction* Action_Cik;
    QAction* Action_Kaydet;
    QAction* Action_Vazgec;
    QAction* Action_Masraf = nullptr;       // not on the return
    QAction* Action_Firma;
    QAction* Action_Mal;
    QAction* Action_FirmaFaturalari;
    QAction* Action_FirmaMutabakat;

    const PurchaseLines& lines() const { return m_lines; }
    const CostSlots& costs() const { return m_costs; }
    const PurchaseTotals& totals() const { return m_totals; }
    bool changed() const { return m_changed; }
    int supplier() const { return m_firma; }          // FIRMA.RECORD_NO, 0 = none
    int supplierAccount() const { return m_cari; }    // its CARI row of kind 17

    // The one writer of a line (see LineValues), then RecalcTotals.
    void SetLineValues(int n, const LineValues& values);
    // Empties the line, then RecalcTotals.
    void ClearMalGridValues(int n);
    // Refills every row from its line and recomputes the totals.
    void RecalcTotals();
    void ShowTotals();
    // The split dialog of the current line, then its mark.
    void OpenWarehouseSplit();

    void Action_KaydetExecute();
    void Action_VazgecExecute();
    void Action_MasrafExecute();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    std::vector<platform::ui::LineGridColumn> gridColumns() const;
    void buildGrid();
    void buildTotals();
    void buildCommands();
    void leave();
    PurchaseHeader header() const;
    void readSuppliers();
    void supplierChosen(int index);
    void showSupplierPanel();
    void blankSupplierPanel();
    void openSupplierList(bool mutabakat);
    void drawLine(int n);
    bool editorEnter(int line, int col, const QString& text);
    void gridEnter(int line, int col);
    void nextLine(int line);
    bool askToLeave() const;

    Track m_track;
    Writes m_writes;
    Columns m_cols;
    PurchaseLines m_lines;
    CostSlots m_costs{};
    PurchaseTotals m_totals{};
    std::vector<PurchaseSupplier> m_suppliers;
    QStringList m_goodsNames;
    int m_firma = 0;
    int m_cari = 0;
    bool m_changed = false;   // typed since the last reset: Vazgeç asks
    documents::EntryFrame* m_frame = nullptr;
    bool m_filling = false;
    platform::ui::FormKeys* m_keys = nullptr;
    QMenu* m_menu = nullptr;
};

class TForm_AlisFaturasi : public PurchaseEntryForm {
    Q_OBJECT
public:
    explicit TForm_AlisFaturasi(QWidget* parent = nullptr) : PurchaseEntryForm(Track::Invoiced, parent) {}
};

class TForm_AlisGFaturasi : public PurchaseEntryForm {
    Q_OBJECT
public:
    explicit TForm_AlisGFaturasi(QWidget* parent = nullptr) : PurchaseEntryForm(Track::Order, parent) {}
};

class TForm_AlisIade : public PurchaseEntryForm {
    Q_OBJECT
public:
    explicit TForm_AlisIade(QWidget* parent = nullptr)
        : PurchaseEntryForm(Track::Order, parent, Writes::OrderReturn) {}
};

// The openers' factories.
QWidget* makeAlisFaturasi(const QVariantList& args);
QWidget* makeAlisIade(const QVariantList& args);
QWidget* makeAlisGFaturasi(const QVariantList& args);

}  // namespace purchases
