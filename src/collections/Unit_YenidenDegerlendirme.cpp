/*
 * Lets the user reprice the sale lines of one sub-account by typing, from a price menu or by the
 * automatic options, and saves the result. m_lines holds the lines with their new prices and the
 * mark that something changed; the grid shows only text made from it. The three ways of pricing
 * change m_lines first and then refresh the row, the totals and the price menu. The factory sets
 * RecordNo, the first show event loads the data, and Activate then decides whether the window may
 * stay open. m_frame is told of unsaved changes and runs the save steps.
 */
#include "collections/Unit_YenidenDegerlendirme.h"

#include "documents/DueDateText.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridColumn.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/MusteriSearch.h"
#include "documents/GoodsLines.h"
#include "documents/ui/SubAccountCommands.h"
#include "documents/ui/SubAccountPanels.h"
#include "collections/Unit_OtomatikYenidenDegerlendirme.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace collections {

namespace {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Counts from 0 in the column list of buildGrid, where "Fiyat" is the sixth column; moving that
// column means changing this number.
constexpr int kPriceColumn = 5;

using data::dm;
using data::reader;

QString number(double v, const char* format) { return platform::text::Format(QString::fromLatin1(format), {v}); }
// A line's date in the grid; a line without one is "VADESİZ".
QString lineDate(const QDate& d) { return documents::dueDateText(d, QStringLiteral("dd.MM.yy")); }

// The price menu's items by Tag - 1, with their price sources.
struct PriceItem {
    const char* label;
    RevaluationPrice source;
};
// The position is the tag less one: "Eski Fiyatı" stands at index 5 and is chosen by tag 6.
// refreshPriceMenu and MenuPriceClick both index this table, so its order must match that of
// MenuItem_Fiyat. The "&" marks the key that picks the item.
const PriceItem kPriceItems[7] = {
    {"&1. Fiyat", RevaluationPrice::Level1},  {"&2. Fiyat", RevaluationPrice::Level2},
    {"&3. Fiyat", RevaluationPrice::Level3},  {"&4. Fiyat", RevaluationPrice::Level4},
    {"&5. İlk Satış Fiyatı", RevaluationPrice::IlkSatis}, {"&6. Eski Fiyatı", RevaluationPrice::Eski},
    {"&7. Fiş Fiyatı", RevaluationPrice::Fis},
};

}  // namespace

QString revaluationMoney(double v) { return platform::text::Format(QStringLiteral("%0.2n TL"), {v}); }

QWidget* makeYenidenDegerlendirme(const QVariantList& args)
{
    // The window is made even when the argument is missing and RecordNo becomes 0; whether it
    // stays open is settled in Activate.
    auto* w = new TForm_YenidenDegerlendirme;
    w->RecordNo = args.value(0).toInt();
    return w;
}

// The order of the build calls matters: buildWindow makes the commands button and the box for the
// grid, buildCommands the price menu items, and buildGrid uses the box and relabels those items.
// The grid made here comes before any line is read; Load builds it again.
TForm_YenidenDegerlendirme::TForm_YenidenDegerlendirme(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_YenidenDegerlendirme"));
    setWindowTitle(QStringLiteral("e-vorn   Yeniden Değerlendirme"));
    platform::ui::setHelpContext(this, kHelpContext);
    m_frame = new documents::EntryFrame(this);
    buildWindow();
    buildCommands();
    buildGrid();
    resize(900, 640);
}

TForm_YenidenDegerlendirme::~TForm_YenidenDegerlendirme() = default;

void TForm_YenidenDegerlendirme::buildWindow()
{
    auto* top = documents::makeEntryLayout(this);

    auto* bar = new QHBoxLayout;
    Button_Islemler = documents::makeCommandsButton(this);
    BitBtn_Otomatik = new QPushButton(QStringLiteral("Otomatik Y. D. Seçenekleri"), this);
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    bar->addWidget(Button_Islemler);
    bar->addStretch();
    for (QPushButton* b : {BitBtn_Otomatik, BitBtn_Kaydet, BitBtn_Cik})
        bar->addWidget(b);
    top->addLayout(bar);

    auto* info = new QHBoxLayout;
    Panels = new documents::SubAccountPanels(this, info);
    top->addLayout(info);

    // An empty place between the panels and the totals that buildGrid fills, so a new grid lands
    // in the same spot. The stretch of 1 gives it the spare height of the window.
    m_gridBox = new QVBoxLayout;
    top->addLayout(m_gridBox, 1);

    auto* bottom = new QHBoxLayout;
    Label_OlusacakBakiye = new QLabel(this);
    Label_DegisimFarki = new QLabel(this);
    Label_YeniToplam = new QLabel(this);
    bottom->addWidget(new QLabel(QStringLiteral("Oluşacak Bakiye: "), this));
    bottom->addWidget(Label_OlusacakBakiye);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Değişim Farkı : "), this));
    bottom->addWidget(Label_DegisimFarki);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Yeni Toplam : "), this));
    bottom->addWidget(Label_YeniToplam);
    top->addLayout(bottom);

    new platform::ui::FormKeys(this);
}

