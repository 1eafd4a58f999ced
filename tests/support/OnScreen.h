#pragma once
// What a user on a small screen can reach of a window: the window within
// its screen's free area, every button and figure box of its own shown
// whole, at once or once the scroll areas around it have scrolled to it,
// and every grid column whole within what the window shows.
#include "platform/text/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/LineGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace testsupport {

// A widget of the window's own, not a part of a tab bar, a spin box, a
// calendar, a scroll bar or a grid.
inline bool isOwnControl(const QWidget* widget)
{
    for (const QObject* p = widget->parent(); p; p = p->parent())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractItemView*>(p)
            || qobject_cast<const QScrollBar*>(p))
            return false;
    return true;
}

// Scrolls the area so that the whole widget (not only a line edit's cursor,
// which is all QScrollArea::ensureWidgetVisible brings into view) is in view.
inline void scrollToWhole(QScrollArea* scroll, QWidget* widget)
{
    const QRect r(widget->mapTo(scroll->widget(), QPoint(0, 0)), widget->size());
    const QSize view = scroll->viewport()->size();
    QScrollBar* h = scroll->horizontalScrollBar();
    if (r.right() >= h->value() + view.width())
        h->setValue(r.right() + 1 - view.width());
    if (r.left() < h->value())
        h->setValue(r.left());
    QScrollBar* v = scroll->verticalScrollBar();
    if (r.bottom() >= v->value() + view.height())
        v->setValue(r.bottom() + 1 - view.height());
    if (r.top() < v->value())
        v->setValue(r.top());
}

// Whether the widget shows whole in the window once the scroll areas around
// it have scrolled to it.
inline bool reachable(QWidget* window, QWidget* widget)
{
    for (QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p); scroll && scroll->widget())
            scrollToWhole(scroll, widget);
    const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->rect().contains(inWindow) && widget->visibleRegion().boundingRect() == widget->rect();
}

// The columns [left, left + width) of the widget (its own coordinates) that
// the window shows as it stands, in the window's coordinates: clipped by
// the widget and every widget around it (a scroll area's viewport among
// them) and by the window.  Empty (right <= left) when none shows.
struct ShownSpan {
    int left = 0;
    int right = 0;
    int width() const { return std::max(0, right - left); }
};
inline ShownSpan shownSpan(const QWidget* window, const QWidget* widget, int left, int width)
{
    const int x = widget->mapTo(window, QPoint(left, 0)).x();
    ShownSpan span{x, x + width};
    for (const QWidget* p = widget; p && p != window; p = p->parentWidget()) {
        const int px = p->mapTo(window, QPoint(0, 0)).x();
        span.left = std::max(span.left, px);
        span.right = std::min(span.right, px + p->width());
    }
    span.left = std::max(span.left, 0);
    span.right = std::min(span.right, window->width());
    return span;
}

// The window as wide as its screen's free area lets it be (the frame the
// window manager draws, at least 16 pixels, beside it): what is wider
// still scrolls.
inline bool asWideAsItsScreen(const QWidget* window)
{
    if (!window->screen())
        return false;
    const int frame = std::max(16, window->frameGeometry().width() - window->width());
    return window->width() + frame >= window->screen()->availableGeometry().width();
}

// The largest figure of the shape a figure box shows: an amount in TL, a
// number with as many decimals as it shows, or a whole number.  An empty box
// is taken to be filled with amounts in TL (the list windows' totals), or,
// where `emptyInTL` is false, with amounts of two decimals.
inline QString widestFigureLike(const QString& text, bool emptyInTL = true)
{
    if (text.isEmpty() && !emptyInTL)
        return QStringLiteral("-9.999.999.999,99");
    if (text.isEmpty() || text.endsWith(QStringLiteral(" TL")))
        return QStringLiteral("-9.999.999.999,99 TL");
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        return QStringLiteral("-9.999.999.999,") + QString(text.size() - comma - 1, QLatin1Char('9'));
    return QStringLiteral("-9.999.999.999");
}

