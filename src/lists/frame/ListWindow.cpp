/*
 * Builds and runs the common frame of the list windows: header boxes, filters, grids with totals,
 * and buttons for print, help and close. Showing the window, or changing a filter while it is
 * visible, leads to FormShow, which reopens the lookups, has the statements built, opens the grids
 * and sums the totals. List reads pass through readWatched, which notes rows, statements and
 * inputs first: a stopped read puts the window back as it was, a failed one empties the grids.
 * m_loading keeps one load from starting inside another. At least one grid must be added before
 * the window is shown, since activeGrid falls back on the first.
 */
#include "lists/frame/ListWindow.h"
#include "platform/ui/BooksRefresh.h"
#include "lists/engine/ListSums.h"

#include "data/Unit_ZELPData.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "platform/ui/Progress.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Money.h"
#include "platform/text/TurkishText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/ShownValues.h"
#include "platform/ui/SpreadsheetExport.h"
#include "platform/ui/TurkishChoice.h"
#include "shell/Openers.h"
#include "shell/Unit_Bekleyiniz.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QSpinBox>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lists {

using platform::report::RenderedReport;
using platform::ui::DataGrid;
using platform::ui::GridColumn;

namespace {

// Null means the system printer. The pointer is only borrowed, so the target set must outlive its
// use here.
platform::report::PrintTarget* g_target = nullptr;
// When set, it receives the rendered report in place of the preview window (Yazici, kind 2).
std::function<void(const RenderedReport&)> g_preview;

// The system target is built on the first call and kept until the program ends; what printWith
// hangs on a target must therefore be taken off again.
platform::report::PrintTarget& printTarget()
{
    static platform::report::PrinterTarget system;
    return g_target ? *g_target : system;
}

}  // namespace

// --- helpers ---------------------------------------------------------------------

QDate nullDate() { return QDate(1899, 12, 30); }

// NULL, a value that is no date and 30.12.1899 all count as "no date", so callers need only this
// one test.
bool isNullDate(const QVariant& value)
{
    if (value.isNull())
        return true;
    const QDate d = value.toDate();
    return !d.isValid() || d == nullDate();
}

// Both ends count: 1 March to 3 March is 2 + 1 = 3 days, the same day twice is 1. A later date
// lying before the earlier one gives 0, never a negative count.
int dayCount(const QDate& earlier, const QDate& later)
{
    return int(std::max<qint64>(0, earlier.daysTo(later) + 1));
}

// A total's own mask goes before its format; the format serves only where the mask is empty.
QString totalText(const ListTotal& total, double value)
{
    return total.mask.isEmpty() ? formatTotal(total.format, value) : platform::text::Format(total.mask, {value});
}

QString formatTotal(TotalFormat format, double value)
{
    using platform::text::Format;
    switch (format) {
    case TotalFormat::Money:
        return Format(QStringLiteral("%0.2n TL"), {value});
    case TotalFormat::Amount:
        return Format(QStringLiteral("%0.2n"), {value});
    case TotalFormat::Count:
        return Format(QStringLiteral("%0.0n"), {value});
    case TotalFormat::Quantity:
        return platform::text::quantity(value);
    }
    // Reached only by a value outside the enum; each named format has returned above.
    return {};
}

namespace {
// The figure boxes are measured for: a minus sign, ten digits and two decimals. It sets widths
// only and limits no value.
constexpr double kWidestFigure = -9999999999.99;
}

// A quantity is shown through a mask with a varying number of decimals, so its widest text is
// taken from the mask; the other formats simply print the widest figure.
QString widestTotal(TotalFormat format)
{
    if (format == TotalFormat::Quantity)
        return platform::text::widestDisplays(QString::fromLatin1(platform::text::kQuantityMask)).front();
    return formatTotal(format, kWidestFigure);
}

// Only ever widens: the present minimum width stays when it is larger, so FormShow can call this
// at each load. With a size hint of 160 and an 'x' of 8 pixels the frame takes 160 - 136 = 24; a
// figure 120 wide then needs 24 + 120 + 2 = 146.
void fitFigure(QLineEdit* box, const QString& widest)
{
    // The box's own size hint holds 17 'x' with its frame and margins: the
    // same frame and margins around the widest figure, and room for the caret.
    const QFontMetrics fm = box->fontMetrics();
    const int chrome = box->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    box->setMinimumWidth(std::max(box->minimumWidth(), chrome + fm.horizontalAdvance(widest) + 2));
}

// A box the program writes and the user only reads. It takes no focus, so Tab passes it by.
QLineEdit* figureBox(QWidget* parent, const QString& widest)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitFigure(box, widest);
    return box;
}

// The whole part is measured with its sign and separators, then one 9 is added per decimal: 3
// decimals end in ",999", and 0 decimals leave out the comma as well.
QString widestAmount(int decimals)
{
    const QString whole = formatTotal(TotalFormat::Count, -9999999999.0);
    return decimals > 0 ? whole + QLatin1Char(',') + QString(decimals, QLatin1Char('9')) : whole;
}

// One day reads "<date> tarihli <subject>", a range "<first> ile <last> tarihleri arası
// <subject>".
QString dateRangeTitle(const QDate& first, const QDate& last, const QString& subject, const QString& dateFormat)
{
    using platform::text::FormatDateTime;
    if (first == last)
        return FormatDateTime(dateFormat, first) + QStringLiteral(" tarihli ") + subject;
    return FormatDateTime(dateFormat, first) + QStringLiteral(" ile ") + FormatDateTime(dateFormat, last)
           + QStringLiteral(" tarihleri arası ") + subject;
}

// Without chosen names the title speaks of all (" Tüm "), and begins with a blank.
QString groupTitle(const QString& names, const QString& subject)
{
    return names.isEmpty() ? QStringLiteral(" Tüm ") + subject : names + QStringLiteral(" Ait ") + subject;
}

// --- ListModel ---------------------------------------------------------------------

void ListModel::setCellText(const QString& field, std::function<QString(const QVariant&)> text)
{
    // One converter per field; a later call for the same field replaces the earlier. The name must
    // match the column's field letter for letter, because data() looks it up as it stands.
    m_texts[field] = std::move(text);
}

void ListModel::setWords(const QString& field, std::map<int, QString> words)
{
    // NULL shows empty, and a code without a word shows as itself: with words for 1 and 2 only, a
    // 7 shows "7" and is not lost to the reader.
    setCellText(field, [words = std::move(words)](const QVariant& v) {
        if (v.isNull())
            return QString();
        const auto it = words.find(v.toInt());
        return it == words.end() ? v.toString() : it->second;
    });
}

void ListModel::setNullDateText(const QString& field, const QString& text, const QString& format)
{
    // The text stands for whatever isNullDate takes as empty, so 30.12.1899 is never shown as a
    // date.
    setCellText(field, [text, format](const QVariant& v) {
        return isNullDate(v) ? text : platform::text::FormatDateTime(format, v.toDate());
    });
}

