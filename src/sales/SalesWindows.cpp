#include "sales/SalesWindows.h"

#include "sales/Unit_SatisBarkod.h"
#include "sales/Unit_SatisFisDetay.h"
#include "shell/Openers.h"

namespace sales {

void registerSalesWindows()
{
    shell::setWindowFactory(shell::OpenerId::ShowSatisBarkod, &makeSatisBarkod);
    shell::setWindowFactory(shell::OpenerId::ShowSatisFisDetay, &makeSatisFisDetay);
}

}  // namespace sales
