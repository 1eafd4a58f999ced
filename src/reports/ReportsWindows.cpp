/*
 * Fills the shell's opener table with the function that builds the window for each report opener.
 * An opener identifier has one factory, but a factory may serve several openers that differ only
 * in what they pass along. The registration has to run before these openers are used.
 */
#include "reports/ReportsWindows.h"

#include "reports/Unit_BankaCiroluCekListesi.h"
#include "reports/Unit_Elimizdeki_Cek_Dokumu.h"
#include "reports/Unit_Gunluk_mal_AlislarR.h"
#include "reports/Unit_ILCETARIMGONDER.h"
#include "reports/Unit_IlceTarimListesi.h"
#include "reports/Unit_KDVRaporu.h"
#include "reports/Unit_Kasa_Cek_Dokumu.h"
#include "reports/Unit_MAL_SARZ_LISTESI2.h"
#include "reports/Unit_Mal_Satislar_Listesi.h"
#include "reports/Unit_SatisFaturaListesi.h"
#include "reports/Unit_Satis_Tahsilat_Analiz.h"
#include "shell/Openers.h"

namespace reports {

void registerReportWindows()
{
    shell::setWindowFactory(shell::OpenerId::SatisListesiGnder1Click, &makeIlceTarimGonder);
    shell::setWindowFactory(shell::OpenerId::Action_KdvRaporu, &makeKdvRaporu);
    shell::setWindowFactory(shell::OpenerId::N5MalAlSatListesi1Click, &makeMalSarzListesi2);
    shell::setWindowFactory(shell::OpenerId::Act_GunlukMalAlislariR, &makeGunlukMalAlislarR);
    shell::setWindowFactory(shell::OpenerId::Action_IlceTarimListesi, &makeIlceTarimListesi);
    shell::setWindowFactory(shell::OpenerId::MalsatlarListesi1Click, &makeMalSatislarListesi);
    // Sales invoices and purchase returns share one window factory.
    shell::setWindowFactory(shell::OpenerId::Action_SatisFaturaListesi, &makeSatisFaturaListesi);
    shell::setWindowFactory(shell::OpenerId::Action_AlisIadeListesi, &makeSatisFaturaListesi);
    shell::setWindowFactory(shell::OpenerId::Action_SatisTahsilatAnalizi, &makeSatisTahsilatAnaliz);
    // The next two openers also share a factory.
    shell::setWindowFactory(shell::OpenerId::Action_CekSenetListesi, &makeElimizdekiCekDokumu);
    shell::setWindowFactory(shell::OpenerId::Action_CiroluCekSenetler, &makeElimizdekiCekDokumu);
    shell::setWindowFactory(shell::OpenerId::Action_AlinanCeklerSenetler, &makeKasaCekDokumu);
    // Four openers lead to the same list of endorsed papers at a bank. Its factory takes the bank
    // and the mode from the arguments, so the identifier alone does not decide between listing,
    // giving back and collecting.
    shell::setWindowFactory(shell::OpenerId::ShowBankaCiroluCekListesi, &makeBankaCiroluCekListesi);
    shell::setWindowFactory(shell::OpenerId::Action_BankadaCiroluCekler, &makeBankaCiroluCekListesi);
    shell::setWindowFactory(shell::OpenerId::Action_BankaCekIade, &makeBankaCiroluCekListesi);
    shell::setWindowFactory(shell::OpenerId::Action_BankaCiroCekTahsil, &makeBankaCiroluCekListesi);
}

}  // namespace reports
