/*
 * Connects the sales windows and their prints to the code that asks for them, so that callers need
 * only an opener id or a print hook. The first part fills the shell's factory table, the second
 * installs callbacks that take a record number and pass it on with a parent window. No window is
 * made and nothing is printed while this runs.
 */
#include "sales/SalesWindows.h"

#include "documents/ui/IadeFisiPrinter.h"
#include "documents/ui/PesinSatisFisiPrinter.h"
#include "documents/ui/SatisFaturasiPrinter.h"
#include "sales/Unit_AlisKalemSatilanMallar.h"
#include "sales/Unit_FaturaliSatis.h"
#include "sales/Unit_Iade.h"
#include "sales/Unit_IadeFisDetay.h"
#include "sales/Unit_IadePrintQR.h"
#include "sales/Unit_MusteriFaturaListesi.h"
#include "sales/Unit_OZEL_FATURA.h"
#include "sales/Unit_PesinSatisB.h"
#include "sales/Unit_PesinSatisFisDetay.h"
#include "sales/Unit_PesinSatisPrintQR.h"
#include "sales/Unit_SatisBarkod.h"
#include "sales/Unit_SatisFaturaKalanMallar.h"
#include "sales/Unit_SatisFaturaQR.h"
#include "sales/Unit_SatisFaturasiDetay.h"
#include "sales/Unit_SatisFisDetay.h"
#include "documents/ui/Unit_SatisPrintQR.h"
#include "shell/Openers.h"

#include <QApplication>

namespace sales {

void registerSalesWindows()
{
    // Only the address of each make function is stored; a window comes into being when its factory
    // is called.
    shell::setWindowFactory(shell::OpenerId::ShowSatisBarkod, &makeSatisBarkod);
    shell::setWindowFactory(shell::OpenerId::ShowSatisFisDetay, &makeSatisFisDetay);
    shell::setWindowFactory(shell::OpenerId::ShowPesinSatisFisDetay, &makePesinSatisFisDetay);
    shell::setWindowFactory(shell::OpenerId::ShowPesinSatis, &makePesinSatisB);
    shell::setWindowFactory(shell::OpenerId::ShowMusteriFaturaListesi, &makeMusteriFaturaListesi);
    shell::setWindowFactory(shell::OpenerId::ShowSatisFaturaKalanMallar, &makeSatisFaturaKalanMallar);
    shell::setWindowFactory(shell::OpenerId::ShowAlisKalemSatilanMallar, &makeAlisKalemSatilanMallar);
    shell::setWindowFactory(shell::OpenerId::ShowSatisFaturasiDetay, &makeSatisFaturasiDetay);
    shell::setWindowFactory(shell::OpenerId::ShowOzelFatura, &makeOzelFatura);
    shell::setWindowFactory(shell::OpenerId::ShowFaturaliSatis, &makeFaturaliSatis);
    shell::setWindowFactory(shell::OpenerId::ShowIade, &makeIade);
    shell::setWindowFactory(shell::OpenerId::ShowIadeFisDetay, &makeIadeFisDetay);
    // The sales' prints, over the window that asks for them.
    setSatisFisiPrinter([](int slip) { documents::printSatisFisi(slip, QApplication::activeWindow()); });
    // The documents prefix is needed, because sales has a setter of the same name whose callback
    // takes three numbers. The parent is looked up at each print and not at registration;
    // activeWindow gives null when no window of the application has the focus.
    documents::setPesinSatisFisiPrinter([](int slip) { printPesinSatisFisi(slip, QApplication::activeWindow()); });
    documents::setSatisFaturasiPrinter([](int fatura) { printSatisFaturasi(fatura, QApplication::activeWindow()); });
    documents::setIadeFisiPrinter([](int iade) { printIadeFisi(iade, QApplication::activeWindow()); });
}

}  // namespace sales
