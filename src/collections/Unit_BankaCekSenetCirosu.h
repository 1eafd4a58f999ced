#pragma once
// TForm_BankaCekSenetCirosu: "Bankaya Çek/Senetlerin Ciro İşlemi".  The
// supplier endorsement window with a bank in the supplier's place: the
// papers go to the bank's endorsed-papers account (code 321), without
// address, balance or supplier payment.
#include "collections/Unit_CekSenetCirosu.h"

namespace collections {

class TForm_BankaCekSenetCirosu : public TForm_CekSenetCirosu {
    Q_OBJECT
public:
    explicit TForm_BankaCekSenetCirosu(QWidget* parent = nullptr);
};

QWidget* makeBankaCekSenetCirosu(const QVariantList& args);

}  // namespace collections
