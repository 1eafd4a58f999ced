#include "lists/ListsWindows.h"

#include "lists/Unit_EkHesap_Gecikenler.h"
#include "lists/Unit_EkHesap_Iadeler.h"
#include "lists/Unit_EkHesap_Listesi.h"
#include "lists/Unit_Firma_Listesi.h"
#include "lists/Unit_Grup_Toplamlar.h"
#include "lists/Unit_Komisyoncu_EkHesaplar_Listesi.h"
#include "lists/Unit_Komisyoncu_Listesi.h"
#include "lists/Unit_EkhesapSatilanMalToplamlari.h"
#include "lists/Unit_Musteri_EkHesaplar_Listesi.h"
#include "lists/Unit_Musteri_Listesi.h"
#include "lists/Unit_SatilanMalOdemelerListesi.h"
#include "lists/Unit_SatilanMallarListesi.h"
#include "lists/Unit_Toplamlar_Listesi.h"
#include "lists/Unit_Recete_liste.h"
#include "lists/Unit_Yazarkasa_Cikis.h"
#include "shell/Openers.h"

namespace lists {

void registerListWindows()
{
    shell::setWindowFactory(shell::OpenerId::Action_MusteriListesi, &makeMusteriListesi);
    shell::setWindowFactory(shell::OpenerId::Action_EkHesapListesi, &makeEkHesapListesi);
    shell::setWindowFactory(shell::OpenerId::Action_KomisyoncuListesi, &makeKomisyoncuListesi);
    shell::setWindowFactory(shell::OpenerId::Action_FirmaListesi, &makeFirmaListesi);
    shell::setWindowFactory(shell::OpenerId::ShowMusteriEkHesaplarListesi, &makeMusteriEkHesaplarListesi);
    shell::setWindowFactory(shell::OpenerId::ShowKomisyoncuEkHesaplarListesi, &makeKomisyoncuEkHesaplarListesi);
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
}

}  // namespace lists
