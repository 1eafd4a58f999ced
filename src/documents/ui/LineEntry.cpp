/*
 * Drives data entry in a sale line grid: it builds the columns and price menu, hooks key and
 * editor events, and turns typed text into line changes. SaleLineEntry sits between the grid and
 * the window: grid callbacks reach it, it reads goods, pests and batches, then hands a LineChange
 * or a goods item to the window's hooks and moves the cursor. The lists read when a lookup opens
 * stay in its members, because Enter later compares the typed text with them. The free functions
 * hold the parts that need no state, such as number text, date changes and goods searches.
 * Handlers that return bool report whether the key was dealt with or the editor may close.
 */
#include "documents/ui/LineEntry.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/DateEdit.h"
#include "platform/text/Money.h"
#include "platform/ui/GridColumn.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TurkishText.h"
#include "platform/ui/Messages.h"
#include "documents/GoodsReads.h"
#include "documents/ui/EntryFrame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMenu>

namespace documents {

const QString kMalAdiBulunamadi = QStringLiteral("Bu isimde kayıtlı mal bilgisine rastlanmadı.!");

// The order of the entries is the column numbering: "No" is 0 and the rest follow
// SaleLineEntry::Col, from ColBarkod = 1 to ColSon = 10. Moving an entry without changing the enum
// sends every later column's input to the wrong handler.
std::vector<platform::ui::LineGridColumn> saleLineColumns(const std::array<int, 11>& w, int pestLength)
{
    using platform::ui::CellEditor;
    const QString digits = QStringLiteral(" .0123456789");
    const QString dateKeys = QStringLiteral(" 123456789");
    return {
        {.title = "No", .width = w[0]},
        {.title = " Mal BARKODU ", .width = w[1], .editor = CellEditor::Text, .maxLength = 24},
        {.title = " Mal ADI ", .width = w[2], .editor = CellEditor::Lookup, .maxLength = 24, .extraWidth = 32},
        {.title = "KDV", .width = w[3]},
        {.title = " Adet ", .width = w[4], .editor = CellEditor::Number, .maxLength = 9, .openKeys = digits,
         .format = platform::text::kQuantityMask},
        {.title = " Fiyat ", .width = w[5], .editor = CellEditor::Number, .maxLength = 15, .openKeys = digits,
         .format = ",0.######"},
        {.title = " Tutar ", .width = w[6], .format = ",0.00"},
        {.title = " Zararlı ", .width = w[7], .editor = CellEditor::Lookup, .maxLength = pestLength},
        {.title = "Sarj No", .width = w[8], .editor = CellEditor::Lookup, .maxLength = 16},
        {.title = "İmal Tarihi", .width = w[9], .editor = CellEditor::Date, .openKeys = dateKeys,
         .calendarTitle = "İmal Tarihini Giriniz", .format = "dd-mm-yyyy"},
        {.title = "Son Kullanım", .width = w[10], .editor = CellEditor::Date, .openKeys = dateKeys,
         .calendarTitle = "Son Kullanma Tarihini Giriniz.", .format = "dd-mm-yyyy"},
    };
}

// The grid owns the menu and the menu owns its actions; `items` only gives the caller pointers to
// them. The entries start disabled, and fillPriceMenu later gives them prices.
QMenu* makePriceMenu(platform::ui::LineGrid* grid, QAction* (&items)[4], const std::function<void(int)>& choose)
{
    auto* menu = new QMenu(grid);
    for (int i = 0; i < 4; ++i) {
        items[i] = menu->addAction(QStringLiteral("%1. Fiyat = ...").arg(i + 1));
        items[i]->setEnabled(false);
        // `i` is captured by value because the loop variable is gone when the entry is clicked.
        // The callback gets a level counted from 1, so the entry at index 0 chooses level 1.
        QObject::connect(items[i], &QAction::triggered, menu, [choose, i] { choose(i + 1); });
    }
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the click in viewport coordinates, so the viewport, not the grid
    // itself, maps it to the screen.
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    return menu;
}

// Array index i holds level i + 1. With a second price of 0, that entry reads "2. Fiyat = ..." and
// is disabled while the others can stay enabled; off the price column or on an empty line all four
// are reset this way.
void fillPriceMenu(QAction* (&items)[4], const GoodsLine& l, bool priceColumn)
{
    for (int i = 0; i < 4; ++i) {
        const double p = l.goods.SATISFIYATI[size_t(i)];
        const bool on = priceColumn && !l.empty() && p > 0;
        items[i]->setText(on ? QStringLiteral("&%1. Fiyat = ").arg(i + 1) +
                                   platform::text::formatFloat(QStringLiteral(",0.##"), p)
                             : QStringLiteral("%1. Fiyat = ...").arg(i + 1));
        items[i]->setEnabled(on);
    }
}

// 3 becomes 4 with plus and 2 with minus; 1 with minus and 0 with plus both give 0. The key
// handler reads 0 as "no change", so these keys can't bring a quantity down to zero or start one
// from zero.
double steppedQuantity(double quantity, bool plus)
{
    if (plus)
        return quantity > 0 ? quantity + 1 : 0;
    return quantity > 1 ? quantity - 1 : 0;
}

// The whole list is searched for an exact name before any prefix is tried, so with "ABC" ahead of
// "AB" in the list, typing "AB" still gives "AB". A text that matches nothing comes back
// unchanged, and the database search then decides.
QString lookedUpName(const QStringList& names, const QString& typed)
{
    if (typed.isEmpty() || names.contains(typed))
        return typed;
    for (const QString& n : names)
        if (platform::text::startsWithTurkish(n, typed))
            return n;
    return typed;
}

// A manufacture date replaces the line's expiry as well, even one typed earlier. An expiry date is
// set alone and leaves the manufacture date out of the change.
LineChange dateChange(bool manufacture, const QDate& date)
{
    LineChange c;
    if (manufacture) {
        c.manufacture = date;
        c.expiry = expiryFromManufacture(date);
    } else {
        c.expiry = date;
    }
    return c;
}

QString lowBatchStockText(const Batch& b, const QString& kalmistir)
{
    return b.SARJ_NO + QStringLiteral(" Şarz Numaralı Alıştan elinizde ") + floatText(b.STOK) +
           QStringLiteral(" elinizde adet ") + kalmistir + QStringLiteral(". \n\r") +
           QStringLiteral(" Adeti düzenleyerek yeniden satış yapınız.");
}

// Up to 15 significant digits without trailing zeros: 1234.50 becomes "1234,5". QString::number
// ignores the locale, so the point is the only separator there is to replace.
QString floatText(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }

QDateEdit* entryDateEdit(QWidget* parent, bool emptyAllowed)
{
    return new platform::ui::DateEdit(parent, emptyAllowed);
}

// The minimum date stands for a blank input, so it is turned into an invalid QDate and can't pass
// as a real date.
QDate entryDateValue(const QDateEdit* e) { return e->date() == e->minimumDate() ? QDate() : e->date(); }

QStatusBar* addGridFigures(QWidget* window, QVBoxLayout* box, std::initializer_list<GridFigure> figures)
{
    // Each new label is written through the caller's pointer, so the caller's label variables are
    // set once this returns. The first loop must come before the second, which puts those labels
    // in the row.
    auto* row = new QHBoxLayout;
    for (const GridFigure& f : figures)
        *f.label = new QLabel(window);
    for (const GridFigure& f : figures) {
        row->addWidget(new QLabel(f.caption, window));
        row->addWidget(*f.label);
    }
    box->addLayout(row);
    auto* status = new QStatusBar(window);
    status->setSizeGripEnabled(false);
    box->addWidget(status);
    return status;
}

// Stock equal to the critical level counts as low: with a level of 5, a stock of 5 is red and 6 is
// white. The label needs autoFillBackground, since it otherwise doesn't paint its palette's window
// colour.
void paintStock(QWidget* label, double stock, double critical)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, stock > critical ? Qt::white : Qt::red);
    label->setAutoFillBackground(true);
    label->setPalette(p);
}

