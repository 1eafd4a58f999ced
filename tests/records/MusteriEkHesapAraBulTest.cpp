// The customer and sub-account search window: its modes and the entry
// windows they open, the keys, the customer search, the open sub-accounts
// with their totals, the reminders, the coded search, the partner dialog and
// the reset on returning to the window.
//
// The books of the fixture (figures worked out by hand):
//   agent Şükrü Çağlar, adviser "Deniz Tarım"
//   Ali Yılmaz (101, risk 1500)
//     A1 Veli Kaya, T-100, agent and adviser: line 1250.50 due yesterday,
//        unpaid; desk collection 30             -> 1.250,50  30,00  1.220,50  1.250,50
//     A2 Ayşe Demir, T-101, no agent, no adviser: line 50; agent collection 20
//                                               ->    50,00  20,00     30,00      0,00
//     A3 Eski Ortak, T-500, season-closed: line 10
//     Ali                                       -> 1.310,50  50,00  1.260,50  1.250,50
//   Alp Kara (102, reminder "Müşteri notu"): B1 Hasan Veli, T-200, reminder "Ek hesap notu"
//   Çetin Ak (103): no sub-account
//   Zeki Silik (104, deleted): Z1 Veli Silik
#include "ModalSteps.h"
#include "Books.h"
#include "DataModuleFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "records/Unit_MusteriEkHesapAraBul.h"
#include "records/Unit_OrtakAra.h"
#include "shell/Openers.h"
#include "shell/Unit_AciklamaHatirlat.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using testsupport::typeText;

using namespace records;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
using shell::OpenerId;
using testsupport::ModalWatchdog;
using testsupport::onNextModal;

namespace {

struct OpenerCall {
    OpenerId id;
    QVariantList args;
};

// Types text as a keyboard does, Turkish letters included.

// A double click on a row of a grid, as the mouse makes it.
void doubleClickRow(QAbstractItemView* grid, int row)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

class MusteriEkHesapAraBulTest : public testsupport::DataModuleTest {
protected:
    QByteArray iniSettings() const override { return {}; }  // no branch
    void SetUp() override
    {
        makeBooks();

        DataModuleTest::SetUp();
        main = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = main.get();
        shell::setOpenerWatcher([this](OpenerId id, const QVariantList& args) { calls.push_back({id, args}); });
    }

    void TearDown() override
    {
        shell::setOpenerWatcher({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        main.reset();
        shell::clearWindowReferences();
        DataModuleTest::TearDown();
    }

    int customer(int no, const QString& adi, const QString& soyadi, int code, const QVariant& aciklama = {})
    {
        return books::customer(db, {{"RECORD_CODE", code}, {"RECORD_ID", no}, {"ADI", adi}, {"SOYADI", soyadi},
                                    {"UNVAN", soyadi + " Tarım"}, {"GRUP1", "KÖY"}, {"ADRES", "Adres"},
                                    {"SEHIR", "ANTALYA"}, {"RISK", 1500.0}, {"OZEL", 1}, {"ACIKLAMA", aciklama}});
    }

    int ekHesap(int musteri, int code, const QString& ortak, const QString& barkod, int komisyoncu = 0,
                int danisman = 0, const QVariant& aciklama = {})
    {
        return books::subAccount(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri},
                                      {"KOMISYONCURECORDNO", komisyoncu}, {"DANISMANRECORDNO", danisman},
                                      {"ORTAK", ortak}, {"GRUP2", "SERA"}, {"BARKODU", barkod},
                                      {"ACIKLAMA", aciklama}});
    }

    void sale(int musteri, int ekhesap, double toplam, const QVariant& vade)
    {
        const QDate today = QDate::currentDate();
        const int fis = books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                                             {"FISTARIHI", today}, {"INSERTDATE", today}});
        books::saleLine(db, {{"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                             {"MALRECORDNO", 1}, {"ISLEMTARIHI", today}, {"FIYAT", toplam}, {"TOPLAM", toplam},
                             {"ESKIFIYAT", toplam}, {"ILKSATISFIYATI", toplam}, {"VADETARIHI", vade}});
    }

