/*
 * Edits the goods in a table in place and keeps the last stored state of each row beside it.
 * load() fills m_rows and the cells from one read. Leaving a row, or closing the window, sends it
 * through writeRow(), which compares the cell texts with m_rows and saves only when something
 * differs. Grid row r and m_rows[r] have to stay the same item, and m_moving silences rowChanged()
 * while the code itself changes the grid.
 */
#include "Unit_MALDUZELT.h"

#include "platform/text/ErrorText.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace duzelt {

using platform::db::DbError;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace malduzelt {

enum Kind { Text, Real, Whole, Day };

// The kind of each editable column, in goodsColumns() order.
const Kind kKinds[] = {Text, Text, Text, Real, Text, Text, Day, Text, Text, Whole, Whole};

// Also the yardstick for a change: writeRow() formats the stored value here again and compares it
// with the cell, so an untouched cell gives the same text. A null becomes an empty text, so a null
// field left empty counts as unchanged.
QString cellText(const QVariant& v, Kind kind)
{
    if (v.isNull())
        return {};
    if (kind == Day)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (kind == Real)
        return platform::ui::typedText(v.toDouble(), -1);
    return v.toString();
}

// The cell's text as a value of its column; false with the message to tell.
bool cellValue(const QString& text, Kind kind, QVariant& value, QString& message)
{
    const QString t = text.trimmed();
    // Emptying a number or date cell stores null rather than being refused. Text columns go on to
    // the switch and keep what was typed, outer blanks included.
    if (t.isEmpty() && kind != Text) {
        value = QVariant();
        return true;
    }
    bool ok = true;
    switch (kind) {
    case Text: value = text; break;
    case Real: {
        // Read as every number typed is: "1.000,5" a thousand and a half, "1e3" none.
        const std::optional<double> n = platform::text::readTypedNumber(t);
        // A text that is no number still puts 0.0 into value, so value may be used only when the
        // result is true.
        ok = n.has_value();
        value = n.value_or(0.0);
        break;
    }
    case Whole: value = t.toInt(&ok); break;
    case Day: {
        const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        ok = d.isValid();
        value = d;
        // The date refusal carries its own message and returns here; falling out of the switch
        // would replace it with the one for numbers. "31.02.2024" has the right form but is no
        // day, so it ends here.
        if (!ok)
            message = platform::ui::DateEdit::invalidDateText(t);
        return ok;
    }
    }
    if (!ok)
        message = platform::text::notANumberText(t);
    return ok;
}

}  // namespace malduzelt

TForm_MALDUZELT::TForm_MALDUZELT(TDataModule2& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("Mal Düzelt"));
    Grid_Mal = new QTableWidget(0, 12);
    Grid_Mal->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Adı"), QStringLiteral("ambalajı"),
                                         QStringLiteral("Barkod"), QStringLiteral("KDV"), QStringLiteral("Etkili madde"),
                                         QStringLiteral("Üretici Firma"), QStringLiteral("Ruhsat Tarih"),
                                         QStringLiteral("Ruhsat No"), QStringLiteral("Formülasyon"),
                                         QStringLiteral("Faturalama"), QStringLiteral("Listeleme")});
    Grid_Mal->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Bt_Sil = new QPushButton(QStringLiteral("Sil"));
    Bt_Cikis = new QPushButton(QStringLiteral("Çıkış"));
    auto* box = new QVBoxLayout(this);
    box->addWidget(Grid_Mal);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Bt_Sil);
    buttons->addWidget(Bt_Cikis);
    box->addLayout(buttons);
    resize(900, 560);
    // A QDialog makes its push buttons auto-default, so Enter after typing in a cell could
    // otherwise press "Sil".
    for (QPushButton* b : {Bt_Sil, Bt_Cikis})
        b->setAutoDefault(false);
    connect(Bt_Sil, &QPushButton::clicked, this, &TForm_MALDUZELT::Bt_SilClick);
    connect(Bt_Cikis, &QPushButton::clicked, this, &QDialog::close);
    connect(Grid_Mal, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) { rowChanged(row, previous); });
    load();
}