void ListModel::setKindColours(const QString& kindField, std::map<int, QColor> background)
{
    setRowStyle([kindField, background = std::move(background)](const QueryModel& m, int row) {
        RowStyle s;
        // A NULL kind reads as 0 and takes the colour given for 0, if there is one. Kinds without
        // a colour keep the default style.
        const auto it = background.find(m.value(row, kindField).toInt());
        if (it != background.end())
            s.background = it->second;
        return s;
    });
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    // Only the displayed text is replaced; alignment, colours and the other roles still come from
    // QueryModel. The converter gets the raw field value, not the formatted text.
    if (role == Qt::DisplayRole && !m_texts.empty() && index.isValid() && index.column() < int(columns().size())) {
        const QString& field = columns()[size_t(index.column())].field;
        const auto it = m_texts.find(field);
        if (it != m_texts.end() && index.row() < rowCount())
            return it->second(value(index.row(), field));
    }
    return QueryModel::data(index, role);
}

// --- PrintButton / DateRange -----------------------------------------------------------

void PrintButton::mouseReleaseEvent(QMouseEvent* event)
{
    // QPushButton reports clicks of the left button only, so the release itself is watched to
    // learn of the right one. The base class handles the release first: the button is up again
    // before a slot starts a long print. A release outside the button is dropped, as with an
    // ordinary click.
    const Qt::MouseButton button = event->button();
    const bool inside = rect().contains(event->position().toPoint());
    QPushButton::mouseReleaseEvent(event);
    if (inside)
        emit releasedWith(button);
}

// The box's minimum date stands for "empty": addDateRange puts it there when the range is switched
// off, and here it becomes nullDate. A range without a first box gives nullDate too.
QDate DateRange::firstDate() const
{
    return first && first->date() > first->minimumDate() ? first->date() : nullDate();
}

QDate DateRange::lastDate() const
{
    return last && last->date() > last->minimumDate() ? last->date() : nullDate();
}

// Without a check box the range applies whatever its dates are. With one it must be ticked, both
// dates must be real and the last not before the first: 5 March to 3 March does not apply, 5 March
// to 5 March does.
bool DateRange::applies() const
{
    if (!check)
        return true;
    if (!check->isChecked())
        return false;
    const QDate f = firstDate(), l = lastDate();
    return f > nullDate() && l > nullDate() && l >= f;
}

// --- ListWindow ---------------------------------------------------------------------------

ListWindow::ListWindow(const QString& windowClass, const QString& caption, Lifecycle lifecycle, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_windowClass(windowClass),
      m_lifecycle(lifecycle),
      m_reads(this, QStringLiteral("Liste okunuyor...\nVazgeçerseniz liste açılmaz."),
              QStringLiteral("Liste okunuyor...\nVazgeçerseniz liste olduğu gibi kalır."))
{
    setObjectName(windowClass);
    setWindowTitle(caption);
    // An on-demand window is destroyed when closed; a startup window lives on and lists afresh at
    // its next show.
    if (lifecycle == Lifecycle::OnDemand)
        setAttribute(Qt::WA_DeleteOnClose);

    // Header, filters and grids scroll where the screen is smaller than
    // they need; the buttons stay in view below them.
    auto* buttons = new QHBoxLayout;
    m_buttons = buttons;
    m_main = platform::ui::scrollBody(this, buttons);
    m_header = new platform::ui::FlowLayout;
    m_main->addLayout(m_header);
    m_filters = new platform::ui::FlowLayout;
    m_main->addLayout(m_filters);
    m_body = new QVBoxLayout;
    m_main->addLayout(m_body, 1);

    // Shown by the lists that read their branch (branchFilter).
    Label_Sube = new QLabel(this);
    Label_Sube->setObjectName(QStringLiteral("Label_Sube"));
    Label_Sube->hide();
    buttons->addWidget(Label_Sube);
    buttons->addStretch(1);
    Btn_Yazdir = new PrintButton(QStringLiteral("Yazdır"), this);
    Btn_Yardim = new QPushButton(QStringLiteral("Yardım"), this);
    Btn_Cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    // The buttons take no focus, so a click on Yardım leaves the focus on the control whose help
    // is wanted; askHelp looks for just that control.
    for (QPushButton* b : {static_cast<QPushButton*>(Btn_Yazdir), Btn_Yardim, Btn_Cikis}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }

    Action_Cik = new QAction(QStringLiteral("Çıkış"), this);
    Action_Cik->setShortcut(QKeySequence(Qt::Key_Escape));
    // Works anywhere in the window. setEscapeCloses switches this action off where Escape has
    // another use.
    Action_Cik->setShortcutContext(Qt::WindowShortcut);
    addAction(Action_Cik);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    connect(Btn_Cikis, &QPushButton::clicked, this, &QWidget::close);

    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(help);
    // The focused control's own context (platform::ui::setHelpContext), else the window's.
    auto askHelp = [this] {
        // A focused widget of another window has no say here; then, as with a control without a
        // context, the window's own is asked. A context of 0 or below asks for nothing.
        QWidget* focus = QApplication::focusWidget();
        int context = focus && isAncestorOf(focus) ? platform::ui::helpContextOf(focus) : 0;
        if (context <= 0)
            context = m_helpContext;
        if (context > 0)
            platform::ui::requestHelp(context);
    };
    connect(help, &QAction::triggered, this, askHelp);
    connect(Btn_Yardim, &QPushButton::clicked, this, askHelp);

    // Only startup windows have F2 and Shift+F2. In on-demand windows these actions are never
    // created, so their pointers must not be used there.
    if (lifecycle == Lifecycle::Startup) {
        Action_Yazdir = new QAction(QStringLiteral("Yazdır"), this);
        Action_Yazdir->setShortcut(QKeySequence(Qt::Key_F2));
        Action_Yazdir2 = new QAction(QStringLiteral("Yazdır"), this);
        Action_Yazdir2->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
        addAction(Action_Yazdir);
        addAction(Action_Yazdir2);
        connect(Action_Yazdir, &QAction::triggered, this, &ListWindow::Action_YazdirExecute);
        connect(Action_Yazdir2, &QAction::triggered, this, &ListWindow::Action_Yazdir2Execute);
    }
    // Left prints, right previews. In a startup window the left button goes the way of F2 and
    // beeps on an empty list; in the others it prints at once through Yazici.
    connect(Btn_Yazdir, &PrintButton::releasedWith, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton) {
            if (m_lifecycle == Lifecycle::Startup)
                Action_YazdirExecute();
            else
                Yazici(1);
        } else if (button == Qt::RightButton) {
            Yazici(2);
        }
    });

    PopupMenu = new QMenu(this);
    Excel1 = PopupMenu->addAction(QStringLiteral("Excel"));
    // The grid is asked for at the moment of the export, so with tabs it is the one on the page in
    // front.
    connect(Excel1, &QAction::triggered, this, [this] {
        platform::ui::exportGridToSpreadsheet(activeGrid().grid, data::ZELPData->DealerName());
    });
}

ListWindow::~ListWindow() = default;