    void collection(int musteri, int ekhesap, int code, double meblag)
    {
        const QDate today = QDate::currentDate();
        books::collection(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                               {"FISTARIHI", today}, {"INSERTDATE", today}, {"MEBLAG", meblag},
                               {"DAGITILANMEBLAG", 0.0}});
    }

    void makeBooks()
    {
        const int k = books::agent(db, {{"RECORD_ID", 7}, {"ID", "K0000007"}, {"ADI", "Şükrü"}, {"SOYADI", "Çağlar"}});
        const int d = books::adviser(db, {{"DANISMAN_ADI", "Deniz"}, {"DANISMAN_IS_ADI", "Deniz Tarım"}});
        ali = customer(101, "Ali", "Yılmaz", 1);
        a1 = ekHesap(ali, 1, "Veli Kaya", "T-100", k, d);
        a2 = ekHesap(ali, 1, "Ayşe Demir", "T-101");
        a3 = ekHesap(ali, 5, "Eski Ortak", "T-500");
        sale(ali, a1, 1250.50, QDate::currentDate().addDays(-1));
        collection(ali, a1, 3, 30);
        sale(ali, a2, 50, QVariant());
        collection(ali, a2, 5, 20);
        sale(ali, a3, 10, QVariant());
        alp = customer(102, "Alp", "Kara", 3, "Müşteri notu");
        b1 = ekHesap(alp, 3, "Hasan Veli", "T-200", 0, 0, "Ek hesap notu");
        cetin = customer(103, "Çetin", "Ak", 1);
        zeki = customer(104, "Zeki", "Silik", 0);
        z1 = ekHesap(zeki, 1, "Veli Silik", "T-400");
    }

    // The window as the opener makes it (the previous one closed, the mode
    // set, shown, the caption after), for one of the menu commands.
    TForm_MusteriEkHesapAraBul* openFromMenu(OpenerId command)
    {
        shell::OpenerRow row = shell::openerRow(OpenerId::ShowMusteriEkHesapAraBul);
        row.factory = makeMusteriEkHesapAraBul;
        main->open(row, shell::openerRow(command).fixedArgs);
        TForm_MusteriEkHesapAraBul* w = Form_MusteriEkHesapAraBul;
        EXPECT_NE(w, nullptr);
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    // The window system gives the window back its activation after a modal
    // box; the offscreen platform leaves that to the test.
    void backTo(QWidget* w)
    {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Types into an input that has the focus, as the user does.
    void type(QLineEdit* input, const QString& text)
    {
        input->setFocus();
        typeText(input, text);
    }

    // Finds a customer by the first letters of the name and picks it.
    void pick(TForm_MusteriEkHesapAraBul* w, const QString& adi)
    {
        w->Musteri->setInputText(w->Edit_MusteriADi, QString());
        type(w->Edit_MusteriADi, adi);
        QTest::keyClick(w->Edit_MusteriADi, Qt::Key_Return);
    }

    QStringList column(platform::ui::QueryModel* model, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->value(row, field).toString();
        return values;
    }

    QStringList totals(TForm_MusteriEkHesapAraBul* w, bool musteri)
    {
        if (musteri)
            return {w->Label_MusteriSatis->text(), w->Label_MusteriTahsilat->text(), w->Label_MusteriBakiye->text(),
                    w->Label_MusteriGeciken->text()};
        return {w->Label_EkHesapSatis->text(), w->Label_EkHesapTahsilat->text(), w->Label_EkHesapBakiye->text(),
                w->Label_EkHesapGeciken->text()};
    }

    bool inputsEmpty(TForm_MusteriEkHesapAraBul* w)
    {
        return w->Edit_MusteriNO->text().isEmpty() && w->Edit_MusteriKODu->text().isEmpty()
               && w->Edit_MusteriADi->text().isEmpty() && w->Edit_MusteriSOYADi->text().isEmpty();
    }

    static bool notReady(const Message& m) { return m.text == QStringLiteral("Henüz Tamamlanmadı...!"); }

    std::unique_ptr<shell::TMainForm> main;
    std::vector<OpenerCall> calls;
    int ali = 0, a1 = 0, a2 = 0, a3 = 0, alp = 0, b1 = 0, cetin = 0, zeki = 0, z1 = 0;
};

}  // namespace

