// The customer picker of invoiced sales: what it lists when shown, the pick
// step with its reminder, and what it hands to the invoice openers.  Also
// the grid layout file it shares with the customer and sub-account search.
#include "ModalSteps.h"
#include "Books.h"
#include "DataModuleFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Messages.h"
#include "records/Unit_MusteriAraBul.h"
#include "records/Unit_MusteriEkHesapAraBul.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using testsupport::typeText;

using namespace records;
using platform::ui::MessageResponder;
using shell::OpenerId;
using testsupport::ModalWatchdog;
using testsupport::onNextModal;

namespace {

struct Call {
    OpenerId id;
    QVariantList args;
};


// Ali Yılmaz (101), Alp Kara (102, reminder "Müşteri notu"), Çetin Ak (103)
// and the deleted Zeki Silik (104).
class MusteriAraBulTest : public testsupport::DataModuleTest {
protected:
    QByteArray iniSettings() const override { return {}; }  // no branch
    void SetUp() override
    {
        ali = customer(101, "Ali", "Yılmaz", 1);
        alp = customer(102, "Alp", "Kara", 3, "Müşteri notu");
        cetin = customer(103, "Çetin", "Ak", 1);
        customer(104, "Zeki", "Silik", 0);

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
                                    {"GRUP1", "KÖY"}, {"ADRES", "Adres"}, {"SEHIR", "ANTALYA"}, {"RISK", 2500.0},
                                    {"OZEL", 1}, {"ACIKLAMA", aciklama}});
    }

    // The picker as the menu command "Faturalı Satış" opens it.
    TForm_MusteriAraBul* openPicker()
    {
        shell::OpenerRow row = shell::openerRow(OpenerId::ShowMusteriAraBul);
        row.factory = makeMusteriAraBul;
        main->open(row, shell::openerRow(OpenerId::Action_FaturaliSatis).fixedArgs);
        TForm_MusteriAraBul* w = Form_MusteriAraBul;
        EXPECT_NE(w, nullptr);
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    void type(QLineEdit* input, const QString& text)
    {
        input->setFocus();
        typeText(input, text);
    }

    static QStringList names(const TForm_MusteriAraBul* w)
    {
        QStringList values;
        for (int row = 0; row < w->Qry_Musteri->rowCount(); ++row)
            values << w->Qry_Musteri->value(row, "ADI").toString();
        return values;
    }

    // The picker closes itself after handing over.
    void expectClosed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Form_MusteriAraBul.isNull());
    }

    std::unique_ptr<shell::TMainForm> main;
    std::vector<Call> calls;
    int ali = 0, alp = 0, cetin = 0;
};

}  // namespace

// Shown: the settings are read again, every live customer is listed by
// name, the inputs are empty and ADI has the focus in the focus colour.
// Vazgeç after a search comes back to that.
TEST_F(MusteriAraBulTest, ShowingAndVazgecListEveryLiveCustomerByName)
{
    MessageResponder responder;
    db.exec("UPDATE ZELPAPPOPTIONS SET MUSTERIGRUP1TITLE = 'Köyü'");
    TForm_MusteriAraBul* w = openPicker();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "e-vorn   Satış Fatura ; Müşteri AraBul");
    EXPECT_EQ(w->Tag, 1);
    EXPECT_EQ(names(w), (QStringList{"Ali", "Alp", "Çetin"}));
    const int grup1 = w->RxDBGrid_Musteri->columnOf("GRUP1");
    EXPECT_EQ(w->RxDBGrid_Musteri->model()->headerData(grup1, Qt::Horizontal).toString(), "Köyü");
    EXPECT_TRUE(w->Edit_MusteriADi->hasFocus());
    EXPECT_EQ(w->Edit_MusteriADi->palette().color(QPalette::Base), platform::ui::fromWindowsColor(65535));
    w->Edit_MusteriNO->setFocus();
    EXPECT_NE(w->Edit_MusteriNO->palette().color(QPalette::Base), platform::ui::fromWindowsColor(65535));
    EXPECT_NE(w->Edit_MusteriADi->palette().color(QPalette::Base), platform::ui::fromWindowsColor(65535));
    EXPECT_EQ(w->Musteri->DBEdit_Risk->text(), "2.500");

    type(w->Edit_MusteriADi, "Al");
    EXPECT_EQ(names(w), (QStringList{"Ali", "Alp"}));
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(names(w), (QStringList{"Ali", "Alp", "Çetin"}));
    EXPECT_TRUE(w->Edit_MusteriADi->text().isEmpty());
    EXPECT_TRUE(w->Edit_MusteriADi->hasFocus());
    EXPECT_TRUE(responder.messages().empty());
}