void TForm_YenidenDegerlendirme::buildCommands()
{
    using platform::ui::addCommand;
    using documents::SubAccountCommand;
    // The values are asked for when a command runs, not now: m_sub is read later and the current
    // row keeps changing. With no current row the goods number is 0.
    const documents::SubAccountSource source{
        .subAccount = [this] { return RecordNo; },
        .customer = [this] { return m_sub.MUSTERIRECORDNO; },
        .goods =
            [this] {
                const int row = currentRow();
                return row >= 0 ? m_lines.line(row).MalRECORDNO : 0;
            },
        .caller = QStringLiteral("YenidenDegerlendirme"),
    };
    Action_Kaydet = addCommand(this, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    Action_Otomatik = addCommand(this, "Action_Otomatik", QStringLiteral("Otomatik Y. D. Seçenekleri"));
    // The addresses of the members are passed so that the call can fill them in; the menu below
    // needs them filled.
    documents::addSubAccountCommands(
        this, source,
        {{SubAccountCommand::Satis, &Action_Satis},
         {SubAccountCommand::Tahsilat, &Action_Tahsilat},
         {SubAccountCommand::Iade, &Action_Iade},
         {SubAccountCommand::MusteriDetay, &Action_MusteriDetay},
         {SubAccountCommand::EkHesapDetay, &Action_EkHesapDetay},
         {SubAccountCommand::MalDetay, &Action_MalDetay},
         {SubAccountCommand::MusteriEkHesaplari, &Action_EkHesapListesi, "Action_EkHesapListesi"},
         {SubAccountCommand::SatilanMallar, &Action_SatilanMallarListesi, "Action_SatilanMallarListesi"},
         {SubAccountCommand::TahsilatListesi, &Action_TahsilatListesi},
         {SubAccountCommand::FislerListesi, &Action_FislerListesi},
         {SubAccountCommand::Gecikenler, &Action_GecikenlerListesi, "Action_GecikenlerListesi"},
         {SubAccountCommand::VadeFarkli, &Action_VadeFarkliListe, "Action_VadeFarkliListe"},
         {SubAccountCommand::EkHesapGenel, &Action_EkHesapGenel},
         {SubAccountCommand::MusteriGenel, &Action_MusteriGenel},
         {SubAccountCommand::SezonSonuIslemi, &Action_SezonSonuIslemi},
         {SubAccountCommand::SezonSonuEkHesap, &Action_SezonSonuEkHesapDokumu, "Action_SezonSonuEkHesapDokumu"}});
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    // Covers the actions added to the window so far, so it must follow the last addCommand. F2 and
    // Esc then work wherever the focus is inside this window, and not from another one.
    for (QAction* a : actions())
        a->setShortcutContext(Qt::WindowShortcut);

    Menu_Islemler = new QMenu(this);
    // The menu takes the same action objects as the window, so disabling Action_MalDetay for a
    // line greys its menu entry too.
    const auto add = [this](std::initializer_list<QAction*> group) {
        for (QAction* a : group)
            Menu_Islemler->addAction(a);
    };
    add({Action_Satis, Action_Tahsilat, Action_Iade});
    Menu_Islemler->addSeparator();
    add({Action_MusteriDetay, Action_EkHesapDetay, Action_MalDetay});
    Menu_Islemler->addSeparator();
    add({Action_EkHesapListesi});
    Menu_Islemler->addSeparator();
    add({Action_SatilanMallarListesi, Action_TahsilatListesi, Action_FislerListesi, Action_GecikenlerListesi,
         Action_VadeFarkliListe, Action_EkHesapGenel, Action_MusteriGenel});
    Menu_Islemler->addSeparator();
    add({Action_SezonSonuIslemi});
    Menu_Islemler->addSeparator();
    add({Action_SezonSonuEkHesapDokumu});
    Button_Islemler->setMenu(Menu_Islemler);

    PopupMenu_Fiyat = new QMenu(this);
    // The item's number is captured by value, so each action keeps its own tag, 1 to 7. The plain
    // labels are only a start; refreshPriceMenu adds the prices.
    for (int i = 0; i < 7; ++i) {
        MenuItem_Fiyat[std::size_t(i)] = PopupMenu_Fiyat->addAction(QString::fromUtf8(kPriceItems[i].label));
        connect(MenuItem_Fiyat[std::size_t(i)], &QAction::triggered, this, [this, i] { MenuPriceClick(i + 1); });
    }

    // The buttons trigger the actions and do no work themselves, so F2 and "Kaydet" take the same
    // path.
    connect(Action_Kaydet, &QAction::triggered, this, &TForm_YenidenDegerlendirme::Save);
    connect(BitBtn_Kaydet, &QPushButton::clicked, Action_Kaydet, &QAction::trigger);
    connect(Action_Otomatik, &QAction::triggered, this, &TForm_YenidenDegerlendirme::AutoRevalue);
    connect(BitBtn_Otomatik, &QPushButton::clicked, Action_Otomatik, &QAction::trigger);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
}

// Makes a whole new grid, because the number of lines is given when the grid is constructed. The
// callbacks and connections belong to the old grid and have to be attached again each time.
void TForm_YenidenDegerlendirme::buildGrid()
{
    using platform::ui::CellEditor;
    using platform::ui::LineGridColumn;
    // Deleting a null pointer does nothing, which lets the first call pass; later calls also take
    // the old grid out of its layout this way. It must not run from a callback of the grid itself,
    // which would be deleted while still in use.
    delete RxDBGrid_Kalemler;
    // The columns follow the order of the cells in showLine. "Fiyat" is the only one with an
    // editor.
    RxDBGrid_Kalemler = new platform::ui::LineGrid(
        m_lines.count(),
        {
            LineGridColumn{.title = QString(), .width = 56},
            LineGridColumn{.title = QStringLiteral("Tarih"), .width = 64, .format = "dd.MM.yy"},
            LineGridColumn{.title = QStringLiteral("Vadesi"), .width = 64, .format = "dd.MM.yy"},
            LineGridColumn{.title = QStringLiteral("Mal Adı"), .width = 160},
            LineGridColumn{.title = QStringLiteral("Adet"), .width = 56, .format = platform::text::kQuantityMask},
            LineGridColumn{.title = QStringLiteral("Fiyat"), .width = 80, .editor = CellEditor::Number,
                           .maxLength = 14, .format = ",0.000"},
            LineGridColumn{.title = QStringLiteral("§"), .width = 20},
            LineGridColumn{.title = QStringLiteral("Toplam"), .width = 90, .format = ",0.00"},
            LineGridColumn{.title = QStringLiteral("Ödenen"), .width = 90, .format = ",0.00"},
        },
        this);
    RxDBGrid_Kalemler->setObjectName(QStringLiteral("RxDBGrid_Kalemler"));
    RxDBGrid_Kalemler->setContextMenuPolicy(Qt::CustomContextMenu);
    m_gridBox->addWidget(RxDBGrid_Kalemler);
    for (int row = 0; row < m_lines.count(); ++row)
        showLine(row);

    RxDBGrid_Kalemler->editorEnter = [this](int line, int, const QString& text) {
        ApplyLinePrice(line - 1, documents::parseTypedNumber(text));
        return true;
    };
    // Without the test for a change, merely passing through a cell would put its shown text,
    // rounded to three decimals, back as the price.
    RxDBGrid_Kalemler->editorLeft = [this](int line, int, const QString& text, bool changed) {
        if (changed)
            ApplyLinePrice(line - 1, documents::parseTypedNumber(text));
    };
    // Moving to another line changes what the commands refer to: goods detail needs a line with a
    // goods record, and the price menu shows the prices of the line entered.
    connect(RxDBGrid_Kalemler, &platform::ui::LineGrid::cellEntered, this, [this](int line, int) {
        Action_MalDetay->setEnabled(line >= 1 && line <= m_lines.count() && m_lines.line(line - 1).MalRECORDNO > 0);
        refreshPriceMenu();
    });
    // The clicked line is made current first, since both the menu's labels and MenuPriceClick go
    // by currentRow. A click below the last line gives -1 and opens no menu. The position is
    // relative to the viewport, so it is mapped from there.
    connect(RxDBGrid_Kalemler, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = RxDBGrid_Kalemler->rowAt(at.y());
        if (row < 0)
            return;
        setCurrentRow(row);
        refreshPriceMenu();
        PopupMenu_Fiyat->popup(RxDBGrid_Kalemler->viewport()->mapToGlobal(at));
    });
    if (m_lines.count() > 0)
        setCurrentRow(0);
    // Also needed without lines, where no row becomes current: all seven items are then disabled.
    refreshPriceMenu();
}

