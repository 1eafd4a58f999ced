#pragma once
// TForm_CekSenetTahsilati: " Çek/Senet Tahsilatı".  Every received paper in
// hand, and the cashing of one of them into the cash box, with an optional
// expense paid to a general account.  A cheque is cashed whole, a note in
// parts.  The save is one unit of work (collections::cashPaper) and closes the
// window; reads go through the data module's reader.
#include "collections/engine/PaperReads.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace documents {
class EntryFrame;
}  // namespace documents

namespace platform::ui {
class CurrencyEdit;
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

class PaperBox;

class TForm_CekSenetTahsilati : public QWidget {
    Q_OBJECT
public:
    explicit TForm_CekSenetTahsilati(QWidget* parent = nullptr);
    ~TForm_CekSenetTahsilati() override;

    platform::ui::DataGrid* RxDBGrid1;
    QLabel *Label_CekToplam, *Label_SenetToplam, *Label_Toplam;
    PaperBox* Box_CekSenet;
    platform::ui::CurrencyEdit* CE_Meblag;
    platform::ui::CurrencyEdit* CE_Masraf;
    QComboBox* ComboBox_Cari;    // "Carisi :"
    QPushButton* BT_Kaydet;
    QPushButton* BT_Cik;
    QAction* Action_Kaydet;
    QAction* Action_Detay;
    QAction* Action_Cik;

    // The papers listed, in grid order.
    const std::vector<PaperListRow>& papers() const { return m_papers; }
    // The row of the grid's current paper; nothing while the list is empty.
    const PaperListRow* current() const;

    void FormShow();          // loads the list
    void Yaz();               // the paper box and the amount of the current row
    void Kayit();             // the save
    void Action_DetayExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void load();
    void toEntry();
    bool amountEntered();
    bool expenseEntered();

    documents::EntryFrame* m_frame;
    platform::ui::QueryModel* m_model;
    std::vector<PaperListRow> m_papers;
    int m_count = -1;
    bool m_shown = false;
};

QWidget* makeCekSenetTahsilati(const QVariantList& args);

}  // namespace collections
