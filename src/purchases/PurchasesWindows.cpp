#include "purchases/PurchasesWindows.h"

#include "purchases/Unit_AlisFaturaListesi.h"
#include "purchases/Unit_AlisFaturasi.h"
#include "purchases/Unit_AlisFaturasiDetay.h"
#include "purchases/Unit_AlisGFaturasiDetay.h"
#include "purchases/Unit_Ay_GunOdemeler.h"
#include "purchases/Unit_FaturaliIade.h"
#include "purchases/Unit_FirmaOdeme.h"
#include "purchases/Unit_FirmaOdemeToplam.h"
#include "purchases/Unit_GunlukOdemeler.h"
#include "purchases/Unit_MalFaturaliAlislar.h"
#include "purchases/Unit_OdenmisCekSenetler.h"
#include "purchases/Unit_VerilenCekSenetListesi.h"
#include "purchases/Unit_VerilenOdemeyiKapatma.h"
#include "purchases/Unit_YillikOdemelerDokumu.h"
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