// Each menu command's mode: the caption, and Enter on the second
// sub-account opens that mode's entry window with the customer's and the
// sub-account's RECORD_NO; the lists close, the inputs keep the customer.
TEST_F(MusteriEkHesapAraBulTest, EachModeOpensItsEntryWindowForTheChosenSubAccount)
{
    ModalWatchdog watchdog;
    struct Case {
        OpenerId command;
        int mode;
        QString caption;
        OpenerId entry;
        bool withCustomer;
    };
    const Case cases[] = {
        {OpenerId::Action_Satis, 1, "e-vorn   Mal Satış ; Müşteri ve Ek Hesap AraBul", OpenerId::ShowSatisBarkod, true},
        {OpenerId::Action_Tahsilat, 2, "e-vorn   Tahsilat ; Müşteri ve Ek Hesap AraBul", OpenerId::ShowTahsilat, false},
        {OpenerId::Action_YenidenDegerlendirme, 3, "e-vorn   Yeniden Değerlendirme ; Müşteri ve Ek Hesap AraBul",
         OpenerId::ShowYenidenDegerlendirme, false},
        {OpenerId::Action_Iade, 4, "e-vorn İade ; Müşteri ve Ek Hesap AraBul", OpenerId::ShowIade, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        MessageResponder responder;
        calls.clear();
        TForm_MusteriEkHesapAraBul* w = openFromMenu(c.command);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(w->Tag, c.mode);

        pick(w, "Ali");
        ASSERT_EQ(w->Qry_EkHesap->rowCount(), 2);
        EXPECT_TRUE(w->RxDBGrid_EkHesap->hasFocus());
        QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_Down);
        QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_Return);

        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].id, c.entry);
        EXPECT_EQ(calls[0].args, (c.withCustomer ? QVariantList{ali, a2} : QVariantList{a2}));
        // The opener ran: its window arrives with later work.
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_TRUE(notReady(responder.messages()[0]));
        EXPECT_EQ(w->Qry_Musteri->rowCount(), 0);
        EXPECT_FALSE(w->ekHesapListOpen());
        EXPECT_EQ(w->Edit_MusteriNO->text(), "101");
        EXPECT_EQ(w->Edit_MusteriADi->text(), "Ali");
        EXPECT_EQ(w->Edit_MusteriSOYADi->text(), "Yılmaz");
    }
    // One window at a time: each command closed the one before.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        open += qobject_cast<TForm_MusteriEkHesapAraBul*>(w) != nullptr;
    EXPECT_EQ(open, 1);
}

TEST_F(MusteriEkHesapAraBulTest, PesinOpensTheCashSaleAndARefusedRightClosesTheListsAllTheSame)
{
    MessageResponder responder;
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Tahsilat);
    ASSERT_NE(w, nullptr);
    pick(w, "Ali");
    QTest::mouseClick(w->BitBtn_Pesin, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, OpenerId::ShowPesinSatis);
    EXPECT_EQ(calls[0].args, (QVariantList{ali, a1}));
    EXPECT_EQ(w->Tag, 5);

    dm->Options.setFlag("TAHSILAT_YAP", false);
    w->Tag = 2;
    responder.clear();
    pick(w, "Ali");
    QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_Return);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, "Tahsilat İşlemine Girme Hakkınız Verilmemiştir.");
    EXPECT_FALSE(w->ekHesapListOpen());
    EXPECT_EQ(w->Qry_Musteri->rowCount(), 0);
}

