#pragma once
// TForm_BankaCiroTahsil: "Banka Ciro Çek / Senet Tahsil İşlemi".  A paper
// endorsed to a bank, paid there: "Tahsil İşlemi" books the code 322
// movement from the bank's endorsed-papers account to its current account
// and marks the paper collected (collections::payBankEndorsement, one unit of
// work), for a user with the right ODEME_CIRO_BN_TH.
#include "collections/Unit_CiroIptal.h"

namespace collections {

class TForm_BankaCiroTahsil : public EndorsedPaperForm {
    Q_OBJECT
public:
    explicit TForm_BankaCiroTahsil(QWidget* parent = nullptr);

protected:
    std::pair<QString, QString> right() const override;
    data::Outcome act() override;
};

QWidget* makeBankaCiroTahsil(const QVariantList& args);

}  // namespace collections
