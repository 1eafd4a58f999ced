/*
 * Finds goods by an ingredient text, shows the stock of the current match and emits the record
 * number of the one chosen. search fills the grid and m_records side by side, so row r of the grid
 * belongs to element r of m_records; rowChanged and choose depend on that to get from the current
 * row to its record number. Both must therefore be filled and emptied together.
 */
#include "documents/ui/EtkenPanel.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/DbErrors.h"
#include "platform/text/NumberFormat.h"
#include "documents/GoodsReads.h"
#include "documents/ui/LineEntry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace documents {

EtkenPanel::EtkenPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Edit_Etken = new QLineEdit(this);
    BitBtn_EtkenAra = new QPushButton(QStringLiteral("ARA"), this);
    row->addWidget(new QLabel(QStringLiteral("Etken Made :"), this));
    row->addWidget(Edit_Etken, 1);
    row->addWidget(BitBtn_EtkenAra);
    v->addLayout(row);
    Grid_Etken = new QTableWidget(0, 2, this);
    Grid_Etken->setHorizontalHeaderLabels({QStringLiteral("ADI"), QStringLiteral("ETKILIMADDE")});
    Grid_Etken->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Etken->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Etken->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_Etken->verticalHeader()->hide();
    Grid_Etken->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(Grid_Etken, 1);
    auto* foot = new QHBoxLayout;
    Label_EtkenStok = new QLabel(this);
    BitBtn_EtkenSec = new QPushButton(QStringLiteral("SEÇ"), this);
    BitBtn_EtkenKapat = new QPushButton(QStringLiteral("Kapat"), this);
    foot->addWidget(new QLabel(QStringLiteral("Stok"), this));
    foot->addWidget(Label_EtkenStok, 1);
    foot->addWidget(BitBtn_EtkenSec);
    foot->addWidget(BitBtn_EtkenKapat);
    v->addLayout(foot);
    setGeometry(60, 200, 600, 300);
    // An explicit hide keeps the panel from appearing along with its parent; open shows it.
    hide();

    connect(BitBtn_EtkenAra, &QPushButton::clicked, this, &EtkenPanel::search);
    connect(Edit_Etken, &QLineEdit::returnPressed, this, &EtkenPanel::search);
    connect(Grid_Etken, &QTableWidget::currentCellChanged, this, &EtkenPanel::rowChanged);
    connect(Grid_Etken, &QTableWidget::cellDoubleClicked, this, &EtkenPanel::choose);
    connect(BitBtn_EtkenSec, &QPushButton::clicked, this, &EtkenPanel::choose);
    connect(BitBtn_EtkenKapat, &QPushButton::clicked, this, [this] {
        // Closing drops the results but keeps the search text, whereas choosing leaves both for
        // the next time.
        Grid_Etken->setRowCount(0);
        m_records.clear();
        hide();
        emit closed();
    });
}

void EtkenPanel::open()
{
    show();
    raise();
    Edit_Etken->setFocus();
}

void EtkenPanel::search()
{
    // Emptied before the length test, so a text that is too short leaves no old matches behind.
    // "abc" ends with an empty grid, "abcd" is searched; spaces count, as the text is not trimmed.
    Grid_Etken->setRowCount(0);
    m_records.clear();
    const QString text = Edit_Etken->text();
    if (text.size() < 4)
        return;
    try {
        for (const IngredientMatch& m : goodsByIngredient(data::ZELPData->ReadTransaction(), text)) {
            const int r = Grid_Etken->rowCount();
            Grid_Etken->insertRow(r);
            Grid_Etken->setItem(r, 0, new QTableWidgetItem(m.ADI));
            Grid_Etken->setItem(r, 1, new QTableWidgetItem(m.ETKILIMADDE));
            m_records.push_back(m.RECORD_NO);
        }
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    // Making the first row current raises currentCellChanged, and through it rowChanged shows that
    // row's stock without a click.
    if (Grid_Etken->rowCount() > 0)
        Grid_Etken->setCurrentCell(0, 0);
}

void EtkenPanel::rowChanged()
{
    const int r = Grid_Etken->currentRow();
    // An empty grid has the current row -1, and while search adds a row the grid is briefly one
    // ahead of m_records; neither may index the vector.
    if (r < 0 || r >= int(m_records.size()))
        return;
    try {
        const platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
        const int mal = m_records[size_t(r)];
        // The stock is asked for the depot in AppSettings, the critical level below by goods
        // alone; paintStock gets both.
        const double stok = goodsStock(reader, mal, data::ZELPData->AppSettings.DepoRECORDNO);
        Label_EtkenStok->setText(platform::text::quantity(stok));
        paintStock(Label_EtkenStok, stok, goodsCriticalLevel(reader, mal));
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

void EtkenPanel::choose()
{
    // Reached by a double click and by the button. With no current row the panel stays open and
    // nothing is emitted.
    const int r = Grid_Etken->currentRow();
    if (r < 0 || r >= int(m_records.size()))
        return;
    // Hidden first, so whoever receives chosen acts with the panel already out of the way. closed
    // is not emitted on this path.
    hide();
    emit chosen(m_records[size_t(r)]);
}

}  // namespace documents