// The first letters of a name with one match and Enter: the inputs show
// the customer; F2 then opens its invoice and the picker closes.
TEST_F(MusteriAraBulTest, OneMatchIsPickedAndTamamOpensItsInvoice)
{
    MessageResponder responder;
    TForm_MusteriAraBul* w = openPicker();
    ASSERT_NE(w, nullptr);
    type(w->Edit_MusteriADi, "Çe");
    ASSERT_EQ(names(w), QStringList{"Çetin"});
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_Return);
    EXPECT_EQ(w->Edit_MusteriNO->text(), "103");
    EXPECT_EQ(w->Edit_MusteriKODu->text(), "00000103");
    EXPECT_EQ(w->Edit_MusteriADi->text(), "Çetin");
    EXPECT_EQ(w->Edit_MusteriSOYADi->text(), "Ak");
    EXPECT_TRUE(calls.empty());

    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_F2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, OpenerId::ShowFaturaliSatis);
    EXPECT_EQ(calls[0].args, (QVariantList{cetin, 0}));
    expectClosed();
}

// What each way out hands to the invoice openers.
TEST_F(MusteriAraBulTest, HandsTheCustomerOverToTheInvoice)
{
    struct Case {
        const char* what;
        std::function<void(TForm_MusteriAraBul*)> act;
        OpenerId id;
        std::function<QVariantList()> args;
    };
    const Case cases[] = {
        {"double click on Ali",
         [](TForm_MusteriAraBul* w) {
             const QPoint at = w->RxDBGrid_Musteri->visualRect(w->RxDBGrid_Musteri->model()->index(0, 0)).center();
             QTest::mouseClick(w->RxDBGrid_Musteri->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(w->RxDBGrid_Musteri->viewport(), Qt::LeftButton, {}, at);
         },
         OpenerId::ShowFaturaliSatis, [this] { return QVariantList{ali, 0}; }},
        {"Enter in the grid on Çetin",
         [](TForm_MusteriAraBul* w) {
             w->RxDBGrid_Musteri->setFocus();
             w->RxDBGrid_Musteri->setCurrentRow(2);
             QTest::keyClick(w->RxDBGrid_Musteri, Qt::Key_Return);
         },
         OpenerId::ShowFaturaliSatis, [this] { return QVariantList{cetin, 0}; }},
        {"Ctrl+P", [](TForm_MusteriAraBul* w) { QTest::keyClick(w->Edit_MusteriADi, Qt::Key_P, Qt::ControlModifier); },
         OpenerId::ShowFaturaliSatis, [] { return QVariantList{0, 0}; }},
        {"Peşin button", [](TForm_MusteriAraBul* w) { QTest::mouseClick(w->BitBtn_Pesin, Qt::LeftButton); },
         OpenerId::ShowFaturaliSatis, [] { return QVariantList{0, 0}; }},
        {"Özel on Ali", [](TForm_MusteriAraBul* w) { QTest::mouseClick(w->BitBtn_Ozel, Qt::LeftButton); },
         OpenerId::ShowOzelFatura, [this] { return QVariantList{ali, 0, 0, QString(), 0.0, 0.0}; }},
        {"Tamam with an empty list",
         [this](TForm_MusteriAraBul* w) {
             type(w->Edit_MusteriADi, "X");
             QTest::mouseClick(w->BitBtn_Tamam, Qt::LeftButton);
         },
         OpenerId::ShowFaturaliSatis, [] { return QVariantList{0, 0}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageResponder responder;
        calls.clear();
        TForm_MusteriAraBul* w = openPicker();
        ASSERT_NE(w, nullptr);
        c.act(w);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].id, c.id);
        EXPECT_EQ(calls[0].args, c.args());
        // The opener ran: the invoice windows arrive with later work.
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].text, "Henüz Tamamlanmadı...!");
        expectClosed();
    }
}

