#pragma once
// TForm_EkHesap_Vadeli_Listesi: the sub-accounts of the branch by the three
// sub-account groups, each with its sales, the late-payment interest due
// today under the interest options, its collections and balance; a double
// click opens the sub-account's interest list (TForm_VadeFarkliListe).
#include "collections/engine/InterestLists.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>
#include <QVariantList>

class QCheckBox;
class QComboBox;

namespace collections {

class TForm_EkHesap_Vadeli_Listesi : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_EkHesap_Vadeli_Listesi();

    QComboBox* Grup1;
    QComboBox* Grup2;
    QComboBox* Grup3;
    QLabel* Label_Grup1 = nullptr;
    QLabel* Label_Grup2 = nullptr;
    QLabel* Label_Grup3 = nullptr;
    QCheckBox* CB_Bakiye;
    QLineEdit* Edit_Satis;
    QLineEdit* Edit_VadeFarki;
    QLineEdit* Edit_Tahsilat;
    QLineEdit* Edit_Bakiye;
    QLineEdit* Edit_Adet;
    QLineEdit* Edit_GenelToplam;

    const std::vector<SubAccountInterestRow>& rows() const { return m_rows; }

protected:
    void fillHeader() override;
    void buildStatements() override {}
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    SubAccountInterestFilter filter() const;
    std::vector<SubAccountInterestRow> m_rows;
};

extern QPointer<TForm_EkHesap_Vadeli_Listesi> Form_EkHesap_Vadeli_Listesi;

QWidget* makeEkHesapVadeliListesi(const QVariantList& args);

}  // namespace collections
