#include "purchases/PurchasesWindows.h"

#include "shell/Openers.h"

namespace purchases {

void registerPurchaseWindows()
{
}

}  // namespace purchases
