// On a machine without a printer, every print the openers' windows have
// ("Yazdır" buttons and commands, the lists' print button) that goes
// straight to the printer tells the want of a printer together with the
// offer of a PDF file in its place, whichever window it is.
#include "ModalSteps.h"
#include "OpenerWindows.h"
#include "SalesTest.h"

#include "programs/E_VORN/EveryWindow.h"

#include "data/Unit_ZELPData.h"
#include "lists/frame/ListWindow.h"
#include "platform/report/Painter.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"
#include "shell/Unit_Bekleyiniz.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>

namespace no_printer {

const QString kOffer = QStringLiteral("Rapor bir PDF dosyasına yazdırılsın mı?");

// A print command: its caption, without its mnemonic, begins with "Yazdır".
bool printsByItsText(QString text)
{
    return text.remove(u'&').trimmed().startsWith(QStringLiteral("Yazdır"));
}

class NoPrinter : public openerwindows::EveryWindowTest {
protected:
    void SetUp() override
    {
        EveryWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Every slip prints at once on the default printer, as a dealer who
        // set the printers up has it.
        QFile ini(QDir::current().filePath(QStringLiteral("PRINTER_SET.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        for (const char* section : {"SATIS", "TAHSILAT", "FATURA", "IADE"})
            ini.write(QByteArray("[") + section + "]\r\nSECIM=VAR\r\nKOPYA=1\r\nYAZICI=-1\r\nSORGU=sor\r\n");
        ini.close();
        const data::TSlipLayoutPaths& paths = dm->AppSettings.SlipLayoutPaths;
        const std::map<QString, QString> layouts = {
            {paths.SatisFisi, "SatisFisi"},     {paths.TahsilatFisi, "TahsilatFisi"},
            {paths.IadeFisi, "IadeFisi"},       {paths.PesinSatisFisi, "PesinSatisFisi"},
            {paths.SatisFaturasi, "SatisFaturasi"}, {paths.DepoHareket, "DepoHareket"},
            {paths.KomisyoncudanTahsilatFisi, "KomisyoncudanTahsilatFisi"}};
        for (const auto& [path, name] : layouts)
            QFile::copy(testsupport::sourceDir() + "/layouts/" + name + ".ZELP", path);
    }
};

TEST_F(NoPrinter, EveryDirectPrintOffersAPdfFile)
{
    if (!platform::report::printerNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    testsupport::ModalWatchdog watchdog(240000);
    // Books that give the windows rows to print: a customer with a
    // sub-account of an agent, a credit slip with a line, a collection, a
    // walk-in cash sale.
    const int agent = books::agent(db, {{"RECORD_ID", 7}, {"ID", "00000007"}, {"ADI", "Şükrü"}, {"SOYADI", "Güneş"}});
    const int musteri = customer();
    const int ek = ekHesap(musteri, 1, 1, agent);
    const int mal = goods({.adi = QStringLiteral("GÜBRE")});
    const int slip = books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek},
                                          {"KOMISYONCURECORDNO", agent}, {"FISTARIHI", QDate::currentDate()},
                                          {"INSERTDATE", QDate::currentDate()}, {"USERADI", "KASİYER"}});
    books::saleLine(db, {{"SATISFISRECORDNO", slip}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek},
                         {"KOMISYONCURECORDNO", agent}, {"MALRECORDNO", mal}, {"ISLEMTARIHI", QDate::currentDate()},
                         {"VADETARIHI", QDate::currentDate().addDays(-5)}, {"ADET", 2.0}, {"FIYAT", 425.0},
                         {"TOPLAM", 850.0}, {"ESKIFIYAT", 425.0}, {"ILKSATISFIYATI", 425.0}});
    collection(musteri, ek, 100);
    const CashSaleRows cash = cashSale({.lines = {{mal, 1, 250}}, .date = QDate::currentDate()});
    // The windows of a document take its number; the rest a customer's and
    // a sub-account's, or an agent's.
    const std::map<QString, QVariantList> documentArgs = {
        {"ShowSatisFisDetay", {slip}},
        {"ShowPesinSatisFisDetay", {cash.slip, 0}},
        {"ShowKomisyoncuDetay", {agent}},
        {"ShowKomisyoncuEkHesaplarDetay", {agent}},
    };

    // Dialogs a print may ask with (the print dialog of a slip that asks)
    // are cancelled; a file dialog would be a print that did not ask first.
    QStringList fileDialogs;
    QTimer dialogs;
    QObject::connect(&dialogs, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (qobject_cast<QFileDialog*>(modal))
            fileDialogs << modal->windowTitle();
        if (qobject_cast<QPrintDialog*>(modal) || qobject_cast<QFileDialog*>(modal))
            static_cast<QDialog*>(modal)->reject();
    });
    dialogs.start(50);

    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    std::set<QString> offered;
    int tried = 0;
    const auto printEach = [&](const shell::OpenerRow& row, QWidget* window) {
        // The list's print button, and every button and command whose
        // caption says it prints.
        auto* list = qobject_cast<lists::ListWindow*>(window);
        std::vector<std::function<void()>> prints;
        if (list && list->Btn_Yazdir)
            prints.push_back([list] { QTest::mouseClick(list->Btn_Yazdir, Qt::LeftButton); });
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (printsByItsText(button->text()) && (!list || button != list->Btn_Yazdir))
                prints.push_back([b = QPointer<QAbstractButton>(button)] {
                    if (b && b->isVisible() && b->isEnabled())
                        QTest::mouseClick(b, Qt::LeftButton);
                });
        for (QAction* action : window->findChildren<QAction*>())
            if (printsByItsText(action->text()))
                prints.push_back([a = QPointer<QAction>(action)] {
                    if (a && a->isEnabled())
                        a->trigger();
                });
        QPointer<QWidget> alive = window;
        for (const auto& print : prints) {
            if (!alive || !alive->isVisible())
                break;
            responder.clear();
            ++tried;
            print();
            QCoreApplication::processEvents();
            for (const platform::ui::Message& m : responder.messages()) {
                if (m.text.contains(kOffer)) {
                    EXPECT_TRUE(platform::ui::has(m.buttons, platform::ui::MsgButton::Yes)) << m.text.toStdString();
                    offered.insert(row.name);
                    continue;
                }
                // A box that tells of a missing printer offers the file.
                EXPECT_FALSE(m.text.contains(QStringLiteral("varsayılan yazıcı seçilmemiş"))) << m.text.toStdString();
            }
        }
        if (shell::Form_Bekleyiniz)
            shell::Form_Bekleyiniz->hide();
    };
    openerwindows::forEachOpenerWindow(musteri, ek, printEach, documentArgs);
    dialogs.stop();
    EXPECT_TRUE(fileDialogs.isEmpty()) << fileDialogs.join(", ").toStdString();
    // The prints of every kind: a list's, a sub-account's statement, an
    // agent's accounts, the credit and the cash slip.
    for (const char* name : {"ShowMstEkhKom", "ShowKomisyoncuEkHesaplarDetay", "ShowSatisFisDetay",
                             "ShowPesinSatisFisDetay", "ShowEkHesapTahsilatListesi"})
        EXPECT_EQ(offered.count(QString::fromLatin1(name)), 1u) << name;
    // Some 87 windows print; a walk that reached few of them proves nothing.
    EXPECT_GT(int(offered.size()), 80) << tried << " prints tried";
}

}  // namespace no_printer
