#pragma once
// TFRM_SATIS_OTO_DUZELT ("Satis Kalem Otomatik Düzelt"): the sale lines of
// one goods item (optionally of one crop and between two sale dates) are
// listed, and "Aktar" writes the pest, batch and dates given onto all of
// them at once (repair::transferBulkFill).  A pest typed that the goods item
// lacks is added after a question.
#include "Unit_Datamodule.h"
#include "service/repair/RegulatoryData.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class DataGrid;
class DateEdit;
class QueryModel;
}

namespace duzelt {

class TFRM_SATIS_OTO_DUZELT : public QDialog {
    Q_OBJECT
public:
    explicit TFRM_SATIS_OTO_DUZELT(TDataModule2& data, QWidget* parent = nullptr);

    QComboBox* ComboBox_Ilac;        // "İlaç Adı"
    QComboBox* ComboBox_Urun;        // "Ürün Adı"
    QLineEdit* Edit_Sarj;            // "Şarj Numarsı"
    QComboBox* ComboBox_Zararli;     // "Zararlı"
    platform::ui::DateEdit* DateEdit_Imal;     // "İmal Tarihi"
    platform::ui::DateEdit* DateEdit_SonKul;   // "Son Kullanma Tarihi"
    platform::ui::DateEdit* DateEdit_Ilk;      // "Satış İlk Tarih "
    platform::ui::DateEdit* DateEdit_Son;      // "Satış Son Tarih"
    QPushButton* Bt_Listele;
    QPushButton* Bt_Aktar;
    QPushButton* Bt_Cikis;
    platform::ui::DataGrid* Grid_Satis;

    void Bt_ListeleClick();
    void Bt_AktarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void goodsChosen();
    void cropChosen();
    void closeList();
    void updateAktar();
    void pestTyped();
    void loadPests();
    int goods() const;

    TDataModule2& m_data;
    platform::ui::QueryModel* m_model;
    std::vector<repair::BulkFillLine> m_lines;
    bool m_listOpen = false;
};

}  // namespace duzelt
