#pragma once
// What the two purchase detail windows share: the header box "Fatura -
// Firma Bilgileri", the line grid, the totals, the buttons and the
// save / delete / leave of purchases/engine/PurchaseDetail.h.  The purchase
// is read when the window is shown; a failed save or delete keeps the
// window open with the user's changes.
#include "purchases/engine/PurchaseDetail.h"

#include <QWidget>

#include <initializer_list>
#include <optional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace purchases {

class PurchaseDetailWindow : public QWidget {
    Q_OBJECT
public:
    // The purchase's key, set by the opener; 0 after a successful save.
    int RecordNo = 0;

    QGroupBox* GroupBox_Fatura;
    QLabel* Label_FirmaNo;
    QLabel* Label_FirmaKodu;
    QLabel* Label_FirmaAdi;
    QLabel* Label_Adres;
    QLabel* Label_Ilce;
    QLabel* Label_Sehir;
    QLabel* Label_User;
    QLabel* Label_InsertDate;
    QLineEdit* Edit_FaturaNo;
    QDateEdit* DE_Tarih;
    QLineEdit* Edit_Aciklama;

    QTableWidget* RxDBGrid1;

    QLabel* ST_MATRAH;
    QLabel* ST_Masraf;
    QLabel* ST_TOPLAM;

    QPushButton* BitBtn1;        // "Kaydet"
    QPushButton* BT_Sil;         // "Sil"
    QPushButton* BitBtn_Masraf;  // "Masraf"
    QPushButton* BitBtn_Cik;     // "Çik"

    const std::optional<SavedPurchase>& saved() const { return m_saved; }
    // The working copy: the purchase as the user changed it so far.
    const std::optional<PurchaseDocument>& document() const { return m_doc; }

    // Reads the purchase and shows it.
    void ShowPurchase();
    // The window's commands.
    void Kaydet();
    void Sil();
    void Masraf();
    // Leaving (Esc, "Çik"): asks when something would be lost.
    void Action_Cik();
    // The change panel: open, and hidden without change ("Cik"), which
    // gives the grid back.
    bool panelOpen() const;
    void hidePanel();

protected:
    PurchaseDetailWindow(Track track, QWidget* parent);

    // A figure of a line's cell by its mask (",0.##").
    static QString number(const char* mask, double v);

    // Builds the common parts around the track's own grid columns; the
    // window adds its change panel below the grid (`panelSlot`).
    void build(const QStringList& columns);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The grid's row of line n (1-based), and the totals.
    virtual void fillRow(int row, const PurchaseLine& line, const SavedPurchaseRow& saved) = 0;
    virtual void showTotals(const PurchaseTotals& totals) = 0;
    // The change panel opens on the current line; `typed` is the blank or
    // digit typed on the grid (none for a double click).
    virtual void openPanel(int row, int column, std::optional<QChar> typed) = 0;
    // Enter in an input of the panel (Enter on a panel button clicks it).
    virtual void enterInPanel(QWidget* input) = 0;

    // The change panel (set by the window): shown with the grid disabled.
    void showPanel(QWidget* focus);
    // Its inputs and buttons, whose Enter the window answers.
    void watchPanelInputs(std::initializer_list<QWidget*> inputs);

    // After the panel changed the current line: its row and the totals.
    void lineChanged(int row);
    void refreshTotals();
    PurchaseLine& currentLine(int row) { return m_doc->lines.line(row + 1); }
    // The next column to the right, or the next line's first.
    void enterOnGrid();

    QWidget* panelSlot = nullptr;
    QWidget* panel = nullptr;
    std::optional<SavedPurchase> m_saved;
    std::optional<PurchaseDocument> m_doc;

private:
    PurchaseDocument edited() const;
    bool granted(const char* right) const;

    Track m_track;
    bool m_started = false;
    bool m_done = false;   // saved or deleted: closing asks nothing
};

}  // namespace purchases
