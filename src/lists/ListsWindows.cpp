#include "lists/ListsWindows.h"

#include "lists/Unit_EkHesap_Gecikenler.h"
#include "lists/Unit_EkHesap_Iadeler.h"
#include "lists/Unit_EkhesapSatilanMalToplamlari.h"
#include "lists/Unit_Musteri_Listesi.h"
#include "lists/Unit_SatilanMalOdemelerListesi.h"
#include "lists/Unit_SatilanMallarListesi.h"
#include "lists/Unit_Recete_liste.h"
#include "lists/Unit_Yazarkasa_Cikis.h"
#include "shell/Openers.h"

namespace lists {

void registerListWindows()
{
    shell::setWindowFactory(shell::OpenerId::Action_MusteriListesi, &makeMusteriListesi);
    shell::setWindowFactory(shell::OpenerId::ShowEkHesapGecikenler, &makeEkHesapGecikenler);
    shell::setWindowFactory(shell::OpenerId::ShowEkHesapIadeler, &makeEkHesapIadeler);
    shell::setWindowFactory(shell::OpenerId::ShowEkhesapSatilanMalToplamlari, &makeEkhesapSatilanMalToplamlari);
    shell::setWindowFactory(shell::OpenerId::ShowSatilanMallarListesi, &makeSatilanMallarListesi);
    shell::setWindowFactory(shell::OpenerId::ShowSatilanMalOdemelerListesi, &makeSatilanMalOdemelerListesi);
    shell::setWindowFactory(shell::OpenerId::Act_Recete_listesi, &makeReceteListe);
    shell::setWindowFactory(shell::OpenerId::Act_YazarkasaCikis, &makeYazarkasaCikis);
}

}  // namespace lists
