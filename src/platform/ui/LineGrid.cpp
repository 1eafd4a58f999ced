#include "platform/ui/LineGrid.h"

#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/MarkRoom.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/TurkishChoice.h"
#include "platform/ui/WholeColumns.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace platform::ui {

namespace {

bool isEnter(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isPrintable(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = e->text();
    return t.size() == 1 && t.at(0).isPrint();
}

// A key a number can begin with: a digit or either decimal separator.
bool beginsNumber(const QString& key)
{
    const QChar ch = key.at(0);
    return (ch >= u'0' && ch <= u'9') || ch == u',' || ch == u'.';
}

}  // namespace

QDate parseEditorDate(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u'/', u'.').replace(u'-', u'.');
    const QStringList parts = t.split(u'.', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return {};
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    int y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY)
        return {};
    if (parts[2].size() <= 2)
        y += y < 50 ? 2000 : 1900;
    return QDate(y, m, d);
}

LineGrid::LineGrid(int lines, std::vector<LineGridColumn> columns, QWidget* parent)
    : QTableWidget(lines, int(columns.size()), parent), m_columns(std::move(columns))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    keepColumnsWhole(this);
    for (int c = 0; c < int(m_columns.size()); ++c) {
        LineGridColumn& column = m_columns[size_t(c)];
        setHorizontalHeaderItem(c, new QTableWidgetItem(column.title));
        // Its title and the widest date or typed figure of its format read whole.
        column.width = std::max(column.width, neededColumnWidth(this, c, widestTexts(c)));
        setColumnWidth(c, column.width);
    }
    for (int r = 0; r < lines; ++r) {
        for (int c = 0; c < int(m_columns.size()); ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(c == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, item);
        }
        setCellText(r + 1, 0, text::Format(QStringLiteral(" %.2u "), {r + 1}));
        item(r, 0)->setTextAlignment(Qt::AlignCenter);
    }

    m_lineEdit = new QLineEdit(viewport());
    m_lineEdit->hide();
    m_lineEdit->installEventFilter(this);
    // A key or paste the editor refuses (a number it cannot read, a text
    // longer than the cell holds) beeps once: a number input beeps itself.
    connect(m_lineEdit, &QLineEdit::inputRejected, this, [this] {
        if (m_lineEdit->validator())
            ++m_beeps;
        else
            beep();
    });
    m_combo = new QComboBox(viewport());
    m_combo->setEditable(true);
    // Typed letters propose a name as the other lookups find it: "il" is İL.
    searchInTurkish(m_combo);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->hide();
    m_defaultLookupRows = m_combo->maxVisibleItems();
    m_combo->installEventFilter(this);
    m_combo->lineEdit()->installEventFilter(this);

    connect(this, &QTableWidget::currentCellChanged, this, &LineGrid::onCurrentCellChanged);
}

QStringList LineGrid::widestTexts(int col) const
{
    const LineGridColumn& c = m_columns[size_t(col)];
    if (!text::isNumberMask(c.format))
        return text::widestDisplays(c.format);
    if (c.editor == CellEditor::Number && c.maxLength > 0)
        return text::widestTyped(c.format, c.maxLength);
    return {};
}

QString LineGrid::cellText(int line, int col) const
{
    const auto* it = item(line - 1, col);
    return it ? it->data(Qt::UserRole).toString() : QString();
}