QString branchCaption(const QString& sube)
{
    return sube.isEmpty() ? QStringLiteral("Şube : tanımsız (ZELP.INI'de Sube ayarı yok)")
                          : QStringLiteral("Şube : ") + sube;
}

// Returns the branch for the statement and shows it in the same step, so a list that filters by
// branch also says so. An empty setting comes back empty, and the caption tells that it is
// undefined.
QString ListWindow::branchFilter() const
{
    const QString sube = data::ZELPData->AppSettings.Sube;
    Label_Sube->setText(branchCaption(sube));
    Label_Sube->show();
    return sube;
}

// The box is read-only and is filled by the window, normally in fillHeader at each load. labelOut
// may be null.
QLineEdit* ListWindow::addHeaderBox(const QString& label, int width, QLabel** labelOut)
{
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFixedWidth(width);
    auto* caption = new QLabel(label, this);
    // Each caption over its box; the boxes wrap onto a further row rather
    // than make the window wider than its screen.
    auto* pair = new QWidget(this);
    auto* column = new QVBoxLayout(pair);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(caption);
    column->addWidget(edit);
    m_header->addWidget(pair);
    if (labelOut)
        *labelOut = caption;
    return edit;
}

void ListWindow::addLabelled(QLabel* label, QWidget* control)
{
    // A label and its control wrap together onto the filter row's next line.
    if (!label) {
        m_filters->addWidget(control);
        return;
    }
    auto* pair = new QWidget(this);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(control);
    m_filters->addWidget(pair);
}

// The returned struct holds pointers only; the boxes belong to the window, so it can be copied
// freely.
DateRange ListWindow::addDateRange(bool withCheckBox, const QString& firstLabel, const QString& lastLabel)
{
    DateRange r;
    auto makeEdit = [this](const QString& label) {
        auto* edit = new platform::ui::DateEdit(this);
        edit->setCalendarPopup(true);
        // Set before reloadOnChange connects, so building the window raises no change.
        edit->setDate(QDate::currentDate());
        addLabelled(label.isEmpty() ? nullptr : new QLabel(label, this), edit);
        reloadOnChange(edit);
        return edit;
    };
    if (withCheckBox) {
        r.check = new QCheckBox(QStringLiteral("Tarih Aralığı"), this);
        m_filters->addWidget(r.check);
    }
    r.first = makeEdit(firstLabel);
    r.last = makeEdit(lastLabel);
    if (r.check) {
        // Captures the struct by value, because the local one is gone when the check box is
        // toggled later.
        auto setState = [r] {
            const bool on = r.check->isChecked();
            for (QDateEdit* e : {r.first, r.last}) {
                // Both boxes change here, and each change would otherwise ask for a load of its
                // own; the toggle below lists once for the two.
                e->blockSignals(true);
                e->setEnabled(on);
                e->setReadOnly(!on);
                QPalette p = e->palette();
                p.setColor(QPalette::Base, on ? QColor(Qt::white) : QColor(Qt::lightGray));
                e->setPalette(p);
                // Switched off, the boxes go to their minimum date, which firstDate and lastDate
                // read as no date. Switched on again they start from today: dates chosen before
                // are not kept.
                if (!on)
                    e->setDate(e->minimumDate());
                else if (e->date() == e->minimumDate())
                    e->setDate(QDate::currentDate());
                e->blockSignals(false);
            }
        };
        // Run once now because the check box starts unticked: the boxes must be grey and empty
        // from the beginning.
        setState();
        // Before the window is visible nothing is read, as showEvent lists anyway.
        connect(r.check, &QCheckBox::toggled, this, [this, setState] {
            setState();
            if (isVisible())
                FormShow();
        });
    }
    return r;
}

QComboBox* ListWindow::addLookupCombo(QLabel** label, const QString& caption, LookupValues values)
{
    auto* l = new QLabel(caption, this);
    auto* combo = new QComboBox(this);
    platform::ui::searchInTurkish(combo);
    platform::ui::showEntriesWhole(combo);
    // The only entry until the first load; reopenLookups reads the real values then and at each
    // load after it.
    combo->addItem(kHepsi);
    addLabelled(l, combo);
    if (label)
        *label = l;
    // The position in this list does not matter, but the combo must stay alive as long as the
    // window, since each load refills it.
    m_lookups.push_back({combo, std::move(values)});
    // Loads with the please-wait window shown, unlike the date boxes.
    reloadOnChange(combo, true);
    return combo;
}

QCheckBox* ListWindow::addOption(const QString& caption, bool checked, bool reload)
{
    auto* box = new QCheckBox(caption, this);
    // Set before the connection, so the starting state asks for no load.
    box->setChecked(checked);
    m_filters->addWidget(box);
    if (reload)
        connect(box, &QCheckBox::toggled, this, [this] {
            if (isVisible())
                FormShow();
        });
    return box;
}

// A button's id is its place in items, from 0, and checkedId gives that number. A checked index
// outside the items leaves every button off.
QButtonGroup* ListWindow::addRadioGroup(const QString& caption, const QStringList& items, int checked, bool reload)
{
    auto* frame = new QGroupBox(caption, this);
    auto* layout = new QHBoxLayout(frame);
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], frame);
        layout->addWidget(b);
        group->addButton(b, i);
        b->setChecked(i == checked);
    }
    m_filters->addWidget(frame);
    // idClicked comes from clicks only: a button set by the program does not list again.
    if (reload)
        connect(group, &QButtonGroup::idClicked, this, [this] {
            if (isVisible())
                FormShow();
        });
    return group;
}

// The tab control is created with the first tab, so a window without tabs carries none. The page
// gets a box layout at once because addGrid casts page->layout() to one.
QWidget* ListWindow::addTab(const QString& caption)
{
    if (!tabs) {
        tabs = new QTabWidget(this);
        m_body->addWidget(tabs);
    }
    auto* page = new QWidget(tabs);
    new QVBoxLayout(page);
    tabs->addTab(page, caption);
    return page;
}

QLabel* ListWindow::addNote(const QString& text)
{
    auto* note = new QLabel(text, this);
    note->setObjectName(QStringLiteral("Label_Not"));
    note->setWordWrap(true);
    // Placed at the top of the body: a later note stands above an earlier one, and both above the
    // grids.
    m_body->insertWidget(0, note);
    return note;
}

