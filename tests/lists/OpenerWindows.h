#pragma once
// A walk over every window the main window's openers make: each is made as
// its row makes it (openers with a customer's and a sub-account's numbers,
// commands with their fixed arguments), shown, looked at, then closed and
// freed before the next.
#include "OnScreen.h"
#include "SalesTest.h"

#include "programs/E_VORN/EveryWindow.h"
#include "shell/Openers.h"
#include "shell/Unit_Bekleyiniz.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace openerwindows {

// The books of the sale tests with every window of the program ready to be
// made, the please-wait window among them.
class EveryWindowTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        if (HasFatalFailure())
            return;
        e_vorn::registerEveryWindow();
        if (!shell::Form_Bekleyiniz)
            shell::Form_Bekleyiniz = new shell::TForm_Bekleyiniz;
    }
    void TearDown() override
    {
        shell::clearWindowReferences();
        SalesTest::TearDown();
    }
};

// The window a row makes, as the main window makes it: an opener with the
// customer's and the sub-account's numbers, a command with its fixed
// arguments, unless `given` names its own.  Null when the row makes none.
inline QWidget* makeRowWindow(const shell::OpenerRow& row, int musteri, int ekHesap,
                              const std::optional<QVariantList>& given = std::nullopt)
{
    QVariantList args = given ? *given
                        : row.kind == shell::EntryKind::Opener ? QVariantList{musteri, ekHesap}
                                                               : row.fixedArgs;
    if (row.adjust)
        row.adjust(args);
    return row.factory(args);
}

// `look` sees each window shown; answers how many there were.  The rows
// named in `argsOf` (a document's window, an agent's) get their arguments
// from it.
inline int forEachOpenerWindow(int musteri, int ekHesap,
                               const std::function<void(const shell::OpenerRow& row, QWidget* window)>& look,
                               const std::map<QString, QVariantList>& argsOf = {})
{
    int windows = 0;
    for (const shell::OpenerRow& row : shell::openerTable()) {
        if (!row.factory || row.forwards())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        const auto given = argsOf.find(row.name);
        QPointer<QWidget> made = makeRowWindow(row, musteri, ekHesap,
                                               given != argsOf.end() ? std::optional(given->second) : std::nullopt);
        if (!made)
            continue;
        ++windows;
        made->show();
        // A window that finds nothing to show closes itself at once.
        (void)QTest::qWaitFor([&] { return !made || (made->windowHandle() && made->windowHandle()->isExposed()); });
        QCoreApplication::processEvents();
        if (made && made->isVisible())
            look(row, made);
        if (made)
            made->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete made.data();
    }
    return windows;
}

// Each further page of each tab set the window shows, its tab scrolled
// into view and clicked as a user does; `look` sees the window on it with
// the tab's text.  Stops where the window closes.
inline void forEachFurtherTabPage(QWidget* window, const std::function<void(const QString& tab)>& look)
{
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int page = 0; page < tabs->count() && window->isVisible(); ++page) {
            if (!tabs->isVisible() || page == tabs->currentIndex() || !tabs->isTabEnabled(page))
                continue;
            testsupport::reachable(window, tabs->tabBar());
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
            look(tabs->tabText(page));
        }
    }
}

}  // namespace openerwindows
