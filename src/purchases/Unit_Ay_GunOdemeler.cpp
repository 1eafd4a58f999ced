/*
 * Shows one month of payments due day by day, with cheques, notes, receivables and the remainder,
 * and lets the user step through months or pick a day. The whole window follows m_reference: a
 * change of month or day offset moves that date and calls FormShow, after which afterOpen reads
 * the month, fills grid and totals and puts the cursor on the date's row. In mode 1 the picked day
 * is handed to the payment entry window as its due date and the calendar closes; in other modes it
 * opens the daily payment list. The print form reuses the totals shown.
 */
#include "purchases/Unit_Ay_GunOdemeler.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberInput.h"
#include "purchases/Unit_FirmaOdeme.h"
#include "purchases/engine/PaymentCalendar.h"
#include "shell/Openers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace purchases {

using lists::TotalFormat;
using platform::report::Align;
using platform::report::ListReport;

namespace ay_gun {

const QString kMoney = QStringLiteral(",0.00");
// The order must match the cells pushed in afterOpen, as values are matched to names by position.
// GUN is no grid column but serves as the record field, so that a drill-down receives the day
// number.
const QStringList kFields = {"GUN", "TARIH", "VCEK", "VSENET", "VTOPLAM", "ALACAK", "KALAN", "PAZAR"};

// Gives the total boxes their text. The print form copies that text, so a change of format here
// reaches the paper too.
QString amount(double v) { return platform::text::Format(QStringLiteral("%0.2n"), {v}); }

}  // namespace ay_gun

namespace {

// The days from today the calendar starts at: a whole number, back or on.
constexpr platform::ui::NumberRules kDays{.decimals = 0, .negative = true, .length = 7};

}  // namespace