// Letters and digits in the sub-account grid: a letter sets the mode (which
// stays) and opens its entry; digits and H, G open the lists of the
// sub-account and leave the window as it is.
TEST_F(MusteriEkHesapAraBulTest, SubAccountGridKeysSwitchTheModeOrOpenLists)
{
    MessageResponder responder;
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Tahsilat);
    ASSERT_NE(w, nullptr);
    struct Case {
        QString key;
        OpenerId opened;
        QVariantList args;
        int mode;          // the mode afterwards
        bool listsClosed;
    };
    const Case cases[] = {
        {"s", OpenerId::ShowSatisBarkod, {ali, a1}, 1, true},
        {"T", OpenerId::ShowTahsilat, {a1}, 2, true},
        {"y", OpenerId::ShowYenidenDegerlendirme, {a1}, 3, true},
        {"ı", OpenerId::ShowIade, {a1}, 4, true},
        {"İ", OpenerId::ShowIade, {a1}, 4, true},
        {"p", OpenerId::ShowPesinSatis, {ali, a1}, 5, true},
        {" ", OpenerId::ShowPesinSatis, {ali, a1}, 5, true},
        {"1", OpenerId::ShowSatilanMallarListesi, {a1}, 5, false},
        {"7", OpenerId::ShowSatilanMallarListesi, {a1}, 5, false},
        {"h", OpenerId::ShowEkHesapFisListesi, {a1}, 5, false},
        {"2", OpenerId::ShowEkHesapFisListesi, {a1}, 5, false},
        {"G", OpenerId::ShowEkHesapGecikenler, {a1}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        if (!w->ekHesapListOpen())
            pick(w, "Ali");
        ASSERT_TRUE(w->ekHesapListOpen());
        calls.clear();
        typeText(w->RxDBGrid_EkHesap, c.key);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].id, c.opened);
        EXPECT_EQ(calls[0].args, c.args);
        EXPECT_EQ(w->Tag, c.mode);
        EXPECT_EQ(!w->ekHesapListOpen(), c.listsClosed);
    }
    // With no sub-account list, a key opens nothing and closes the lists.
    type(w->Edit_MusteriADi, "A");
    calls.clear();
    typeText(w->RxDBGrid_EkHesap, "s");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(w->Qry_Musteri->rowCount(), 0);
}

// The inputs: the number takes digits only, Enter in the number or code
// input picks, Enter in ADI and SOYADI goes on while several are listed.
TEST_F(MusteriEkHesapAraBulTest, InputsFindByNumberCodeAndNameAndPick)
{
    MessageResponder responder;
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Satis);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Edit_MusteriADi->hasFocus());
    EXPECT_EQ(w->Qry_Musteri->rowCount(), 0);   // empty until the user types

    type(w->Edit_MusteriNO, "10a");
    EXPECT_EQ(w->Edit_MusteriNO->text(), "10");
    EXPECT_EQ(w->Qry_Musteri->rowCount(), 0);
    typeText(w->Edit_MusteriNO, "1");
    EXPECT_EQ(column(w->Qry_Musteri, "ADI"), QStringList{"Ali"});
    EXPECT_EQ(w->Musteri->DBEdit_Unvan->text(), "Yılmaz Tarım");
    EXPECT_EQ(w->Musteri->DBEdit_Risk->text(), "1.500 YTL");
    QTest::keyClick(w->Edit_MusteriNO, Qt::Key_Return);
    EXPECT_EQ(w->Qry_EkHesap->rowCount(), 2);
    EXPECT_EQ(w->Edit_MusteriKODu->text(), "00000101");

    w->Action_VazgecExecute();
    type(w->Edit_MusteriKODu, "00000104");   // deleted: not listed
    EXPECT_EQ(w->Qry_Musteri->rowCount(), 0);
    w->Action_VazgecExecute();
    type(w->Edit_MusteriKODu, "00000101");
    QTest::keyClick(w->Edit_MusteriKODu, Qt::Key_Return);
    EXPECT_EQ(w->Qry_EkHesap->rowCount(), 2);

    w->Action_VazgecExecute();
    type(w->Edit_MusteriADi, "Al");
    EXPECT_EQ(column(w->Qry_Musteri, "ADI"), (QStringList{"Ali", "Alp"}));
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_Return);
    EXPECT_TRUE(w->Edit_MusteriSOYADi->hasFocus());
    EXPECT_FALSE(w->ekHesapListOpen());
    QTest::keyClick(w->Edit_MusteriSOYADi, Qt::Key_Return);
    EXPECT_TRUE(w->RxDBGrid_Musteri->hasFocus());
    type(w->Edit_MusteriSOYADi, "Y");
    EXPECT_EQ(column(w->Qry_Musteri, "ADI"), QStringList{"Ali"});
    QTest::keyClick(w->Edit_MusteriSOYADi, Qt::Key_Return);
    EXPECT_EQ(w->Qry_EkHesap->rowCount(), 2);

    // Emptying both names lists every live customer by name; a name typed
    // anew closes the sub-account list first.
    w->Edit_MusteriADi->setFocus();
    w->Edit_MusteriSOYADi->clear();
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_Backspace);
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_Backspace);
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_Backspace);
    EXPECT_EQ(column(w->Qry_Musteri, "ADI"), (QStringList{"Ali", "Alp", "Çetin"}));
    EXPECT_FALSE(w->ekHesapListOpen());
}