void paintLabel(QWidget* label, const QColor& background, const QColor& text)
{
    platform::ui::paintBox(label, background, text);
}

std::optional<GoodsItem> typedGoods(platform::ui::LineGrid* grid, GoodsKey key, const QString& text,
                                    const QStringList& names, const QString& notFound,
                                    const std::function<void(const std::function<void()>&)>& guarded)
{
    // The name lookup stands on the first name that begins with what was
    // typed, as it does while typing; Enter takes that goods item.
    const QString value = key == GoodsKey::Name ? lookedUpName(names, text) : text;
    if (value.isEmpty()) {
        grid->beep();
        return std::nullopt;
    }
    // Indexed by GoodsKey, so the order must stay Barcode, Code, Name as in the enum.
    static const QString columns[] = {QStringLiteral("BARKOD"), QStringLiteral("ID"), QStringLiteral("ADI")};
    std::optional<GoodsItem> goods;
    guarded([&] { goods = findGoods(data::ZELPData->ReadTransaction(), columns[int(key)], value); });
    // Not found: said in words, the name's as the barcode's and the code's;
    // the editor stays for another try.
    if (!goods)
        platform::ui::messageDlg(key == GoodsKey::Name ? kMalAdiBulunamadi : notFound, platform::ui::MsgKind::Error,
                                 platform::ui::MsgButton::Ok | platform::ui::MsgButton::Help, 1121);
    return goods;
}

