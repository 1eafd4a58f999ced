/*
 * Fills in the bank payment case of EndorsedPaperForm: the constructor passes the texts, right()
 * names the right needed with its refusal message, and act() does the booking.
 */
#include "collections/Unit_BankaCiroTahsil.h"

#include "data/Unit_ZELPData.h"

namespace collections {

TForm_BankaCiroTahsil::TForm_BankaCiroTahsil(QWidget* parent)
    : EndorsedPaperForm({QStringLiteral("Banka Ciro Çek / Senet Tahsil İşlemi"), QStringLiteral("Tahsil İşlemi"),
                         QStringLiteral("Banka  Adı :"),
                         QStringLiteral("Bu Ciro İşlemini Tahsil Etmek İstediğinizden  Eminmisiniz ?"),
                         QStringLiteral("Tahsilat İşlemi Tamamlandı...")},
                        true, parent)
{
    setObjectName(QStringLiteral("Form_BankaCiroTahsil"));
}

std::pair<QString, QString> TForm_BankaCiroTahsil::right() const
{
    return {kBankPaymentRight, QStringLiteral("Banka Ciro Tahsil İşlemi Hakkınız Verilmemiştir.")};
}

// Identifies the paper by its record number together with its RECORD_DATETIME, both taken from
// paper().
data::Outcome TForm_BankaCiroTahsil::act()
{
    return payBankEndorsement(data::dm().IBDatabase_ZELP, paper().RECORD_NO, paper().RECORD_DATETIME, context());
}

// PaperRecordNo must be set before the window is shown; a missing argument gives 0.
QWidget* makeBankaCiroTahsil(const QVariantList& args)
{
    auto* w = new TForm_BankaCiroTahsil;
    w->PaperRecordNo = args.value(0).toInt();
    return w;
}

}  // namespace collections
