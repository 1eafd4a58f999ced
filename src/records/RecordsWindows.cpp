#include "records/RecordsWindows.h"

#include "records/Unit_EkHesap.h"
#include "records/Unit_Mal.h"
#include "records/Unit_Musteri.h"
#include "records/Unit_MusteriAraBul.h"
#include "records/Unit_MusteriEkHesapAraBul.h"
#include "shell/Openers.h"

namespace records {

namespace {

// A new customer card each time; a user without the right to add customers
// has been told so and gets none.
QWidget* makeMusteri(const QVariantList&)
{
    auto* card = new TForm_Musteri;
    if (!card->createdOk()) {
        delete card;
        return nullptr;
    }
    return card;
}

}  // namespace

void registerRecordWindows()
{
    using shell::OpenerId;
    shell::setWindowFactory(OpenerId::Action_MusteriNIOEOD, &makeMusteri);
    shell::setWindowFactory(OpenerId::Action_MalNIOEOD, &makeMal);
    shell::setWindowFactory(OpenerId::ShowEkHesap, &makeEkHesap);
    shell::setWindowFactory(OpenerId::ShowMusteriEkHesapAraBul, &makeMusteriEkHesapAraBul);
    shell::setWindowFactory(OpenerId::ShowMusteriAraBul, &makeMusteriAraBul);
}

}  // namespace records