// Takes the wiring by value and moves its callbacks into the grid, so the caller's struct need not
// outlive the call. What those callbacks capture must live as long as the grid can call them.
void wireLineGrid(platform::ui::LineGrid* grid, LineGridWiring w)
{
    const int keyColumns = w.keyColumns;
    // The key columns are open on an empty line because they are what fills it. With keyColumns 2,
    // columns 1 and 2 always edit, while column 4 waits until the line has goods.
    grid->canEdit = [keyColumns, filled = w.filled](int line, int col) { return col <= keyColumns || filled(line); };
    grid->lookupItems = std::move(w.lookup);
    grid->editorEnter = std::move(w.editorEnter);
    grid->gridEnter = std::move(w.gridEnter);
    grid->gridKey = [key = std::move(w.key), clear = std::move(w.clear)](int line, int col, QKeyEvent* e) {
        // The window's own handler comes first and may claim any key, Backspace included; the line
        // is cleared only if it declines.
        if (key && key(line, col, e))
            return true;
        if (!documents::isPlainBackspace(e))
            return false;
        clear(line, col);
        return true;
    };
    if (w.entered)
        QObject::connect(grid, &platform::ui::LineGrid::cellEntered, grid, std::move(w.entered));
}

// The returned function keeps a reference to `names`, so that list must outlive the grid's lookup.
// The list is replaced only after the read has returned; a read that throws leaves the previous
// names.
std::function<QStringList(int, int)> goodsNameLookup(QStringList& names)
{
    return [&names](int, int) {
        documents::EntryFrame::guarded([&names] { names = readGoodsNames(data::ZELPData->ReadTransaction()); });
        return names;
    };
}

