#include "sales/SalesWindows.h"

#include "sales/PesinSatisFisiPrinter.h"
#include "sales/SatisFaturasiPrinter.h"
#include "sales/TahsilatFisiPrinter.h"
#include "sales/Unit_AlisKalemSatilanMallar.h"
#include "sales/Unit_GenelYenidenDegerlendirme.h"
#include "sales/Unit_MusteriFaturaListesi.h"
#include "sales/Unit_PesinSatisB.h"
#include "sales/Unit_PesinSatisFisDetay.h"
#include "sales/Unit_PesinSatisPrintQR.h"
#include "sales/Unit_SatisBarkod.h"
#include "sales/Unit_SatisFaturaKalanMallar.h"
#include "sales/Unit_SatisFaturaQR.h"
#include "sales/Unit_SatisFisDetay.h"
#include "sales/Unit_SatisPrintQR.h"
#include "sales/Unit_Senet_BaskiQR.h"
#include "sales/Unit_Tahsilat.h"
#include "sales/Unit_TahsilatPrintQR.h"
#include "sales/Unit_YenidenDegerlendirme.h"
#include "shell/Openers.h"

#include <QApplication>

namespace sales {

void registerSalesWindows()
{
    shell::setWindowFactory(shell::OpenerId::ShowSatisBarkod, &makeSatisBarkod);
    shell::setWindowFactory(shell::OpenerId::ShowSatisFisDetay, &makeSatisFisDetay);
    shell::setWindowFactory(shell::OpenerId::ShowPesinSatisFisDetay, &makePesinSatisFisDetay);
    shell::setWindowFactory(shell::OpenerId::ShowPesinSatis, &makePesinSatisB);
    shell::setWindowFactory(shell::OpenerId::ShowTahsilat, &makeTahsilat);
    shell::setWindowFactory(shell::OpenerId::ShowMusteriFaturaListesi, &makeMusteriFaturaListesi);
    shell::setWindowFactory(shell::OpenerId::ShowSatisFaturaKalanMallar, &makeSatisFaturaKalanMallar);
    shell::setWindowFactory(shell::OpenerId::ShowAlisKalemSatilanMallar, &makeAlisKalemSatilanMallar);
    shell::setWindowFactory(shell::OpenerId::ShowYenidenDegerlendirme, &makeYenidenDegerlendirme);
    shell::setWindowFactory(shell::OpenerId::Action_GenelYenidenDegerlendirme, &makeGenelYenidenDegerlendirme);
    // The sales' prints, over the window that asks for them.
    setSatisFisiPrinter([](int slip) { printSatisFisi(slip, QApplication::activeWindow()); });
    setSenetPrinter([](int musteri) { printSenet(musteri, QApplication::activeWindow()); });
    setPesinSatisFisiPrinter([](int slip) { printPesinSatisFisi(slip, QApplication::activeWindow()); });
    setTahsilatFisiPrinter([](int tahsilat) { printTahsilatFisi(tahsilat, QApplication::activeWindow()); });
    setSatisFaturasiPrinter([](int fatura) { printSatisFaturasi(fatura, QApplication::activeWindow()); });
}

}  // namespace sales
