#include "lists/ListsWindows.h"

#include "lists/Unit_Musteri_Listesi.h"
#include "lists/Unit_SatilanMalOdemelerListesi.h"
#include "lists/Unit_SatilanMallarListesi.h"
#include "shell/Openers.h"

namespace lists {

void registerListWindows()
{
    shell::setWindowFactory(shell::OpenerId::Action_MusteriListesi, &makeMusteriListesi);
    shell::setWindowFactory(shell::OpenerId::ShowSatilanMallarListesi, &makeSatilanMallarListesi);
    shell::setWindowFactory(shell::OpenerId::ShowSatilanMalOdemelerListesi, &makeSatilanMalOdemelerListesi);
}

}  // namespace lists