// An invalid reference date, as from a missing argument, is replaced by today, so the later year,
// month and day reads have a real date to work on.
TForm_Ay_GunOdemeDokumu::TForm_Ay_GunOdemeDokumu(int mode, const QDate& reference)
    : ListWindow(QStringLiteral("TForm_Ay_GunOdemeDokumu"), QStringLiteral("Ay-Gün Ödemeler Dökümü"),
                 Lifecycle::OnDemand),
      m_mode(mode),
      m_reference(reference.isValid() ? reference : QDate::currentDate())
{
    Btn_Onceki = new QPushButton(QStringLiteral("<"), this);
    Btn_Onceki->setObjectName(QStringLiteral("Btn_Onceki"));
    Btn_Onceki->setToolTip(QStringLiteral("Önceki Ay (Ctrl+O)"));
    Btn_Sonraki = new QPushButton(QStringLiteral(">"), this);
    Btn_Sonraki->setObjectName(QStringLiteral("Btn_Sonraki"));
    Btn_Sonraki->setToolTip(QStringLiteral("Sonraki Ay (Ctrl+P)"));
    filterPanel()->addWidget(Btn_Onceki);
    filterPanel()->addWidget(Btn_Sonraki);
    connect(Btn_Onceki, &QPushButton::clicked, this, [this] { PreviousMonth(); });
    connect(Btn_Sonraki, &QPushButton::clicked, this, [this] { NextMonth(); });
    auto* next = new QAction(this);
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(next, &QAction::triggered, this, [this] { NextMonth(); });
    auto* previous = new QAction(this);
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(previous, &QAction::triggered, this, [this] { PreviousMonth(); });
    // A QAction's shortcut works only once the action belongs to a widget; without this line
    // Ctrl+P and Ctrl+O would do nothing.
    addActions({next, previous});

    auto* gunLabel = new QLabel(QStringLiteral("Gün :"), this);
    Edit_Gun = new QLineEdit(this);
    Edit_Gun->setObjectName(QStringLiteral("Edit_Gun"));
    platform::ui::makeNumberBox(Edit_Gun, kDays);
    Edit_Gun->setMaximumWidth(60);
    Label_SeciliGun = new QLabel(this);
    Label_SeciliGun->setObjectName(QStringLiteral("Label_SeciliGun"));
    Label_SeciliGun->setAutoFillBackground(true);
    // The day offset and its label are created in every mode and merely hidden outside mode 1, so
    // their pointers are valid throughout.
    for (QWidget* w : std::initializer_list<QWidget*>{gunLabel, Edit_Gun, Label_SeciliGun}) {
        filterPanel()->addWidget(w);
        w->setVisible(m_mode == 1);
    }
    // The number counts from today, not from the date on show: on 10 June, 5 leads to 15 June and
    // -12 to 29 May, which also changes the month displayed. textEdited reacts to typing but not
    // to setText, so filling the box from code would not reload.
    connect(Edit_Gun, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A whole number of days, either way; anything else waits to be mended.
        const std::optional<double> n = platform::ui::readNumberInput(text, kDays);
        if (!n)
            return;
        // The guard has to be built while m_reference still holds the old date, and is given the
        // result of FormShow last. Keep these three steps in this order.
        lists::KeptForStop kept(m_reference);
        m_reference = QDate::currentDate().addDays(qint64(*n));
        kept(FormShow());
    });
    // afterOpen has already put the cursor on the computed day, so after Enter moves the focus,
    // Enter in the grid can pick that day at once.
    connect(Edit_Gun, &QLineEdit::returnPressed, this, [this] { grid().grid->setFocus(); });

    auto* lists = new QToolButton(this);
    lists->setText(QStringLiteral("Listeler"));
    lists->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(lists);
    // Spans the first to the last day of the month on show. daysInMonth accounts for leap years,
    // so February 2024 gives 1 to 29. The date is read when the entry is chosen, not when the menu
    // is built.
    menu->addAction(QStringLiteral("Aylık Liste"), this, [this] {
        const QDate first(m_reference.year(), m_reference.month(), 1);
        const QDate last(first.year(), first.month(), first.daysInMonth());
        shell::open(shell::OpenerId::ShowGunlukOdemeler, {first, last});
    });
    menu->addAction(QStringLiteral("Günlük Liste"), this, [this] {
        const QDate day = currentDay();
        shell::open(shell::OpenerId::ShowGunlukOdemeler, {day, day});
    });
    lists->setMenu(menu);
    filterPanel()->addWidget(lists);

    lists::ListGrid& g = addGrid({{.field = "TARIH", .title = "Gün", .width = 130},
                                  {.field = "VCEK", .title = "Çek", .width = 100, .displayFormat = ay_gun::kMoney},
                                  {.field = "VSENET", .title = "Senet", .width = 100, .displayFormat = ay_gun::kMoney},
                                  {.field = "VTOPLAM", .title = "Toplam", .width = 100, .displayFormat = ay_gun::kMoney},
                                  {.field = "ALACAK", .title = "Alacak", .width = 100, .displayFormat = ay_gun::kMoney},
                                  {.field = "KALAN", .title = "Kalan", .width = 100, .displayFormat = ay_gun::kMoney},
                                  {.field = "PAZAR", .visible = false}});
    // No statement feeds this grid; afterOpen hands the finished rows to the model.
    g.inMemory = true;
    g.enterOpens = true;
    g.recordField = QStringLiteral("GUN");
    g.drillDown = [this](int day) {
        pickDay(day);
        return 0;
    };
    // PAZAR is an invisible column that carries 1 for Sundays and 0 otherwise, and the 1 colours
    // the row's text or ground red.
    g.model->setKindColours(QStringLiteral("PAZAR"), {{1, QColor(Qt::red)}});
    Label_Toplamlar = new QLabel(this);
    Label_Toplamlar->setObjectName(QStringLiteral("Label_Toplamlar"));
    Edit_Cek = addTotalBox(g, QStringLiteral("Çek"));
    Edit_Senet = addTotalBox(g, QStringLiteral("Senet"));
    Edit_Toplam = addTotalBox(g, QStringLiteral("Toplam"));
    Edit_Alacak = addTotalBox(g, QStringLiteral("Alacak"));
    Edit_Kalan = addTotalBox(g, QStringLiteral("Kalan"));
    // The boxes were added first, so the label is inserted at position 0 to stand before them.
    g.totalsPanel->insertWidget(0, Label_Toplamlar);
    // The connection is to the view's present selection model. Qt creates a new one on setModel,
    // so replacing the grid's model would silently end these updates.
    connect(g.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrentDay(); });
    Btn_Yazdir->setEnabled(data::dm().Options.flag(QStringLiteral("ODEME_DOKUM_YAZ")));
    resize(760, 620);
}

// Rows and totals come from the same read, so they cannot disagree. The total boxes are set here
// as text because the grid is filled in memory.
void TForm_Ay_GunOdemeDokumu::afterOpen()
{
    const std::vector<CalendarRow> rows = readMonthCalendar(data::reader(), m_reference);
    std::vector<std::vector<QVariant>> cells;
    for (const CalendarRow& r : rows)
        cells.push_back({r.gun, calendarDayText(r.date), r.vCek, r.vSenet, r.vToplam(), r.alacak, r.kalan(),
                         r.date.dayOfWeek() == Qt::Sunday ? 1 : 0});
    grid().model->setRows(ay_gun::kFields, std::move(cells));
    const CalendarTotals t = totalsOf(rows);
    Edit_Cek->setText(ay_gun::amount(t.vCek));
    Edit_Senet->setText(ay_gun::amount(t.vSenet));
    Edit_Toplam->setText(ay_gun::amount(t.vToplam()));
    Edit_Alacak->setText(ay_gun::amount(t.alacak));
    Edit_Kalan->setText(ay_gun::amount(t.kalan()));
    Label_Toplamlar->setText(monthCalendarTotalsLabel(m_reference));
    // Relies on one row per day starting with the 1st: day 15 is row 14. currentDay makes the
    // reverse step.
    grid().grid->setCurrentIndex(grid().model->index(m_reference.day() - 1, 0));
    // currentRowChanged is not emitted when the row stays the same, so the label is also refreshed
    // directly.
    showCurrentDay();
}

