// The companion programs' windows on a 1024x768 screen (the smallest the
// programs serve; the fixture runs on one): the main window within the
// screen, every button and figure box of each list window in reach, at
// once or by scrolling its side panel, and every grid column as wide as its
// title and the widest figure of its format, within what the window shows.
#include "OnScreen.h"
#include "TestSupport.h"
#include "companions/UnitOzel_1.h"
#include "companions/Unit_MAL_SARZ_LISTESI2.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class WindowsOnScreen : public ::testing::Test {
protected:
    testsupport::TestDatabase db;
};

void expectInReach(QWidget* window, QWidget* part, const QString& name)
{
    QCoreApplication::processEvents();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(testsupport::withinScreen(window))
        << name.toStdString() << ": " << frame.width() << "x" << frame.height() << " at " << frame.x() << "," << frame.y();
    const QStringList out = testsupport::outOfReach(window, part);
    EXPECT_TRUE(out.isEmpty()) << name.toStdString() << ": " << out.join(QStringLiteral(", ")).toStdString();
    const QStringList cut = testsupport::cutColumns(window, part);
    EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
    // Every column in view shows whole and current however a grid is scrolled.
    for (QTableView* grid : part->findChildren<QTableView*>()) {
        if (!grid->isVisible() || !grid->model())
            continue;
        const QStringList stale = testsupport::staleAfterScrolls(window, grid);
        EXPECT_TRUE(stale.isEmpty()) << name.toStdString() << " " << grid->objectName().toStdString() << ": "
                                     << stale.join(QStringLiteral("; ")).toStdString();
    }
}

}  // namespace

TEST_F(WindowsOnScreen, EveryCompanionListWindowKeepsItsCommandsInReach)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    platform::ui::MessageResponder responder(platform::ui::MsgButton::Ok);
    int windows = 0;
    for (const auto build : {companions::OzelBuild::Ozel1, companions::OzelBuild::Ozel2}) {
        companions::TForm1 form(build, db.connection(), {QStringLiteral("p"), QStringLiteral("/Qepn")});
        form.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (QAction* command : {form.Act_StokListesi, form.Act_ReceteListesi, form.Act_MusteriListesi,
                                 form.Act_BsBaListesi}) {
            // Only the commands the program's menus offer.
            if (!command || !command->isVisible() || command->associatedObjects().isEmpty())
                continue;
            command->trigger();
            QMdiSubWindow* active = form.Mdi->activeSubWindow();
            ASSERT_TRUE(active);
            ++windows;
            expectInReach(&form, active->widget(), active->widget()->windowTitle());
        }
    }
    // OZEL1: stock, prescriptions, customers; OZEL2: the BS-BA list.
    EXPECT_EQ(windows, 4);

    companions::TFORM_MAL_SARZ_LISTESI2 batches(db.connection());
    batches.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&batches));
    expectInReach(&batches, &batches, batches.windowTitle());
}
