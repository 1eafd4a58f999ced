#include "details/DetailsWindows.h"

#include "details/Unit_EkHesap_Detay.h"
#include "details/Unit_Komisyoncu_EkHesaplar_Detay.h"
#include "shell/Openers.h"

namespace details {

void registerDetailWindows()
{
    using shell::OpenerId;
    shell::setWindowFactory(OpenerId::ShowEkHesapDetay, &makeEkHesapDetay);
    shell::setWindowFactory(OpenerId::ShowKomisyoncuEkHesaplarDetay, &makeKomisyoncuEkHesaplarDetay);
}

}  // namespace details
