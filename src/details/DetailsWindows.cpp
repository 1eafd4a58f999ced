#include "details/DetailsWindows.h"

#include "details/Unit_Komisyoncu_EkHesaplar_Detay.h"
#include "shell/Openers.h"

namespace details {

void registerDetailWindows()
{
    shell::setWindowFactory(shell::OpenerId::ShowKomisyoncuEkHesaplarDetay, &makeKomisyoncuEkHesaplarDetay);
}

}  // namespace details
