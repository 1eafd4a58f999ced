#pragma once
// TForm_EkhesapSatilanMalToplamlari: one row per goods item sold to a
// sub-account with its quantity, average price (interest included),
// interest, total, collected and remaining amount; a new window per call.
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace lists {

class TForm_EkhesapSatilanMalToplamlari : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_EkhesapSatilanMalToplamlari(QWidget* parent = nullptr);

    int EkHesapRecordNo = 0;

    QLineEdit* Edit_MusteriNo = nullptr;
    QLineEdit* Edit_Kodu = nullptr;
    QLineEdit* Edit_Barkod = nullptr;
    QLineEdit* Edit_Adi = nullptr;
    QLineEdit* Edit_Ortak = nullptr;
    QLineEdit* Edit_Tel = nullptr;
    QLineEdit* Edit_Cep = nullptr;
    QLineEdit* Edit_Komisyoncu = nullptr;
    QLineEdit* Edit_Danisman = nullptr;
    QLineEdit* Edit_Tutarlar = nullptr;
    QLineEdit* Edit_VadeFarklari = nullptr;
    QLineEdit* Edit_Odenenler = nullptr;
    QLineEdit* Edit_Kalanlar = nullptr;

protected:
    void fillHeader() override;
    void buildStatements() override {}
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;
};

platform::report::ListReport TForm_EkHesapMalToplamQR(const TForm_EkhesapSatilanMalToplamlari& list);

// args: the sub-account's RECORD_NO.
QWidget* makeEkhesapSatilanMalToplamlari(const QVariantList& args);

}  // namespace lists
