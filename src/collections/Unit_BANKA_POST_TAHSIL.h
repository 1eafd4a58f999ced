#pragma once
// TFORM_BANKA_POST_TAHSIL "Banka POST İşlemleri": per bank, the open
// card-terminal receivables due up to a date, the receivables of one bank,
// and the booking of all of them as collected in one unit of work.  A date
// after today is refused.
#include "collections/engine/CardReceivables.h"

#include <QVariantList>
#include <QWidget>

class QDateEdit;
class QPushButton;

namespace platform::ui {
class DataGrid;
}

namespace collections {

class TFORM_BANKA_POST_TAHSIL : public QWidget {
    Q_OBJECT
public:
    explicit TFORM_BANKA_POST_TAHSIL(QWidget* parent = nullptr);

    QDateEdit* DateEdit1;
    platform::ui::DataGrid* RX_LISTE;
    platform::ui::DataGrid* RX_DETAY;
    QPushButton* BT_LISTE;
    QPushButton* BT_OK;
    QPushButton* Kayit;
    QPushButton* Cik;
    QPushButton* Excel1;

    bool detailShown() const { return m_detail; }

    void FormShow();
    void DateEdit1Change();
    void BT_LISTEClick();
    void BT_OKClick();
    void RX_LISTEDblClick();
    void RX_DETAYDblClick();
    void Act_KayitExecute();
    void Action_CikExecute();
    void Excel1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showList();
    bool m_detail = false;
    bool m_shown = false;
};

QWidget* makeBankaPostTahsil(const QVariantList& args);

}  // namespace collections
