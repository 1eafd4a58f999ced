/*
 * Runs a modal dialog that divides one purchase line's quantity among other warehouses. The
 * constructor copies the line's shares into m_shares, and the grid callbacks change that copy.
 * After a change showShares redraws the cells from it and ends in showFigures, which recomputes
 * what is given out and what remains. Grid lines count from 1 and shares from 0, so line n belongs
 * to m_shares[n - 1] throughout. Action_TamamExecute is the one place that writes to the purchase
 * line, and it does so only when the shares fit.
 */
#include "purchases/Unit_AlisFatura_Depo.h"
#include "documents/ui/LineEntry.h"

#include "purchases/engine/EntryReads.h"
#include "purchases/engine/PurchaseSave.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormKeys.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "documents/ui/EntryFrame.h"
#include "documents/GoodsLines.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace purchases {

namespace {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

// 13027792 is C6C9D0 in hexadecimal; read in that order it gives blue 198, green 201 and red 208.
constexpr int kLightGrey = 13027792;   // a Windows colour value ($00BBGGRR)

using platform::text::money;
using platform::text::quantity;

}  // namespace

// m_line is a reference and m_shares a copy, so the caller's line must outlive the dialog and
// stays as it was until Tamam.
WarehouseSplitDialog::WarehouseSplitDialog(Track track, PurchaseLine& line, QWidget* parent)
    : QDialog(parent), m_track(track), m_line(line), m_shares(line.shares)
{
    setObjectName(track == Track::Invoiced ? QStringLiteral("Form_AlisFatura_Depo")
                                           : QStringLiteral("Form_AlisGFatura_Depo"));
    setWindowTitle(QStringLiteral("e-vorn Depo İşlem"));
    setModal(true);
    // The order matters: buildLayout places the labels, the grid and the buttons that the three
    // calls before it create, and showShares below writes into both grid and labels.
    buildFigures();
    buildGrid();
    buildCommands();
    buildLayout();

    ST_MalAdi->setText(m_line.adi);
    ST_Adet->setText(quantity(m_line.adet));
    ST_Fiyat->setText(money(m_line.fiyat));
    ST_Tutar->setText(money(m_line.tutar));
    showShares();
    SG_DepoIslem->setFocus();
    SG_DepoIslem->moveTo(1, ColDepo);
}

void WarehouseSplitDialog::buildFigures()
{
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    ST_MalAdi = label("ST_MalAdi");
    ST_MalAdi->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ST_Adet = label("ST_Adet");
    ST_Fiyat = label("ST_Fiyat");
    ST_Tutar = label("ST_Tutar");
    ST_Kalan = label("ST_Kalan");
    ST_Dagitilan = label("ST_Dagitilan");
    ST_DepoStok = label("ST_DepoStok");
    Label_DepoStok = new QLabel(QStringLiteral("Depo Stok"), this);
    // The caption is watched as well as the figure, so a double click on either one reaches
    // eventFilter.
    ST_DepoStok->installEventFilter(this);
    Label_DepoStok->installEventFilter(this);
}

void WarehouseSplitDialog::buildGrid()
{
    using platform::ui::CellEditor;
    // The grid has one line for each share slot. The quantity editor opens on a blank or 1 to 9,
    // so a typed 0 does not open it.
    SG_DepoIslem = new platform::ui::LineGrid(
        kShareSlots,
        {{.title = "S.N ", .width = 25},
         {.title = " Depo Adı ", .width = 200, .editor = CellEditor::Lookup, .maxLength = 48},
         {.title = " Adet ", .width = 70, .editor = CellEditor::Number, .maxLength = 9,
          .openKeys = QStringLiteral(" 123456789"), .format = platform::text::kQuantityMask}},
        this);
    SG_DepoIslem->setObjectName(QStringLiteral("SG_DepoIslem"));
    SG_DepoIslem->doubleClickOpens = true;
    auto* g = SG_DepoIslem;
    // The quantity is seeded from the share itself, because its cell holds text that showShares
    // has formatted and padded to seven characters. Other cells are trimmed, which drops the
    // padding of the 40-character name.
    g->editorSeed = [this](int line, int col) -> QString {
        const WarehouseShare& s = m_shares[size_t(line - 1)];
        if (col == ColAdet && !s.empty())
            return documents::floatText(s.adet);   // read back as typed
        return SG_DepoIslem->cellText(line, col).trimmed();
    };
    documents::wireLineGrid(
        g, {.keyColumns = ColDepo,
            .filled = [this](int line) { return !m_shares[size_t(line - 1)].empty(); },
            .lookup =
                [this](int, int) {
                    // Every warehouse by name, read each time the editor opens.
                    QStringList names;
                    // The list is emptied before the read, so after a failed read editorEnter
                    // finds no warehouse and refuses the entry instead of matching against old
                    // rows. The names go out in the order of m_depots, which lets editorEnter use
                    // the editor's index directly on it.
                    m_depots.clear();
                    documents::EntryFrame::guarded(
                        [this] { m_depots = readWarehouses(data::ZELPData->ReadTransaction()); });
                    for (const Warehouse& w : m_depots)
                        names << w.adi;
                    return names;
                },
            .editorEnter = [this](int line, int col, const QString& text) { return editorEnter(line, col, text); },
            .gridEnter = [this](int line, int col) { gridEnter(line, col); },
            .clear =
                [this](int line, int) {
                    // The slot is emptied in place; the shares on later lines do not move up.
                    m_shares[size_t(line - 1)] = WarehouseShare{};
                    m_changed = true;
                    showShares();
                },
            .entered = [this](int line, int) { showStock(line); }});
}

