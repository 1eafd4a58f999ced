#pragma once
// The line correction windows: TForm_SatisDuzelt ("Satış Düzelt") over the
// sale lines and TForm_AlisDuzelt ("Alış Fatura Düzelt") over the purchase
// lines after 31.12.2004 of listed goods.  The grid reads lazily; the
// current line's pest (sales), batch and dates are typed in the boxes under
// it and written when another line becomes current or the window closes.
// "İlaç Bilgileri" shows the line's goods item and registration; "Kayıt"
// writes them after a question.  The sale window also shows the grower's
// sub-account and the goods' pests, with "Sil".
#include "Unit_Datamodule.h"
#include "service/repair/LineCorrection.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace platform::ui {
class DataGrid;
class DateEdit;
class QueryModel;
}

namespace duzelt {

class TForm_KalemDuzelt : public QDialog {
    Q_OBJECT
public:
    TForm_KalemDuzelt(TDataModule2& data, repair::LineTable table, QWidget* parent = nullptr);

    QStackedWidget* PageControl;
    QPushButton* Bt_Tamam;
    QPushButton* Bt_DefaultCikis;
    platform::ui::DataGrid* Grid_Kalem;
    QComboBox* ComboBox_Zararli = nullptr;   // sales only
    QLineEdit* Edit_Sarj;
    platform::ui::DateEdit* DateEdit_Imal;
    platform::ui::DateEdit* DateEdit_SonKul;
    // "İlaç Bilgileri"
    QLineEdit* Edit_IlacAdi;
    QLineEdit* Edit_Barkod;
    QLineEdit* Edit_Ambalaj;
    QLineEdit* Edit_Formulasyon;
    QLineEdit* Edit_EtkiliMadde;
    QLineEdit* Edit_UreticiFirma;
    platform::ui::DateEdit* DateEdit_Ruhsat;
    QLineEdit* Edit_RuhsatNo;
    QPushButton* Bt_Kayit;
    // Sales: "Müşteri - Ek hesap Bilgileri" and "Zararlı Bilgileri".
    QLabel* Label_Musteri = nullptr;
    QLabel* Label_EkHesap = nullptr;
    QListWidget* List_Zararli = nullptr;
    QPushButton* Bt_ZararliSil = nullptr;
    // Sales: "Alış - Satış Bilgileri".
    platform::ui::DataGrid* Grid_Alis = nullptr;
    platform::ui::DataGrid* Grid_Fis = nullptr;

    void Bt_TamamClick();
    void Bt_KayitClick();
    // Writes the current line when its boxes differ; false when refused.
    bool writeLine();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void lineChanged(int row, int previous);
    void showLine(int row);
    void loadPests();
    void pestTyped();
    void deletePestClick();
    repair::LineData typed() const;

    TDataModule2& m_data;
    repair::LineTable m_table;
    platform::ui::QueryModel* m_lines;
    platform::ui::QueryModel* m_purchases = nullptr;
    platform::ui::QueryModel* m_slip = nullptr;
    int m_row = -1;
    int m_goods = 0;
    QDateTime m_stamp;
    repair::LineData m_shown;
    repair::GoodsPanel m_panel;
    bool m_moving = false;
};

class TForm_SatisDuzelt : public TForm_KalemDuzelt {
    Q_OBJECT
public:
    explicit TForm_SatisDuzelt(TDataModule2& data, QWidget* parent = nullptr);
};

class TForm_AlisDuzelt : public TForm_KalemDuzelt {
    Q_OBJECT
public:
    explicit TForm_AlisDuzelt(TDataModule2& data, QWidget* parent = nullptr);
};

}  // namespace duzelt
