#pragma once
// TForm_VadeFarkliListe: the sale lines of one sub-account with the
// late-payment interest due on a base date ("Baz Tarihi :"), charged at the
// goods' rates or one fixed rate under the interest options, the
// sub-account's totals, and "Uygula", which writes that interest into the
// lines in one unit of work (collections::applyDueDateList).  A new window per
// call; it frees itself on close.
#include "collections/engine/InterestLists.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>
#include <QVariantList>

class QDoubleSpinBox;
class QRadioButton;

namespace collections {

class TForm_VadeFarkliListe : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_VadeFarkliListe();

    int EkHesapRecordNo = 0;

    QLineEdit* Edit_MusteriNo;
    QLineEdit* Edit_Kodu;
    QLineEdit* Edit_Adi;
    QLineEdit* Edit_Ortak;
    QLineEdit* Edit_Telefon;
    QLineEdit* Edit_Komisyoncu;
    QDateEdit* DateEdit_BazTarihi;
    QRadioButton* RadioButton_Mal;
    QRadioButton* RadioButton_Sabit;
    QDoubleSpinBox* RxSpinEdit_Oran;
    QPushButton* Btn_Secenekler;
    QPushButton* Btn_Uygula;
    QAction* FisDetay1;
    QLineEdit* Edit_Mallar;
    QLineEdit* Edit_Onceki;
    QLineEdit* Edit_Hesaplanan;
    QLineEdit* Edit_VadeFarki;
    QLineEdit* Edit_GenelToplam;
    QLineEdit* Edit_Tahsilat;
    QLineEdit* Edit_Kalan;
    QLineEdit* Edit_GecenGun;

    const DueDateList& list() const { return m_list; }

    void Btn_UygulaClick();
    void Btn_SeceneklerClick();
    void FisDetay1Click();

protected:
    void fillHeader() override;
    void buildStatements() override {}
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    void copyOptions();

    InterestOptions m_options;
    DueDateList m_list;
    lists::ListGrid* m_grid = nullptr;
};

extern QPointer<TForm_VadeFarkliListe> Form_VadeFarkliListe;

// The opener's factory: the sub-account number; nothing for 0.
QWidget* makeVadeFarkliListe(const QVariantList& args);

// The question before "Uygula" and the refusal without the revaluation right.
extern const QString kUygulaSorusu;
extern const QString kUygulaHakYok;

}  // namespace collections