QString TForm_Ay_GunOdemeDokumu::buildTitle() { return monthCalendarTitle(m_reference); }

// Turns the cursor's row back into a date, row 14 giving the 15th. With no current row it falls
// back to the day of m_reference. The const_cast is there to call grid() from a const method; just
// the index is read.
QDate TForm_Ay_GunOdemeDokumu::currentDay() const
{
    const int row = const_cast<TForm_Ay_GunOdemeDokumu*>(this)->grid().grid->currentIndex().row();
    return QDate(m_reference.year(), m_reference.month(), row < 0 ? m_reference.day() : row + 1);
}

void TForm_Ay_GunOdemeDokumu::showCurrentDay()
{
    if (m_mode != 1)
        return;
    const QDate day = currentDay();
    const qint64 days = QDate::currentDate().daysTo(day);
    QPalette p = Label_SeciliGun->palette();
    // daysTo is negative for past days: a day three days ago gives -3, shown as -3 on red. Today
    // also takes this branch, while a day five days ahead shows 5 in normal colours.
    if (days <= 0) {
        Label_SeciliGun->setText(calendarDayText(day) + QStringLiteral("  -") + QString::number(-days));
        p.setColor(QPalette::Window, Qt::red);
        p.setColor(QPalette::WindowText, Qt::white);
    } else {
        Label_SeciliGun->setText(calendarDayText(day) + QStringLiteral("  ") + QString::number(days));
        // The palette was read from the label and may still be red from the last day shown; a
        // fresh one clears that.
        p = QPalette();
    }
    Label_SeciliGun->setPalette(p);
}

void TForm_Ay_GunOdemeDokumu::pickDay(int day)
{
    const QDate date(m_reference.year(), m_reference.month(), day);
    if (m_mode == 1) {
        // The entry window is looked up by class name. If it is no longer open, qobject_cast
        // yields null, no date is set and the calendar just closes.
        if (auto* entry = qobject_cast<TForm_FirmaOdeme*>(
                shell::windowReference(QString::fromLatin1(TForm_FirmaOdeme::kWindowClass)).data()))
            entry->setDueDate(date);
        close();
        return;
    }
    shell::open(shell::OpenerId::ShowGunlukOdemeler, {date, date});
    FormShow();
}

// Moving the date is enough, since title, rows, totals and cursor are derived from it on the
// reload. Button and shortcut both end up here.
void TForm_Ay_GunOdemeDokumu::NextMonth()
{
    lists::KeptForStop kept(m_reference);
    m_reference = nextMonth(m_reference);
    kept(FormShow());
}

void TForm_Ay_GunOdemeDokumu::PreviousMonth()
{
    lists::KeptForStop kept(m_reference);
    m_reference = previousMonth(m_reference);
    kept(FormShow());
}

std::optional<ListReport> TForm_Ay_GunOdemeDokumu::printForm() { return TForm_AyGunOdemelerQR(*this); }

// The field names have to be among kFields. GUN and PAZAR are not printed, so Sundays carry no
// mark of their own in these columns.
ListReport TForm_AyGunOdemelerQR(const TForm_Ay_GunOdemeDokumu& calendar)
{
    ListReport r;
    r.heading = calendar.title();
    r.jobTitle = calendar.windowTitle();
    r.font.pointSize = 8;
    r.columns = {{QStringLiteral("Tarih"), QStringLiteral("TARIH"), 40},
                 {QStringLiteral("Verilen  Çekler"), QStringLiteral("VCEK"), 28, Align::Right, ay_gun::kMoney},
                 {QStringLiteral("Verilen  Senetler"), QStringLiteral("VSENET"), 28, Align::Right, ay_gun::kMoney},
                 {QStringLiteral("Toplam"), QStringLiteral("VTOPLAM"), 28, Align::Right, ay_gun::kMoney},
                 {QStringLiteral("Alınan Çek / Senetler"), QStringLiteral("ALACAK"), 32, Align::Right, ay_gun::kMoney},
                 {QStringLiteral("Fark"), QStringLiteral("KALAN"), 28, Align::Right, ay_gun::kMoney}};
    r.summaryLabel = QStringLiteral("Toplamlar :");
    r.totals = {{QStringLiteral("VCEK"), calendar.Edit_Cek->text()},
                {QStringLiteral("VSENET"), calendar.Edit_Senet->text()},
                {QStringLiteral("VTOPLAM"), calendar.Edit_Toplam->text()},
                {QStringLiteral("ALACAK"), calendar.Edit_Alacak->text()},
                {QStringLiteral("KALAN"), calendar.Edit_Kalan->text()}};
    return r;
}

// The arguments are the mode and the reference date, in that order. Without them the mode is 0 and
// the date invalid, which the constructor turns into today.
QWidget* makeAyGunOdemeDokumu(const QVariantList& args)
{
    return new TForm_Ay_GunOdemeDokumu(args.value(0).toInt(), args.value(1).toDate());
}

}  // namespace purchases
