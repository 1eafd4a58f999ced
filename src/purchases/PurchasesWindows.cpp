/*
 * Ties the opener ids of the shell to the functions that build the purchase windows, so that other
 * code can open a window by its id without including its header. Registration only hands over
 * function addresses; no window is built and no data is read here. Afterwards a call such as
 * shell::open with an id and a list of arguments can reach the matching function, so this has to
 * run before the first purchase window is asked for.
 */
#include "purchases/PurchasesWindows.h"

#include "purchases/Unit_AlisFaturaListesi.h"
#include "purchases/Unit_AlisIadeDetay.h"
#include "purchases/Unit_AlisIadeListesi.h"
#include "purchases/Unit_AlisFaturasi.h"
#include "purchases/Unit_AlisFaturasiDetay.h"
#include "purchases/Unit_AlisGFaturasiDetay.h"
#include "purchases/Unit_Ay_GunOdemeler.h"
#include "purchases/Unit_DepoHareket.h"
#include "purchases/Unit_DepoHareketDetay.h"
#include "purchases/Unit_DepoHareketQR.h"
#include "purchases/Unit_DepoStokListesi.h"
#include "purchases/Unit_FaturaliIade.h"
#include "purchases/Unit_FirmaDevir.h"
#include "purchases/Unit_FirmaDevirIslemi.h"
#include "purchases/Unit_FirmaMutabakat.h"
#include "purchases/Unit_FirmaOdeme.h"
#include "purchases/Unit_FirmaOdemeToplam.h"
#include "purchases/Unit_GunlukOdemeler.h"
#include "purchases/Unit_MalFaturaliAlislar.h"
#include "purchases/Unit_MalFaturaliSatislar.h"
#include "purchases/Unit_OdenmisCekSenetler.h"
#include "purchases/Unit_VerilenCekSenetListesi.h"
#include "purchases/Unit_VerilenOdemeyiKapatma.h"
#include "purchases/Unit_YillikOdemelerDokumu.h"
#include "shell/Openers.h"

