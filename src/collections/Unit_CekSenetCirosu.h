#pragma once
// TForm_CekSenetCirosu: "Firmaya Çek/Senet Ciro İşlemi".  The papers in hand
// of which nothing was cashed, marked one by one for a supplier while the
// supplier's resulting balance and the papers' average due date follow;
// "Kaydet" endorses every marked paper in one unit of work
// (collections::endorsePapers).  The endorsement to a bank
// (Unit_BankaCekSenetCirosu) is this window with a bank for a supplier.
#include "collections/engine/PaperReads.h"
#include "collections/engine/PaperStates.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

class TForm_CekSenetCirosu : public QWidget {
    Q_OBJECT
public:
    explicit TForm_CekSenetCirosu(QWidget* parent = nullptr);

    QComboBox* RxDBLookupCombo1;     // the supplier (or bank); "Bos" is none
    QLabel *ST_Adres, *ST_Ilce, *ST_Sehir, *ST_Telefon, *ST_Fax;
    QLabel *ST_Borc, *ST_Alacak, *ST_Bakiye, *ST_OlusacakBakiye;
    QLabel *ST_Cek, *ST_CekAdet, *ST_Senet, *ST_SenetAdet, *ST_Toplam, *ST_ToplamAdet;
    QLabel *ST_ToplamCiro, *ST_Adet, *ST_OrtalamaVade, *ST_Gun;
    platform::ui::DataGrid* RxDBGrid1;
    QPushButton* BT_Kaydet;
    QPushButton* BT_Cik;
    QAction* Action_Cik;

    // One row of the selection list.
    struct Row {
        PaperListRow paper;
        QString Cek_Sahibi;
        bool marked = false;
    };
    const std::vector<Row>& rows() const { return m_rows; }
    const EndorsementSelection& selection() const { return m_selection; }

    void RxDBLookupCombo1Change();
    void ToggleEndorsement();
    void UpdateEndorsementSummary();
    void BT_KaydetClick();
    void ST_BakiyeDblClick();

protected:
    TForm_CekSenetCirosu(bool bank, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void loadPapers();
    void showRows();
    int chosenAccount() const;

    bool m_bank;
    std::vector<Row> m_rows;
    std::vector<SupplierChoice> m_suppliers;
    std::vector<EndorsementBank> m_banks;
    EndorsementSelection m_selection;
    AccountBalance m_balance;
    platform::ui::QueryModel* m_model;
    bool m_shown = false;
};

QWidget* makeCekSenetCirosu(const QVariantList& args);

}  // namespace collections
