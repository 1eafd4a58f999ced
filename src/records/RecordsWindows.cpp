#include "records/RecordsWindows.h"

#include "records/Unit_Banka.h"
#include "records/Unit_Cari.h"
#include "records/Unit_EkHesap.h"
#include "records/Unit_Komisyoncu.h"
#include "records/Unit_MST_EKH_KMSYN.h"
#include "records/Unit_Firma.h"
#include "records/Unit_Mal.h"
#include "records/Unit_Mal_ICERIK_LISTESI.h"
#include "records/Unit_Musteri.h"
#include "records/Unit_MusteriAraBul.h"
#include "records/Unit_MusteriEkHesapAraBul.h"
#include "shell/Openers.h"

namespace records {

namespace {

// A new card each time; a user without the right to add its rows has been
// told so and gets none.
template <class Card>
QWidget* makeCard(const QVariantList&)
{
    auto* card = new Card;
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
    shell::setWindowFactory(OpenerId::Action_MusteriNIOEOD, &makeCard<TForm_Musteri>);
    shell::setWindowFactory(OpenerId::Action_CariNIOEOD, &makeCard<TForm_Cari>);
    shell::setWindowFactory(OpenerId::Action_KomisyoncuNIOEOD, &makeCard<TForm_Komisyoncu>);
    shell::setWindowFactory(OpenerId::Action_FirmaNIOEOD, &makeCard<TForm_Firma>);
    shell::setWindowFactory(OpenerId::Action_BankaNIOEODExecute, &makeCard<TForm_Banka>);
    shell::setWindowFactory(OpenerId::Action_MalNIOEOD, &makeMal);
    shell::setWindowFactory(OpenerId::ShowEkHesap, &makeEkHesap);
    shell::setWindowFactory(OpenerId::ShowMusteriEkHesapAraBul, &makeMusteriEkHesapAraBul);
    shell::setWindowFactory(OpenerId::ShowMusteriAraBul, &makeMusteriAraBul);
    shell::setWindowFactory(OpenerId::N4MalSarzListesi1Click, &makeMalIcerikListesi);
    shell::setWindowFactory(OpenerId::ShowMstEkhKom, &makeMstEkhKom);
}

}  // namespace records