int TForm_YenidenDegerlendirme::currentRow() const
{
    const int line = RxDBGrid_Kalemler ? RxDBGrid_Kalemler->currentLine() : 0;
    return line >= 1 && line <= m_lines.count() ? line - 1 : -1;
}

void TForm_YenidenDegerlendirme::setCurrentRow(int row)
{
    // A row out of range is ignored, so AutoRevalue can hand back the -1 of a window without a
    // current row. The cursor lands on the price, the cell that can be edited.
    if (row >= 0 && row < m_lines.count())
        RxDBGrid_Kalemler->moveTo(row + 1, kPriceColumn);
}

// --- showing ----------------------------------------------------------------------

void TForm_YenidenDegerlendirme::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once, for instance after being hidden. Loading again would
    // throw away prices not yet saved, so only the first show loads.
    if (m_started)
        return;
    m_started = true;
    m_warned = false;
    // Comes before Load, as showPanels takes the group titles from the program options.
    documents::EntryFrame::guarded([] { dm().LoadOptions(); });
    Load();
    // The checks of the window becoming active, once it is up.
    QTimer::singleShot(0, this, &TForm_YenidenDegerlendirme::Activate);
}

// The reads come before the display: buildGrid sizes the grid by the lines just set, and
// showTotals compares m_paidTotal with the state that showPanels stored.
void TForm_YenidenDegerlendirme::Load()
{
    documents::EntryFrame::guarded([this] {
        showPanels();
        m_lines.setLines(readRevaluationLines(reader(), RecordNo));
        m_paidTotal = readPaidTotal(reader(), RecordNo);
    });
    buildGrid();
    showTotals();
}

