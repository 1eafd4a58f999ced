/*
 * Fills the opener table with a factory for each record window, so that a window can be made from
 * an OpenerId alone. Small templates turn a card class or a table index into a plain function; the
 * other windows bring a make function of their own. Registration builds no window: that happens
 * when a factory is called. A card factory can return null, so its caller must be ready to get no
 * window.
 */
#include "records/RecordsWindows.h"

#include "records/Unit_Banka.h"
#include "records/Unit_Depo.h"
#include "records/Unit_Cari.h"
#include "records/Unit_EkHesap.h"
#include "records/Unit_Komisyoncu.h"
#include "records/Unit_KomisyoncuAraBul.h"
#include "records/Unit_MST_EKH_KMSYN.h"
#include "records/Unit_Firma.h"
#include "records/Unit_GrupDuzenle.h"
#include "records/Unit_HizliFiyatTanitimi.h"
#include "records/Unit_HizliKDVDegistirme.h"
#include "records/Unit_SehirIlceSil.h"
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
    // No parent is passed, so whoever takes the returned pointer has to see to the card's
    // lifetime.
    auto* card = new Card;
    // A constructor has no return value, so the refusal is asked for afterwards. The card is
    // deleted here because its pointer has not been handed to the caller yet.
    if (!card->createdOk()) {
        delete card;
        return nullptr;
    }
    return card;
}

// The group editor of the descriptor's row I.
template <int I>
QWidget* makeGroupEditor(const QVariantList&)
{
    // The index is a template argument because a factory receives nothing but the opener's
    // argument list. The row is read when the editor is opened, not when the factory is
    // registered.
    return makeGrupDuzenle(groupKinds()[I]);
}

template <int I>
QWidget* makePlaceEditor(const QVariantList&)
{
    return makeSehirIlceSil(placeKinds()[I]);
}

}  // namespace

void registerRecordWindows()
{
    using shell::OpenerId;
    shell::setWindowFactory(OpenerId::Action_MusteriNIOEOD, &makeCard<TForm_Musteri>);
    shell::setWindowFactory(OpenerId::Action_CariNIOEOD, &makeCard<TForm_Cari>);
    shell::setWindowFactory(OpenerId::Action_KomisyoncuNIOEOD, &makeCard<TForm_Komisyoncu>);
    shell::setWindowFactory(OpenerId::ShowKomisyoncuAraBul, &makeKomisyoncuAraBul);
    shell::setWindowFactory(OpenerId::Action_FirmaNIOEOD, &makeCard<TForm_Firma>);
    shell::setWindowFactory(OpenerId::Action_BankaNIOEOD, &makeCard<TForm_Banka>);
    shell::setWindowFactory(OpenerId::Action_DepoNIOEOD, &makeCard<TForm_Depo>);
    shell::setWindowFactory(OpenerId::Action_MalNIOEOD, &makeMal);
    shell::setWindowFactory(OpenerId::ShowEkHesap, &makeEkHesap);
    shell::setWindowFactory(OpenerId::ShowMusteriEkHesapAraBul, &makeMusteriEkHesapAraBul);
    shell::setWindowFactory(OpenerId::ShowMusteriAraBul, &makeMusteriAraBul);
    shell::setWindowFactory(OpenerId::N4MalSarzListesi1Click, &makeMalIcerikListesi);
    shell::setWindowFactory(OpenerId::ShowMstEkhKom, &makeMstEkhKom);
    // The group editors, in the order of their descriptor rows.
    shell::setWindowFactory(OpenerId::Action_MusteriGrup1, &makeGroupEditor<0>);
    shell::setWindowFactory(OpenerId::Action_MusteriGrup2, &makeGroupEditor<1>);
    shell::setWindowFactory(OpenerId::Action_MusteriGrup3, &makeGroupEditor<2>);
    // The numbers run on across the kinds: the customer groups take 0 to 2, so these start at 3. A
    // row inserted in groupKinds() shifts all later ones, and a wrong number here still compiles
    // but opens another group's editor.
    shell::setWindowFactory(OpenerId::Action_EkHesapGrup1, &makeGroupEditor<3>);
    shell::setWindowFactory(OpenerId::Action_EkHesapGrup2, &makeGroupEditor<4>);
    shell::setWindowFactory(OpenerId::Action_EkHesapGrup3, &makeGroupEditor<5>);
    shell::setWindowFactory(OpenerId::Action_MalGrup1, &makeGroupEditor<6>);
    shell::setWindowFactory(OpenerId::Action_MalGrup2, &makeGroupEditor<7>);
    shell::setWindowFactory(OpenerId::Action_CariGrup1, &makeGroupEditor<8>);
    shell::setWindowFactory(OpenerId::Action_CariGrup2, &makeGroupEditor<9>);
    shell::setWindowFactory(OpenerId::Action_FirmaGrup, &makeGroupEditor<10>);
    shell::setWindowFactory(OpenerId::Action_KomisyoncuGrup, &makeGroupEditor<11>);
    shell::setWindowFactory(OpenerId::Action_Sehirler, &makePlaceEditor<0>);
    shell::setWindowFactory(OpenerId::Action_Ilceler, &makePlaceEditor<1>);
    shell::setWindowFactory(OpenerId::Action_HizliFiyatTanitimi, &makeHizliFiyatTanitimi);
    shell::setWindowFactory(OpenerId::Action_KdvTanimlari, &makeHizliKVDDegistirme);
}

}  // namespace records
