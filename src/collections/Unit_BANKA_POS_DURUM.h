#pragma once
// TFORM_BANKA_POST_DURUM "Banka POST Durum": the open card-terminal
// receivables of one bank by due date, and for one due date the
// receivables themselves.  It only reads.
#include "collections/engine/CardReceivables.h"

#include <QVariantList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace platform::ui {
class DataGrid;
}

namespace collections {

class TFORM_BANKA_POST_DURUM : public QWidget {
    Q_OBJECT
public:
    explicit TFORM_BANKA_POST_DURUM(QWidget* parent = nullptr);

    // Set by the opener: BANKA.RECORD_NO.
    int BankRecordNo = 0;

    QLabel* Label_BankaNo;
    QLabel* Label_Adi;
    QLabel* Label_CihazNo;
    QLabel* Label_GunSayisi;
    QLabel* Label_Adet;
    QLabel* Label_Toplam;
    platform::ui::DataGrid* RX_LISTE;
    platform::ui::DataGrid* RX_DETAY;
    QPushButton* BT_LISTE;
    QPushButton* BitBtn1;
    QPushButton* Excel1;

    bool detailShown() const { return m_detail; }

    void FormShow();
    void BT_LISTEClick();
    void RX_LISTEDblClick();
    void RX_DETAYDblClick();
    void Action_cikExecute();
    void Excel1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showByDate();
    bool m_detail = false;
    bool m_shown = false;
};

QWidget* makeBankaPostDurum(const QVariantList& args);

}  // namespace collections