// A figure box: read-only, its text to the right, and showing a figure or
// nothing.
inline bool isFigureBox(const QLineEdit* box)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9.]*(,[0-9]*)?( TL)?$"));
    return box->isReadOnly() && (box->alignment() & Qt::AlignRight) && figure.match(box->text()).hasMatch();
}

// The width the figure needs inside the box's frame and margins.
inline int figureBoxNeeds(const QLineEdit* box, const QString& widest)
{
    const QFontMetrics fm = box->fontMetrics();
    return box->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')) + fm.horizontalAdvance(widest);
}

// The window's frame within the free area of its screen.
inline bool withinScreen(const QWidget* window)
{
    return window->screen() && window->screen()->availableGeometry().contains(window->frameGeometry());
}

// The shown buttons and figure boxes (read-only, right-aligned) of the
// window (or of a part of it, a child window in its work area) that cannot
// be reached in the window, by their texts or names.
inline QStringList outOfReach(QWidget* window, QWidget* part = nullptr)
{
    if (!part)
        part = window;
    QStringList out;
    const auto name = [](const QWidget* w, const QString& text) {
        return !text.isEmpty() ? text
               : w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                           : w->objectName();
    };
    for (QAbstractButton* b : part->findChildren<QAbstractButton*>())
        if (b->isVisible() && isOwnControl(b) && !reachable(window, b))
            out << name(b, b->text());
    for (QLineEdit* box : part->findChildren<QLineEdit*>())
        if (box->isVisible() && box->isReadOnly() && (box->alignment() & Qt::AlignRight) && isOwnControl(box)
            && !reachable(window, box))
            out << name(box, QString());
    return out;
}

// The figure boxes of the page on screen that are narrower than the largest
// figure of their shape (widestFigureLike, an empty box in TL where
// `emptyInTL`) or cannot be reached: "box (width of needed for "text")".
inline QStringList cutFigureBoxes(QWidget* window, bool emptyInTL = true)
{
    QStringList cut;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !isFigureBox(box))
            continue;
        const QString widest = widestFigureLike(box->text(), emptyInTL);
        if (box->width() < figureBoxNeeds(box, widest) || !reachable(window, box))
            cut << QStringLiteral("%1 (%2 px of %3 for \"%4\")")
                       .arg(box->objectName().isEmpty() ? box->text() : box->objectName())
                       .arg(box->width())
                       .arg(figureBoxNeeds(box, widest))
                       .arg(box->text());
    }
    return cut;
}

// The read-only boxes of the window (of their own, not a choice's or a
// spin box's) that do not show their text from its start, as the window
// draws them now: "name: text".
inline QStringList boxesNotFromTheirStart(QWidget* window)
{
    QStringList out;
    (void)window->grab();   // each box works out what it shows as it paints
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !box->isReadOnly() || box->text().isEmpty() || !isOwnControl(box)
            || qobject_cast<const QAbstractSpinBox*>(box->parentWidget()) || box->alignment() & Qt::AlignRight
            || qobject_cast<const QComboBox*>(box->parentWidget()))
            continue;
        // Its cursor at the start of the text, and the start in view.
        if (box->cursorPosition() != 0 || box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() > box->contentsRect().left() + 8)
            out << QStringLiteral("%1: %2").arg(box->objectName(), box->text());
    }
    return out;
}

// A cell's text that is a figure, a date, a code (a card's code, a
// barcode: letters and digits without a blank, a digit among them) or a
// telephone number (digits in groups).
inline bool isFigureOrDate(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral(
        "^(-?[0-9]{1,3}(\\.[0-9]{3})*(,[0-9]+)?( Y?TL)?|[0-9]{2}[.\\-/][0-9]{2}[.\\-/][0-9]{2,4}( [0-9:]+)?"
        "|[A-Z0-9]*[0-9][A-Z0-9]*|\\+?\\(?[0-9]{3,4}\\)?( [0-9]{2,4})+)$"));
    return shape.match(text.trimmed()).hasMatch();
}