SaleLineEntry::SaleLineEntry(platform::ui::LineGrid* grid, GoodsLines& lines, Hooks hooks, Rules rules)
    : m_grid(grid), m_lines(lines), m_hooks(std::move(hooks)), m_rules(std::move(rules))
{
    // The grid callbacks set here capture `this`, so the object must stay at its address and
    // outlive their use. Quantity and price are seeded from the stored numbers instead of the cell
    // text, which the column masks format: 1234.5 opens as "1234,5".
    grid->editorSeed = [this](int line, int col) -> QString {
        const GoodsLine& l = m_lines.line(line);
        if (col == ColAdet && !l.empty())
            return floatText(l.quantity);
        if (col == ColFiyat && !l.empty())
            return floatText(l.price);
        if ((col == ColImal || col == ColSon) && !l.empty()) {
            const QDate d = col == ColImal ? l.manufacture : l.expiry;
            // A line without a date opens an empty editor, not a placeholder date.
            return d.isValid() ? platform::text::FormatDateTime(QStringLiteral("dd.mm.yyyy"), d) : QString();
        }
        return m_grid->cellText(line, col).trimmed();
    };
    grid->editorOpened = [this](int line, int col) { editorOpened(line, col); };
    grid->editorLeft = [this](int line, int col, const QString& text, bool changed) {
        editorLeft(line, col, text, changed);
    };
    wireLineGrid(grid, {
        .keyColumns = ColAdi,
        .filled = [this](int line) { return !m_lines.line(line).empty(); },
        .lookup = [this](int line, int col) -> QStringList {
            // Filled inside the guarded read, so a failed read gives an empty list. Each result is
            // also kept in a member: Enter matches names against goodsNames, acceptPest checks
            // pests, and takeBatch indexes batches by the highlighted entry.
            QStringList items;
            m_hooks.guarded([&] {
                const platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
                if (col == ColAdi) {
                    goodsNames = readGoodsNames(reader);
                    items = goodsNames;
                } else if (col == ColZararli) {
                    pests = goodsPests(reader, m_lines.line(line).goods.RECORD_NO);
                    items = pests;
                } else if (col == ColSarj) {
                    batches = goodsBatches(reader, m_lines.line(line).goods.RECORD_NO);
                    for (const Batch& b : batches)
                        items << b.SARJ_NO;
                }
            });
            return items;
        },
        .editorEnter = [this](int line, int col, const QString& text) { return editorEnter(line, col, text); },
        .gridEnter = [this](int line, int col) { gridEnter(line, col); },
        .key = [this](int line, int col, QKeyEvent* e) {
            if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            // "+" and "-" step the quantity in its own cell only: typed into
            // another cell (the price) they are that cell's keys, which a
            // number refuses with a beep.
            if (col != ColAdet || (e->text() != QLatin1String("+") && e->text() != QLatin1String("-")))
                return false;
            LineChange c;
            c.quantity = steppedQuantity(m_lines.line(line).quantity, e->text() == QLatin1String("+"));
            // A result of 0 writes nothing, yet the key still counts as handled, so "+" or "-"
            // isn't passed on as ordinary input to the quantity cell.
            if (c.quantity > 0)
                m_hooks.change(line, c);
            return true;
        },
        .clear = [this](int line, int col) { m_hooks.clear(line, col); },
        .entered = [this](int line, int col) { m_hooks.entered(line, col); },
    });
}

void SaleLineEntry::nextLine(int line)
{
    if (line >= m_lines.count())
        m_grid->moveTo(m_lines.count(), ColSon);
    else
        m_grid->moveTo(line + 1, entryCol);
}

// True means Enter is finished with, including the case where an empty cell only beeped and the
// cursor stayed. False leaves the move to gridEnter.
bool SaleLineEntry::moveOnEnter(int line, int col)
{
    if (m_grid->cellText(line, col).trimmed().isEmpty()) {
        m_grid->beep();
        return true;
    }
    switch (col) {
    case ColBarkod:
    case ColAdi:
    case ColKdv: m_grid->moveTo(line, ColAdet); return true;
    case ColAdet: m_grid->moveTo(line, ColFiyat); return true;
    case ColZararli: m_grid->moveTo(line, ColSarj); return true;
    case ColImal: m_grid->moveTo(line, ColSon); return true;
    case ColSon: nextLine(line); return true;
    case ColFiyat:
    case ColTutar:
    case ColSarj: return false;
    default: return true;
    }
}

void SaleLineEntry::moveAfterDate(int line, int col)
{
    if (col == ColImal)
        m_grid->moveTo(line, ColSon);
    else
        nextLine(line);
}

// With the price editor open only its text changes, and the price reaches the line when Enter is
// pressed there. Otherwise it is written to the current line at once. Level must be 1 to 4, as it
// indexes the four prices after subtracting 1.
void SaleLineEntry::choosePrice(int level)
{
    const int line = m_grid->currentLine();
    const double p = m_lines.line(line).goods.SATISFIYATI[size_t(level - 1)];
    if (m_grid->editorOpen() && m_grid->currentCol() == ColFiyat) {
        m_grid->setEditorText(floatText(p));
    } else {
        LineChange c;
        c.price = p;
        m_hooks.change(line, c);
    }
}