// Does more than show: it stores m_sub and m_state, which Activate, showTotals and the sub-account
// commands use afterwards.
void TForm_YenidenDegerlendirme::showPanels()
{
    const auto& o = dm().ProgramOptions;
    m_sub = readRevaluationSubAccount(reader(), RecordNo);
    Panels->Label_Ortak->setText(m_sub.ORTAK);
    Panels->Label_Komisyoncu->setText(m_sub.KomisyoncuAdi.trimmed());
    Panels->Label_Grup1->setText(o.EKHESAPGRUP1TITLE + QStringLiteral(" : ") + m_sub.GRUP1);
    Panels->Label_Grup2->setText(o.EKHESAPGRUP2TITLE + QStringLiteral(" : ") + m_sub.GRUP2);
    Panels->Label_Barkodu->setText(QStringLiteral("Kodu :") + m_sub.BARKODU);
    Panels->Label_Danisman->setText(QStringLiteral("Danışmanı :") + m_sub.DANISMAN_IS_ADI);
    Panels->setSubAccount(RecordNo);
    Panels->showCustomer(reader(), m_sub.MUSTERIRECORDNO);
    // An unknown sub-account gets an empty state, without a read for a record that is not there.
    m_state = m_sub.found ? documents::readSubAccountState(reader(), RecordNo) : documents::SubAccountState{};
    Panels->showState(m_state, QStringLiteral(" TL"));
}