// The column width a cell needs to draw the text unelided: the text between
// the item's margins, inside the grid line.
inline int cellNeeds(const QTableView* view, const QString& text)
{
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
}

// The widest texts a column's description says it shows.
inline QStringList describedTexts(const QTableView* view, int column)
{
    if (const auto* grid = qobject_cast<const platform::ui::DataGrid*>(view); grid && grid->queryModel())
        return platform::text::widestDisplays(grid->queryModel()->columns()[size_t(column)].displayFormat);
    if (const auto* lines = qobject_cast<const platform::ui::LineGrid*>(view))
        return lines->widestTexts(column);
    return {};
}

// The grid, or a scroll area around it, shows a horizontal scroll bar that
// reaches more.
inline bool scrollsSideways(const QTableView* view)
{
    const auto reaches = [](const QScrollBar* bar) { return bar->isVisible() && bar->maximum() > 0; };
    if (reaches(view->horizontalScrollBar()))
        return true;
    for (const QWidget* p = view->parentWidget(); p; p = p->parentWidget())
        if (const auto* scroll = qobject_cast<const QScrollArea*>(p); scroll && reaches(scroll->horizontalScrollBar()))
            return true;
    return false;
}

// The columns [left, right) of the grid's viewport (its own coordinates),
// from its title row to its last row in view, as the window draws them (as
// far as the bodies around the grid show them), are empty: each line of
// pixels across them one colour (the empty room of the title row may shade
// downwards), nothing of a column drawn there.
inline bool blank(QWidget* window, const QTableView* view, int left, int right)
{
    const QWidget* titles = view->horizontalHeader();
    const QPoint at = view->viewport()->mapTo(window, QPoint(left, 0));
    const int top = (titles->isVisible() ? titles : view->viewport())->mapTo(window, QPoint(0, 0)).y();
    const int bottom = at.y() + view->viewport()->height();
    QRect rect(at.x(), top, right - left, bottom - top);
    for (const QWidget* p = view->parentWidget(); p && p != window; p = p->parentWidget())
        rect &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    rect &= window->rect();
    if (rect.isEmpty())
        return true;
    const QImage image = window->grab(rect).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, y))
                return false;
    return true;
}