// Given a page, it must have a box layout, as addTab makes it. The returned reference stays valid
// while further grids are added, since each ListGrid has its own allocation and m_grids holds only
// the pointers.
ListGrid& ListWindow::addGrid(std::vector<GridColumn> columns, QWidget* page)
{
    auto g = std::make_unique<ListGrid>();
    g->page = page ? page : this;
    g->grid = new DataGrid(g->page);
    g->model = new ListModel(data::ZELPData->IBDatabase_ZELP, g->grid);
    g->grid->setQueryModel(g->model);
    g->grid->setColumns(std::move(columns));
    g->grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Brings the grid's keys to eventFilter: Escape, the opening keys and the letter search.
    g->grid->installEventFilter(this);
    g->totalsPanel = new QHBoxLayout;
    auto* flow = new QWidget(g->page);
    g->totalsFlow = new platform::ui::FlowLayout(flow);
    g->totalsFlow->setAlignment(Qt::AlignRight);
    flow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    g->totalsPanel->addWidget(flow, 1);
    QBoxLayout* into = page ? static_cast<QBoxLayout*>(page->layout()) : m_body;
    into->addWidget(g->grid, 1);
    into->addLayout(g->totalsPanel);

    // The handlers below keep this address; a pointer to the vector's element would go stale when
    // the vector grows.
    ListGrid* raw = g.get();
    // Rows read on later (a scroll, a search, a sort) that fail leave no
    // part of the list behind; a list already emptied by the load that
    // read them has told it.
    g->model->setReadFailureHandler([this, raw](const platform::db::DbError& e) {
        if (raw->model->isOpen())
            loadFailed(e);
    });
    connect(g->grid, &QWidget::customContextMenuRequested, this,
            [this, raw](const QPoint& at) { PopupMenu->popup(raw->grid->viewport()->mapToGlobal(at)); });
    connect(g->grid, &QAbstractItemView::doubleClicked, this,
            [this, raw](const QModelIndex& index) { openRow(*raw, index.row()); });
    QHeaderView* header = g->grid->horizontalHeader();
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, [this, raw](int section) { titleClicked(*raw, section); });
    m_grids.push_back(std::move(g));
    return *raw;
}

// An empty field makes the total a row count (computeTotals). The width is first fitted to the
// format; if the window gives the total a mask afterwards, FormShow widens the box for it.
QLineEdit* ListWindow::addTotal(ListGrid& g, const QString& label, const QString& field, TotalFormat format,
                                QLabel** labelOut)
{
    QLineEdit* box = addTotalBox(g, label, labelOut);
    fitFigure(box, widestTotal(format));
    box->setText(formatTotal(format, 0));
    g.totals.push_back({field, format, box, 0, QString()});
    return box;
}

// Makes the box only and adds nothing to g.totals: loads neither reset nor fill a box made
// directly here, so the window writes it itself.
QLineEdit* ListWindow::addTotalBox(ListGrid& g, const QString& label, QLabel** labelOut)
{
    // The label stays beside its box when the row wraps.
    auto* pair = new QWidget(g.page);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(label, pair);
    QLineEdit* box = figureBox(pair);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    box->setPalette(p);
    row->addWidget(caption);
    row->addWidget(box);
    g.totalsFlow->addWidget(pair);
    if (labelOut)
        *labelOut = caption;
    return box;
}

// The number has at least two digits: 7 gives "ZELP.P07", 112 gives "ZELP.P112". Two grids given
// the same number would share a file name.
void ListWindow::useLayoutFile(ListGrid& g, int number)
{
    platform::ui::bindLayoutFile(g.grid, this, QStringLiteral("ZELP.P%1").arg(number, 2, 10, QChar(u'0')));
}

// The first grid on the page in front. Without tabs, or on a page without a grid, it is the
// window's first grid, so one must exist.
ListGrid& ListWindow::activeGrid()
{
    if (tabs) {
        for (auto& g : m_grids)
            if (g->page == tabs->currentWidget())
                return *g;
    }
    return *m_grids.front();
}

// Null for anything that is not a grid; eventFilter also sees the typed filter boxes, which are
// told apart here.
ListGrid* ListWindow::gridOf(QObject* object)
{
    for (auto& g : m_grids)
        if (g->grid == object)
            return g.get();
    return nullptr;
}

// --- load --------------------------------------------------------------------------------

bool ListWindow::FormShow()
{
    // A load asked for while one runs is dropped, and the caller is told true. False comes back in
    // one case only: the user stopped the read.
    if (m_loading)
        return true;
    // This load takes the place of one waiting for typing to settle.
    m_pending = false;
    if (m_settle)
        m_settle->stop();
    m_loading = true;
    // Clears the flag on every way out, even for an exception not caught below; left set, it would
    // block all later loads.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_loading};

    bool listed = true;
    try {
        // The order matters: the lookups are refilled before the statements are built, so a chosen
        // value that no longer exists is already back at kHepsi when the filters are read.
        listed = readWatched(allGrids(), [this] {
            fillHeader();
            reopenLookups();
            for (auto& g : m_grids) {
                for (ListTotal& t : g->totals) {
                    t.value = 0;
                    // Measured again at each load, since the total's mask may differ from the
                    // format the box was made for.
                    fitFigure(t.box, totalText(t, kWidestFigure));
                    t.box->setText(totalText(t, 0));
                }
            }
            buildStatements();
            // A grid showing another grid's rows opens after it.
            for (auto& g : m_grids)
                if (!g->rowsOf)
                    openGrid(*g);
            for (auto& g : m_grids)
                if (g->rowsOf)
                    openGrid(*g);
            // Before the totals: rows of an in-memory grid must be in place by the end of this
            // call, because computeTotals adds up what the model holds.
            afterOpen();
            for (auto& g : m_grids)
                computeTotals(*g);
        });
        if (listed)
            m_loadFailed = false;
    } catch (const platform::db::DbError& e) {
        // listed is still true after a failure, so the title is built and true is returned;
        // m_loadFailed is what tells a failed list from a listed one.
        loadFailed(e);
    }
    if (listed) {
        m_title = buildTitle();
        // The focus stays where it is when the load came from the input being used, otherwise
        // typing would jump into the grid.
        if (isVisible() && !m_keepFocus)
            activeGrid().grid->setFocus();
        keepShownValues();
    }
    if (m_hidesPleaseWait && shell::Form_Bekleyiniz)
        shell::Form_Bekleyiniz->hide();
    return listed;
}

// Notes the inputs that belong to the rows now shown. A later read that is stopped returns to
// these, and not to the filter changed since.
void ListWindow::keepShownValues()
{
    // Within a read that goes on, its own end takes them.
    if (!m_reads.running())
        m_shownValues = std::make_unique<platform::ui::ShownValues>(this);
}

// For a window's own reads beside the list. Give it the grids the read changes; false means it was
// stopped and those grids are back as they were.
bool ListWindow::waitedRead(const std::function<void()>& read, const std::vector<ListGrid*>& grids)
{
    // Without grids nothing on screen changes: nothing to put back.
    if (grids.empty())
        return m_reads.run(read);
    const bool ended = readWatched(grids, read);
    if (ended)
        keepShownValues();
    return ended;
}

std::vector<ListGrid*> ListWindow::allGrids()
{
    std::vector<ListGrid*> grids;
    for (auto& g : m_grids)
        grids.push_back(g.get());
    return grids;
}