void WarehouseSplitDialog::buildCommands()
{
    using platform::ui::addCommand;
    Action_Tamam = addCommand(this, "Action_Tamam", QStringLiteral("Tamam"), Qt::Key_F2);
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    Action_Vazgec = addCommand(this, "Action_Vazgec", QStringLiteral("Vazgeç"), Qt::CTRL | Qt::Key_Z);
    BitBtn_Tamam = new QPushButton(Action_Tamam->text(), this);
    BitBtn_Cik = new QPushButton(Action_Cik->text(), this);
    // A button in a QDialog is auto-default unless told otherwise and would take Enter, which this
    // window needs for moving through the grid.
    for (QPushButton* b : {BitBtn_Tamam, BitBtn_Cik})
        b->setAutoDefault(false);
    connect(Action_Tamam, &QAction::triggered, this, &WarehouseSplitDialog::Action_TamamExecute);
    connect(Action_Cik, &QAction::triggered, this, &WarehouseSplitDialog::reject);
    connect(Action_Vazgec, &QAction::triggered, this, &WarehouseSplitDialog::Action_VazgecExecute);
    // The buttons go through the actions, so a click and the shortcut key run the same code.
    connect(BitBtn_Tamam, &QPushButton::clicked, Action_Tamam, &QAction::trigger);
    connect(BitBtn_Cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);
}

void WarehouseSplitDialog::buildLayout()
{
    auto* head = new QGridLayout;
    head->addWidget(ST_MalAdi, 0, 0, 1, 4);
    head->addWidget(new QLabel(QStringLiteral("Adet :"), this), 1, 0);
    head->addWidget(ST_Adet, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Fiyat :"), this), 1, 2);
    head->addWidget(ST_Fiyat, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Tutar :"), this), 1, 4);
    head->addWidget(ST_Tutar, 1, 5);
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("Merkez Depoda Kalacak Miktar :"), this), 0, 0);
    foot->addWidget(ST_Kalan, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("Diğer Depolara Dağıtılan Miktar :"), this), 1, 0);
    foot->addWidget(ST_Dagitilan, 1, 1);
    foot->addWidget(Label_DepoStok, 2, 0);
    foot->addWidget(ST_DepoStok, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_Tamam);
    buttons->addWidget(BitBtn_Cik);
    auto* box = new QVBoxLayout(this);
    box->addLayout(head);
    box->addWidget(SG_DepoIslem, 1);
    box->addLayout(foot);
    box->addLayout(buttons);
    resize(360, 420);
}

// Redraws every slot from m_shares, whichever one changed, so callers need only alter the copy and
// call this. An empty slot gets blank cells, which gridEnter then refuses to step over.
void WarehouseSplitDialog::showShares()
{
    for (int n = 1; n <= kShareSlots; ++n) {
        const WarehouseShare& s = m_shares[size_t(n - 1)];
        SG_DepoIslem->setCellText(n, ColDepo,
                                  s.empty() ? QString() : platform::text::Format(QStringLiteral("%-40s"), {s.adi}));
        SG_DepoIslem->setCellText(n, ColAdet,
                                  s.empty() ? QString()
                                            : platform::text::Format(QStringLiteral("%7s"), {quantity(s.adet)}));
    }
    showFigures();
}

void WarehouseSplitDialog::showFigures()
{
    const double rest = remaining();
    ST_Kalan->setText(quantity(rest));
    ST_Dagitilan->setText(quantity(distributed()));
    // An exact fit is allowed. With a line of 10, shares of 6 and 4 leave 0 in the normal colours;
    // shares of 6 and 5 leave -1 and turn both figures white on red. Action_TamamExecute makes the
    // same comparison, so red figures mean that Tamam will be refused.
    const bool fits = documents::compareQuantities(m_line.adet, distributed()) >= 0;
    for (QLabel* l : {ST_Kalan, ST_Dagitilan})
        documents::paintLabel(l, fits ? platform::ui::fromWindowsColor(kLightGrey) : QColor(Qt::red),
              fits ? palette().color(QPalette::WindowText) : QColor(Qt::white));
}

// Shows how much of the line's goods the share's warehouse holds, read from the database when a
// grid line is entered. An empty slot has no warehouse to ask about, so its figure is blanked.
void WarehouseSplitDialog::showStock(int line)
{
    const WarehouseShare& s = m_shares[size_t(line - 1)];
    const QColor grey = platform::ui::fromWindowsColor(kLightGrey);
    if (s.empty()) {
        ST_DepoStok->clear();
        documents::paintLabel(ST_DepoStok, grey, palette().color(QPalette::WindowText));
        return;
    }
    double stock = 0;
    if (!documents::EntryFrame::guarded(
            [&] { stock = warehouseStock(data::ZELPData->ReadTransaction(), m_line.mal, s.depo); }))
        return;
    ST_DepoStok->setText(quantity(stock));
    // Zero or negative stock is a warning only: the figure turns red and a beep sounds, but the
    // share can still be entered.
    documents::paintLabel(ST_DepoStok, stock > 0 ? grey : QColor(Qt::red), palette().color(QPalette::WindowText));
    if (stock <= 0)
        QApplication::beep();
}

