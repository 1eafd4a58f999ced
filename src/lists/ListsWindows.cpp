/*
 * Ties the shell's openers to the functions that build the list windows. It is one flat run of
 * independent calls, each handing over an opener id and the address of a factory, so no window is
 * created and no data is read here. Each id occurs once, which lets the calls stand in any order.
 * The registration has to run before one of these openers is used.
 */
#include "lists/ListsWindows.h"

#include "lists/Unit_Aylik_Mal_Toplamlari.h"
#include "lists/Unit_Depo_Stoklar_Listesi.h"
#include "lists/Unit_EkHesap_Gecikenler.h"
#include "lists/Unit_MAL_FATURALAR_TOPLAMLARI.h"
#include "lists/Unit_EkHesap_Iadeler.h"
#include "lists/Unit_EkHesap_Kmsync_Listesi.h"
#include "lists/Unit_EkHesap_Listesi.h"
#include "lists/Unit_Firma_Listesi.h"
#include "lists/Unit_Genel_Gecikenler.h"
#include "lists/Unit_Grup_Toplamlar.h"
#include "lists/Unit_Komisyoncu_EkHesaplar_Listesi.h"
#include "lists/Unit_Komisyoncu_Gecikenler.h"
#include "lists/Unit_Komisyoncu_Listesi.h"
#include "lists/Unit_Komisyoncu_Tahsilatlar_Listesi.h"
#include "lists/Unit_EkhesapSatilanMalToplamlari.h"
#include "lists/Unit_Musteri_EkHesaplar_Listesi.h"
#include "lists/Unit_Mal_Fiyat_Listesi.h"
#include "lists/Unit_Mal_Kar_Analiz.h"
#include "lists/Unit_Mal_Maliyet_Listesi.h"
#include "lists/Unit_Mal_Stok_Listesi.h"
#include "lists/Unit_Musteri_Listesi.h"
#include "lists/Unit_SatilanMalOdemelerListesi.h"
#include "lists/Unit_SatilanMallarListesi.h"
#include "lists/Unit_Toplamlar_Listesi.h"
#include "lists/Unit_Recete_liste.h"
#include "lists/Unit_VadeliSatislarListesi.h"
#include "lists/Unit_Yazarkasa_Cikis.h"
#include "shell/Openers.h"