// A new user types the first letters of a customer's name, Turkish letters
// included, and finds it in the grid.
TEST_F(MusteriEkHesapAraBulTest, FirstLettersOfANameFindTheCustomer)
{
    MessageResponder responder;
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Satis);
    ASSERT_NE(w, nullptr);
    // Text put into an input that the user is not typing in searches nothing.
    w->Edit_MusteriNO->setFocus();
    w->Edit_MusteriADi->setText("Çe");
    EXPECT_FALSE(w->Qry_Musteri->isOpen());
    w->Musteri->setInputText(w->Edit_MusteriADi, QString());

    type(w->Edit_MusteriADi, "Çe");
    ASSERT_EQ(w->Qry_Musteri->rowCount(), 1);
    EXPECT_EQ(w->RxDBGrid_Musteri->currentValue("ADI").toString(), "Çetin");
    EXPECT_EQ(w->RxDBGrid_Musteri->model()->index(0, w->RxDBGrid_Musteri->columnOf("SOYADI")).data().toString(), "Ak");
    EXPECT_TRUE(responder.messages().empty());
}

// The picked customer's open sub-accounts only, with agent and adviser, and
// the totals of the customer and of the current sub-account.
TEST_F(MusteriEkHesapAraBulTest, OpenSubAccountsWithTheirTotals)
{
    MessageResponder responder;
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Satis);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(totals(w, true), QStringList(4, "0,00"));
    EXPECT_FALSE(w->Action_EkHesapListesi->isEnabled());
    pick(w, "Ali");

    EXPECT_EQ(column(w->Qry_EkHesap, "RECORD_NO"), (QStringList{QString::number(a1), QString::number(a2)}));
    EXPECT_EQ(column(w->Qry_EkHesap, "F_1"), (QStringList{"Şükrü Çağlar", " "}));
    EXPECT_EQ(w->DBEdit_Ortak->text(), "Veli Kaya");
    EXPECT_EQ(w->DBEdit_Komisyoncu->text(), "Şükrü Çağlar");
    EXPECT_EQ(w->DBEdit_Barkodu->text(), "T-100");
    EXPECT_EQ(w->DBEdit_Danisman->text(), "Deniz Tarım");
    EXPECT_EQ(totals(w, true), (QStringList{"1.310,50", "50,00", "1.260,50", "1.250,50"}));
    EXPECT_EQ(totals(w, false), (QStringList{"1.250,50", "30,00", "1.220,50", "1.250,50"}));
    QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_Down);
    EXPECT_EQ(totals(w, false), (QStringList{"50,00", "20,00", "30,00", "0,00"}));
    EXPECT_EQ(w->findChild<QLabel*>("StatusPanel2")->text(), "1 : 1   |   2 : 2");
    EXPECT_TRUE(w->Action_EkHesapListesi->isEnabled());
    EXPECT_TRUE(w->SezonSonuEkHesaplar1->isEnabled());

    // Commands for the customer and the current sub-account.
    calls.clear();
    QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_E, Qt::ControlModifier);
    QTest::mouseDClick(w->Label_MusteriBakiye, Qt::LeftButton);
    QTest::mouseDClick(w->Label_EkHesapTahsilat, Qt::LeftButton);
    QTest::mouseDClick(w->Label_EkHesapGeciken, Qt::LeftButton);
    w->SezonSonuEkHesaplar1->trigger();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].id, OpenerId::ShowMusteriEkHesaplarListesi);
    EXPECT_EQ(calls[0].args, QVariantList{ali});
    EXPECT_EQ(calls[1].id, OpenerId::ShowEkHesap);
    EXPECT_EQ(calls[1].args, (QVariantList{ali, 101, "Ali", "Yılmaz"}));
    EXPECT_EQ(calls[2].id, OpenerId::ShowMusteriEkHesaplarListesi);
    EXPECT_EQ(calls[3].id, OpenerId::ShowEkHesapTahsilatListesi);
    EXPECT_EQ(calls[3].args, QVariantList{a2});
    EXPECT_EQ(calls[4].id, OpenerId::ShowEkHesapGecikenler);
    EXPECT_EQ(calls[5].id, OpenerId::ShowSezonSonuEkHesap);
    EXPECT_EQ(calls[5].args, QVariantList{ali});

    // A customer without season-closed sub-accounts switches the item off.
    w->Action_VazgecExecute();
    type(w->Edit_MusteriNO, "102");
    onNextModal([](QWidget* modal) { modal->close(); });
    QTest::keyClick(w->Edit_MusteriNO, Qt::Key_Return);
    EXPECT_FALSE(w->SezonSonuEkHesaplar1->isEnabled());
    backTo(w);

    // Without the placeholder adviser row, a sub-account without adviser is
    // not listed.
    db.exec("DELETE FROM DANISMAN WHERE RECORD_NO = 0");
    w->Action_VazgecExecute();
    pick(w, "Ali");
    EXPECT_EQ(column(w->Qry_EkHesap, "RECORD_NO"), QStringList{QString::number(a1)});
}