// False keeps the editor open for another try, which happens only when no goods were found. The
// quantity is written as parsed, with no check here.
bool SaleLineEntry::enterGoods(int line, int col, const QString& text)
{
    if (col == ColAdet) {
        LineChange c;
        c.quantity = parseTypedNumber(text);
        m_hooks.change(line, c);
        m_grid->moveTo(line, ColFiyat);
        return true;
    }
    const bool byName = col == ColAdi;
    const std::optional<GoodsItem> goods =
        typedGoods(m_grid, byName ? GoodsKey::Name : GoodsKey::Barcode, text, goodsNames,
                   QStringLiteral("Bu kodda kayıtlı mal bilgisine rastlanmadı.!"), m_hooks.guarded);
    if (!goods)
        return false;
    // Remembers whether the goods were found by barcode or by name, so nextLine starts the
    // following line in the same column.
    entryCol = byName ? 2 : 1;
    // The goods must be on the line before the cursor moves, since the quantity column can't be
    // edited on an empty line.
    m_hooks.setGoods(line, *goods);
    m_grid->moveTo(line, ColAdet);
    return true;
}

void SaleLineEntry::gridEnter(int line, int col)
{
    if (moveOnEnter(line, col))
        return;
    if (col == ColSarj) {
        nextLine(line);
        return;
    }
    // The price or the total: goods of list kind 1 need no pest or batch.
    if (current.LISTE_SEKLI != 1) {
        m_grid->moveTo(line, ColZararli);
        return;
    }
    LineChange c;
    // Only empty fields are filled, so a batch or pest already on the line survives Enter. The
    // price editor's own Enter handler instead overwrites both.
    if (m_lines.line(line).batch.isEmpty())
        c.batch = m_rules.listKindBatch;
    if (m_lines.line(line).pest.isEmpty())
        c.pest = QStringLiteral(".");
    m_hooks.change(line, c);
    nextLine(line);
}

void SaleLineEntry::editorOpened(int line, int col)
{
    // The flag makes the connection happen once. The editor widget is reused, and connecting at
    // each opening would add another popup to every right click.
    if (col == ColFiyat && m_priceMenu && !m_priceMenuOnEditor) {
        // The price editor's own menu is the price menu; the editor serves
        // other columns too, which keep the standard one.
        m_priceMenuOnEditor = true;
        if (auto* edit = qobject_cast<QLineEdit*>(m_grid->editorWidget())) {
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(edit, &QWidget::customContextMenuRequested, m_priceMenu, [this, edit](const QPoint& at) {
                if (m_grid->currentCol() == ColFiyat) {
                    m_priceMenu->popup(edit->mapToGlobal(at));
                } else {
                    QMenu* standard = edit->createStandardContextMenu();
                    // The caller owns the menu createStandardContextMenu returns. popup() comes
                    // back while it is still showing, so it is deleted on closing instead of here.
                    standard->setAttribute(Qt::WA_DeleteOnClose);
                    standard->popup(edit->mapToGlobal(at));
                }
            });
        }
    }
    // Uses the pests last read by the lookup and replaces whatever pest the line had. A goods item
    // without pests leaves the line alone.
    if (col == ColZararli && m_rules.firstPestOnOpen && !pests.isEmpty()) {
        LineChange c;
        c.pest = pests.first();
        m_hooks.change(line, c);
    }
}

bool SaleLineEntry::editorEnter(int line, int col, const QString& text)
{
    switch (col) {
    case ColBarkod:
    case ColAdi:
    case ColAdet: return enterGoods(line, col, text);
    case ColFiyat: {
        // The price editor takes up to six decimals.
        LineChange c;
        c.price = platform::text::roundMillionths(parseTypedNumber(text));
        // Goods of list kind 1 skip the pest and batch columns: both get fixed values in the same
        // change as the price, and the cursor goes to the next line. For other goods it stops at
        // the total.
        if (current.LISTE_SEKLI == 1) {
            c.batch = QStringLiteral("1");
            c.pest = QStringLiteral(".");
            m_hooks.change(line, c);
            nextLine(line);
        } else {
            m_hooks.change(line, c);
            m_grid->moveTo(line, ColTutar);
        }
        return true;
    }
    case ColZararli:
        // A new pest is written as it is when the editor is left.
        acceptPest(line, text);
        // The cursor moves on even if the pest was blank or couldn't be saved; in those cases the
        // line keeps its old pest.
        m_grid->moveTo(line, ColSarj);
        return true;
    case ColSarj: takeBatch(line, text, m_grid->editorIndex()); return true;
    case ColImal:
    case ColSon:
        if (takeDate(line, col, text, true))
            return true;
        m_grid->beep();
        return false;
    default: return true;
    }
}