// The events a step queued done, as the event loop does them before a
// user's next step: each layout asks the one around it in turn, each
// update paints.
inline void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What the screen shows of the window as it was last painted (its backing
// store: pixels a scroll moved stay as they were moved), in the window's
// coordinates, once every update asked for is done.
inline QImage onScreen(QWidget* window)
{
    settle();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// ZELP_SCREENSHOTS names a folder for the windows a test looks at, to be
// looked at by a developer: the window as drawn now (or, `asOnScreen`, as
// the screen shows it), saved there under `name`.
inline void saveShot(QWidget* window, QString name, bool asOnScreen = false)
{
    const QString shots = qEnvironmentVariable("ZELP_SCREENSHOTS");
    if (shots.isEmpty())
        return;
    const QImage image = asOnScreen ? onScreen(window) : window->grab().toImage();
    image.save(shots + QLatin1Char('/') + name.replace(QRegularExpression(QStringLiteral("[:/]")), QStringLiteral("_"))
               + QStringLiteral(".png"));
}

// The columns of the grid wholly in its view that the screen does not show
// as the grid draws them now, or that show nothing at all though their
// title or a cell in view has a text: "title: what".  The screen is what
// the window last painted (a column left blank or holding another's
// figures after a scroll differs from a fresh drawing of the grid).
inline QStringList staleColumns(QWidget* window, QTableView* view)
{
    QStringList out;
    const QImage screen = onScreen(window);
    // The grid drawn afresh, where the window shows it.
    const QImage fresh = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = view->mapTo(window, QPoint(0, 0));
    const QHeaderView* header = view->horizontalHeader();
    const QWidget* viewport = view->viewport();
    const QWidget* titles = header->isVisible() ? static_cast<const QWidget*>(header) : viewport;
    const int top = titles->mapTo(window, QPoint(0, 0)).y();
    const int bottom = viewport->mapTo(window, QPoint(0, viewport->height())).y();
    const QAbstractItemModel* model = view->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const int left = view->columnViewportPosition(column);
        const int width = view->columnWidth(column);
        if (view->isColumnHidden(column) || width <= 0 || left < 0 || left + width > viewport->width())
            continue;
        QRect rect(viewport->mapTo(window, QPoint(left, 0)).x(), top, width, bottom - top);
        // As much of it as the window shows: the bodies around the grid may
        // hold part of it out of view.
        for (const QWidget* p = viewport->parentWidget(); p && p != window; p = p->parentWidget())
            rect &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        rect &= window->rect();
        if (rect.width() < width || rect.height() <= 0)
            continue;
        const QImage drawn = fresh.copy(rect.translated(-at));
        const QImage shown = screen.copy(rect);
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        // A shaded selection may differ by a shade where it is drawn from.
        const auto alike = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4
                && std::abs(qBlue(a) - qBlue(b)) <= 4;
        };
        bool same = drawn.size() == shown.size();
        for (int y = 0; same && y < drawn.height(); ++y)
            for (int x = 0; same && x < drawn.width(); ++x)
                same = alike(drawn.pixel(x, y), shown.pixel(x, y));
        if (!same) {
            out << QStringLiteral("%1: not as drawn now").arg(title);
            continue;
        }
        // Each cell with a text, and the title, has ink inside its lines.
        const auto inked = [&](const QRect& cell) {
            const QImage part = shown.copy(cell.adjusted(1, 1, -2, -2));
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x)
                    if (part.pixel(x, y) != part.pixel(0, 0))
                        return true;
            return false;
        };
        if (header->isVisible() && !title.trimmed().isEmpty() && top == rect.top()
            && !inked(QRect(0, 0, width, header->height())))
            out << QStringLiteral("%1: its title blank").arg(title);
        for (int row = std::max(0, view->rowAt(0)); row < model->rowCount(); ++row) {
            const int y = view->rowViewportPosition(row);
            if (y < 0 || y + view->rowHeight(row) > viewport->height() || view->isRowHidden(row))
                break;
            const QString text = model->index(row, column).data().toString().trimmed();
            const QRect cell(0, viewport->mapTo(window, QPoint(0, y)).y() - rect.top(), width, view->rowHeight(row));
            if (!text.isEmpty() && !inked(cell.intersected(QRect(0, 0, width, rect.height())))) {
                out << QStringLiteral("%1: \"%2\" blank").arg(title, text);
                break;
            }
        }
    }
    return out;
}