namespace lists {

// A factory takes the opener's arguments as a QVariantList and returns a new QWidget, as
// makeAylikMalToplamlari does. A further list window needs its header included above and one more
// line here with an id not used yet.
void registerListWindows()
{
    shell::setWindowFactory(shell::OpenerId::Action_MusteriListesi, &makeMusteriListesi);
    shell::setWindowFactory(shell::OpenerId::Action_EkHesapListesi, &makeEkHesapListesi);
    shell::setWindowFactory(shell::OpenerId::Action_EkHesapKmsyncListesi, &makeEkHesapKmsyncListesi);
    shell::setWindowFactory(shell::OpenerId::Action_KomisyoncuListesi, &makeKomisyoncuListesi);
    shell::setWindowFactory(shell::OpenerId::ShowKomisyoncuTahsilatlarListesi, &makeKomisyoncuTahsilatlarListesi);
    shell::setWindowFactory(shell::OpenerId::ShowKomisyoncuEkHesapTahsilatlari, &makeKomisyoncuEkHesapTahsilatlari);
    shell::setWindowFactory(shell::OpenerId::Action_GenelGecikenler, &makeGenelGecikenler);
    shell::setWindowFactory(shell::OpenerId::ShowKomisyoncuGecikenler, &makeKomisyoncuGecikenler);
    shell::setWindowFactory(shell::OpenerId::Action_VadeliSatislar, &makeVadeliSatislarListesi);
    shell::setWindowFactory(shell::OpenerId::Action_FirmaListesi, &makeFirmaListesi);
    shell::setWindowFactory(shell::OpenerId::ShowMusteriEkHesaplarListesi, &makeMusteriEkHesaplarListesi);
    shell::setWindowFactory(shell::OpenerId::ShowKomisyoncuEkHesaplarListesi, &makeKomisyoncuEkHesaplarListesi);
    // A factory receives the arguments but not the id of its opener. Variants of one kind of list
    // therefore have a factory each, here the group totals of customers, sub-accounts and agents;
    // pointing two of these ids at the same function would make them open the same variant.
    shell::setWindowFactory(shell::OpenerId::Action_MusteriGrupToplamlari, &makeMusteriGrupToplamlar);
    shell::setWindowFactory(shell::OpenerId::Action_EkHesapGrupToplamlari, &makeEkHesapGrupToplamlar);
    shell::setWindowFactory(shell::OpenerId::Action_KomisyoncuGrupToplamlari, &makeKomisyoncuGrupToplamlar);
    shell::setWindowFactory(shell::OpenerId::ShowEkHesapToplamlarListesi, &makeEkHesapToplamlarListesi);
    shell::setWindowFactory(shell::OpenerId::ShowKomisyoncuToplamlarListesi, &makeKomisyoncuToplamlarListesi);
    shell::setWindowFactory(shell::OpenerId::ShowEkHesapGecikenler, &makeEkHesapGecikenler);
    shell::setWindowFactory(shell::OpenerId::ShowEkHesapIadeler, &makeEkHesapIadeler);
    shell::setWindowFactory(shell::OpenerId::ShowEkhesapSatilanMalToplamlari, &makeEkhesapSatilanMalToplamlari);
    shell::setWindowFactory(shell::OpenerId::ShowSatilanMallarListesi, &makeSatilanMallarListesi);
    shell::setWindowFactory(shell::OpenerId::ShowSatilanMalOdemelerListesi, &makeSatilanMalOdemelerListesi);
    shell::setWindowFactory(shell::OpenerId::Act_Recete_listesi, &makeReceteListe);
    shell::setWindowFactory(shell::OpenerId::Act_YazarkasaCikis, &makeYazarkasaCikis);
    // The stock lists follow the same rule: plain, net, critical and sales stock each have their
    // own id and factory.
    shell::setWindowFactory(shell::OpenerId::Action_MalStokListesi, &makeMalStokListesi);
    shell::setWindowFactory(shell::OpenerId::Action_Net_Stok_Listesi, &makeMalNetStokListesi);
    shell::setWindowFactory(shell::OpenerId::Act_Mal_Kritik_Stoklistesi, &makeMalKritikStokListesi);
    shell::setWindowFactory(shell::OpenerId::ShowSatisMalStokListesi, &makeSatisMalStokListesi);
    shell::setWindowFactory(shell::OpenerId::ActionMalMaliyetListesi, &makeMalMaliyetListesi);
    shell::setWindowFactory(shell::OpenerId::Action_MalStokMaliyet, &makeMalStokMaliyetListesi);
    shell::setWindowFactory(shell::OpenerId::Action_Donemsel_Maliyet, &makeMalDonemselMaliyet);
    shell::setWindowFactory(shell::OpenerId::Action_MalFiyatListesi, &makeMalFiyatListesi);
    shell::setWindowFactory(shell::OpenerId::Action_MalGrupToplamlari, &makeMalGrupToplamlar);
    shell::setWindowFactory(shell::OpenerId::ShowMalToplamlarListesi, &makeMalToplamlarListesi);
    // The pairing rests on these lines alone and not on matching names.
    // N3MteriSatKarAnalizi1Click, spelt this way in the enum, leads to makeMusteriMalKarAnaliz, so
    // search for the id as it stands when following an opener to its window.
    shell::setWindowFactory(shell::OpenerId::TarihSatKarAnalizi1Click, &makeTarihMalKarAnaliz);
    shell::setWindowFactory(shell::OpenerId::N3MteriSatKarAnalizi1Click, &makeMusteriMalKarAnaliz);
    shell::setWindowFactory(shell::OpenerId::N2MalSatKarAnalizi1Click, &makeMalKarAnaliz);
    // The sales and purchase analyses open the two monthly goods windows, whose factories ignore
    // the argument list: those windows take their month from their own combo box.
    shell::setWindowFactory(shell::OpenerId::Action_MalSatisAnalizi, &makeAylikMalToplamlari);
    shell::setWindowFactory(shell::OpenerId::Action_AlisAnalizi, &makeAylikMalAlisToplamlari);
    shell::setWindowFactory(shell::OpenerId::N3FaturaToplamlar1Click, &makeMalFaturalarToplamlari);
    shell::setWindowFactory(shell::OpenerId::Action_Depo_Stok_Listesi, &makeDepoStoklarListesi);
}

}  // namespace lists
