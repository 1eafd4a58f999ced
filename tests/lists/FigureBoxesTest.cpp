// Every list window the openers make, shown at its opening size on a small
// screen: no figure box (a read-only box that shows its text to the right)
// cuts the largest figure the books can hold, on any of its tab pages.
#include "SalesTest.h"

#include "collections/CollectionsWindows.h"
#include "lists/ListsWindows.h"
#include "lists/frame/ListWindow.h"
#include "purchases/PurchasesWindows.h"
#include "reports/ReportsWindows.h"
#include "sales/SalesWindows.h"
#include "shell/Openers.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace figure_boxes_test {

// The largest figure of the shape a box shows: an amount in TL, a number
// with as many decimals as it shows, or a whole number; an empty box is
// filled with amounts in TL.
QString widestLike(const QString& text)
{
    if (text.isEmpty() || text.endsWith(QStringLiteral(" TL")))
        return QStringLiteral("-9.999.999.999,99 TL");
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        return QStringLiteral("-9.999.999.999,") + QString(text.size() - comma - 1, QLatin1Char('9'));
    return QStringLiteral("-9.999.999.999");
}

// A figure box: read-only, its text to the right, and showing a figure or nothing.
bool isFigureBox(const QLineEdit* box)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9.]*(,[0-9]*)?( TL)?$"));
    return box->isReadOnly() && (box->alignment() & Qt::AlignRight) && figure.match(box->text()).hasMatch();
}

// The width the figure needs inside the box's frame and margins.
int neededWidth(const QLineEdit* box, const QString& widest)
{
    const QFontMetrics fm = box->fontMetrics();
    return box->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')) + fm.horizontalAdvance(widest);
}

class FigureBoxes : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        lists::registerListWindows();
        collections::registerCollectionWindows();
        purchases::registerPurchaseWindows();
        reports::registerReportWindows();
        sales::registerSalesWindows();
    }

    // The figure boxes of the page on screen that are cut, as "caption: box".
    static QStringList cutBoxes(QWidget* window)
    {
        QStringList cut;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || !isFigureBox(box))
                continue;
            const QString widest = widestLike(box->text());
            const QRect inWindow(box->mapTo(window, QPoint(0, 0)), box->size());
            const bool whole = box->width() >= neededWidth(box, widest) && window->rect().contains(inWindow)
                               && box->visibleRegion().boundingRect() == box->rect();
            if (!whole)
                cut << QStringLiteral("%1 (%2 px of %3 for \"%4\")")
                           .arg(box->objectName().isEmpty() ? box->text() : box->objectName())
                           .arg(box->width())
                           .arg(neededWidth(box, widest))
                           .arg(box->text());
        }
        return cut;
    }
};

TEST_F(FigureBoxes, NoListWindowCutsTheLargestFigureAtItsOpeningSize)
{
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    int windows = 0;
    for (const shell::OpenerRow& row : shell::openerTable()) {
        if (!row.factory)
            continue;
        // Commands take their fixed arguments; openers a customer's and a
        // sub-account's numbers.
        QVariantList args = row.kind == shell::EntryKind::Opener ? QVariantList{musteri, ek} : row.fixedArgs;
        if (row.adjust)
            row.adjust(args);
        QPointer<QWidget> made = row.factory(args);
        auto* list = qobject_cast<lists::ListWindow*>(made.data());
        if (!list) {
            delete made.data();
            continue;
        }
        ++windows;
        SCOPED_TRACE(row.name.toStdString());
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        const int pages = list->tabs ? list->tabs->count() : 1;
        for (int page = 0; page < pages; ++page) {
            if (list->tabs && list->tabs->currentIndex() != page)
                QTest::mouseClick(list->tabs->tabBar(), Qt::LeftButton, {},
                                  list->tabs->tabBar()->tabRect(page).center());
            QCoreApplication::processEvents();
            const QStringList cut = cutBoxes(list);
            EXPECT_TRUE(cut.isEmpty()) << list->windowTitle().toStdString() << " page " << page << ": "
                                       << cut.join(QStringLiteral("; ")).toStdString();
        }
        if (made)
            made->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete made.data();
    }
    EXPECT_GE(windows, 60);
}

}  // namespace figure_boxes_test
