/*
 * Checks the reminder window that ShowAciklamaHatirlat() opens for a record code and a function
 * that supplies the text. The call blocks while the window is up, so whatever must be seen or
 * clicked meanwhile happens in a step registered beforehand with onNextModal(), and the results
 * are carried out in local variables. The window itself is the global Form_AciklamaHatirlat, made
 * and freed by the fixture.
 */
#include "shell/Unit_AciklamaHatirlat.h"

#include "ModalSteps.h"
#include "platform/ui/Messages.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace shell;
using testsupport::ModalWatchdog;
using testsupport::onNextModal;

namespace {

// The start-up window, made for each test.
class AciklamaHatirlatTest : public ::testing::Test {
protected:
    void SetUp() override { Form_AciklamaHatirlat = new TForm_AciklamaHatirlat; }
    // Closing only hides this window; the tests still read its result() and memo afterwards, so it
    // is freed here.
    void TearDown() override { delete Form_AciklamaHatirlat.data(); }
};

}  // namespace

TEST_F(AciklamaHatirlatTest, ShowsTheDescriptionOnlyForRowsMarkedForAReminder)
{
    struct Case {
        int recordCode;
        bool shown;
    };
    // Codes 3 (011) and 7 (111) have bit 1 set, while 1 (001), 5 (101) and 0 lack it. A check of
    // bit 0 would wrongly show 1 and 5; one of bit 2 would show 5 and miss 3.
    const Case cases[] = {{1, false}, {5, false}, {0, false}, {3, true}, {7, true}};
    for (const Case& c : cases) {
        ModalWatchdog watchdog(3000);
        int reads = 0;
        bool seen = false;
        if (c.shown) {
            onNextModal([&](QWidget* modal) {
                seen = modal == Form_AciklamaHatirlat;
                modal->close();
            });
        }
        ShowAciklamaHatirlat(c.recordCode, [&] {
            ++reads;
            return QStringLiteral("Borcu var.");
        });
        EXPECT_EQ(seen, c.shown) << "code " << c.recordCode;
        // The text must not be fetched at all for an unmarked row; for a marked one the number of
        // reads is left open.
        EXPECT_EQ(reads > 0, c.shown) << "code " << c.recordCode;
    }
}

TEST_F(AciklamaHatirlatTest, MemoIsBoundWhileShownAndEscClosesIt)
{
    ModalWatchdog watchdog;
    QString shownText;
    bool boundWhileShown = false;
    bool memoHadFocus = false;
    onNextModal([&](QWidget* modal) {
        auto* form = Form_AciklamaHatirlat.data();
        // Copied now, since the memo is expected to be empty once the window has closed.
        shownText = form->DBMemo_Aciklama->toPlainText();
        boundWhileShown = form->isBound();
        // A widget reports focus only in the active window, so activation is awaited before
        // hasFocus() is asked.
        modal->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        memoHadFocus = form->DBMemo_Aciklama->hasFocus();
        QTest::keyClick(form->DBMemo_Aciklama, Qt::Key_Escape);
    });
    ShowAciklamaHatirlat(3, [] { return QStringLiteral("Ödeme sözü: 15 Eylül.\r\nKefil: Ahmet Bey"); });

    // The memo takes the CR LF of the source as one line break and toPlainText() returns it as a
    // single \n.
    EXPECT_EQ(shownText, QStringLiteral("Ödeme sözü: 15 Eylül.\nKefil: Ahmet Bey"));
    EXPECT_TRUE(boundWhileShown);
    EXPECT_TRUE(memoHadFocus);
    EXPECT_FALSE(Form_AciklamaHatirlat->isVisible());
    EXPECT_EQ(Form_AciklamaHatirlat->result(), QDialog::Accepted);   // Esc is "Tamam"
    EXPECT_FALSE(Form_AciklamaHatirlat->isBound());
    EXPECT_TRUE(Form_AciklamaHatirlat->DBMemo_Aciklama->toPlainText().isEmpty());
}

TEST_F(AciklamaHatirlatTest, HelpButtonAsksForTheWindowsHelpAndLeavesItOpen)
{
    std::vector<int> requests;
    platform::ui::setHelpHandler([&](int context) { requests.push_back(context); });
    ModalWatchdog watchdog;
    bool openAfterHelp = false;
    onNextModal([&](QWidget* modal) {
        auto* form = Form_AciklamaHatirlat.data();
        QTest::mouseClick(form->BitBtn_Yardim, Qt::LeftButton);
        openAfterHelp = modal->isVisible();
        QTest::mouseClick(form->BitBtn_Tamam, Qt::LeftButton);
    });
    ShowAciklamaHatirlat(3, [] { return QStringLiteral("Not"); });
    // The handler refers to the local vector, so it is removed before that goes out of scope.
    platform::ui::setHelpHandler(nullptr);

    EXPECT_TRUE(openAfterHelp);
    // Comparing the whole vector also catches a second request from one click.
    EXPECT_EQ(requests, std::vector<int>{1119});
    EXPECT_EQ(Form_AciklamaHatirlat->result(), QDialog::Accepted);
}
