#include "purchases/PurchasesWindows.h"

#include "purchases/Unit_AlisFaturasiDetay.h"
#include "purchases/Unit_AlisGFaturasiDetay.h"
#include "shell/Openers.h"

namespace purchases {

void registerPurchaseWindows()
{
    shell::setWindowFactory(shell::OpenerId::ShowAlisFaturasiDetay, &makeAlisFaturasiDetay);
    shell::setWindowFactory(shell::OpenerId::ShowAlisGFaturasiDetay, &makeAlisGFaturasiDetay);
}

}  // namespace purchases