bool ListWindow::readWatched(const std::vector<ListGrid*>& grids, const std::function<void()>& read, bool holdRows)
{
    // Within a read already running the outer call has noted the state and handles a stop, so the
    // inner one only reads.
    if (m_reads.running()) {
        read();
        return true;
    }
    // What the window shows now, for a stop: the grids' rows (their
    // cursors, when they had more to read), statements, totals and places;
    // every input as it stood when those rows had been read (the filter
    // that asked for this read has changed since), and the boxes the
    // program writes as they stand now (written since, as the dealer's
    // details, they stay).
    struct GridShown {
        ListGrid* grid;
        // Null when the rows are not held; the model is then left out of the putting back.
        std::unique_ptr<platform::ui::QueryModel::Held> rows;
        ListStatement statement;
        ListStatement totalsStatement;
        std::vector<double> totals;
        int row;
        int column;
        int down;
        int across;
    };
    std::vector<GridShown> shown;
    for (ListGrid* g : grids) {
        GridShown was{g, nullptr, g->statement, g->totalsStatement, {}, g->grid->currentRow(),
                      g->grid->currentIndex().column(), g->grid->verticalScrollBar()->value(),
                      g->grid->horizontalScrollBar()->value()};
        for (const ListTotal& t : g->totals)
            was.totals.push_back(t.value);
        // titleClicked passes false when it sorts the rows where they are, since that works on the
        // very rows in the model.
        if (holdRows)
            was.rows = g->model->hold();
        shown.push_back(std::move(was));
    }
    const platform::ui::ShownValues boxes(this, platform::ui::ShownValues::Taken::Boxes);
    const bool failedBefore = m_loadFailed;
    bool ended = false;
    try {
        ended = m_reads.run(read);
    } catch (...) {
        // The grids are emptied: no inputs to go back to.
        m_shownValues.reset();
        // Emptying is the caller's part: FormShow, reloadGrid and titleClicked do it when they
        // catch a DbError.
        throw;
    }
    if (ended) {
        // Noted only after a read that ended, so the entry always matches the rows on screen.
        for (ListGrid* g : grids)
            m_readWith[g] = {g->statement, g->totalsStatement};
        return true;
    }
    // Stopped: the window as it was.
    for (GridShown& was : shown) {
        ListGrid& g = *was.grid;
        if (was.rows)
            g.model->restore(std::move(was.rows));
        // The statements the rows were read with (a window may have set the
        // next ones before it asked for the read).
        const auto readWith = m_readWith.find(&g);
        g.statement = readWith != m_readWith.end() ? readWith->second.first : was.statement;
        g.totalsStatement = readWith != m_readWith.end() ? readWith->second.second : was.totalsStatement;
        // The totals are matched by position; both bounds are tested in case their number has
        // changed during the read.
        for (size_t i = 0; i < g.totals.size() && i < was.totals.size(); ++i)
            g.totals[i].value = was.totals[i];
        // The stop may have come inside openGrid, after it switched painting off and before it
        // switched it on again.
        g.grid->setUpdatesEnabled(true);
        // Without a current cell the row is -1 and nothing is selected; a column of -1 becomes 0.
        if (was.row >= 0 && was.row < g.model->rowCount())
            g.grid->setCurrentIndex(g.model->index(was.row, std::max(was.column, 0)));
        g.grid->verticalScrollBar()->setValue(was.down);
        g.grid->horizontalScrollBar()->setValue(was.across);
        // After the statements are back, because the sort arrow is read from their order.
        applyMarkers(g);
    }
    // The inputs go back first, the boxes written by the program after them. After a failed read
    // there are no noted inputs, and only the boxes go back.
    if (m_shownValues)
        m_shownValues->putBack();
    boxes.putBack();
    m_loadFailed = failedBefore;
    return false;
}

// Escape closes in two ways, through this action and through eventFilter for the grids; both must
// follow the setting.
void ListWindow::setEscapeCloses(bool closes)
{
    m_escapeCloses = closes;
    Action_Cik->setEnabled(closes);
}

// Reads one grid again without rebuilding the statements, together with the grids that show its
// rows. As in FormShow, false means stopped, and a failure still returns true.
bool ListWindow::reloadGrid(ListGrid& g)
{
    std::vector<ListGrid*> grids{&g};
    for (auto& other : m_grids)
        if (other->rowsOf == &g)
            grids.push_back(other.get());
    try {
        const bool read = readWatched(grids, [&] { reloadGridNow(g); });
        if (read)
            keepShownValues();
        return read;
    } catch (const platform::db::DbError& e) {
        // Only the grids that took part are emptied; loadFailed would clear the others too.
        for (ListGrid* each : grids)
            emptyGrid(*each);
        m_loadFailed = true;
        platform::ui::showDbError(e);
        return true;
    }
}

// Goes on to the grids showing this one's rows, after it has been read. The rowsOf links must not
// form a circle, or this would not end.
void ListWindow::reloadGridNow(ListGrid& g)
{
    for (ListTotal& t : g.totals) {
        t.value = 0;
        t.box->setText(totalText(t, 0));
    }
    openGrid(g);
    computeTotals(g);
    for (auto& other : m_grids)
        if (other->rowsOf == &g)
            reloadGridNow(*other);
}

// Leaves nothing half read on the screen. The flag makes the next click on a column title try the
// whole load again.
void ListWindow::loadFailed(const platform::db::DbError& error)
{
    for (auto& g : m_grids)
        emptyGrid(*g);
    m_loadFailed = true;
    platform::ui::showDbError(error);
}

void ListWindow::emptyGrid(ListGrid& g)
{
    // An in-memory model has no statement to close; it keeps its fields and gets no rows.
    if (g.inMemory)
        g.model->setRows(g.model->fieldNames(), {});
    else
        g.model->close();
    // A read that failed inside openGrid left painting switched off.
    g.grid->setUpdatesEnabled(true);
    for (ListTotal& t : g.totals) {
        t.value = 0;
        t.box->setText(totalText(t, 0));
    }
    applyMarkers(g);
}

// The wait window is painted before the read begins, as the read would hold up its painting. The
// pointer is tested again afterwards because the window may be gone by then.
bool ListWindow::reloadWaiting()
{
    if (shell::Form_Bekleyiniz)
        shell::Form_Bekleyiniz->showAndPaint();
    const bool listed = FormShow();
    if (shell::Form_Bekleyiniz)
        shell::Form_Bekleyiniz->hide();
    return listed;
}

namespace listwindow {

// A box whose text is typed key by key: its load waits for the typing to settle.
bool typedInput(const QWidget* input)
{
    // QDateEdit and both number boxes derive from QAbstractSpinBox, so the first test covers them.
    if (qobject_cast<const QAbstractSpinBox*>(input) || qobject_cast<const QLineEdit*>(input))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(input);
    return combo && combo->isEditable();
}

// The focus may lie on a child of the input, such as the editor inside it.
bool holdsFocus(const QWidget* input)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == input || input->isAncestorOf(focus));
}

}  // namespace listwindow