void TForm_YenidenDegerlendirme::showLine(int row)
{
    const RevaluationLine& l = m_lines.line(row);
    const int line = row + 1;
    // The cells stand in the column order of buildGrid. Price and total are the new ones, so a
    // repricing shows at once.
    const QStringList cells{QString::number(l.SatisFisRECORDNO), lineDate(l.IslemTarihi), lineDate(l.VadeTarihi),
                            l.MalAdi, platform::text::quantity(l.Adet), number(l.FiyatNew, "%0.3n"), l.ChangedStr(),
                            number(l.ToplamNew, "%0.2n"), number(l.TahsilatToplami, "%0.2n")};
    for (int col = 0; col < cells.size(); ++col)
        RxDBGrid_Kalemler->setCellText(line, col, cells[col]);
    // Overdue and not paid to the read total: red; any other dated line fuchsia.
    QColor colour;
    // A line of 100 due yesterday with 40 paid is red, with 100 paid fuchsia; due today is not yet
    // overdue and is fuchsia as well. The comparison uses the old total, so a new price does not
    // change the colour.
    if (l.VadeTarihi.isValid())
        colour = l.VadeTarihi < QDate::currentDate() && platform::text::compareCents(l.TahsilatToplami, l.ToplamOld) != 0 ? QColor(Qt::red)
                                                                                        : QColor(255, 0, 255);
    // Starts at 1, leaving the first column uncoloured. The empty brush puts a line without a due
    // date back to the default colour.
    for (int col = 1; col < cells.size(); ++col)
        if (QTableWidgetItem* item = RxDBGrid_Kalemler->item(row, col))
            item->setForeground(colour.isValid() ? QBrush(colour) : QBrush());
}

// Has to follow any change of price, because it also tells the frame whether there is something
// unsaved.
void TForm_YenidenDegerlendirme::showTotals()
{
    const RevaluationTotals t = m_lines.totals();
    Label_OlusacakBakiye->setText(revaluationMoney(t.olusacakBakiye()));
    Label_DegisimFarki->setText(revaluationMoney(t.degisimFarki()));
    Label_YeniToplam->setText(revaluationMoney(t.newTotal));
    m_frame->setChanged(m_lines.dirty());
    // Checked at each refresh but told once per window. The mark is set before the message, so a
    // call arriving while the box is open cannot show it twice.
    if (!m_warned && m_sub.found && undistributedCollection(m_paidTotal, m_state.T_TAHSILAT)) {
        m_warned = true;
        platform::ui::messageDlg(kYdDagitilmamis, MsgKind::Warning, unsigned(MsgButton::Ok));
    }
}

// Labels the seven items with the prices of the current line. A price of 12.5 is shown and can be
// picked; 0, or no current line, gives "= ..." and a disabled item, whose "&" is removed so that
// no key is marked for it.
void TForm_YenidenDegerlendirme::refreshPriceMenu()
{
    const int row = currentRow();
    for (int i = 0; i < 7; ++i) {
        QAction* item = MenuItem_Fiyat[std::size_t(i)];
        const QString label = QString::fromUtf8(kPriceItems[i].label);
        const double price = row >= 0 ? m_lines.line(row).price(kPriceItems[i].source) : 0;
        if (price > 0) {
            item->setText(label + QStringLiteral(" = ") + platform::text::formatDisplay(QStringLiteral(",0.##"), price));
            item->setEnabled(true);
        } else {
            item->setText(QString(label).remove(u'&') + QStringLiteral(" = ..."));
            item->setEnabled(false);
        }
    }
}

void TForm_YenidenDegerlendirme::Activate()
{
    // Works on the m_sub read by Load, so it must come after it. A refusal closes the window after
    // its message; a question closes it only on No.
    const RevaluationGate gate = revaluationGate(m_sub, QDate::currentDate());
    if (gate.refusal) {
        platform::ui::showMessage(data::messageOf(*gate.refusal), this);
        closeNow();
        return;
    }
    if (gate.question && platform::ui::showMessage(data::messageOf(*gate.question), this) == MsgButton::No) {
        closeNow();
        return;
    }
    refreshPriceMenu();
}

// --- prices -----------------------------------------------------------------------

void TForm_YenidenDegerlendirme::ApplyLinePrice(int row, double price)
{
    // Ignores a row outside m_lines, so the grid callbacks can pass their line less one unchecked.
    if (row < 0 || row >= m_lines.count())
        return;
    if (m_lines.setPrice(row, price) == PriceStep::BelowPaid)
        platform::ui::messageDlg(kYdOdenenAltina, MsgKind::Error, MsgButton::Ok | MsgButton::Help, 1127);
    // Done after a price below the amount paid as well: the row is drawn from m_lines, so the cell
    // shows the price held there and not the text typed.
    showLine(row);
    showTotals();
    refreshPriceMenu();
}