// The grid scrolled sideways every way a user scrolls it, its columns
// looked at (staleColumns) after each: a click on a cell of its first row,
// End and Home, the arrows to the right and back, the scroll bar dragged to
// its end and back and paged, Shift with the wheel, and the window narrowed
// and widened again.
// "way: title: what".  A grid that does not scroll sideways is only clicked
// and resized.
inline QStringList staleAfterScrolls(QWidget* window, QTableView* view)
{
    QStringList out;
    const auto look = [&](const QString& way) {
        for (const QString& problem : staleColumns(window, view))
            out << way + QStringLiteral(": ") + problem;
        if (way == QLatin1String("End") || way == QLatin1String("Home"))
            saveShot(window, QStringLiteral("%1 %2 %3").arg(window->windowTitle(), view->objectName(), way), true);
    };
    const QAbstractItemModel* model = view->model();
    const QHeaderView* header = view->horizontalHeader();
    int first = -1;
    for (int visual = 0; visual < header->count() && first < 0; ++visual)
        if (!view->isColumnHidden(header->logicalIndex(visual)) && view->columnWidth(header->logicalIndex(visual)) > 0)
            first = header->logicalIndex(visual);
    if (first < 0 || !view->isEnabled())
        return out;
    if (model->rowCount() > 0) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(0, first)).center());
        look(QStringLiteral("click"));
    }
    QScrollBar* bar = view->horizontalScrollBar();
    if (bar->maximum() > 0) {
        const auto key = [&](Qt::Key k, const QString& way, int times = 1) {
            for (int i = 0; i < times && view->isVisible(); ++i)
                QTest::keyClick(view, k);
            look(way);
        };
        const int columns = header->count();
        key(Qt::Key_End, QStringLiteral("End"));
        key(Qt::Key_Home, QStringLiteral("Home"));
        for (int i = 0; i < columns && bar->value() < bar->maximum(); ++i)
            key(Qt::Key_Right, QStringLiteral("Right x%1").arg(i + 1));
        for (int i = 0; i < columns && bar->value() > bar->minimum(); ++i)
            key(Qt::Key_Left, QStringLiteral("Left x%1").arg(i + 1));
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        look(QStringLiteral("scroll bar to its end"));
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        look(QStringLiteral("scroll bar paged back"));
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        look(QStringLiteral("scroll bar to its start"));
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        look(QStringLiteral("scroll bar a step on"));
        // Shift with the wheel turned down a notch: a column on.
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        const QPointF at = QPointF(view->viewport()->rect().center());
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::ShiftModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &wheel);
        if (bar->value() == bar->minimum())
            out << QStringLiteral("Shift+wheel: not scrolled sideways");
        look(QStringLiteral("Shift+wheel"));
    }
    const QSize size = window->size();
    window->resize(std::max(window->minimumWidth(), size.width() * 3 / 4), size.height());
    look(QStringLiteral("window narrowed"));
    window->resize(size);
    look(QStringLiteral("window widened again"));
    return out;
}

// The grid columns of the page on screen (of a part of the window, a child
// window in its work area) that cut their title, the widest figure or date
// of their format, or a figure, date or code of a cell in view, or that
// stand partly out of what the window shows while it could still be wider,
// or, once it is as wide as its screen, that stand partly in view drawn (a
// figure half drawn reads as another) or out of view with no scroll bar
// that reaches them: "title: what".
inline QStringList cutColumns(QWidget* window, QWidget* part = nullptr)
{
    QStringList cut;
    for (QTableView* view : (part ? part : window)->findChildren<QTableView*>()) {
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
            const ShownSpan shown = shownSpan(window, view->viewport(), view->columnViewportPosition(column), width);
            if (shown.width() < width && !asWideAsItsScreen(window))
                cut << QStringLiteral("%1: %2 px of %3 in view").arg(title).arg(shown.width()).arg(width);
            else if (shown.width() < width) {
                // As wide as the screen: the column out of view with a scroll
                // bar that says so, or, partly in view, nothing of it drawn
                // (unless it is wider than the grid's whole view).
                const int origin = view->viewport()->mapTo(window, QPoint(0, 0)).x();
                if (!scrollsSideways(view))
                    cut << QStringLiteral("%1: %2 px of %3 in view, no scroll bar").arg(title).arg(shown.width()).arg(width);
                else if (shown.width() > 0 && width <= view->viewport()->width()
                         && !blank(window, view, shown.left - origin, shown.right - origin))
                    cut << QStringLiteral("%1: %2 px of %3 drawn").arg(title).arg(shown.width()).arg(width);
            }
        }
    }
    return cut;
}

// Where a label draws the ink of its lines (the dots of an "Ü" above its
// font's ascent, a cedilla below its descent), in its own coordinates: the
// lines stand in `room` as its vertical alignment puts them.
inline QRect drawnInk(const QLabel* label, const QRect& room, const QStringList& lines)
{
    const QFontMetrics fm = label->fontMetrics();
    const int block = fm.height() * int(lines.size());
    const Qt::Alignment v = label->alignment() & Qt::AlignVertical_Mask;
    const int top = v == Qt::AlignTop      ? room.top()
                    : v == Qt::AlignBottom ? room.bottom() + 1 - block
                                           : room.top() + (room.height() - block) / 2;
    int inkTop = INT_MAX, inkBottom = INT_MIN;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QRect r = fm.tightBoundingRect(lines[i]).translated(0, top + i * fm.height() + fm.ascent());
        inkTop = std::min(inkTop, r.top());
        inkBottom = std::max(inkBottom, r.bottom());
    }
    if (inkTop > inkBottom)
        return {};
    return QRect(room.left(), inkTop, std::max(1, room.width()), inkBottom - inkTop + 1);
}

