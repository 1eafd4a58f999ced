#pragma once
// TForm_EkHesap_Iadeler: the returned goods lines of one sub-account (every
// row code) with their total; read again at each activation so that it is
// fresh after the return slip detail.
#include "lists/EkHesapBaslik.h"

#include <QPointer>

namespace lists {

class TForm_EkHesap_Iadeler : public EkHesapListesi {
    Q_OBJECT
public:
    TForm_EkHesap_Iadeler();

    QLineEdit* Edit_IadeToplami = nullptr;

protected:
    void buildStatements() override;
    std::optional<platform::report::ListReport> printForm() override;
    bool event(QEvent* event) override;
};

extern QPointer<TForm_EkHesap_Iadeler> Form_EkHesap_Iadeler;

platform::report::ListReport TForm_EkhesapIadelerQR(const TForm_EkHesap_Iadeler& list);

// args: the sub-account's RECORD_NO.
QWidget* makeEkHesapIadeler(const QVariantList& args);

}  // namespace lists
