/*
 * Shows one bank's open card receivables at two levels: totals per due date in RX_LISTE and, for
 * the current date row, the single receivables in RX_DETAY. BankRecordNo has to be set before the
 * window is shown, because the first show event already reads with it. m_detail records which of
 * the two grids is visible; the list button and a double click on either grid go through
 * BT_LISTEClick, which switches on that flag. The count and total labels are refilled with each
 * successful switch, so they belong to the grid on screen.
 */
#include "collections/Unit_BANKA_POS_DURUM.h"

#include "collections/CardReceivableViews.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/EntryFrame.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "shell/GridExport.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace collections {

// Builds widgets and connections without reading data, since BankRecordNo is still 0 while the
// constructor runs.
TFORM_BANKA_POST_DURUM::TFORM_BANKA_POST_DURUM(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FORM_BANKA_POST_DURUM"));
    setWindowTitle(QStringLiteral("Banka POST Durum"));
    using platform::ui::InputKind;
    auto* panel = new QWidget(this);
    Label_BankaNo = new QLabel(this);
    Label_Adi = new QLabel(this);
    Label_CihazNo = new QLabel(this);
    Label_GunSayisi = new QLabel(this);
    Label_Adet = new QLabel(this);
    Label_Toplam = new QLabel(this);
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral("Banka No :"), .name = "Label_BankaNo", .kind = InputKind::Widget,
          .widget = Label_BankaNo},
         {.caption = QStringLiteral("Adı :"), .name = "Label_Adi", .kind = InputKind::Widget, .widget = Label_Adi}},
        {{.caption = QStringLiteral("Cihan No :"), .name = "Label_CihazNo", .kind = InputKind::Widget,
          .widget = Label_CihazNo},
         {.caption = QStringLiteral("Geri Ödeme Gün Sayısı :"), .name = "Label_GunSayisi", .kind = InputKind::Widget,
          .widget = Label_GunSayisi}},
        {{.caption = QStringLiteral("Adet"), .name = "Label_Adet", .kind = InputKind::Widget, .widget = Label_Adet},
         {.caption = QStringLiteral("Toplam "), .name = "Label_Toplam", .kind = InputKind::Widget,
          .widget = Label_Toplam}},
    });
    RX_LISTE = makeReceivableGrid(this, "RX_LISTE", {
        {.field = "VADE", .title = "Vade", .width = 80, .displayFormat = "dd.MM.yy"},
        {.field = "ADET", .title = "Adet", .width = 60},
        {.field = "TOPLAM", .title = "Meblağ", .width = 100, .displayFormat = ",0.00", .tag = 1},
    });
    RX_DETAY = makeReceivableGrid(this, "RX_DETAY", receivableColumns());
    BT_LISTE = new QPushButton(QStringLiteral("Listele"), this);
    BT_LISTE->setObjectName(QStringLiteral("BT_LISTE"));
    Excel1 = new QPushButton(QStringLiteral("Excel"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Çık"), this);
    platform::ui::addCommands(this, {{.name = "Action_cik", .caption = QStringLiteral("Çık"),
                                      .shortcut = QKeySequence(Qt::Key_Escape),
                                      .opener = [this] { Action_cikExecute(); }}});
    connect(BT_LISTE, &QPushButton::clicked, this, [this] { BT_LISTEClick(); });
    connect(Excel1, &QPushButton::clicked, this, [this] { Excel1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Action_cikExecute(); });
    connect(RX_LISTE, &QAbstractItemView::doubleClicked, this, [this] { RX_LISTEDblClick(); });
    connect(RX_DETAY, &QAbstractItemView::doubleClicked, this, [this] { RX_DETAYDblClick(); });

    // Both grids have the same stretch, but one of them is hidden whenever data is shown, so the
    // visible one gets the whole middle of the window.
    auto* top = new QVBoxLayout(this);
    top->addWidget(panel);
    top->addWidget(RX_LISTE, 1);
    top->addWidget(RX_DETAY, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Excel1);
    bar->addStretch();
    bar->addWidget(BT_LISTE);
    bar->addWidget(BitBtn1);
    top->addLayout(bar);
    resize(560, 480);
}

void TFORM_BANKA_POST_DURUM::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        // Set before FormShow, so a further show event, for instance after the window was hidden,
        // does not read again and throw the user back from the detail to the date list.
        m_shown = true;
        FormShow();
    }
}

void TFORM_BANKA_POST_DURUM::FormShow() { showByDate(); }

void TFORM_BANKA_POST_DURUM::showByDate()
{
    // The switch to the date list comes before the read, so m_detail and the visible grid agree
    // even when the read fails.
    m_detail = false;
    RX_DETAY->hide();
    RX_LISTE->show();
    documents::EntryFrame::guarded([this] {
        const auto bank = readCardBank(data::reader(), BankRecordNo);
        // An unknown bank blanks the four labels and leaves rows empty, which gives a count of 0.
        Label_BankaNo->setText(bank ? QString::number(bank->recordId) : QString());
        Label_Adi->setText(bank ? bank->adi : QString());
        Label_CihazNo->setText(bank ? bank->cihazNo : QString());
        Label_GunSayisi->setText(bank ? QString::number(bank->gunSayisi) : QString());
        std::vector<std::vector<QVariant>> rows;
        if (bank)
            for (const DueDateTotal& d : readDueDateTotals(data::reader(), bank->recordId))
                rows.push_back({d.vade, d.adet, d.toplam});
        // Taken before rows is moved into showRows; after the move its size could no longer be
        // relied on.
        const int n = int(rows.size());
        const double total = showRows(RX_LISTE, {QStringLiteral("VADE"), QStringLiteral("ADET"),
                                                 QStringLiteral("TOPLAM")}, std::move(rows), QStringLiteral("TOPLAM"));
        // The count here is the number of due dates. Two dates with 4 and 6 receivables show 2,
        // while the detail of the first date shows the count of its own receivables.
        showCountAndTotal(Label_Adet, Label_Toplam, n, total);
    });
}

void TFORM_BANKA_POST_DURUM::BT_LISTEClick()
{
    if (m_detail) {
        showByDate();
        return;
    }
    // A current row without a valid date has no detail to open, so the date list stays as it is.
    const QDate vade = RX_LISTE->currentValue(QStringLiteral("VADE")).toDate();
    if (!vade.isValid())
        return;
    // Here the grids are switched after the read. If listReceivables throws, the lines below it
    // are skipped and the date list remains visible with m_detail still false.
    documents::EntryFrame::guarded([&] {
        const ListedTotals t = listReceivables(RX_DETAY, receivablesStatement(BankRecordNo, vade, DueSelection::On));
        showCountAndTotal(Label_Adet, Label_Toplam, t.count, t.total);
        m_detail = true;
        RX_LISTE->hide();
        RX_DETAY->show();
    });
}

void TFORM_BANKA_POST_DURUM::RX_LISTEDblClick() { BT_LISTEClick(); }
void TFORM_BANKA_POST_DURUM::RX_DETAYDblClick() { BT_LISTEClick(); }
void TFORM_BANKA_POST_DURUM::Action_cikExecute() { close(); }

void TFORM_BANKA_POST_DURUM::Excel1Click()
{
    shell::ExportRxDBGridToExcel(RX_LISTE);
}

// The window has no parent and deletes itself on close, so the caller must not keep the pointer
// beyond that. A missing argument yields 0 as the bank number.
QWidget* makeBankaPostDurum(const QVariantList& args)
{
    auto* w = new TFORM_BANKA_POST_DURUM;
    w->BankRecordNo = args.value(0).toInt();
    return w;
}

}  // namespace collections