void LineGrid::setCellText(int line, int col, const QString& text)
{
    auto* it = item(line - 1, col);
    if (!it)
        return;
    // The cell keeps the text as formatted; it shows it without the blanks
    // that pad it to a width, aligned the way the padding meant (a narrow
    // column would otherwise show only "...").  A figure that fills its
    // whole width, padded neither way, stands to the right in a number column.
    it->setData(Qt::UserRole, text);
    it->setText(text.trimmed());
    // A figure, a code or a barcode wider than its column widens it, and
    // the window with it: cut, it would read as another.
    if (col > 0 && (text::isNumberMask(m_columns[size_t(col)].format) || mustShowWhole(text.trimmed()))) {
        const int needed = cellWidth(this, text.trimmed());
        if (needed > columnWidth(col)) {
            m_columns[size_t(col)].width = needed;
            setColumnWidth(col, needed);
            fitAgain(window());
        }
    }
    if (col > 0) {
        const bool filled = !text.trimmed().isEmpty();
        const bool right = filled && (text.startsWith(QLatin1Char(' '))
                                      || (!text.endsWith(QLatin1Char(' '))
                                          && text::isNumberMask(m_columns[size_t(col)].format)));
        it->setTextAlignment(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
}

void LineGrid::clearLine(int line)
{
    for (int c = 1; c < columnCount(); ++c)
        setCellText(line, c, QString());
}

void LineGrid::moveTo(int line, int col)
{
    closeEditor();
    line = std::clamp(line, 1, lineCount());
    col = std::clamp(col, 1, columnCount() - 1);
    if (currentRow() == line - 1 && currentColumn() == col)
        emit cellEntered(line, col);   // the window's steps for the cell run again
    else
        setCurrentCell(line - 1, col);
}

void LineGrid::onCurrentCellChanged(int row, int col, int, int)
{
    if (row < 0 || col < 0)
        return;
    if (col == 0) {
        setCurrentCell(row, 1);
        return;
    }
    closeEditor();
    emit cellEntered(row + 1, col);
}

void LineGrid::scrollContentsBy(int dx, int dy)
{
    closeEditor();
    QTableWidget::scrollContentsBy(dx, dy);
}

QWidget* LineGrid::makeEditor(CellEditor kind)
{
    const LineGridColumn& c = column(m_editCol);
    if (kind == CellEditor::Lookup) {
        m_combo->clear();
        if (lookupItems)
            m_combo->addItems(lookupItems(m_editLine, m_editCol));
        m_combo->lineEdit()->setMaxLength(c.maxLength > 0 ? c.maxLength : 32767);
        m_combo->setMaxVisibleItems(c.lookupRows > 0 ? c.lookupRows : m_defaultLookupRows);
        return m_combo;
    }
    // A number stands as typed and is read whole at Enter; no minus, since
    // no line's quantity or price is below zero.
    if (kind == CellEditor::Number) {
        makeNumberInput(m_lineEdit, numberRules(m_editCol));
    } else {
        m_lineEdit->setValidator(nullptr);
        m_lineEdit->setMaxLength(c.maxLength > 0 ? c.maxLength : 32767);
    }
    return m_lineEdit;
}

void LineGrid::placeEditor()
{
    if (!m_open)
        return;
    QRect r = visualRect(model()->index(m_editLine - 1, m_editCol));
    r.setWidth(r.width() + column(m_editCol).extraWidth);
    // As high as its line with the marks of its capitals needs (the dots of
    // "Ü" and "Ö" stood cut in a line's height), over the cell's middle
    // and within the view.
    const int high = std::max(r.height() + 2, m_open == m_combo ? heightWithMarks(m_combo) : heightWithMarks(m_lineEdit));
    r.setTop(r.top() + r.height() / 2 - high / 2);
    r.setHeight(high);
    if (r.bottom() >= viewport()->height())
        r.moveBottom(viewport()->height() - 1);
    if (r.top() < 0)
        r.moveTop(0);
    m_open->setGeometry(r);
}

void LineGrid::openEditor(const QString& text, bool selectAll)
{
    closeEditor();
    const int line = currentLine();
    const int col = currentCol();
    if (line < 1 || col < 1 || column(col).editor == CellEditor::None)
        return;
    m_editLine = line;
    m_editCol = col;
    m_open = makeEditor(column(col).editor);
    QLineEdit* edit = m_open == m_combo ? m_combo->lineEdit() : m_lineEdit;
    // A number stands in its editor as it is typed: "." is the decimal
    // comma, a figure shown with thousands is typed over without them.
    const QString typed = column(col).editor != CellEditor::Number ? text
                        : text == QLatin1String(".")                ? QStringLiteral(",")
                                                                    : typedFormOf(text);
    if (m_open == m_combo) {
        const int i = m_combo->findText(typed);
        m_combo->setCurrentIndex(i);
    }
    edit->setText(typed);
    if (selectAll)
        edit->selectAll();
    else
        edit->setCursorPosition(int(typed.size()));
    m_openedText = edit->text();
    placeEditor();
    m_open->show();
    m_open->raise();
    m_open->setFocus(Qt::OtherFocusReason);
    if (editorOpened)
        editorOpened(line, col);
}

void LineGrid::closeEditor()
{
    if (!m_open)
        return;
    m_closing = true;
    QWidget* was = m_open;
    m_open = nullptr;
    const bool hadFocus = was->hasFocus() || was->isAncestorOf(QApplication::focusWidget());
    was->hide();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    m_closing = false;
}

bool LineGrid::editorOpen() const { return m_open != nullptr; }
QWidget* LineGrid::editorWidget() const { return m_open; }

QString LineGrid::editorText() const
{
    if (!m_open)
        return {};
    return m_open == m_combo ? m_combo->currentText() : m_lineEdit->text();
}

void LineGrid::setEditorText(const QString& text)
{
    if (m_open == m_combo)
        m_combo->setEditText(text);
    else if (m_open)
        m_lineEdit->setText(text);
}

int LineGrid::editorIndex() const
{
    if (m_open != m_combo)
        return -1;
    const int exact = m_combo->findText(m_combo->currentText(), Qt::MatchExactly);
    return exact >= 0 ? exact : -1;
}

void LineGrid::beep()
{
    ++m_beeps;
    QApplication::beep();
}

NumberRules LineGrid::numberRules(int col) const
{
    const LineGridColumn& c = column(col);
    const int decimals = c.decimals >= 0 ? c.decimals : text::isNumberMask(c.format) ? text::maskDecimals(c.format) : -1;
    return {.decimals = decimals, .length = c.maxLength};
}

void LineGrid::editorReturn()
{
    const int line = m_editLine;
    const int col = m_editCol;
    const QString text = editorText();
    // A number is taken whole or not at all: a text that is none, has more
    // decimals than the cell shows or is longer than it holds is told and
    // stays in the editor to be mended.
    if (column(col).editor == CellEditor::Number) {
        const QString why = numberRefusal(text, numberRules(col));
        if (!why.isEmpty()) {
            messageDlg(why, MsgKind::Error, unsigned(MsgButton::Ok));
            if (m_open == m_lineEdit) {
                m_lineEdit->setFocus(Qt::OtherFocusReason);
                m_lineEdit->selectAll();
            }
            return;
        }
    }
    m_openedText = text;   // what Enter took is no longer a change to report
    if (!editorEnter || editorEnter(line, col, text)) {
        if (m_open && m_editLine == line && m_editCol == col)
            closeEditor();
    }
}

void LineGrid::openCalendar()
{
    QDialog dialog(window());
    dialog.setWindowTitle(column(m_editCol).calendarTitle);
    auto* cal = new QCalendarWidget(&dialog);
    const QDate shown = parseEditorDate(editorText());
    cal->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    (new QVBoxLayout(&dialog))->addWidget(cal);
    connect(cal, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() == QDialog::Accepted && m_open) {
        setEditorText(text::FormatDateTime(QStringLiteral("dd.mm.yyyy"), cal->selectedDate()));
        editorReturn();
    }
}

bool LineGrid::eventFilter(QObject* watched, QEvent* event)
{
    const bool ours = watched == m_lineEdit || watched == m_combo || watched == m_combo->lineEdit();
    if (!ours || !m_open)
        return QTableWidget::eventFilter(watched, event);

    if (event->type() == QEvent::ShortcutOverride) {
        // Esc and Enter belong to the open editor, not to the window's commands.
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Escape || isEnter(e)) {
            e->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (isEnter(e)) {
            editorReturn();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            closeEditor();
            return true;
        }
        const CellEditor kind = column(m_editCol).editor;
        if (kind == CellEditor::Date
            && (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)))) {
            openCalendar();
            return true;
        }
        if (isPrintable(e) && !isWin1254Text(e->text())) {
            beep();   // the database's character set cannot hold it
            return true;
        }
        const double plus = column(m_editCol).plusFactor;
        if (kind == CellEditor::Number && plus != 0 && e->text() == QLatin1String("+")) {
            // Thousands of the number typed; of no number, nothing.
            const NumberRules rules = numberRules(m_editCol);
            if (!numberRefusal(editorText(), rules).isEmpty()) {
                beep();
                return true;
            }
            const double v = readNumberInput(editorText(), rules).value_or(0.0) * plus;
            setEditorText(typedText(v, rules.decimals));
            return true;
        }
        if (kind == CellEditor::Date && isPrintable(e)) {
            const QChar ch = e->text().at(0);
            const bool fits = ch.isDigit() || ch == u'.' || ch == u',' || ch == u'/';
            if (!fits) {
                beep();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && !m_closing) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* now = QApplication::focusWidget();
        const bool inside = now && (now == m_open || m_open->isAncestorOf(now));
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !inside && editorLeft) {
            const QString text = editorText();
            const bool changed = text != m_openedText;
            m_openedText = text;
            // A number the cell cannot take is not taken on leaving either.
            const QString why = column(m_editCol).editor == CellEditor::Number
                                    ? numberRefusal(text, numberRules(m_editCol))
                                    : QString();
            if (!why.isEmpty()) {
                if (changed)
                    QTimer::singleShot(0, this, [why] { messageDlg(why, MsgKind::Error, unsigned(MsgButton::Ok)); });
            } else {
                editorLeft(m_editLine, m_editCol, text, changed);
            }
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void LineGrid::keyPressEvent(QKeyEvent* event)
{
    const int line = currentLine();
    const int col = currentCol();
    if (line < 1 || col < 1) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    if (gridKey && gridKey(line, col, event))
        return;
    if (isEnter(event)) {
        if (gridEnter)
            gridEnter(line, col);
        return;
    }
    if (isPrintable(event)) {
        const LineGridColumn& c = column(col);
        const QString key = event->text();
        // A number column opens on every key a number can begin with, and
        // the editor keeps it: "0,99" and ",5" are typed as they read.
        const bool opens = c.openKeys.isEmpty() || c.openKeys.contains(key)
                        || (c.editor == CellEditor::Number && beginsNumber(key));
        const bool fits = c.editor != CellEditor::None && isWin1254Text(key) && opens
                       && (!canEdit || canEdit(line, col));
        if (!fits) {
            beep();
            return;
        }
        if (key == QStringLiteral(" "))
            openEditor(editorSeed ? editorSeed(line, col) : cellText(line, col).trimmed(), true);
        else
            openEditor(key, false);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void LineGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (!doubleClickOpens || currentLine() < 1 || currentCol() < 1 || editorOpen())
        return;
    QKeyEvent blank(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    keyPressEvent(&blank);
}

}  // namespace platform::ui