// Takes the text of a closing cell editor into the share and moves the cursor on. It returns false
// only when no warehouse matches; a quantity that cannot be used is dropped and the old one drawn
// again.
bool WarehouseSplitDialog::editorEnter(int line, int col, const QString& text)
{
    WarehouseShare& s = m_shares[size_t(line - 1)];
    if (col == ColDepo) {
        // The highlighted warehouse, else the first whose name begins with
        // what was typed.
        int i = SG_DepoIslem->editorIndex();
        if (i < 0 && !text.trimmed().isEmpty())
            for (size_t k = 0; k < m_depots.size() && i < 0; ++k)
                if (m_depots[k].adi.startsWith(text.trimmed(), Qt::CaseInsensitive))
                    i = int(k);
        // i is still -1 here when nothing was highlighted and the text was blank or began no
        // warehouse's name.
        if (i < 0 || i >= int(m_depots.size())) {
            SG_DepoIslem->beep();
            return false;
        }
        s.depo = m_depots[size_t(i)].recordNo;
        s.adi = m_depots[size_t(i)].adi.left(48);
        // Choosing a warehouse starts its quantity at 0 again, even when the same one is chosen
        // twice, and the cursor goes to the quantity next.
        s.adet = 0;
        m_changed = true;
        showShares();
        SG_DepoIslem->moveTo(line, ColAdet);
        return true;
    }
    const double v = documents::parseTypedNumber(text);
    // A quantity needs a warehouse first; on an empty slot it is ignored.
    if (v >= 0 && !s.empty()) {
        s.adet = v;
        m_changed = true;
    }
    showShares();
    SG_DepoIslem->moveTo(line, ColDepo);
    return true;
}

// Enter goes from warehouse to quantity and then to the next line's warehouse. On the last slot's
// quantity the cursor stays where it is.
void WarehouseSplitDialog::gridEnter(int line, int col)
{
    if (SG_DepoIslem->cellText(line, col).trimmed().isEmpty()) {
        SG_DepoIslem->beep();
        return;
    }
    if (col == ColDepo)
        SG_DepoIslem->moveTo(line, ColAdet);
    else if (line < kShareSlots)
        SG_DepoIslem->moveTo(line + 1, ColDepo);
}

void WarehouseSplitDialog::restoreStored()
{
    m_shares = m_line.shares;
    showShares();
}

void WarehouseSplitDialog::Action_TamamExecute()
{
    SG_DepoIslem->closeEditor();
    // The sum is checked as a whole and not per share, so a single share may be any size as long
    // as the total fits the line.
    if (documents::compareQuantities(m_line.adet, distributed()) >= 0) {
        m_line.shares = m_shares;
        m_changed = false;
        accept();
        return;
    }
    platform::ui::messageDlg(QStringLiteral("Depolara Dağıtılan Miktar Alınan Adetten Fazla Olamaz! "), MsgKind::Error,
                             unsigned(MsgButton::Ok));
    SG_DepoIslem->setFocus();
    SG_DepoIslem->moveTo(SG_DepoIslem->currentLine(), ColAdet);
    // After a refusal the order track falls back to the shares stored in the line, while the
    // invoiced track keeps what was entered so that it can be corrected.
    if (m_track == Track::Order)
        restoreStored();
}

void WarehouseSplitDialog::Action_VazgecExecute()
{
    SG_DepoIslem->closeEditor();
    // The invoiced track empties all slots; the order track goes back to the line's stored shares.
    // The line itself is not touched in either case.
    m_shares = WarehouseShares{};
    if (m_track == Track::Order)
        m_shares = m_line.shares;
    showShares();
    SG_DepoIslem->setFocus();
    SG_DepoIslem->moveTo(1, ColDepo);
}

void WarehouseSplitDialog::reject()
{
    SG_DepoIslem->closeEditor();
    if (m_changed
        && !platform::ui::confirmDiscard(documents::kKayitYapmadiniz)) {
        restoreStored();
        return;
    }
    QDialog::reject();
}

bool WarehouseSplitDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == ST_DepoStok || watched == Label_DepoStok) && event->type() == QEvent::MouseButtonDblClick) {
        const int line = SG_DepoIslem->currentLine();
        // The current line can be below 1 when no cell is selected; the max keeps the index from
        // going under 0. The list opens only when the slot has a warehouse and the purchase line
        // has goods, but the double click is consumed regardless.
        const WarehouseShare& s = m_shares[size_t(std::max(line, 1) - 1)];
        if (!s.empty() && !m_line.empty())
            shell::open(shell::OpenerId::ShowDepoMalHareketListesi, {s.depo, m_line.mal});
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace purchases