// The customer's note at the pick, the sub-account's note before its entry
// window opens.
TEST_F(MusteriEkHesapAraBulTest, RemindersOfCustomerAndSubAccount)
{
    ModalWatchdog watchdog;
    MessageResponder responder;
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Satis);
    ASSERT_NE(w, nullptr);
    QStringList shown;
    auto readAndClose = [&](QWidget* modal) {
        auto* memo = modal->findChild<QPlainTextEdit*>("DBMemo_Aciklama");
        shown << (memo ? memo->toPlainText() : QString()) << QString::number(calls.size());
        modal->close();
    };
    onNextModal(readAndClose);
    pick(w, "Alp");
    EXPECT_EQ(shown, (QStringList{"Müşteri notu", "0"}));
    EXPECT_EQ(w->Qry_EkHesap->rowCount(), 1);

    onNextModal(readAndClose);
    QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_Return);
    EXPECT_EQ(shown, (QStringList{"Müşteri notu", "0", "Ek hesap notu", "0"}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (QVariantList{alp, b1}));

    // Ali's rows carry no reminder: nothing modal is shown.
    pick(w, "Ali");
    QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_Return);
    EXPECT_EQ(shown.size(), 4);
}

TEST_F(MusteriEkHesapAraBulTest, CustomerWithoutSubAccountsOffersToDefineOne)
{
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Satis);
    ASSERT_NE(w, nullptr);
    for (MsgButton answer : {MsgButton::No, MsgButton::Yes}) {
        MessageResponder responder(answer);
        calls.clear();
        w->Action_VazgecExecute();
        pick(w, "Çetin");
        ASSERT_GE(responder.messages().size(), 1u);
        const Message& m = responder.messages()[0];
        EXPECT_EQ(m.text, "Bu müşteriye ait tanımlanmış ekhesap bulunamadı.\r\nTanımlamak istermisiniz?");
        EXPECT_EQ(m.kind, MsgKind::Confirmation);
        EXPECT_EQ(m.buttons, MsgButton::Yes | MsgButton::No | MsgButton::Help);
        EXPECT_EQ(m.helpContext, 1118);
        EXPECT_EQ(w->Qry_EkHesap->rowCount(), 0);
        EXPECT_FALSE(w->Action_EkHesapListesi->isEnabled());
        if (answer == MsgButton::Yes) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].id, OpenerId::ShowEkHesap);
            EXPECT_EQ(calls[0].args, (QVariantList{cetin, 103, "Çetin", "Ak"}));
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

