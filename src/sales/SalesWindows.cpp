#include "sales/SalesWindows.h"

#include "sales/Unit_SatisBarkod.h"
#include "shell/Openers.h"

namespace sales {

void registerSalesWindows()
{
    shell::setWindowFactory(shell::OpenerId::ShowSatisBarkod, &makeSatisBarkod);
}

}  // namespace sales