// Takes the tag from 1 to 7 and looks up its source one place lower. When menuPrice answers false
// the display is left alone.
void TForm_YenidenDegerlendirme::MenuPriceClick(int tag)
{
    const int row = currentRow();
    if (row < 0 || tag < 1 || tag > 7)
        return;
    if (m_lines.menuPrice(row, kPriceItems[tag - 1].source)) {
        showLine(row);
        showTotals();
        refreshPriceMenu();
    }
}

void TForm_YenidenDegerlendirme::AutoRevalue()
{
    TForm_OtomatikYenidenDegerlendirme* options = otomatikYenidenDegerlendirme();
    if (options->exec() != QDialog::Accepted)
        return;
    // Remembered before the lines are redrawn and restored after, so the user stays on the same
    // line. Leaving the options without OK never gets this far and changes no price.
    const int row = currentRow();
    m_lines.autoRevalue(options->options(), QDate::currentDate());
    for (int r = 0; r < m_lines.count(); ++r)
        showLine(r);
    showTotals();
    setCurrentRow(row);
    refreshPriceMenu();
}

// --- saving and closing -----------------------------------------------------------

void showRevaluationResult(const data::Outcome& w, QWidget* parent)
{
    // Names each status without a default, so a new one needs its own case here; otherwise it
    // would pass without a message.
    switch (w.status) {
    case data::Outcome::Status::Unchanged:   // nothing to write, nothing to tell
        break;
    case data::Outcome::Status::Written:
        platform::ui::messageDlg(kYdKaydedildi, MsgKind::Information, unsigned(MsgButton::Ok));
        break;
    case data::Outcome::Status::Changed:
    case data::Outcome::Status::Refused:
    case data::Outcome::Status::Failed:
        // The engine's own words, or the save-failed message with its text beneath.
        documents::tellNotWritten(w, parent, documents::saveFailedMessage(),
                                  documents::EntryFrame::FailureTold::FailedWithDetail);
        break;
    }
}

void TForm_YenidenDegerlendirme::Save()
{
    // Whatever the write came to, the window closes after telling it.
    const auto told = [this](const data::Outcome& outcome) {
        // Tells first and closes after, since the message uses this window as its parent.
        showRevaluationResult(outcome, this);
        closeNow();
    };
    // The checks read the sub-account anew and do not use m_sub, because it may have changed while
    // the prices were being edited.
    m_frame->save({
        .ready =
            [this] {
                // Takes the focus out of an open price cell, so that editorLeft can bring a typed
                // price into m_lines before it is checked and written.
                BitBtn_Kaydet->setFocus();
                return true;
            },
        .checks = [this] { return revaluationChecks(readRevaluationSubAccount(reader(), RecordNo), m_lines); },
        .write =
            [this] {
                // Override cursors are stacked, so this one needs its own restore; it is taken off
                // before the outcome is told.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                const data::Outcome w = writeRevaluation(dm().IBDatabase_ZELP, m_lines);
                QApplication::restoreOverrideCursor();
                return w;
            },
        .written =
            [this, told](const data::Outcome& written) {
                // Only a written outcome clears the mark. The other path leaves it set, but the
                // window closes all the same and the new prices are not kept.
                m_lines.clearDirty();
                told(written);
            },
        .notWritten = told,
    });
}

void TForm_YenidenDegerlendirme::closeNow()
{
    // Skips the question about unsaved prices, as the gate or the save has already had its say.
    // "Çık" and Esc use close() instead.
    m_frame->closeWithoutAsking();
}

// The class name and "FormShow" are matched as text at run time, so the compiler does not notice
// when either is renamed; the picker would then simply not be refreshed. Hidden pickers are left
// alone.
void TForm_YenidenDegerlendirme::closeEvent(QCloseEvent* event)
{
    // The frame asked already when prices were changed and not saved.
    event->accept();
    // An open customer and sub-account picker starts afresh.
    // It lives with the records, so it is known by its class name here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("records::TForm_MusteriEkHesapAraBul"))
            documents::EntryFrame::guarded([w] { QMetaObject::invokeMethod(w, "FormShow"); });
}

}  // namespace collections
