/*
 * Shows one ledger account with its totals and a table of its months, which can be exported from a
 * context menu. The constructor builds the grid, the menu and the three total boxes;
 * computeFigures then fills them from one CariFigures. The debit and credit totals are also kept
 * as numbers, because openStatement decides by them whether a double click on a total opens the
 * account's statement.
 */
#include "details/Unit_CariDetay.h"

#include "data/Unit_ZELPData.h"
#include "details/CreditBalanceBox.h"
#include "details/engine/AccountFigures.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/SpreadsheetExport.h"
#include "shell/Openers.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QVBoxLayout>

namespace details {

namespace {

const QColor kTotals(174, 208, 183);
const QColor kMonthColumns(192, 220, 192);

}  // namespace

TForm_CariDetay::TForm_CariDetay(QWidget* parent) : DetailWindow("Form_CariDetay", QStringLiteral("Cari Detay"), parent)
{
    auto* info = new QGroupBox(QStringLiteral(" Cari Bilgileri "), this);
    auto* infoGrid = new QGridLayout(info);
    infoGrid->addWidget(caption(QStringLiteral("Cari No :")), 0, 0, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_CariNo", QColor(255, 0, 0), QColor(255, 255, 255)), 0, 1);
    infoGrid->addWidget(caption(QStringLiteral("Cari Kodu :")), 0, 2, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_CariKodu", QColor(0, 255, 255)), 0, 3);
    infoGrid->addWidget(caption(QStringLiteral("Cari Adı :")), 1, 0, Qt::AlignRight);
    infoGrid->addWidget(makeTextBox("ST_CariAdi"), 1, 1, 1, 3);

    auto* months = new QGroupBox(QStringLiteral(" Yıllık - Aylık Dağılım "), this);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The order of the columns matters: the rows given to showMonthRows are plain lists of values
    // without field names, so f.aylar has to follow the same order. No row gets a colour of its
    // own here; the amount columns carry theirs.
    RxDBGrid1 = makeMonthTable(
        "RxDBGrid1", "Rx",
        {{.field = "YIL", .title = "Yıllar", .width = 40},
         {.field = "AY", .title = "Aylar", .width = 60},
         {.field = "BORCT", .title = "Borç", .width = 90, .displayFormat = ",0.00", .tag = 1, .color = kMonthColumns},
         {.field = "ALACAKT", .title = "Alacak", .width = 90, .displayFormat = ",0.00", .tag = 1,
          .color = kMonthColumns},
         {.field = "BAKIYET", .title = "Bakiye", .width = 100, .alignment = right, .color = kMonthColumns},
         {.field = "TOPBAK", .title = "Toplam Bakiye", .width = 110, .alignment = right,
          .color = QColor(240, 202, 166)}},
        [](int) { return false; }, {});
    PopupMenu1 = new QMenu(this);
    Excel1 = PopupMenu1->addAction(QStringLiteral("Excel"));
    Excel1->setObjectName(QStringLiteral("Excel1"));
    connect(Excel1, &QAction::triggered, this,
            [this] { platform::ui::exportGridToSpreadsheet(RxDBGrid1, data::ZELPData->DealerName()); });
    // Without this policy Qt does not emit customContextMenuRequested and the menu would never
    // open.
    RxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt gives the position relative to the viewport, so it is mapped from
    // there; mapping from the grid itself would shift the menu by the height of the header.
    connect(RxDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(RxDBGrid1->viewport()->mapToGlobal(at)); });
    (new QVBoxLayout(months))->addWidget(RxDBGrid1);

    auto* totals = new QGroupBox(QStringLiteral(" Toplamlar "), this);
    auto* totalsGrid = new QGridLayout(totals);
    const std::pair<const char*, const char*> heads[] = {
        {"Borç Toplamı", "ST_Borc"}, {"Alacak Toplamı", "ST_Alacak"}, {"Toplam Bakiye", "ST_Bakiye"}};
    for (int i = 0; i < 3; ++i) {
        totalsGrid->addWidget(caption(QString::fromUtf8(heads[i].first)), 0, i, Qt::AlignCenter);
        QLabel* b = makeBox(heads[i].second, kTotals);
        b->setAlignment(right);
        totalsGrid->addWidget(b, 1, i);
        // The three totals lead to the same statement, as it lists debits and credits together.
        onClicks(b, {}, [this] { openStatement(); });
    }

    // No "Listeler" and no "Yardım" here.
    BitBtn_Listeler->hide();
    BitBtn_Yardim->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    // The stretch factor gives added height to the month table, while the groups above and below
    // keep theirs.
    layout->addWidget(months, 1);
    layout->addWidget(totals);
    layout->addLayout(buttonRow());
    resize(568, 399);
}

void TForm_CariDetay::computeFigures(platform::db::ReadHandle reader)
{
    // Today is taken from this computer's clock, not from the database server.
    const CariFigures f = readCariFigures(reader, RecordNo, QDate::currentDate());
    // An account that is not found leaves the number empty rather than showing the requested
    // RecordNo.
    setText("ST_CariNo", f.found ? QString::number(f.recordId) : QString());
    setText("ST_CariKodu", f.id);
    setText("ST_CariAdi", f.adi);
    // Kept beside the boxes because these hold only formatted text, which openStatement could not
    // compare with 0.
    m_borc = f.balance.borc;
    m_alacak = f.balance.alacak;
    setText("ST_Borc", platform::text::Format(QStringLiteral("%0.2n"), {f.balance.borc}));
    setText("ST_Alacak", platform::text::Format(QStringLiteral("%0.2n"), {f.balance.alacak}));
    showCreditBalance(box("ST_Bakiye"), f.balance.bakiye, f.balance.credit);
    showMonthRows(RxDBGrid1, f.aylar);
}

void TForm_CariDetay::openStatement()
{
    // Tests the two totals and not the balance: an account with 500 debit and 500 credit has a
    // balance of 0 but still has movements to list. Before the first computeFigures both are 0, so
    // nothing opens then either.
    if (m_borc == 0 && m_alacak == 0)
        return;
    shell::open(shell::OpenerId::ShowCariIslemDokumu, {RecordNo});
}

QWidget* makeCariDetay(const QVariantList& args) { return makeDetailWindow<TForm_CariDetay>(args); }

}  // namespace details
