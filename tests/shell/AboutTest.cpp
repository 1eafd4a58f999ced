/*
 * Drives the about box with simulated mouse clicks and checks which of them close it, show the
 * credits or leave it alone. The box is tracked twice: through the global Form_About, expected to
 * be null once the box is closed, and through QPointers, which turn null only when the object is
 * destroyed. Closing merely schedules that destruction, so the tests run deleteClosedWindows()
 * before they look at the QPointers.
 */
#include "shell/Unit_About.h"

#include "ModalSteps.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell;
using testsupport::ModalWatchdog;
using testsupport::onNextModal;

namespace {

const QString kVersion = QStringLiteral("V . m . 4 . 2");

// A closed box stays among the top-level widgets until its deferred deletion runs, hence the
// isVisible() test: without it the first box would still count while the second is open.
int visibleAboutBoxes()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TForm_About*>(w) && w->isVisible())
            ++count;
    return count;
}

// WA_DeleteOnClose ends in deleteLater(), whose event waits for an event loop the test body never
// returns to. The null receiver delivers it for all objects.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(AboutTest, OpeningTwiceLeavesOneAboutBox)
{
    ModalWatchdog watchdog;
    QPointer<TForm_About> first;
    QPointer<TForm_About> second;
    int openWhileSecond = 0;
    bool firstClosed = false;
    bool secondShown = false;
    onNextModal([&](QWidget* modal) {
        first = Form_About;
        EXPECT_EQ(modal, first.data());
        // The inner step has to be registered before the nested ShowAbout(), which returns only
        // after its box has closed.
        onNextModal([&](QWidget* modal) {
            second = Form_About;
            secondShown = second && modal == second.data() && second != first;
            // Either outcome counts as closed: already destroyed, or hidden and waiting for its
            // deletion.
            firstClosed = !first || !first->isVisible();
            openWhileSecond = visibleAboutBoxes();
            QTest::mouseClick(second->Label_Cikis, Qt::LeftButton);
        });
        ShowAbout(kVersion);
    });
    ShowAbout(kVersion);

    EXPECT_TRUE(secondShown);
    EXPECT_TRUE(firstClosed);
    EXPECT_EQ(openWhileSecond, 1);
    EXPECT_EQ(Form_About, nullptr);
    deleteClosedWindows();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST(AboutTest, CarriesTheVersionItIsGiven)
{
    auto* about = new TForm_About(kVersion);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("e-vorn Hakkında "));
    EXPECT_EQ(about->Label8->text(), kVersion);
    EXPECT_EQ(about->Label_Cikis->text(), QStringLiteral(" Çıkış "));
    EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(about->testAttribute(Qt::WA_DeleteOnClose));
    // Never shown and so never closed, this box doesn't get freed by WA_DeleteOnClose.
    delete about;
}

TEST(AboutTest, RightPressShowsTheCreditsOnTopAndAClickThereCloses)
{
    for (const char* name : {"Panel_Picture", "Label1", "Label8", "Label_Cikis"}) {
        auto* about = new TForm_About(kVersion);
        // Set by hand because ShowAbout() is bypassed; otherwise the null check after closing
        // would prove nothing.
        Form_About = about;
        QPointer<TForm_About> guard = about;
        about->show();
        auto* target = about->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(target, nullptr) << name;
        EXPECT_FALSE(about->Panel_Credits->isVisible());

        QTest::mouseClick(target, Qt::RightButton);
        EXPECT_TRUE(about->isVisible()) << name;   // a right click does not close
        EXPECT_TRUE(about->Panel_Credits->isVisible()) << name;
        // childAt() gives the topmost visible child at that point, so a panel that is visible but
        // covered by the picture fails here.
        QWidget* onTop = about->childAt(about->Panel_Credits->geometry().center());
        EXPECT_TRUE(onTop == about->Panel_Credits || about->Panel_Credits->isAncestorOf(onTop)) << name;

        QTest::mouseClick(about->Panel_Credits, Qt::LeftButton);
        EXPECT_FALSE(about->isVisible()) << name;
        EXPECT_EQ(Form_About, nullptr);
        deleteClosedWindows();
        EXPECT_FALSE(guard) << name;
    }
}

TEST(AboutTest, LeftClicksCloseOnTheTextButNotOnThePicture)
{
    for (const char* name : {"Panel_Text", "Label1", "Label2", "Label8", "Label_Cikis"}) {
        QPointer<TForm_About> about = new TForm_About(kVersion);
        Form_About = about;
        about->show();

        // Clicking the picture first, on the same box, shows that the later closing comes from the
        // text widget alone.
        QTest::mouseClick(about->Panel_Picture, Qt::LeftButton);
        EXPECT_TRUE(about->isVisible());

        QTest::mouseClick(about->findChild<QWidget*>(QLatin1String(name)), Qt::LeftButton);
        EXPECT_FALSE(about->isVisible()) << name;
        EXPECT_EQ(Form_About, nullptr) << name;
        deleteClosedWindows();
        EXPECT_FALSE(about) << name;
    }
}
