/*
 * Connects the collection windows and prints to the rest of the program. Each window's maker
 * function is stored under an opener id, so a window can be opened by its id without the caller
 * knowing its class. Three print functions are handed over in the same call, each taking the
 * record number of what to print. Nothing is opened or printed here; the stored functions run
 * later, when a window or a print is asked for.
 */
#include "collections/CollectionsWindows.h"

#include "collections/Unit_BankaCekSenetCirosu.h"
#include "collections/Unit_BankaCiroTahsil.h"
#include "collections/Unit_CekSenetCirosu.h"
#include "collections/Unit_CekSenetTahsilatDetay.h"
#include "collections/Unit_CekSenetTahsilati.h"
#include "collections/Unit_CiroIptal.h"
#include "collections/Unit_BANKA_POS_DURUM.h"
#include "collections/Unit_BANKA_POST_TAHSIL.h"
#include "collections/Unit_BankaIslemDetay.h"
#include "collections/Unit_BankaIslemleri.h"
#include "collections/Unit_CariIslem.h"
#include "collections/Unit_FazlaTahsilatKapatma.h"
#include "collections/Unit_KomisyoncudanTahsilat.h"
#include "collections/Unit_KomisyoncudanTahsilatPrintQR.h"
#include "collections/Unit_Komisyoncu_Tahsilat_Dagilimi.h"
#include "collections/Unit_GenelYenidenDegerlendirme.h"
#include "collections/Unit_KasaIslem.h"
#include "collections/Unit_Senet_BaskiQR.h"
#include "collections/Unit_SezonSonuEkHesap.h"
#include "collections/Unit_SezonSonuIslemi.h"
#include "collections/Unit_Tahsilat.h"
#include "collections/Unit_TahsilatPrintQR.h"
#include "collections/Unit_TahsilatinOdedigiMallarListesi.h"
#include "collections/Unit_EkHesapTahsilatListesi.h"
#include "collections/Unit_VadeFarkliListe.h"
#include "collections/Unit_EkHesap_Fis_Listesi.h"
#include "collections/Unit_EkHesap_Vadeli_Listesi.h"
#include "collections/Unit_YenidenDegerlendirme.h"
#include "documents/ui/SenetPrinter.h"
#include "documents/ui/TahsilatFisiPrinter.h"
#include "shell/Openers.h"

#include <QApplication>

namespace collections {

// Has to run before the first of these windows or prints is asked for. No id appears twice, so the
// order of the registrations carries no meaning. A new window needs its header included above and
// one line here.
void registerCollectionWindows()
{
    shell::setWindowFactory(shell::OpenerId::ShowTahsilat, &makeTahsilat);
    shell::setWindowFactory(shell::OpenerId::ShowFazlaTahsilatKapatma, &makeFazlaTahsilatKapatma);
    // A collection's goods with its correction and deletion, the lists of one
    // sub-account and the due-date difference lists.
    shell::setWindowFactory(shell::OpenerId::ShowTahsilatinOdedigiMallarListesi, &makeTahsilatinOdedigiMallarListesi);
    shell::setWindowFactory(shell::OpenerId::ShowEkHesapTahsilatListesi, &makeEkHesapTahsilatListesi);
    shell::setWindowFactory(shell::OpenerId::ShowVadeFarkliListe, &makeVadeFarkliListe);
    shell::setWindowFactory(shell::OpenerId::ShowEkHesapFisListesi, &makeEkHesapFisListesi);
    // Ids beginning with Action_ and with Show are registered alike; the prefix makes no
    // difference to this call.
    shell::setWindowFactory(shell::OpenerId::Action_EkHesapVadeliListe, &makeEkHesapVadeliListesi);
    shell::setWindowFactory(shell::OpenerId::ShowSezonSonuIslemi, &makeSezonSonuIslemi);
    shell::setWindowFactory(shell::OpenerId::ShowSezonSonuEkHesap, &makeSezonSonuEkHesap);
    shell::setWindowFactory(shell::OpenerId::ShowYenidenDegerlendirme, &makeYenidenDegerlendirme);
    shell::setWindowFactory(shell::OpenerId::Action_GenelYenidenDegerlendirme, &makeGenelYenidenDegerlendirme);
    // The agent collection.
    shell::setWindowFactory(shell::OpenerId::ShowKomisyoncudanTahsilat, &makeKomisyoncudanTahsilat);
    shell::setWindowFactory(shell::OpenerId::ShowKomisyoncuTahsilatDagilimi, &makeKomisyoncuTahsilatDagilimi);
    // The received papers.
    shell::setWindowFactory(shell::OpenerId::Action_CekSenetTahsil, &makeCekSenetTahsilati);
    // The same maker as for Action_CekSenetTahsil. Only the function's address is stored, so the
    // registration itself tells the maker nothing about which of the two ids opened it, and a
    // change to makeCekSenetTahsilati reaches both.
    shell::setWindowFactory(shell::OpenerId::Action_STKasaEldenSenetTahsili, &makeCekSenetTahsilati);
    shell::setWindowFactory(shell::OpenerId::ShowCekSenetTahsilatDetay, &makeCekSenetTahsilatDetay);
    shell::setWindowFactory(shell::OpenerId::Action_CekSenetCiro, &makeCekSenetCirosu);
    shell::setWindowFactory(shell::OpenerId::ShowCiroIptal, &makeCiroIptal);
    shell::setWindowFactory(shell::OpenerId::Action_BankaCekVerme, &makeBankaCekSenetCirosu);
    shell::setWindowFactory(shell::OpenerId::ShowBankaCiroTahsil, &makeBankaCiroTahsil);
    // Cash box, bank and free account movements, card-terminal receivables.
    shell::setWindowFactory(shell::OpenerId::Action_STKasaIslem, &makeKasaIslem);
    shell::setWindowFactory(shell::OpenerId::Action_STCariHareketGirisi, &makeCariIslem);
    // Shares makeCariIslem with Action_STCariHareketGirisi above, so the maker has to cope with
    // the arguments of either opener.
    shell::setWindowFactory(shell::OpenerId::ShowCariIslem, &makeCariIslem);
    shell::setWindowFactory(shell::OpenerId::Action_BankaIslemleri, &makeBankaIslemleri);
    shell::setWindowFactory(shell::OpenerId::ShowBankaIslemDetay, &makeBankaIslemDetay);
    shell::setWindowFactory(shell::OpenerId::ShowBankaPostDurum, &makeBankaPostDurum);
    shell::setWindowFactory(shell::OpenerId::ShowBankaPostTahsil, &makeBankaPostTahsil);
    // The collections' prints, over the window that asks for them.
    documents::setSenetPrinter([](int musteri) { printSenet(musteri, QApplication::activeWindow()); });
    // The active window is looked up inside the lambda, at the moment of printing, not at
    // registration, when the window that will ask may not exist yet. QApplication::activeWindow
    // answers null while no window of the program has the focus, and the print function then gets
    // a null parent.
    documents::setTahsilatFisiPrinter([](int tahsilat) { printTahsilatFisi(tahsilat, QApplication::activeWindow()); });
    // Unlike the two printers above, which are handed to the documents namespace, this one is set
    // within collections itself. It takes the slip's number and finds its parent window in the
    // same way.
    setAgentSlipPrinter([](int slip) { printKomisyoncudanTahsilatFisi(slip, QApplication::activeWindow()); });
}

}  // namespace collections
