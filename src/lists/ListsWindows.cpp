#include "lists/ListsWindows.h"

#include "lists/Unit_Musteri_Listesi.h"
#include "shell/Openers.h"

namespace lists {

void registerListWindows()
{
    shell::setWindowFactory(shell::OpenerId::Action_MusteriListesi, &makeMusteriListesi);
}

}  // namespace lists
