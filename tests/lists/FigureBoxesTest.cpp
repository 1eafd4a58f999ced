// Every window the openers make, shown at its opening size on a 1024x768
// screen (the fixture runs on one): no figure box (a read-only box that
// shows its text to the right) cuts the largest figure the books can hold,
// no grid column cuts its title or the widest figure or date of its format,
// no cell cuts a figure, a date or a code it shows, and every grid column
// stands whole within what the window shows, unless the window is already
// as wide as its screen; on any of the window's tab pages.  What counts is
// what a user sees: the column within its grid's viewport, the scroll body
// around it and the window.
#include "ModalSteps.h"
#include "OnScreen.h"
#include "OpenerWindows.h"
#include "SalesTest.h"

#include "programs/E_VORN/EveryWindow.h"

#include "lists/frame/ListWindow.h"

#include "platform/text/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace figure_boxes_test {

// A cell's text that is a figure, a date or a code (a card's code, a
// barcode: letters and digits without a blank, a digit among them).
bool isFigureOrDate(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral(
        "^(-?[0-9]{1,3}(\\.[0-9]{3})*(,[0-9]+)?( Y?TL)?|[0-9]{2}[.\\-/][0-9]{2}[.\\-/][0-9]{2,4}( [0-9:]+)?"
        "|[A-Z0-9]*[0-9][A-Z0-9]*)$"));
    return shape.match(text.trimmed()).hasMatch();
}

// The width the figure needs inside the box's frame and margins.
int neededWidth(const QLineEdit* box, const QString& widest)
{
    const QFontMetrics fm = box->fontMetrics();
    return box->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')) + fm.horizontalAdvance(widest);
}

// The column width a cell needs to draw the text unelided: the text between
// the item's margins, inside the grid line.
int cellNeeds(const QTableView* view, const QString& text)
{
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
}

// The widest texts a column's description says it shows.
QStringList describedTexts(const QTableView* view, int column)
{
    if (const auto* grid = qobject_cast<const platform::ui::DataGrid*>(view); grid && grid->queryModel())
        return platform::text::widestDisplays(grid->queryModel()->columns()[size_t(column)].displayFormat);
    if (const auto* lines = qobject_cast<const platform::ui::LineGrid*>(view))
        return platform::text::widestDisplays(lines->column(column).format);
    return {};
}

class FigureBoxes : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        e_vorn::registerEveryWindow();
    }

    // The figure boxes of the page on screen that are cut, as "caption: box".
    static QStringList cutBoxes(QWidget* window)
    {
        QStringList cut;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || !testsupport::isFigureBox(box))
                continue;
            // The other windows' empty boxes show amounts without "TL".
            const QString widest =
                testsupport::widestFigureLike(box->text(), qobject_cast<lists::ListWindow*>(window) != nullptr);
            const bool whole = box->width() >= neededWidth(box, widest) && testsupport::reachable(window, box);
            if (!whole)
                cut << QStringLiteral("%1 (%2 px of %3 for \"%4\")")
                           .arg(box->objectName().isEmpty() ? box->text() : box->objectName())
                           .arg(box->width())
                           .arg(neededWidth(box, widest))
                           .arg(box->text());
        }
        return cut;
    }

    // The grid columns of the page on screen that cut their title, the
    // widest figure or date of their format, or a figure or date of a cell
    // in view: "title: what".
    static QStringList cutColumns(QWidget* window)
    {
        QStringList cut;
        for (QTableView* view : window->findChildren<QTableView*>()) {
            if (!view->isVisible() || !view->model())
                continue;
            const QHeaderView* header = view->horizontalHeader();
            const QAbstractItemModel* model = view->model();
            const int rows = std::min(model->rowCount(), 50);
            for (int column = 0; column < model->columnCount(); ++column) {
                if (view->isColumnHidden(column) || view->columnWidth(column) <= 0)
                    continue;
                const QString title = model->headerData(column, Qt::Horizontal).toString();
                const int width = view->columnWidth(column);
                // Its title as the header draws it, the sort marker beside the marked one.
                const int titleNeeds = platform::ui::neededColumnWidth(view, column, {});
                if (header->isVisible() && titleNeeds > width)
                    cut << QStringLiteral("%1: its title (%2 px of %3)").arg(title).arg(width).arg(titleNeeds);
                QStringList texts = describedTexts(view, column);
                for (int row = 0; row < rows; ++row) {
                    const QString text = model->index(row, column).data().toString();
                    if (isFigureOrDate(text))
                        texts << text.trimmed();
                }
                for (const QString& text : texts)
                    if (cellNeeds(view, text) > width) {
                        cut << QStringLiteral("%1: \"%2\" (%3 px of %4)").arg(title, text).arg(width).arg(cellNeeds(view, text));
                        break;
                    }
                // The column as the window shows it: within the grid's
                // viewport, the bodies around it and the window.
                const testsupport::ShownSpan shown =
                    testsupport::shownSpan(window, view->viewport(), view->columnViewportPosition(column), width);
                if (shown.width() < width && !testsupport::asWideAsItsScreen(window))
                    cut << QStringLiteral("%1: %2 px of %3 in view").arg(title).arg(shown.width()).arg(width);
            }
        }
        return cut;
    }

    // The scroll bodies that scroll sideways while the window could still
    // be wider.
    static QStringList sidewaysBodies(QWidget* window)
    {
        QStringList out;
        if (testsupport::asWideAsItsScreen(window))
            return out;
        for (QScrollArea* body : window->findChildren<QScrollArea*>())
            if (body->isVisible() && body->widget() && body->horizontalScrollBar()->maximum() > 0)
                out << QStringLiteral("%1 scrolls %2 px sideways at a width of %3")
                           .arg(body->objectName())
                           .arg(body->horizontalScrollBar()->maximum())
                           .arg(window->width());
        return out;
    }
};

TEST_F(FigureBoxes, NoWindowCutsAFigureOrATitleAtItsOpeningSize)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    // Lines of a thousand and a half at a thousand, collected in part today,
    // so that the lists show figures of some size.
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int mal = goods({.adi = QStringLiteral("GÜBRE")});
    saleLine(musteri, ek, mal, 1001000.25, 1000.5);
    collection(musteri, ek, 1000.5);
    int checked = 0;
    openerwindows::forEachOpenerWindow(musteri, ek, [&](const shell::OpenerRow&, QWidget* window) {
        ++checked;
        const auto look = [&](const QString& page) {
            QCoreApplication::processEvents();
            const QStringList boxes = cutBoxes(window);
            EXPECT_TRUE(boxes.isEmpty()) << window->windowTitle().toStdString() << page.toStdString() << ": "
                                         << boxes.join(QStringLiteral("; ")).toStdString();
            const QStringList columns = cutColumns(window);
            EXPECT_TRUE(columns.isEmpty()) << window->windowTitle().toStdString() << page.toStdString() << ": "
                                           << columns.join(QStringLiteral("; ")).toStdString();
            const QStringList sideways = sidewaysBodies(window);
            EXPECT_TRUE(sideways.isEmpty()) << window->windowTitle().toStdString() << page.toStdString() << ": "
                                            << sideways.join(QStringLiteral("; ")).toStdString();
        };
        look(QString());
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            for (int page = 0; tabs && page < tabs->count(); ++page) {
                if (!tabs->isVisible() || page == tabs->currentIndex() || !tabs->isTabEnabled(page))
                    continue;
                testsupport::reachable(window, tabs->tabBar());
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
                look(QStringLiteral(" page ") + tabs->tabText(page));
            }
        }
    });
    EXPECT_GE(checked, 150);
}

}  // namespace figure_boxes_test