// Connects the change signal that fits the input's type. A widget of another type is not connected
// at all, and its changes list nothing.
void ListWindow::reloadOnChange(QWidget* input, bool waiting)
{
    auto changed = [this, input, waiting] { inputChanged(input, waiting); };
    if (auto* date = qobject_cast<QDateEdit*>(input))
        connect(date, &QDateEdit::dateChanged, this, changed);
    else if (auto* spin = qobject_cast<QSpinBox*>(input))
        connect(spin, &QSpinBox::valueChanged, this, changed);
    else if (auto* number = qobject_cast<QDoubleSpinBox*>(input))
        connect(number, &QDoubleSpinBox::valueChanged, this, changed);
    else if (auto* combo = qobject_cast<QComboBox*>(input))
        connect(combo, &QComboBox::currentTextChanged, this, changed);
    else if (auto* edit = qobject_cast<QLineEdit*>(input))
        connect(edit, &QLineEdit::textChanged, this, changed);
}

void ListWindow::inputChanged(QWidget* input, bool waiting)
{
    // Changes the load itself makes to the inputs must not start another one; before the window is
    // visible, showEvent does the first load.
    if (m_loading || !isVisible())
        return;
    const bool focused = listwindow::holdsFocus(input);
    if (focused && listwindow::typedInput(input)) {
        // Each box is entered once. Its events are watched so that Enter or leaving the box need
        // not wait for the timer.
        if (std::find(m_typedInputs.begin(), m_typedInputs.end(), input) == m_typedInputs.end()) {
            m_typedInputs.push_back(input);
            input->installEventFilter(this);
        }
        if (!m_settle) {
            m_settle = new QTimer(this);
            m_settle->setSingleShot(true);
            connect(m_settle, &QTimer::timeout, this, &ListWindow::settle);
        }
        m_pending = true;
        // One change that wants the please-wait window is enough for the whole run of typing.
        m_pendingWaiting = m_pendingWaiting || waiting;
        // Starting a running timer begins its time anew, so the load comes kSettleMs after the
        // last key and not after the first.
        m_settle->start(kSettleMs);
        return;
    }
    // A choice from a list, or a value set by the program, is complete and loads at once. The
    // focus is kept only if the input has it.
    load(waiting, focused);
}

// Called by the timer and by eventFilter; m_pending makes sure that only the first of them loads.
// If the window has been hidden meanwhile, the load is dropped, as the next show lists anyway.
void ListWindow::settle()
{
    if (!m_pending)
        return;
    const bool waiting = m_pendingWaiting;
    m_pending = false;
    m_pendingWaiting = false;
    m_settle->stop();
    if (isVisible())
        load(waiting, true);
}

void ListWindow::load(bool waiting, bool keepFocus)
{
    m_keepFocus = keepFocus;
    // The wish holds for this one load; the next, such as a new show, may move the focus to the
    // grid again.
    const auto restore = qScopeGuard([this] { m_keepFocus = false; });
    if (waiting)
        reloadWaiting();
    else
        FormShow();
}

void ListWindow::reopenLookups()
{
    for (const Lookup& l : m_lookups) {
        // Kept by its text, since the position may shift when the values are read again.
        const QString chosen = l.combo->currentText();
        // Read before the combo is cleared: if the read fails, the old entries are still there.
        const QStringList values = QStringList{kHepsi} + l.values(data::ZELPData->ReadTransaction());
        // Clearing and refilling would report several changes of text, with passing values, to
        // whoever listens.
        const QSignalBlocker block(l.combo);
        l.combo->clear();
        l.combo->addItems(values);
        const int at = l.combo->findText(chosen);
        // A value that has disappeared falls back to the first entry, kHepsi.
        l.combo->setCurrentIndex(at < 0 ? 0 : at);
    }
}

void ListWindow::openGrid(ListGrid& g)
{
    // Its rows come from the window, not from a statement.
    if (g.inMemory)
        return;
    g.grid->setUpdatesEnabled(false);
    // A statement given again keeps what the model prepared of it (setSql).
    const bool reads = !g.rowsOf && !g.statement.text().isEmpty();
    // No statement, or rows taken from another grid: whatever the model read before is dropped
    // first.
    if (!reads)
        g.model->close();
    if (g.rowsOf) {
        if (g.rowsOf->model->isOpen()) {
            // The source may have read only its first rows; all are fetched so that this grid is
            // not cut short. If the source is closed, this one stays empty.
            g.rowsOf->model->fetchAll();
            g.model->setRows(g.rowsOf->model->fieldNames(), g.rowsOf->model->rows());
        }
    } else if (reads) {
        // A totals statement, when there is one, gives the totals instead;
        // a source that sums its rows itself gives them already.
        const bool withTotals =
            g.totalsWithRows && g.totalsStatement.text().isEmpty() && !g.statement.carriesTotals();
        // With withTotals the sums travel in each row as extra fields, which computeTotals takes
        // from row 0, so no second query is needed.
        g.statement.applyTo(*g.model, withTotals ? totalFields(g) : QStringList(), centsFields(g));
        g.model->open();
    }
    // Not reached when the read throws; emptyGrid and readWatched switch painting on in that case.
    g.grid->setUpdatesEnabled(true);
    applyMarkers(g);
}

void ListWindow::computeTotals(ListGrid& g)
{
    if (g.totals.empty())
        return;
    // Rows held in memory or taken from another grid have no query to sum them, so they are added
    // up here. A grid without a statement has no rows and gives 0.
    if (g.inMemory || g.rowsOf || g.statement.text().isEmpty()) {
        for (ListTotal& t : g.totals) {
            t.value = 0;
            if (t.field.isEmpty())
                t.value = double(g.model->rowCount());
            else
                for (int row = 0; row < g.model->rowCount(); ++row) {
                    const double v = g.model->value(row, t.field).toDouble();
                    // Each row is rounded before it is added, so the total agrees with the amounts
                    // shown: two rows of 1.004 show 1.00 each and sum to 2.00, where the raw sum
                    // 2.008 would show 2.01.
                    t.value += inCents(t) ? platform::text::roundCents(v) : v;
                }
        }
    } else if (g.statement.carriesTotals() || (g.totalsWithRows && g.totalsStatement.text().isEmpty())) {
        // Every row carries the sums of all rows; none: nothing to sum.
        const bool any = g.model->rowCount() > 0;
        for (ListTotal& t : g.totals) {
            // The extra fields that applyTo had added: SUM_ and the field's name, or ROW_COUNT_
            // for a count.
            const QString field = t.field.isEmpty() ? QStringLiteral("ROW_COUNT_") : QStringLiteral("SUM_") + t.field;
            t.value = any ? g.model->value(0, field).toDouble() : 0;
        }
    } else if (!g.totalsStatement.text().isEmpty()) {
        // The totals statement gives the row count as SATIR_SAYISI.
        const QString count = QStringLiteral("SATIR_SAYISI");
        QStringList fields = totalFields(g);
        // Asked for only when some total counts rows, so a totals statement without SATIR_SAYISI
        // serves the grids that count none.
        if (std::any_of(g.totals.begin(), g.totals.end(), [](const ListTotal& t) { return t.field.isEmpty(); }))
            fields << count;
        const QMap<QString, double> sums =
            readListSums(data::ZELPData->ReadTransaction(), g.totalsStatement, fields, centsFields(g));
        for (ListTotal& t : g.totals)
            t.value = sums.value(t.field.isEmpty() ? count : t.field);
    } else {
        // The last way: a query of its own over the grid's statement, in which the row count is
        // called ROW_COUNT_.
        const QMap<QString, double> sums =
            readListSums(data::ZELPData->ReadTransaction(), g.statement, totalFields(g), centsFields(g));
        for (ListTotal& t : g.totals)
            t.value = sums.value(t.field.isEmpty() ? QStringLiteral("ROW_COUNT_") : t.field);
    }
    for (ListTotal& t : g.totals)
        t.box->setText(totalText(t, t.value));
}

