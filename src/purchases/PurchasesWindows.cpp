#include "purchases/PurchasesWindows.h"

#include "purchases/Unit_AlisFaturaListesi.h"
#include "purchases/Unit_AlisFaturasi.h"
#include "purchases/Unit_AlisFaturasiDetay.h"
#include "purchases/Unit_AlisGFaturasiDetay.h"
#include "purchases/Unit_FaturaliIade.h"
#include "purchases/Unit_MalFaturaliAlislar.h"
#include "shell/Openers.h"

namespace purchases {

void registerPurchaseWindows()
{
    shell::setWindowFactory(shell::OpenerId::Action_AlisFaturaListesi, &makeAlisFaturaListesi);
    shell::setWindowFactory(shell::OpenerId::Action_AlisFaturaGListesi, &makeAlisGFaturaListesi);
    shell::setWindowFactory(shell::OpenerId::ShowMalFaturaliAlislar, &makeMalFaturaliAlislar);
    shell::setWindowFactory(shell::OpenerId::ShowMalFaturaliGAlislar, &makeMalFaturaliGAlislar);
    shell::setWindowFactory(shell::OpenerId::Action_AlisFaturasi, &makeAlisFaturasi);
    shell::setWindowFactory(shell::OpenerId::Action_AlisGFatura, &makeAlisGFaturasi);
    shell::setWindowFactory(shell::OpenerId::ShowAlisFaturasiDetay, &makeAlisFaturasiDetay);
    shell::setWindowFactory(shell::OpenerId::ShowAlisGFaturasiDetay, &makeAlisGFaturasiDetay);
    shell::setWindowFactory(shell::OpenerId::ShowFaturaliIade, &sales::makeFaturaliIade);
}

}  // namespace purchases