// The window's keys, pressed where the user is: command keys win over the
// editing keys of the inputs.
TEST_F(MusteriEkHesapAraBulTest, WindowKeys)
{
    MessageResponder responder;
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Satis);
    ASSERT_NE(w, nullptr);

    // F2 with the list closed picks; with the sub-account list open, opens.
    type(w->Edit_MusteriADi, "Ali");
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_F2);
    EXPECT_TRUE(w->ekHesapListOpen());
    QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_F2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, OpenerId::ShowSatisBarkod);
    EXPECT_EQ(calls[0].args, (QVariantList{ali, a1}));

    // Ctrl+Z in an input is Vazgeç.
    w->Edit_MusteriADi->clear();
    type(w->Edit_MusteriADi, "Al");
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(inputsEmpty(w));
    EXPECT_EQ(w->Qry_Musteri->rowCount(), 0);
    EXPECT_TRUE(w->Edit_MusteriADi->hasFocus());

    // Shift+F10 before any partner search opens nothing; Ctrl+M the card.
    calls.clear();
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(calls.empty());
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, OpenerId::Action_MusteriNIOEOD);

    // Esc closes the window and clears its reference.
    QPointer<TForm_MusteriEkHesapAraBul> guard(w);
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_Escape);
    EXPECT_TRUE(Form_MusteriEkHesapAraBul.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(QFile::exists(working.file("ZELP.P09")));
    EXPECT_TRUE(QFile::exists(working.file("ZELP.P10")));
}

// F5 shows the field-code search; a found code opens the entry of the
// checked mode for its sub-account.
TEST_F(MusteriEkHesapAraBulTest, CodedSearchOpensTheEntryOfTheFieldCode)
{
    MessageResponder responder;
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Satis);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_F5);
    ASSERT_TRUE(w->PANEL_ARMA->isVisible());
    EXPECT_TRUE(w->EDT_ARA->hasFocus());
    EXPECT_TRUE(w->RadioButton_Satis->isChecked());
    for (QAction* a : {w->Action_Tamam, w->Action_Cik, w->Action_Vazgec, w->Action_MalToplamlari,
                       w->Action_MusteriNIOEOD, w->Action_EkHesapNIOEOD})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(w->BitBtn_OrtakAra->isEnabled());
    EXPECT_FALSE(w->Edit_MusteriADi->isEnabled());

    // A season-closed sub-account's code is not found; the panel stays.
    typeText(w->EDT_ARA, "T-500");
    QTest::keyClick(w->EDT_ARA, Qt::Key_Return);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, "İlgili kodda kayıt bulunamadı.");
    EXPECT_EQ(responder.messages()[0].kind, MsgKind::Information);
    EXPECT_TRUE(w->PANEL_ARMA->isVisible());
    EXPECT_TRUE(calls.empty());

    w->EDT_ARA->clear();
    typeText(w->EDT_ARA, "T-101");
    QTest::mouseClick(w->RadioButton_Tahsilat, Qt::LeftButton);
    QTest::mouseClick(w->BitBtn_Bul, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, OpenerId::ShowTahsilat);
    EXPECT_EQ(calls[0].args, QVariantList{a2});
    EXPECT_EQ(w->Tag, 2);
    EXPECT_FALSE(w->PANEL_ARMA->isVisible());
    EXPECT_TRUE(w->Action_Cik->isEnabled());
    EXPECT_TRUE(w->Edit_MusteriADi->isEnabled());
    EXPECT_EQ(w->Edit_MusteriNO->text(), "101");

    // Esc in the code input hides the panel; in cash-sale mode no mode is checked.
    w->Tag = 5;
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_F5);
    EXPECT_FALSE(w->RadioButton_Satis->isChecked() || w->RadioButton_Tahsilat->isChecked()
                 || w->RadioButton_Degerlendirme->isChecked() || w->RadioButton_Iade->isChecked());
    QTest::keyClick(w->EDT_ARA, Qt::Key_Escape);
    EXPECT_FALSE(w->PANEL_ARMA->isVisible());
    EXPECT_TRUE(w->isVisible());
}