// The pick step shows the note of a customer marked for a reminder.
TEST_F(MusteriAraBulTest, PickStepShowsTheReminder)
{
    ModalWatchdog watchdog;
    MessageResponder responder;
    TForm_MusteriAraBul* w = openPicker();
    ASSERT_NE(w, nullptr);
    QString shown;
    onNextModal([&](QWidget* modal) {
        if (auto* memo = modal->findChild<QPlainTextEdit*>("DBMemo_Aciklama"))
            shown = memo->toPlainText();
        modal->close();
    });
    type(w->Edit_MusteriNO, "102");
    QTest::keyClick(w->Edit_MusteriNO, Qt::Key_Return);
    EXPECT_EQ(shown, "Müşteri notu");
    EXPECT_EQ(w->Edit_MusteriADi->text(), "Alp");
    EXPECT_TRUE(calls.empty());
}

// The number input takes digits only; Enter in SOYADI goes to the grid even
// with one customer listed, and the grid's Enter picks and hands over.
TEST_F(MusteriAraBulTest, InputKeys)
{
    MessageResponder responder;
    TForm_MusteriAraBul* w = openPicker();
    ASSERT_NE(w, nullptr);
    type(w->Edit_MusteriNO, "10/1x");
    EXPECT_EQ(w->Edit_MusteriNO->text(), "101");
    EXPECT_EQ(names(w), QStringList{"Ali"});
    w->Action_VazgecExecute();

    type(w->Edit_MusteriADi, "Al");
    QTest::keyClick(w->Edit_MusteriADi, Qt::Key_Return);
    EXPECT_TRUE(w->Edit_MusteriSOYADi->hasFocus());
    typeText(w->Edit_MusteriSOYADi, "Y");
    ASSERT_EQ(names(w), QStringList{"Ali"});
    QTest::keyClick(w->Edit_MusteriSOYADi, Qt::Key_Return);
    EXPECT_TRUE(w->RxDBGrid_Musteri->hasFocus());
    EXPECT_TRUE(w->Edit_MusteriNO->text().isEmpty());   // not picked
    QTest::keyClick(w->RxDBGrid_Musteri, Qt::Key_Return);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (QVariantList{ali, 0}));
}

// The customers grid of the picker and of the search window keep their
// layout in one file: a column hidden in the picker is hidden in the search
// window opened afterwards.
TEST_F(MusteriAraBulTest, CustomerGridLayoutIsSharedWithTheSearchWindow)
{
    MessageResponder responder;
    TForm_MusteriAraBul* w = openPicker();
    ASSERT_NE(w, nullptr);
    w->RxDBGrid_Musteri->setColumnVisible("BABAADI", false);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QFile::exists(working.file("ZELP.P09")));

    auto* search = static_cast<TForm_MusteriEkHesapAraBul*>(makeMusteriEkHesapAraBul({1, QString()}));
    search->show();
    const int column = search->RxDBGrid_Musteri->columnOf("BABAADI");
    ASSERT_GE(column, 0);
    EXPECT_TRUE(search->RxDBGrid_Musteri->isColumnHidden(column));
    EXPECT_FALSE(search->RxDBGrid_Musteri->isColumnHidden(search->RxDBGrid_Musteri->columnOf("ADI")));
}
