#pragma once
// TForm_EkHesap_Kmsync_Listesi ("Komisyoncu EkHesap Listesi"): the
// sub-account lists narrowed to the sub-accounts of one commission agent, or
// to those without an agent ("Kendisi Ödüyor"), on a general tab (card data,
// any state) and a balance tab (EKHESAPLISTE's figures, with totals and
// count).
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QCheckBox;

namespace lists {

class TForm_EkHesap_Kmsync_Listesi : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_EkHesap_Kmsync_Listesi(QWidget* parent = nullptr);

    QComboBox* KomisyoncuSec = nullptr;
    QComboBox* Grup1Sec = nullptr;
    QComboBox* Grup2Sec = nullptr;
    QComboBox* Grup3Sec = nullptr;
    QCheckBox* BK = nullptr;
    QWidget* TabSheet_Genel = nullptr;
    QWidget* TabSheet_Bakiye = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;
    QLineEdit* Edit_Adet = nullptr;

    ListGrid& genel() { return grid(0); }
    ListGrid& bakiye() { return grid(1); }
    // The chosen agent's RECORD_NO; 0 for "Kendisi Ödüyor".
    int komisyoncu() const;
    QString genelTitle() const { return m_genelTitle; }
    QString bakiyeTitle() const { return m_bakiyeTitle; }
    QString komisyoncuTitle() const { return m_komisyoncuTitle; }

protected:
    void fillHeader() override;
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    void fillAgents();
    QString m_genelTitle;
    QString m_bakiyeTitle;
    QString m_komisyoncuTitle;
    bool m_agentsRead = false;
};

extern QPointer<TForm_EkHesap_Kmsync_Listesi> Form_EkHesap_Kmsync_Listesi;

// The print forms: the general tab, the balance tab of one agent (with the
// agent's card) and the balance tab of the sub-accounts without agent.
platform::report::ListReport TForm_EkHesapKmsyncListesiGNLQR();
platform::report::ListReport TForm_EkHesapKmsyncListesiKMQR(const TForm_EkHesap_Kmsync_Listesi& list);
platform::report::ListReport TForm_EkHesapKmsyncListesiQR(const TForm_EkHesap_Kmsync_Listesi& list);

QWidget* makeEkHesapKmsyncListesi(const QVariantList& args);

}  // namespace lists