namespace purchases {

// A new purchase window needs its header included above and one entry here under its own id. An
// entry pairs an id with a function, and nothing in this function checks that the two belong
// together: the compiler accepts another window's factory just as well, so compare both names when
// changing a line.
void registerPurchaseWindows()
{
    // The invoiced and the order purchases have a list each under separate ids, although both
    // windows are built on the same base class, AlisListesi.
    shell::setWindowFactory(shell::OpenerId::Action_AlisFaturaListesi, &makeAlisFaturaListesi);
    shell::setWindowFactory(shell::OpenerId::Action_AlisFaturaGListesi, &makeAlisGFaturaListesi);
    shell::setWindowFactory(shell::OpenerId::ShowMalFaturaliAlislar, &makeMalFaturaliAlislar);
    shell::setWindowFactory(shell::OpenerId::ShowMalFaturaliGAlislar, &makeMalFaturaliGAlislar);
    shell::setWindowFactory(shell::OpenerId::Action_AlisFaturasi, &makeAlisFaturasi);
    shell::setWindowFactory(shell::OpenerId::Action_AlisGFatura, &makeAlisGFaturasi);
    // These two ids are the targets of the drill-down in the lists: a row's RECORD_NO is passed as
    // the only argument. Changing what the detail factories expect means changing those
    // shell::open calls too.
    shell::setWindowFactory(shell::OpenerId::ShowAlisFaturasiDetay, &makeAlisFaturasiDetay);
    shell::setWindowFactory(shell::OpenerId::ShowAlisGFaturasiDetay, &makeAlisGFaturasiDetay);
    shell::setWindowFactory(shell::OpenerId::ShowFaturaliIade, &purchases::makeFaturaliIade);
    shell::setWindowFactory(shell::OpenerId::ShowDepoStokListesi, &makeDepoStokListesi);
    shell::setWindowFactory(shell::OpenerId::Action_STDepoHareketleri, &makeDepoHareket);
    shell::setWindowFactory(shell::OpenerId::ShowDepoHareketDetay, &makeDepoHareketDetay);
    // Not a window factory but a callback for printing: it receives the slip's key and a parent
    // widget and passes both on to printDepoFisi. It captures nothing, so it depends on no window
    // being alive.
    setDepoFisiPrinter([](int slipKey, QWidget* parent) { printDepoFisi(slipKey, parent); });
    shell::setWindowFactory(shell::OpenerId::ShowMalDepoStok, &makeMalDepoStok);
    shell::setWindowFactory(shell::OpenerId::ShowMalFaturaliSatislar, &makeMalFaturaliSatislar);
    shell::setWindowFactory(shell::OpenerId::ShowMalFaturaliIadeler, &makeMalFaturaliIadeler);
    shell::setWindowFactory(shell::OpenerId::ShowDepoMalHareketListesi, &makeDepoMalHareketListesi);
    // Returns to suppliers on the order track, statements and openings.
    shell::setWindowFactory(shell::OpenerId::Action_AlisIade, &makeAlisIade);
    shell::setWindowFactory(shell::OpenerId::Action_SiparisIadeListesi, &makeAlisIadeListesi);
    shell::setWindowFactory(shell::OpenerId::ShowAlisIadeDetay, &makeAlisIadeDetay);
    shell::setWindowFactory(shell::OpenerId::ShowMalAlisIadeler, &makeMalAlisIadeler);
    shell::setWindowFactory(shell::OpenerId::ShowFirmaMutabakat, &makeFirmaMutabakat);
    shell::setWindowFactory(shell::OpenerId::Action_FirmaDevir, &makeFirmaDevir);
    shell::setWindowFactory(shell::OpenerId::Action_FaturaliIade, &makeFirmaDevir);
    shell::setWindowFactory(shell::OpenerId::ShowFirmaDevirIslemi, &makeFirmaDevirIslemi);
    shell::setWindowFactory(shell::OpenerId::ShowMalDevir, &makeMalDevir);
    shell::setWindowFactory(shell::OpenerId::ShowMalDevirIslemi, &makeMalDevirIslemi);
    shell::setWindowFactory(shell::OpenerId::ShowMalSDevirIslemi, &makeMalSDevirIslemi);
    // Two ids lead to the same list, one named as a menu action and one as a direct call. Both
    // entries must change together if the list gets another factory.
    shell::setWindowFactory(shell::OpenerId::ShowMalDevirListesi, &makeMalDevirListesi);
    shell::setWindowFactory(shell::OpenerId::Action_MalDevirlerListesi, &makeMalDevirListesi);
    shell::setWindowFactory(shell::OpenerId::ShowFirmaAlisFaturalari, &makeFirmaAlisFaturalari);
    shell::setWindowFactory(shell::OpenerId::ShowFirmaAlisGFaturalari, &makeFirmaAlisGFaturalari);
    shell::setWindowFactory(shell::OpenerId::ShowFirmaAlisIadeler, &makeFirmaAlisIadeler);
    shell::setWindowFactory(shell::OpenerId::Action_CSFirmaOdeme, &makeFirmaOdeme);
    shell::setWindowFactory(shell::OpenerId::ShowVerilenOdemeyiKapatma, &makeVerilenOdemeyiKapatma);
    shell::setWindowFactory(shell::OpenerId::Action_CSVerilenCeklerListesi, &makeVerilenCekSenetListesi);
    shell::setWindowFactory(shell::OpenerId::ShowAyGunOdemeDokumu, &makeAyGunOdemeDokumu);
    shell::setWindowFactory(shell::OpenerId::ShowYillikOdemelerDokumu, &makeYillikOdemelerDokumu);
    shell::setWindowFactory(shell::OpenerId::Action_FirmaODemeAnaliz, &makeFirmaOdemeToplam);
    shell::setWindowFactory(shell::OpenerId::Action_OdenmisCekSenetler, &makeOdenmisCekSenetler);
    shell::setWindowFactory(shell::OpenerId::ShowBankaCekListesi, &makeBankaCekListesi);
    shell::setWindowFactory(shell::OpenerId::ShowVerilenCekSenetOdemeleri, &makeVerilenCekSenetOdemeleri);
    shell::setWindowFactory(shell::OpenerId::ShowGunlukOdemeler, &makeGunlukOdemeler);
}

}  // namespace purchases