// Covers input left without Enter, so nothing moves the cursor. The manufacture date is taken even
// when unchanged, which lets an empty editor become today's date where the rules say so. Other
// columns are not saved here.
void SaleLineEntry::editorLeft(int line, int col, const QString& text, bool changed)
{
    if (col == ColZararli && changed)
        acceptPest(line, text);
    else if (col == ColImal)
        takeDate(line, col, text, false);
}

void SaleLineEntry::takeBatch(int line, const QString& text, int index)
{
    // Clears the displayed stock first, so that leaving early with a typed batch doesn't keep
    // showing the stock of another one.
    if (m_hooks.batchStock)
        m_hooks.batchStock(nullptr);
    // The entry counts only if its number still equals the text. A user who highlights a batch and
    // then edits the number has typed a new one.
    const bool highlighted =
        index >= 0 && index < int(batches.size()) && batches[size_t(index)].SARJ_NO == text;
    // The batch brings no pest: the line keeps the one typed or chosen for it.
    LineChange c;
    if (!highlighted) {
        c.batch = text.trimmed();
        m_hooks.change(line, c);
        // A typed batch has no known dates, so the cursor goes to the manufacture date to have
        // them entered.
        m_grid->moveTo(line, ColImal);
        return;
    }
    const Batch b = batches[size_t(index)];
    const GoodsLine& l = m_lines.line(line);
    // This checks the line's own goods, not `current`. Goods of list kind 1 skip the stock check
    // unless the rule asks for it.
    if (m_rules.listKindBatchStock || l.goods.LISTE_SEKLI != 1) {
        if (m_hooks.batchStock)
            m_hooks.batchStock(&b);
        // More than the batch holds: the quantity is to be mended first.
        if (l.quantity > b.STOK) {
            // For example, a quantity of 5 against a batch holding 3. Returning before the change
            // is sent leaves the line's batch and dates as they were.
            platform::ui::messageDlg(lowBatchStockText(b, m_rules.kalmistir), platform::ui::MsgKind::Warning,
                                     unsigned(platform::ui::MsgButton::Ok));
            m_grid->moveTo(line, ColAdet);
            return;
        }
    }
    c.batch = b.SARJ_NO;
    c.manufacture = b.IMAL_TARIH;
    c.expiry = b.SON_TARIH;
    m_hooks.change(line, c);
    // The batch brought both dates with it, so the date columns are skipped.
    nextLine(line);
}

bool SaleLineEntry::takeDate(int line, int col, const QString& text, bool move)
{
    // A text that is no date changes nothing: the line keeps its dates.  The
    // date leaves the quantity alone: the quantity editor's last value may
    // belong to another line, or predate "+" and "-".
    const QDate d = m_rules.emptyManufactureToday && col == ColImal && text.trimmed().isEmpty()
                      ? QDate::currentDate()
                      : platform::ui::parseEditorDate(text);
    // The false result makes editorEnter beep and keep the editor open; editorLeft ignores it.
    if (!d.isValid())
        return false;
    m_hooks.change(line, dateChange(col == ColImal, d));
    if (move)
        moveAfterDate(line, col);
    return true;
}

void SaleLineEntry::acceptPest(int line, const QString& text)
{
    // Surrounding spaces are dropped before comparing, so they don't create a second pest. A blank
    // text returns without erasing the line's pest.
    const QString name = text.trimmed();
    if (name.isEmpty())
        return;
    if (!pests.contains(name)) {
        // A new pest of the goods, written at once in its own unit of work.
        try {
            const data::Outcome added = addPest(data::ZELPData->IBDatabase_ZELP, m_lines.line(line).goods.RECORD_NO, name);
            if (!added.written()) {
                if (added.check)
                    platform::ui::showMessage(data::messageOf(*added.check));
                // The pest was not written, so neither the list nor the line takes the name. A
                // message appears only if the outcome carries a check.
                return;
            }
            // Added only after the write succeeded. If the same name comes again, for instance
            // when the editor is left after Enter, it is found here and not written twice.
            pests << name;
        } catch (const platform::db::DbError& e) {
            platform::ui::showDbError(e);
            return;
        }
    }
    LineChange c;
    c.pest = name;
    m_hooks.change(line, c);
}

}  // namespace documents
