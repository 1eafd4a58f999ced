/*
 * Ties the opener ids to the functions that make the detail windows. Once registerDetailWindows
 * has run, opening by id needs no knowledge of the window classes.
 */
#include "details/DetailsWindows.h"

#include "details/Unit_BankaDetay.h"
#include "details/Unit_CariDetay.h"
#include "details/Unit_EkHesap_Detay.h"
#include "details/Unit_FirmaDetay.h"
#include "details/Unit_Komisyoncu_Detay.h"
#include "details/Unit_Komisyoncu_EkHesaplar_Detay.h"
#include "details/Unit_Mal_Detay.h"
#include "details/Unit_Musteri_Detay.h"
#include "shell/Openers.h"

namespace details {

void registerDetailWindows()
{
    using shell::OpenerId;
    // Only function addresses are handed over, so no window is built at start-up. Id and function
    // are separate arguments: a mismatched pair would still compile and open the wrong window.
    shell::setWindowFactory(OpenerId::ShowEkHesapDetay, &makeEkHesapDetay);
    shell::setWindowFactory(OpenerId::ShowMusteriDetay, &makeMusteriDetay);
    shell::setWindowFactory(OpenerId::ShowKomisyoncuDetay, &makeKomisyoncuDetay);
    shell::setWindowFactory(OpenerId::ShowKomisyoncuEkHesaplarDetay, &makeKomisyoncuEkHesaplarDetay);
    shell::setWindowFactory(OpenerId::ShowCariDetay, &makeCariDetay);
    shell::setWindowFactory(OpenerId::ShowFirmaDetay, &makeFirmaDetay);
    shell::setWindowFactory(OpenerId::ShowBankaDetay, &makeBankaDetay);
    shell::setWindowFactory(OpenerId::ShowMalDetay, &makeMalDetay);
}

}  // namespace details
