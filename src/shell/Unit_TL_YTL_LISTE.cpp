/*
 * Builds a window with a grid of sale lines and fills it on each show. The constructor sets up the
 * model, the columns and two ways to close, but loads no lines. Showing the window runs open(),
 * which gathers the lines of EkHesapRecordNo as plain rows in memory and hands them to the model
 * in one step. Values and columns meet through kFields, so the row building has to follow its
 * order.
 */
#include "shell/Unit_TL_YTL_LISTE.h"

#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using platform::db::DbError;

namespace {

const QString kYtl = QStringLiteral(",0.00 YTL");
const QString kTl = QStringLiteral(",0 TL");
// The order here is also the order of the values in each row that open() builds. A field added or
// moved in one place has to be added or moved in the other, or values end up under the wrong name.
const QStringList kFields{QStringLiteral("SATISFISRECORDNO"), QStringLiteral("ISLEMTARIHI"), QStringLiteral("ADI"),
                          QStringLiteral("ADET"),             QStringLiteral("FIYAT"),       QStringLiteral("YTL_TUTAR"),
                          QStringLiteral("TL_FIYAT"),         QStringLiteral("TL_TUTAR"),    QStringLiteral("FARK")};

}  // namespace

TForm_TL_YTL_LISTE::TForm_TL_YTL_LISTE(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form_TL_YTL_LISTE"));
    setWindowTitle(QStringLiteral("YTL ve TL Fiyatlar"));
    // Closing destroys the window, so a plain pointer kept by the opener must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);

    IBQuery1 = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    RxDBGrid1 = new platform::ui::DataGrid(this);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setQueryModel(IBQuery1);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setColumns({
        {.field = "SATISFISRECORDNO", .title = "NO"},
        {.field = "ISLEMTARIHI", .title = "Tarih", .width = 70},
        {.field = "ADI", .title = "Mal Adı", .width = 200},
        {.field = "ADET", .title = "", .displayFormat = ",0.###"},
        {.field = "FIYAT", .title = "YTL Fiyat", .width = 90, .displayFormat = kYtl},
        {.field = "YTL_TUTAR", .title = "YTL Tutar", .width = 90, .displayFormat = kYtl},
        {.field = "TL_FIYAT", .title = "TL Fiyatı", .width = 110, .displayFormat = kTl},
        {.field = "TL_TUTAR", .title = "TL Tutar", .width = 110, .displayFormat = kTl},
        {.field = "FARK", .title = "Fark", .width = 80, .displayFormat = kYtl, .color = QColor(Qt::red),
         .textColor = QColor(Qt::white)},
    });
    // Gives the model its field names with no rows yet; the lines come with the first show.
    IBQuery1->setRows(kFields, {});

    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Cik->setObjectName(QStringLiteral("BitBtn_Cik"));
    BitBtn_Cik->setAutoDefault(false);
    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), QKeySequence(Qt::Key_Escape));
    // The window sees Esc before its controls.
    Action_Cik->setShortcutContext(Qt::WindowShortcut);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn_Cik);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RxDBGrid1, 1);
    layout->addLayout(buttons);
    resize(900, 400);
}

void TForm_TL_YTL_LISTE::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    open();
}

void TForm_TL_YTL_LISTE::open()
{
    // Filled apart from the model. When readTlYtlLines throws, nothing has been pushed, so after
    // the message the grid is set to empty instead of keeping the lines of an earlier show.
    std::vector<std::vector<QVariant>> rows;
    try {
        for (const data::TlYtlLine& l : data::readTlYtlLines(data::ZELPData->ReadTransaction(), EkHesapRecordNo)) {
            const TlYtlAmounts& a = l.amounts;
            // Nine values in the order of kFields: five from the line itself, then the four
            // computed amounts, so a.fark as the ninth lands in FARK.
            rows.push_back({l.SATISFISRECORDNO, l.ISLEMTARIHI, l.ADI, l.ADET, l.FIYAT, a.ytlTutar, a.tlFiyat,
                            a.tlTutar, a.fark});
        }
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
    IBQuery1->setRows(kFields, std::move(rows));
}

}  // namespace shell
