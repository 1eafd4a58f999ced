#pragma once
// TForm_AlisFaturaKontrol ("Alis Fatura Kontrol"): "Basla" audits every
// purchase invoice (repair::auditPurchaseInvoices) and lists each mismatch
// under "ARIZALAR :", with the sound, faulty and checked counts.
// TForm_AlisManuelKontrol ("Alis Fatura El ile Kontrol"): every invoice in a
// grid; a click or a key on a row checks that invoice, with its lines and
// account movements in two further grids.
#include "platform/db/Database.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace platform::ui {
class DataGrid;
class QueryModel;
}

namespace tool {

class TForm_AlisFaturaKontrol : public QDialog {
    Q_OBJECT
public:
    explicit TForm_AlisFaturaKontrol(platform::db::Connection& connection, QWidget* parent = nullptr);

    QPushButton* Bt_Basla;       // "Basla"
    QListWidget* ListBox_Ariza;  // "ARIZALAR :"
    QLabel* ST_Saglam;
    QLabel* ST_Ariza;
    QLabel* ST_Kontrol;

    void Bt_BaslaClick();

private:
    platform::db::Connection& m_connection;
};

class TForm_AlisManuelKontrol : public QDialog {
    Q_OBJECT
public:
    explicit TForm_AlisManuelKontrol(platform::db::Connection& connection, QWidget* parent = nullptr);

    platform::ui::DataGrid* Grid_Fatura;
    platform::ui::DataGrid* Grid_Kalem;
    platform::ui::DataGrid* Grid_Cari;
    QLabel* ST_Adet;
    QLabel* ST_Iskonto;
    QLabel* ST_Kdv;
    QLabel* ST_Toplam;

    // Checks the invoice of the grid's current row.
    void checkCurrent();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::db::Connection& m_connection;
    platform::ui::QueryModel* m_invoices;
    platform::ui::QueryModel* m_lines;
    platform::ui::QueryModel* m_moves;
};

}  // namespace tool