// Money and amounts shown with two decimals are rounded per row. An amount with a mask of three
// decimals, and every count or quantity, is summed as it is.
bool ListWindow::inCents(const ListTotal& t)
{
    return (t.format == TotalFormat::Money || t.format == TotalFormat::Amount)
           && (t.mask.isEmpty() || t.mask.contains(QLatin1String(".2")));
}

// Each field once, whatever its case, even if two totals show it; in the query it would otherwise
// be summed twice under one name.
QStringList ListWindow::centsFields(const ListGrid& g)
{
    QStringList fields;
    for (const ListTotal& t : g.totals)
        if (!t.field.isEmpty() && inCents(t) && !fields.contains(t.field, Qt::CaseInsensitive))
            fields << t.field;
    return fields;
}

QStringList ListWindow::totalFields(const ListGrid& g)
{
    QStringList fields;
    for (const ListTotal& t : g.totals)
        if (!t.field.isEmpty() && !fields.contains(t.field, Qt::CaseInsensitive))
            fields << t.field;
    return fields;
}

// --- sorting, keys, drill-down --------------------------------------------------------------

void ListWindow::applyMarkers(ListGrid& g)
{
    // Reads the order from the statement, so it must follow every change of g.statement. Without
    // an order, or when the sorted column is not in the grid, the section is -1 and no arrow
    // shows.
    QHeaderView* header = g.grid->horizontalHeader();
    const SortOrder& order = g.statement.order();
    int section = -1;
    if (!order.isEmpty()) {
        // The column whose sort columns are the order line's; else the
        // column of the order line's first column itself.
        for (const auto& [field, columns] : g.sortable)
            if (SortOrder{columns}.sameColumns(order))
                section = g.grid->columnOf(field);
        if (section < 0 && order.columns.size() == 1)
            section = g.grid->columnOf(SortOrder::field(order.columns.first()));
    }
    header->setSortIndicatorShown(section >= 0);
    header->setSortIndicator(section, order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The marked title still reads whole beside its marker.
    if (section >= 0)
        g.grid->fitTitle(section);
}

void ListWindow::titleClicked(ListGrid& g, int modelColumn)
{
    // A list emptied by a failed load reads again, and tells again if it
    // still cannot.
    if (m_loadFailed) {
        FormShow();
        return;
    }
    // Qt's header moves its arrow by itself on a click; on every way out it is set back to the
    // order the rows really have.
    const auto restore = qScopeGuard([&] { applyMarkers(g); });
    if (g.inMemory || !g.model->isOpen() || g.model->rowCount() == 0 || g.statement.order().isEmpty())
        return;
    const auto& columns = g.model->columns();
    if (modelColumn < 0 || modelColumn >= int(columns.size()))
        return;
    // The keys of sortable must be in upper case, or the title does not sort.
    const auto it = g.sortable.find(columns[size_t(modelColumn)].field.toUpper());
    if (it == g.sortable.end())
        return;
    // A new title starts ascending; the same one again turns the direction round.
    SortOrder next{it->second, false};
    if (next.sameColumns(g.statement.order()))
        next.descending = !g.statement.order().descending;
    const bool onHand = !g.model->canFetchMore();
    // Worked on as copies: until the read runs the grid keeps its present statements, which
    // readWatched notes for a stop.
    ListStatement statement = g.statement;
    ListStatement totalsStatement = g.totalsStatement;
    statement.orderBy(next);
    // Rows still to come that another source gives in the new order (and
    // this one not) are read again from it: the same rows, the totals shown
    // stay.
    if (!onHand && !statement.servesOrder())
        if (std::optional<ListStatement> other = statement.otherSourceIn(next)) {
            // The present rows carry their sums and the other source's do not, so a statement for
            // the sums comes along; otherSourceSums must have a value here. It also keeps openGrid
            // from asking for sums in the rows.
            if (statement.carriesTotals() && !other->carriesTotals())
                totalsStatement = *statement.otherSourceSums();
            statement = std::move(*other);
        }
    // Rows of a costly procedure are not read again: sorted where they are
    // when all are on hand or when their source cannot give them in the new
    // order (the rest read first); a source that can gives its first page at
    // once and the grid reads on as it scrolls.
    const QStringList fields = next.fields();
    // Sorting in place also needs each order column among the model's fields; one that is missing
    // sends the sort back to the database.
    const bool inPlace = (g.totalsWithRows || g.rowsOf) && (onHand || !statement.servesOrder())
                         && std::all_of(fields.begin(), fields.end(),
                                        [&](const QString& f) { return g.model->fieldIndex(f) >= 0; });
    try {
        const bool read = readWatched(
            {&g},
            [&] {
                // Set inside the read, after the old ones have been noted. The totals are not
                // computed again, since a new order changes no sum.
                g.statement = statement;
                g.totalsStatement = totalsStatement;
                if (inPlace)
                    g.model->sortRows(fields, next.descending);
                else
                    openGrid(g);
            },
            !inPlace);
        if (read)
            keepShownValues();
    } catch (const platform::db::DbError& e) {
        loadFailed(e);
    }
}

// Searches from the top each time, so the same letter again finds the same first row. Rows not yet
// read are fetched as the search reaches them; a letter that occurs nowhere reads the list to its
// end.
bool ListWindow::keySearch(ListGrid& g, const QString& character)
{
    if (g.searchField.isEmpty() || character.isEmpty() || !g.model->isOpen())
        return false;
    for (int row = 0;; ++row) {
        if (row >= g.model->rowCount()) {
            if (!g.model->canFetchMore())
                return false;
            g.model->fetchMore();
            // A fetch that brought no row ends the search; without this test the next line would
            // read beyond the last row.
            if (row >= g.model->rowCount())
                return false;
        }
        if (platform::text::startsWithTurkish(g.model->value(row, g.searchField).toString(), character)) {
            g.grid->setCurrentRow(row);
            return true;
        }
    }
}

// A grid opens its rows either by row number (rowDrillDown, which goes first) or by the record
// number in recordField. The handler returns before the list is read again, so what it changed is
// listed.
void ListWindow::openRow(ListGrid& g, int row)
{
    if (g.rowDrillDown && row >= 0 && row < g.model->rowCount()) {
        g.rowDrillDown(row);
        if (g.reloadAfterDrillDown)
            FormShow();
        return;
    }
    if (!g.drillDown || g.recordField.isEmpty() || row < 0)
        return;
    const QVariant key = g.model->value(row, g.recordField);
    // Rows without a record, or with a negative number, open nothing; 0 is passed on.
    if (key.isNull() || key.toInt() < 0)
        return;
    g.drillDown(key.toInt());
    if (g.reloadAfterDrillDown)
        FormShow();
}

void ListWindow::listAgainAfterWrites()
{
    platform::ui::refreshAfterWrites(this, [this] { FormShow(); });
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only while a load waits. The event then goes on to the box as usual.
    if (m_pending && std::find(m_typedInputs.begin(), m_typedInputs.end(), watched) != m_typedInputs.end()) {
        // Leaving the box, or Enter in it, loads what it says at once.
        const bool left = event->type() == QEvent::FocusOut
                       && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
        const bool enter = event->type() == QEvent::KeyPress
                        && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                            || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (left || enter)
            settle();
    }
    if (event->type() == QEvent::KeyPress) {
        if (ListGrid* g = gridOf(watched)) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && m_escapeCloses) {
                close();
                return true;
            }
            // Consumed only when enterOpens is set; otherwise a blank, being printable, can still
            // serve the search below.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)
                && g->enterOpens) {
                openRow(*g, g->grid->currentRow());
                return true;
            }
            const QString text = key->text();
            // One printable character without Ctrl or Alt, so shortcuts stay free. The key is
            // consumed even when nothing is found, which keeps the grid's own search by typing out
            // of it.
            if (!g->searchField.isEmpty() && text.size() == 1 && text.at(0).isPrint()
                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                keySearch(*g, text);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A slip number of 0 or below opens nothing; a customer number of 0 selects the opener for slips
// without a customer.
void openSlipDetail(int satisFisRecordNo, int musteriRecordNo)
{
    if (satisFisRecordNo <= 0)
        return;
    if (musteriRecordNo == 0)
        shell::open(shell::OpenerId::ShowPesinSatisFisDetay, {satisFisRecordNo, 0});
    else
        shell::open(shell::OpenerId::ShowSatisFisDetay, {satisFisRecordNo});
}

// --- printing ---------------------------------------------------------------------------------

void ListWindow::setPrintTarget(platform::report::PrintTarget* target) { g_target = target; }

// An empty function brings the preview window back.
void ListWindow::setPreviewHandler(std::function<void(const RenderedReport&)> handler)
{
    g_preview = std::move(handler);
}

std::optional<platform::report::ListReport> ListWindow::printedForm()
{
    std::optional<platform::report::ListReport> form = printForm();
    if (!form)
        return std::nullopt;
    form->dealerName = data::ZELPData->DealerName();
    form->branch = data::ZELPData->AppSettings.Sube;
    form->printedAt = QDateTime::currentDateTime();
    // A title given by the form stays; otherwise it is the one from the last load that was not
    // stopped.
    if (form->title.isEmpty())
        form->title = m_title;
    return form;
}

// Empty when the window has no form or no rows to print; the callers then do nothing.
std::optional<RenderedReport> ListWindow::renderPrint()
{
    std::optional<platform::report::ListReport> form = printedForm();
    platform::ui::QueryModel* rows = printRows();
    if (!form || !rows)
        return std::nullopt;
    // Laid out page by page as it goes to the printer, the rows read anew:
    // a list over the whole books is never held whole, neither its rows nor
    // its pages.
    return form->renderStreamed(std::make_shared<platform::report::QueryRowStream>(*rows));
}

void ListWindow::printWith(const RenderedReport& report, int copies, bool dialog)
{
    platform::report::PrintTarget& target = printTarget();
    platform::report::JobSettings settings;
    settings.orientation = report.page.orientation;
    settings.title = report.title;
    // Cancelling the dialog prints nothing. With a dialog the copies it returns count and the
    // argument is ignored.
    if (dialog && !target.askSettings(settings, this))
        return;
    if (!dialog)
        settings.copies = copies;
    // A long list goes out page by page: the pages printed are shown and
    // Esc stops the print.
    platform::ui::ProgressWindow progress(this, QStringLiteral("Yazdırılıyor: %1 sayfa."));
    // The progress window is asked at every 20th page only: pages 1 to 19 go straight on, page 20
    // calls step(20), and a false from it stops the print.
    target.going = [&](int pages) { return pages % 20 != 0 || progress.step(pages); };
    // The target outlives this call while the function refers to the local progress window, so it
    // is taken off on every way out.
    const auto done = qScopeGuard([&] { target.going = {}; });
    platform::report::printCopies(target, report, settings, this);
}

// Kind 1 prints one copy without a dialog, kind 2 previews; any other number does nothing.
void ListWindow::Yazici(int kind)
{
    const std::optional<RenderedReport> report = renderPrint();
    if (!report)
        return;
    if (kind == 1) {
        printWith(*report, 1, false);
    } else if (kind == 2) {
        // The handler gets the report with its pages held, not the streamed one.
        if (g_preview)
            g_preview(report->held());
        else
            platform::report::showPreview(*report, this);
    }
}

void ListWindow::Action_YazdirExecute() { printActions(false); }

void ListWindow::Action_Yazdir2Execute() { printActions(true); }

void ListWindow::printActions(bool dialog)
{
    platform::ui::QueryModel* rows = printRows();
    // Beeps and stops on an empty list, where Yazici goes on to render.
    if (!rows || rows->rowCount() == 0) {
        QApplication::beep();
        return;
    }
    // F2: the default printer, one copy (the forms of these windows are
    // portrait); Shift+F2: the dialog's printer, orientation and copies.
    if (const auto report = renderPrint())
        printWith(*report, 1, dialog);
}

// --- lifecycle --------------------------------------------------------------------------------

void ListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_fitted) {
        // The first show keeps the window on the screen: the filter row wraps
        // and the body scrolls rather than reach past the screen's edge.
        m_fitted = true;
        platform::ui::keepOnScreen(this);
    }
    // A spontaneous show comes from the window system, such as after minimising, and reads
    // nothing; each show by the program lists anew.
    if (!event->spontaneous())
        FormShow();
}

void ListWindow::closeEvent(QCloseEvent* event)
{
    // A read under way is stopped first: the window closes once it has
    // given way (nothing is freed under it).
    if (m_reads.holdClose()) {
        event->ignore();
        return;
    }
    // Ends the open reads now, even if the window lives on. In-memory rows have none and stay.
    for (auto& g : m_grids)
        if (!g->inMemory)
            g->model->close();
    if (m_lifecycle == Lifecycle::OnDemand) {
        QPointer<QWidget>& reference = shell::windowReference(m_windowClass);
        // The deletion comes later than the close, so the shell would still find this window until
        // then. The slot is cleared only if it still points here and has not passed to a newer
        // window of the same class.
        if (reference == this)
            reference = nullptr;
    }
    event->accept();
}

}  // namespace lists
