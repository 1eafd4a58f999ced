/*
 * Builds the contents list window around one query model and one grid. The constructor gives the
 * model its connection, key and statement and puts it under the grid, but leaves it closed;
 * showEvent opens it, so the rows are read when the window appears. The factory notes the newest
 * window in the global pointer, and the destructor takes it out again. The export works on the
 * grid itself, not on a second query.
 */
#include "records/Unit_Mal_ICERIK_LISTESI.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "records/engine/RecordReads.h"
#include "shell/GridExport.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace records {

QPointer<TForm_Mal_ICERIK_LISTESI> Form_Mal_ICERIK_LISTESI;

namespace {

using platform::ui::GridColumn;

std::vector<GridColumn> malColumns()
{
    const QColor lightGreen = platform::ui::fromWindowsColor(0xC0DCC0);
    return {
        {.field = "BARKOD", .title = "Barkod", .width = 115},
        {.field = "ADI", .title = "İlaç Adı", .width = 155},
        {.field = "RUHSAT_FIRMASI", .title = "Ürün Sahibi Firma", .width = 161},
        {.field = "GRUP1", .title = "Grup", .width = 110},
        {.field = "FORMULASYON", .title = "Formülasyon", .width = 66, .color = lightGreen},
        {.field = "ETKILIMADDE", .title = "Aktif Madde Adi ve Miktarı", .width = 270, .color = lightGreen},
    };
}

}  // namespace

TForm_Mal_ICERIK_LISTESI::TForm_Mal_ICERIK_LISTESI(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The factory creates the form without a parent, so closing it is what frees it, along with
    // the model, menu and grid it owns as children.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_Mal_ICERIK_LISTESI"));
    setWindowTitle(QStringLiteral("Mal Akif Madde ListesiFiyatlar Listesi"));

    RxDBGrid1 = new platform::ui::DataGrid(this);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setColumns(malColumns());
    // Dereferences the data module, which must therefore exist before this window is built.
    IBQuery_Mal = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    IBQuery_Mal->setObjectName(QStringLiteral("IBQuery_Mal"));
    IBQuery_Mal->setKeyField(QStringLiteral("RECORD_NO"));
    data::applyStatement(*IBQuery_Mal, goodsContentsList());
    RxDBGrid1->setQueryModel(IBQuery_Mal);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Excel1 = PopupMenu1->addAction(QStringLiteral("Excel"));
    Excel1->setObjectName(QStringLiteral("Excel1"));
    connect(Excel1, &QAction::triggered, this, &TForm_Mal_ICERIK_LISTESI::Excel1Click);
    RxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates; mapping it through the grid
    // itself would shift the menu by the height of the header.
    connect(RxDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(RxDBGrid1->viewport()->mapToGlobal(at)); });

    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çıkış"), Qt::Key_Escape);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    BitBtn_Cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    BitBtn_Cikis->setObjectName(QStringLiteral("BitBtn_Cikis"));
    connect(BitBtn_Cikis, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_Cikis);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RxDBGrid1);
    layout->addLayout(buttons);
    resize(900, 500);
}

TForm_Mal_ICERIK_LISTESI::~TForm_Mal_ICERIK_LISTESI()
{
    // A newer list may already have replaced this one in the pointer; without the test, the older
    // window's end would clear the newer one's entry.
    if (Form_Mal_ICERIK_LISTESI == this)
        Form_Mal_ICERIK_LISTESI = nullptr;
}

void TForm_Mal_ICERIK_LISTESI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window system sends such events too, for instance on restoring a minimised window; those
    // keep the rows already read.
    if (event->spontaneous())
        return;
    try {
        // Closing first makes a repeated show read the rows again.
        IBQuery_Mal->close();
        IBQuery_Mal->open();
    } catch (const platform::db::DbError& error) {
        // The error is reported here so that it does not leave the event handler; the window stays
        // up without fresh rows.
        platform::ui::showDbError(error);
    }
}

void TForm_Mal_ICERIK_LISTESI::Excel1Click() { shell::ExportRxDBGridToExcel(RxDBGrid1); }

QWidget* makeMalIcerikListesi(const QVariantList&)
{
    auto* form = new TForm_Mal_ICERIK_LISTESI;
    Form_Mal_ICERIK_LISTESI = form;
    return form;
}

}  // namespace records
