/*
 * Selects the bank variant of TForm_CekSenetCirosu by passing true to its constructor; nothing
 * else differs here.
 */
#include "collections/Unit_BankaCekSenetCirosu.h"

namespace collections {

TForm_BankaCekSenetCirosu::TForm_BankaCekSenetCirosu(QWidget* parent) : TForm_CekSenetCirosu(true, parent) {}

QWidget* makeBankaCekSenetCirosu(const QVariantList&)
{
    return new TForm_BankaCekSenetCirosu;
}

}  // namespace collections
