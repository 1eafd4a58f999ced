#include "purchases/PurchasesWindows.h"

#include "purchases/Unit_AlisFaturasi.h"
#include "shell/Openers.h"

namespace purchases {

void registerPurchaseWindows()
{
    shell::setWindowFactory(shell::OpenerId::Action_AlisFaturasi, &makeAlisFaturasi);
    shell::setWindowFactory(shell::OpenerId::Action_AlisGFatura, &makeAlisGFaturasi);
}

}  // namespace purchases