// The labels of the page on screen (of a part of the window) that cut
// their text, across or from above (the dots of an "Ü"), as the window
// stands: "text (width of needed)".  A label that wraps its text is left
// out.
inline QStringList cutLabels(QWidget* window, QWidget* part = nullptr)
{
    QStringList cut;
    for (QLabel* label : (part ? part : window)->findChildren<QLabel*>()) {
        if (!label->isVisible() || !isOwnControl(label) || label->wordWrap() || label->text().isEmpty()
            || Qt::mightBeRichText(label->text()))
            continue;
        const QFontMetrics fm = label->fontMetrics();
        QString text = label->text();
        // With a buddy, "&" marks the shortcut's letter and is not drawn.
        if (label->buddy())
            text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
        const QStringList lines = text.split(u'\n');
        int across = 0;
        for (const QString& line : lines)
            across = std::max(across, fm.horizontalAdvance(line));
        const int down = fm.height() * int(lines.size());
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                           -label->margin());
        if (room.width() < across || room.height() < down)
            cut << QStringLiteral("\"%1\" (%2x%3 of %4x%5)")
                       .arg(label->text())
                       .arg(room.width())
                       .arg(room.height())
                       .arg(across)
                       .arg(down);
        else if (const QRect ink = drawnInk(label, room, lines); !ink.isNull() && !label->rect().contains(ink))
            cut << QStringLiteral("\"%1\" (its marks from %2 to %3 in a label of %4)")
                       .arg(label->text())
                       .arg(ink.top())
                       .arg(ink.bottom())
                       .arg(label->height());
    }
    return cut;
}

// The cells of the grid that do not show their text whole as the grid draws
// it (on one line or wrapped, as the grid does, between the cell's margins),
// across or down, the marks of its capitals with it: "text (wxh of needed)".
inline QStringList cutCells(const QTableView* view)
{
    QStringList cut;
    const QAbstractItemModel* model = view->model();
    const QFontMetrics fm = view->fontMetrics();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QModelIndex index = model->index(row, col);
            const QString text = index.data().toString();
            if (view->isColumnHidden(col) || text.isEmpty())
                continue;
            // The cell less its grid line, the text between its margins.
            const QRect cell = view->visualRect(index).adjusted(0, 0, -1, -1);
            const QRect room = cell.adjusted(margin, 0, -margin, 0);
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | (view->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect laid = fm.boundingRect(room, flags, text);
            const QRect ink = fm.tightBoundingRect(text);
            // The marks rise above the first line's ascent, hang below the last's descent.
            const QRect needed = laid.adjusted(0, std::min(0, ink.top() + fm.ascent()), 0,
                                               std::max(0, ink.bottom() + 1 - fm.descent()));
            if (laid.width() > room.width() || !cell.contains(needed))
                cut << QStringLiteral("\"%1\" (%2x%3 of %4x%5)")
                           .arg(text)
                           .arg(room.width())
                           .arg(cell.height())
                           .arg(laid.width())
                           .arg(needed.height());
        }
    return cut;
}