// The partner dialog lists the open sub-accounts whose partner contains the
// typed text in any case; a double click opens the mode's entry for the
// chosen sub-account directly.  Closing it without a choice changes nothing.
TEST_F(MusteriEkHesapAraBulTest, PartnerSearchOpensTheChosenSubAccount)
{
    ModalWatchdog watchdog;
    MessageResponder responder;
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Tahsilat);
    ASSERT_NE(w, nullptr);

    // Chooses the row whose partner is `ortak` in the dialog.
    auto choose = [&](const QString& typed, const QString& ortak, QStringList* listed = nullptr) {
        onNextModal([=, this](QWidget* modal) {
            auto* dialog = qobject_cast<TForm_OrtakAra*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_EQ(dialog->windowTitle(), "Oratak Ara");
            EXPECT_TRUE(dialog->Edit1->hasFocus());
            typeText(dialog->Edit1, typed);
            if (listed)
                *listed = column(dialog->IBQuery_OrtakAraBul, "ORTAK");
            const int row = column(dialog->IBQuery_OrtakAraBul, "ORTAK").indexOf(ortak);
            if (row < 0) {
                dialog->close();
                return;
            }
            doubleClickRow(dialog->RxDBGrid1, row);
        });
        QTest::mouseClick(w->BitBtn_OrtakAra, Qt::LeftButton);
    };

    QStringList listed;
    choose("veli", "Veli Kaya", &listed);
    EXPECT_EQ(listed, (QStringList{"Veli Kaya", "Hasan Veli", "Veli Silik"}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, OpenerId::ShowTahsilat);
    EXPECT_EQ(calls[0].args, QVariantList{a1});
    EXPECT_EQ(w->OrtakEkHesapRecordNo, a1);
    EXPECT_EQ(w->Edit_MusteriNO->text(), "101");
    EXPECT_TRUE(w->ekHesapListOpen());   // the lists stay open

    // Mal Toplamları now opens the goods totals of that sub-account.
    backTo(w);
    calls.clear();
    QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, OpenerId::ShowEkhesapSatilanMalToplamlari);
    EXPECT_EQ(calls[0].args, QVariantList{a1});

    // A sub-account of a deleted customer: no customer is picked, nothing opens.
    calls.clear();
    choose("Silik", "Veli Silik");
    EXPECT_TRUE(calls.empty());

    // Closed by its close box: the number input stays, nothing opens.
    backTo(w);
    w->Action_VazgecExecute();
    type(w->Edit_MusteriNO, "101");
    choose("zzz", "yok");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(w->Edit_MusteriNO->text(), "101");

    // "Çık" empties the number input.
    onNextModal([](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>("BitBtn_Cik"), Qt::LeftButton);
    });
    QTest::mouseClick(w->BitBtn_OrtakAra, Qt::LeftButton);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(w->Edit_MusteriNO->text().isEmpty());
}

// Coming back to the window after an entry window was opened starts afresh;
// coming back from a modal box of its own does not.
TEST_F(MusteriEkHesapAraBulTest, ReturningToTheWindowResetsIt)
{
    ModalWatchdog watchdog;
    MessageResponder responder;
    TForm_MusteriEkHesapAraBul* w = openFromMenu(OpenerId::Action_Satis);
    ASSERT_NE(w, nullptr);
    QWidget elsewhere;
    elsewhere.show();
    auto goAwayAndBack = [&] {
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    };

    // Picked: coming back re-reads the sub-account totals and keeps all.
    pick(w, "Ali");
    db.exec("UPDATE SATISKALEM SET TOPLAM = 1300.50 WHERE EKHESAPRECORDNO = " + QString::number(a1));
    goAwayAndBack();
    EXPECT_TRUE(w->ekHesapListOpen());
    EXPECT_EQ(w->Label_EkHesapSatis->text(), "1.300,50");

    // After the entry window opened: empty again.
    QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_Return);
    EXPECT_EQ(w->Edit_MusteriADi->text(), "Ali");
    goAwayAndBack();
    EXPECT_TRUE(inputsEmpty(w));
    EXPECT_EQ(totals(w, true), QStringList(4, "0,00"));
    EXPECT_TRUE(w->Edit_MusteriADi->hasFocus());

    // The partner dialog closed with "Çık" is no return from elsewhere.
    type(w->Edit_MusteriADi, "Al");
    onNextModal([](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>("BitBtn_Cik"), Qt::LeftButton);
    });
    QTest::mouseClick(w->BitBtn_OrtakAra, Qt::LeftButton);
    backTo(w);
    EXPECT_EQ(w->Edit_MusteriADi->text(), "Al");
    EXPECT_EQ(w->Qry_Musteri->rowCount(), 2);

    // The revaluation window resets it through FormShow.
    w->FormShow();
    EXPECT_TRUE(inputsEmpty(w));
    EXPECT_EQ(w->Qry_Musteri->rowCount(), 0);
}
