#pragma once
// TForm_ILCETARIMGONDER ("Satış Kayıtları Hazırlama İşlemi"): the
// plant-protection goods bought ("ALIŞLAR") and sold ("SATIŞLAR") in a
// period, under the dealer's details, and the district agriculture file
// written from them (reports/engine/DistrictFile.h).
//
// "Listele" lists the period in the date boxes; "Dosya Hazırla" writes the
// period the boxes show when it is pressed, into the file the save dialog
// names (an existing one is replaced).  Rows of one party share a band
// colour (green on purchases, yellow on sales) that changes where the party
// changes.  With no dealer name the window asks, when shown, whether to
// define it; the dealer panel is read again whenever the window is
// activated.
#include "lists/frame/ListWindow.h"

#include <QPointer>

#include <functional>

namespace platform::ui {
class DateEdit;
}

namespace reports {

class TForm_ILCETARIMGONDER : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_ILCETARIMGONDER();

    void Button3Click();   // "Listele"
    void Button1Click();   // "Dosya Hazırla"
    void BitBtn1Click();   // "Bayi Bilgileri Düzenle"

    QLineEdit* DBEdit_BAYI_ADI = nullptr;
    QLineEdit* DBEdit_BAYI_MUDUR_ADI = nullptr;
    QLineEdit* DBEdit_BAYI_ADRESI = nullptr;
    QLineEdit* DBEdit_ILCE_IL = nullptr;
    QLineEdit* DBEdit_BAYILIK_IZIN_NO = nullptr;
    QLineEdit* DBEdit_IZIN_TARIH = nullptr;
    QLineEdit* DBEdit_VERGI_DAIRE = nullptr;
    QLineEdit* DBEdit_VERGI_NO = nullptr;
    QLineEdit* DBEdit_TELEFON = nullptr;
    platform::ui::DateEdit* DateEdit1 = nullptr;
    platform::ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QWidget* TabAlislar = nullptr;
    QWidget* TabSatislar = nullptr;

protected:
    void buildStatements() override;
    // The sales' bands take over from the purchases' last row: the
    // purchases of the period read in full, as part of the load.
    void afterOpen() override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Reads the dealer row into the panel; false when it has no name.
    bool fillDealer();
    void dealerCheck();
    bool m_listed = false;
    // Bands the sales on from where the purchases' bands end.
    std::function<void()> m_bandSales;
    QString m_ilk, m_son;    // the period of the last "Listele"
};

extern QPointer<TForm_ILCETARIMGONDER> Form_ILCETARIMGONDER;

QWidget* makeIlceTarimGonder(const QVariantList& args);

}  // namespace reports