// The columns of the grid that the window, as it stands, cuts rather than
// show whole or hold back: a column partly beyond what the window shows of
// the grid's view (a body around it scrolled, the window's edge), one wider
// than the grid's view, or one partly in the grid's view that is drawn.
// "title: what".
inline QStringList columnsCutByTheWindow(QWidget* window, QTableView* view)
{
    QStringList out;
    const QAbstractItemModel* model = view->model();
    const int room = view->viewport()->width();
    for (int column = 0; column < model->columnCount(); ++column) {
        const int width = view->columnWidth(column);
        if (view->isColumnHidden(column) || width <= 0)
            continue;
        const QString title = model->headerData(column, Qt::Horizontal).toString().trimmed();
        const int left = view->columnViewportPosition(column);
        const int inView = std::min(left + width, room) - std::max(left, 0);
        if (inView <= 0)
            continue;
        const ShownSpan shown = shownSpan(window, view->viewport(), left, width);
        const int origin = view->viewport()->mapTo(window, QPoint(0, 0)).x();
        if (shown.width() < inView)
            out << QStringLiteral("%1: %2 px of %3 shown").arg(title).arg(shown.width()).arg(width);
        else if (width > room)
            out << QStringLiteral("%1: %2 px, its grid's view %3").arg(title).arg(width).arg(room);
        else if (inView < width && !blank(window, view, shown.left - origin, shown.right - origin))
            out << QStringLiteral("%1: %2 px of %3 drawn").arg(title).arg(inView).arg(width);
    }
    return out;
}

// The grid's last column shown whole once a click on its first row and End
// have taken the cursor there (and drawn as the grid stands); Home takes it
// back.  Empty where it is, else what is wrong.
inline QStringList endReachesTheLastColumn(QWidget* window, QTableView* view)
{
    const QAbstractItemModel* model = view->model();
    const QHeaderView* header = view->horizontalHeader();
    int first = -1, last = -1;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (view->isColumnHidden(logical) || view->columnWidth(logical) <= 0)
            continue;
        if (first < 0)
            first = logical;
        last = logical;
    }
    if (first < 0 || model->rowCount() == 0 || !view->isEnabled() || view->horizontalScrollBar()->maximum() == 0)
        return {};
    const QRect cell = view->visualRect(model->index(0, first));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(view, Qt::Key_End);
    QStringList out;
    const int width = view->columnWidth(last);
    const ShownSpan shown = shownSpan(window, view->viewport(), view->columnViewportPosition(last), width);
    const QString title = model->headerData(last, Qt::Horizontal).toString().trimmed();
    if (shown.width() < width)
        out << QStringLiteral("End: %1 %2 px of %3 shown").arg(title).arg(shown.width()).arg(width);
    for (const QString& problem : staleColumns(window, view))
        out << QStringLiteral("End: ") + problem;
    if (view->isVisible())
        QTest::keyClick(view, Qt::Key_Home);
    return out;
}

// The scroll bodies of the window that scroll sideways (and so cut what
// they show at the window's edge).
inline QStringList bodiesScrollingSideways(QWidget* window)
{
    QStringList out;
    for (QScrollArea* body : window->findChildren<QScrollArea*>())
        if (body->isVisible() && body->widget() && body->horizontalScrollBar()->maximum() > 0)
            out << QStringLiteral("%1 scrolls %2 px sideways at a width of %3")
                       .arg(body->objectName())
                       .arg(body->horizontalScrollBar()->maximum())
                       .arg(window->width());
    return out;
}

// What the window cuts at an edge of its own as it stands, rather than show
// whole or leave to its grids to scroll: a body of the window that scrolls
// sideways, a grid column cut (columnsCutByTheWindow), a grid whose End
// does not show its last column whole, a button or figure box out of reach.
inline QStringList cutAtTheWindowsEdge(QWidget* window)
{
    QStringList out = bodiesScrollingSideways(window);
    for (QTableView* view : window->findChildren<QTableView*>()) {
        if (!view->isVisible() || !view->model() || qobject_cast<QCalendarWidget*>(view->parentWidget()))
            continue;
        for (const QString& problem : columnsCutByTheWindow(window, view))
            out << view->objectName() + QStringLiteral(" ") + problem;
        for (const QString& problem : endReachesTheLastColumn(window, view))
            out << view->objectName() + QStringLiteral(" ") + problem;
        if (!window->isVisible())
            return out;
    }
    for (const QString& name : outOfReach(window))
        out << name + QStringLiteral(" out of reach");
    return out;
}

// Those while the window could still be wider.
inline QStringList sidewaysBodies(QWidget* window)
{
    return asWideAsItsScreen(window) ? QStringList() : bodiesScrollingSideways(window);
}

}  // namespace testsupport
