/*
 * Lists the stock of one chosen warehouse in a single grid, with a panel that spreads one row's
 * goods item over the warehouses. The combo FirmaSec and the box CB_Stokta are the inputs:
 * fillHeader refills the combo, buildStatements turns both into the grid's statement and
 * buildTitle names the result. A row reaches the panel through showWarehouses, called by the
 * grid's row drill-down and by the right button in eventFilter. The print form is a separate
 * column layout tied to the grid only by field names.
 */
#include "lists/Unit_Depo_Stoklar_Listesi.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"
#include "data/Unit_ZELPData.h"
#include "lists/DepoDagilimPaneli.h"
#include "lists/engine/GoodsReportReads.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

namespace depostok {
const QString kDepoAdet = QString::fromLatin1(platform::text::kQuantityMask);
}  // namespace depostok

TForm_Depo_Stoklar_Listesi::TForm_Depo_Stoklar_Listesi()
    : ListWindow(QStringLiteral("TForm_Depo_Stoklar_Listesi"), QStringLiteral("Depo Stok Listesi"),
                 Lifecycle::OnDemand)
{
    FirmaSec = new QComboBox(this);
    FirmaSec->setObjectName(QStringLiteral("FirmaSec"));
    FirmaSec->setMinimumWidth(180);
    // The number -1 stands for "no choice": the code tests for > 0, so this entry yields an empty
    // statement and an empty title.
    FirmaSec->addItem(QStringLiteral("Seçiniz"), -1);
    filterPanel()->addWidget(new QLabel(QStringLiteral("Depo :"), this));
    filterPanel()->addWidget(FirmaSec);
    // Connected after the first item is in, because adding an item to an empty combo moves its
    // index from -1 to 0 and would already signal a change.
    connect(FirmaSec, &QComboBox::currentIndexChanged, this, [this] { inputChanged(FirmaSec, true); });
    CB_Stokta = addOption(QStringLiteral("Stokta Olan Mallar"), false, false);
    connect(CB_Stokta, &QCheckBox::toggled, this, [this] {
        // Without a chosen warehouse there is nothing to narrow, and a hidden window needs no
        // reload; buildStatements reads the box again anyway.
        if (isVisible() && FirmaSec->currentData().toInt() > 0)
            reloadWaiting();
    });
    using depostok::kDepoAdet;
    // KAYIT_NO stays hidden but must remain a field of the row, since showWarehouses takes the
    // goods item's number from it.
    ListGrid& g = addGrid({{.field = "KAYIT_NO", .visible = false},
                           {.field = "NOSU", .title = "Mal No", .width = 60},
                           {.field = "BARKOD", .title = "Barkod", .width = 110},
                           {.field = "ADI", .title = "Adi", .width = 200},
                           {.field = "G_MIKTAR", .title = "Giren", .width = 80, .displayFormat = kDepoAdet},
                           {.field = "C_MIKTAR", .title = "Çıkan", .width = 80, .displayFormat = kDepoAdet},
                           {.field = "STOK", .title = "Stok", .width = 80, .displayFormat = kDepoAdet}});
    g.searchField = QStringLiteral("ADI");
    g.rowDrillDown = [this](int row) { showWarehouses(row); };
    // The right button opens the panel too (the pop-up keeps "Excel").
    g.grid->viewport()->installEventFilter(this);
    PNL_DEPOLAR = new DepoDagilimPaneli(this);
    connect(PNL_DEPOLAR, &DepoDagilimPaneli::sentBack, this, [this] { grid().grid->setFocus(); });
    resize(760, 540);
}

void TForm_Depo_Stoklar_Listesi::showWarehouses(int row)
{
    ListGrid& g = grid();
    // A row outside the model, such as -1 for no row, leaves the panel as it is.
    if (row < 0 || row >= g.model->rowCount())
        return;
    PNL_DEPOLAR->showFor(g.model->value(row, QStringLiteral("KAYIT_NO")).toInt(),
                         g.model->value(row, QStringLiteral("ADI")).toString());
}

void TForm_Depo_Stoklar_Listesi::fillHeader()
{
    // The warehouses again at every load; the choice kept by its number.
    const QVariant chosen = FirmaSec->currentData();
    // Clearing and refilling move the index, which would call inputChanged in the middle of a
    // load. The blocker lives to the end of the method and so covers setCurrentIndex too.
    const QSignalBlocker block(FirmaSec);
    FirmaSec->clear();
    FirmaSec->addItem(QStringLiteral("Seçiniz"), -1);
    for (const WarehouseChoice& d : readWarehouses(data::ZELPData->ReadTransaction()))
        FirmaSec->addItem(d.adi, d.recordNo);
    // If warehouse 7 was chosen and is no longer read, findData gives -1 and the combo falls back
    // to index 0, "Seçiniz".
    const int at = FirmaSec->findData(chosen);
    FirmaSec->setCurrentIndex(at < 0 ? 0 : at);
    // The panel belongs to a row of the previous load, so it does not stay up over the new rows.
    PNL_DEPOLAR->sendBack();
}

void TForm_Depo_Stoklar_Listesi::buildStatements()
{
    // Nothing until a warehouse is chosen.
    const int depo = FirmaSec->currentData().toInt();
    grid().statement = depo > 0 ? warehouseStockStatement(depo, CB_Stokta->isChecked()) : ListStatement();
}

QString TForm_Depo_Stoklar_Listesi::buildTitle()
{
    return FirmaSec->currentData().toInt() > 0 ? FirmaSec->currentText() + QStringLiteral(" Deposu Stok Listesi")
                                               : QString();
}

std::optional<ListReport> TForm_Depo_Stoklar_Listesi::printForm() { return TForm_MalDepoStoklariQR(); }

// Fields are matched by name with those of the grid, so a renamed field must change in both
// places. The hidden KAYIT_NO is not printed.
ListReport TForm_MalDepoStoklariQR()
{
    using depostok::kDepoAdet;
    ListReport r;
    r.heading = QStringLiteral("MAL DEPO STOK LİSTESİ");
    r.jobTitle = QStringLiteral("Mal Stok Listesi");
    r.columns = {{"Mal No", "NOSU", 16, Align::Right},        {.title = "Barkodu", .field = "BARKOD", .width = 34, .codeLength = data::kBarkodLength},
                 {.title = "Mal Adı", .field = "ADI", .width = 56, .wordLength = data::kNameWordLength},                      {"Giren", "G_MIKTAR", 22, Align::Right, kDepoAdet},
                 {"Çıkan", "C_MIKTAR", 22, Align::Right, kDepoAdet}, {"Stok", "STOK", 22, Align::Right, kDepoAdet}};
    return r;
}

bool TForm_Depo_Stoklar_Listesi::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport is watched, not the grid, because an item view gets its mouse presses there;
    // the position is then already in the coordinates indexAt expects.
    if (watched == grid().grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex at = grid().grid->indexAt(mouse->position().toPoint());
            // A press below the last row gives an invalid index and opens nothing.
            if (at.isValid()) {
                grid().grid->setCurrentIndex(at);
                showWarehouses(at.row());
            }
        }
    }
    // The press is not swallowed after the panel opens; the base class still decides, so the
    // pop-up menu can follow.
    return ListWindow::eventFilter(watched, event);
}

QWidget* makeDepoStoklarListesi(const QVariantList&) { return new TForm_Depo_Stoklar_Listesi; }

}  // namespace lists