void TForm_MALDUZELT::load()
{
    // The current cell may move while the table is filled; without the flag rowChanged() could
    // call writeRow() on a row whose cells do not exist yet.
    m_moving = true;
    try {
        Transaction reader(m_data.IBD_ZELP(), TransactionParams::reader());
        m_rows = repair::readGoods(reader);
    } catch (const DbError& e) {
        m_rows.clear();
        platform::ui::showDbError(e);
    }
    Grid_Mal->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        auto* no = new QTableWidgetItem(QString::number(m_rows[size_t(r)].recordId));
        // The number only identifies the item and cannot be edited. It takes grid column 0, so
        // values[c] stands in column c + 1 here and in writeRow().
        no->setFlags(no->flags() & ~Qt::ItemIsEditable);
        Grid_Mal->setItem(r, 0, no);
        for (int c = 0; c < int(m_rows[size_t(r)].values.size()); ++c)
            Grid_Mal->setItem(r, c + 1, new QTableWidgetItem(malduzelt::cellText(m_rows[size_t(r)].values[size_t(c)],
                                                                                 malduzelt::kKinds[c])));
    }
    m_moving = false;
}

// True means "nothing stands in the way", which covers an unchanged row and a row outside the
// list, such as -1 when no cell is current.
bool TForm_MALDUZELT::writeRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return true;
    // Parsed values go into a copy, so a bad cell in the middle of the row leaves m_rows as last
    // stored.
    repair::GoodsRow changed = m_rows[size_t(row)];
    bool differs = false;
    for (int c = 0; c < int(changed.values.size()); ++c) {
        const QString text = Grid_Mal->item(row, c + 1)->text();
        if (text == malduzelt::cellText(changed.values[size_t(c)], malduzelt::kKinds[c]))
            continue;
        QString message;
        if (!malduzelt::cellValue(text, malduzelt::kKinds[c], changed.values[size_t(c)], message)) {
            platform::ui::messageDlg(message, MsgKind::Error, unsigned(MsgButton::Ok));
            return false;
        }
        differs = true;
    }
    if (!differs)
        return true;
    if (!writtenShown(m_data, [&](platform::db::Connection& c) { return repair::saveGoods(c, changed); }))
        return false;
    // Taken over only after the save succeeded. After a refusal the cells still differ from
    // m_rows, so the next attempt writes them again.
    m_rows[size_t(row)] = changed;
    return true;
}

void TForm_MALDUZELT::rowChanged(int row, int previous)
{
    // previous == row is a move between columns of one row, and previous is -1 when the first cell
    // becomes current; neither leaves a row.
    if (m_moving || previous == row || previous < 0)
        return;
    if (!writeRow(previous)) {
        // The row stays in edit until it can be written.
        m_moving = true;
        // Jumping back fires currentCellChanged again; m_moving keeps that from trying to write
        // the row just moved to.
        Grid_Mal->setCurrentCell(previous, Grid_Mal->currentColumn());
        m_moving = false;
    }
}

void TForm_MALDUZELT::Bt_SilClick()
{
    const int row = Grid_Mal->currentRow();
    if (row < 0 || row >= int(m_rows.size()))
        return;
    const int goods = m_rows[size_t(row)].recordNo;
    if (!writtenShown(m_data, [&](platform::db::Connection& c) { return repair::deleteGoods(c, goods); }))
        return;
    // removeRow() can change the current cell while m_rows is already one shorter. Handled as a
    // normal move, the old index would compare one item's cells with another item's values.
    m_moving = true;
    m_rows.erase(m_rows.begin() + row);
    Grid_Mal->removeRow(row);
    m_moving = false;
}

void TForm_MALDUZELT::closeEvent(QCloseEvent* event)
{
    // The current row has not been left yet, so its edits are written here. When that is refused
    // the window stays open with the typed text.
    if (!writeRow(Grid_Mal->currentRow())) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace duzelt
