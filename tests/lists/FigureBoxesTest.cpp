// Every window the openers make, shown at its opening size on a 1024x768
// screen (the fixture runs on one): no figure box (a read-only box that
// shows its text to the right) cuts the largest figure the books can hold,
// no grid column cuts its title or the widest figure or date of its format,
// no cell cuts a figure, a date or a code it shows, and every grid column
// stands whole within what the window shows; in a window already as wide
// as its screen, a column partly in view draws nothing of its cells and
// title, and a scroll bar reaches it; on any of the window's tab pages.
// Each grid is then scrolled sideways every way a user scrolls it, and every
// column in view must show on the screen whole and as the grid stands.  What counts is
// what a user sees: the column within its grid's viewport, the scroll body
// around it and the window.
#include "ModalSteps.h"
#include "OnScreen.h"
#include "OpenerWindows.h"
#include "SalesTest.h"

#include "programs/E_VORN/EveryWindow.h"

#include "lists/frame/ListWindow.h"

#include "platform/ui/Messages.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace figure_boxes_test {

class FigureBoxes : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        e_vorn::registerEveryWindow();
    }

};

TEST_F(FigureBoxes, NoWindowCutsAFigureOrATitleAtItsOpeningSize)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    // The widest values the books hold: a line of 99.999.999,99 collected in
    // part today, a name of twenty letters, a barcode of thirteen digits, a
    // batch code and telephones in groups.
    const int musteri = customer();
    db.exec(QStringLiteral("UPDATE MUSTERI SET TELEFON = '0532 123 45 67', CEPTLFN = '0(532)1234567' "
                           "WHERE RECORD_NO = %1").arg(musteri));
    const int ek = ekHesap(musteri);
    const int mal = goods({.adi = QStringLiteral("GÜBRE ÜÇLÜ KOMPOZE 1"), .barkod = QStringLiteral("8690001000123")});
    saleLine(musteri, ek, mal, 99999999.99, 1000.5, QStringLiteral("CA12345625"));
    collection(musteri, ek, 1000.5);
    int checked = 0;
    openerwindows::forEachOpenerWindow(musteri, ek, [&](const shell::OpenerRow&, QWidget* window) {
        ++checked;
        const auto look = [&](const QString& page) {
            QCoreApplication::processEvents();
            // The other windows' empty boxes show amounts without "TL".
            const QStringList boxes =
                testsupport::cutFigureBoxes(window, qobject_cast<lists::ListWindow*>(window) != nullptr);
            EXPECT_TRUE(boxes.isEmpty()) << window->windowTitle().toStdString() << page.toStdString() << ": "
                                         << boxes.join(QStringLiteral("; ")).toStdString();
            const QStringList labels = testsupport::cutLabels(window);
            EXPECT_TRUE(labels.isEmpty()) << window->windowTitle().toStdString() << page.toStdString() << ": "
                                          << labels.join(QStringLiteral("; ")).toStdString();
            const QStringList columns = testsupport::cutColumns(window);
            EXPECT_TRUE(columns.isEmpty()) << window->windowTitle().toStdString() << page.toStdString() << ": "
                                           << columns.join(QStringLiteral("; ")).toStdString();
            // Every column in view shows whole and current however the grid is scrolled.
            for (QTableView* grid : window->findChildren<QTableView*>()) {
                if (!grid->isVisible() || !grid->model() || qobject_cast<QCalendarWidget*>(grid->parentWidget()))
                    continue;
                const QStringList stale = testsupport::staleAfterScrolls(window, grid);
                EXPECT_TRUE(stale.isEmpty()) << window->windowTitle().toStdString() << page.toStdString() << " "
                                             << grid->objectName().toStdString() << ": "
                                             << stale.join(QStringLiteral("; ")).toStdString();
                if (!window->isVisible())
                    return;
            }
        };
        look(QString());
        openerwindows::forEachFurtherTabPage(window, [&](const QString& tab) { look(QStringLiteral(" page ") + tab); });
    });
    EXPECT_GE(checked, 150);
}

}  // namespace figure_boxes_test
