#pragma once
// TForm_Recete_liste: the sale slips that carry prescription data (credit and
// cash sales alike) of a date range, narrowed by adviser, producer and crop,
// with the lines of the highlighted slip (pests and batches) under them.  The
// list runs on "Listele"; the print form puts each slip's lines below it.
#include "lists/engine/SaleSlipListReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>

#include <utility>

class QButtonGroup;
class QDateEdit;

namespace lists {

class TForm_Recete_liste : public ListWindow {
    Q_OBJECT
public:
    TForm_Recete_liste();

    QButtonGroup* RG_Tarih = nullptr;      // " Tarih Aralığı "
    QDateEdit* DE_Ilk = nullptr;
    QDateEdit* DE_Son = nullptr;
    QComboBox* CB_Danisman = nullptr;
    QComboBox* CB_Uretici = nullptr;       // shows ADSOY, gives RECORD_NO
    QComboBox* CB_Urun = nullptr;
    QButtonGroup* RG_Tarama = nullptr;     // " Liste Taraması ": 0 "Satış", 1 "Reçete"
    QPushButton* Btn_Listele = nullptr;

    ListGrid& liste() { return grid(0); }
    ListGrid& kalemler() { return grid(1); }
    QDate ilkTarih() const { return m_ilk; }
    QDate sonTarih() const { return m_son; }

    // "Listele": the list with the current range and filters.
    void Listele();
    // The title of the print.
    QString printTitle() const;

protected:
    void buildStatements() override;
    QString buildTitle() override { return printTitle(); }
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;
    platform::ui::QueryModel* printRows() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aralikSecildi(int choice);
    void fillLookups();
    void showLines();

    bool m_listed = false;
    QDate m_ilk;
    QDate m_son;
    ReceteFilter m_filter;   // of the last listing
    platform::ui::QueryModel* m_printRows = nullptr;
};

extern QPointer<TForm_Recete_liste> Form_Recete_liste;

platform::report::ListReport TForm_ReceteListeQR(const TForm_Recete_liste& list);

QWidget* makeReceteListe(const QVariantList& args);

}  // namespace lists
