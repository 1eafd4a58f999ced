#include "collections/Unit_BANKA_POST_TAHSIL.h"

#include "collections/CardReceivableViews.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Messages.h"
#include "shell/GridExport.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace collections {

TFORM_BANKA_POST_TAHSIL::TFORM_BANKA_POST_TAHSIL(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FORM_BANKA_POST_TAHSIL"));
    setWindowTitle(QStringLiteral("Banka POST İşlemleri"));
    DateEdit1 = documents::entryDateEdit(this, false);
    auto* panel = new QWidget(this);
    using platform::ui::InputKind;
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral(" Post Kontrol Tarihi  :"), .name = "DateEdit1", .kind = InputKind::Widget,
          .widget = DateEdit1}},
    });
    RX_LISTE = makeReceivableGrid(this, "RX_LISTE", {
        {.field = "BANKA_ADI", .title = "Banka", .width = 180},
        {.field = "ADET", .title = "Adet Tahsilat", .width = 90},
        {.field = "MEBLAG", .title = "Meblağ", .width = 100, .displayFormat = ",0.00", .tag = 1},
    });
    RX_DETAY = makeReceivableGrid(this, "RX_DETAY", receivableColumns());
    BT_LISTE = new QPushButton(QStringLiteral("Listele"), this);
    BT_LISTE->setObjectName(QStringLiteral("BT_LISTE"));
    BT_OK = new QPushButton(QStringLiteral("OK"), this);
    BT_OK->setObjectName(QStringLiteral("BT_OK"));
    Kayit = new QPushButton(QStringLiteral("Kayıt"), this);
    Kayit->setObjectName(QStringLiteral("Kayit"));
    Excel1 = new QPushButton(QStringLiteral("Excel"), this);
    Cik = new QPushButton(QStringLiteral("Çık"), this);
    platform::ui::addCommands(this, {{.name = "Action_Cik", .caption = QStringLiteral("Çık"),
                                      .shortcut = QKeySequence(Qt::Key_Escape),
                                      .opener = [this] { Action_CikExecute(); }}});
    connect(BT_LISTE, &QPushButton::clicked, this, [this] { BT_LISTEClick(); });
    connect(BT_OK, &QPushButton::clicked, this, [this] { BT_OKClick(); });
    connect(Kayit, &QPushButton::clicked, this, [this] { Act_KayitExecute(); });
    connect(Excel1, &QPushButton::clicked, this, [this] { Excel1Click(); });
    connect(Cik, &QPushButton::clicked, this, [this] { Action_CikExecute(); });
    connect(RX_LISTE, &QAbstractItemView::doubleClicked, this, [this] { RX_LISTEDblClick(); });
    connect(RX_DETAY, &QAbstractItemView::doubleClicked, this, [this] { RX_DETAYDblClick(); });
    connect(DateEdit1, &QDateEdit::dateChanged, this, [this] {
        if (m_shown)
            DateEdit1Change();
    });

    auto* top = new QVBoxLayout(this);
    top->addWidget(panel);
    top->addWidget(RX_LISTE, 1);
    top->addWidget(RX_DETAY, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Excel1);
    bar->addStretch();
    for (QPushButton* b : {BT_LISTE, BT_OK, Kayit, Cik})
        bar->addWidget(b);
    top->addLayout(bar);
    resize(560, 480);
}

void TFORM_BANKA_POST_TAHSIL::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        FormShow();
        m_shown = true;
    }
}

void TFORM_BANKA_POST_TAHSIL::FormShow()
{
    {
        const QSignalBlocker quiet(DateEdit1);
        DateEdit1->setDate(QDate::currentDate());
    }
    showList();
}

void TFORM_BANKA_POST_TAHSIL::showList()
{
    m_detail = false;
    RX_DETAY->hide();
    RX_LISTE->show();
    BT_OK->hide();
    BT_LISTE->show();
    documents::EntryFrame::guarded([this] {
        std::vector<std::vector<QVariant>> rows;
        for (const BankDueTotal& b : readBankDueTotals(data::reader(), DateEdit1->date()))
            rows.push_back({b.bankaAdi, b.adet, b.meblag, b.bankaId});
        showRows(RX_LISTE, {QStringLiteral("BANKA_ADI"), QStringLiteral("ADET"), QStringLiteral("MEBLAG"),
                            QStringLiteral("BANKA_ID")},
                 std::move(rows), QStringLiteral("MEBLAG"));
    });
}

void TFORM_BANKA_POST_TAHSIL::DateEdit1Change() { showList(); }

void TFORM_BANKA_POST_TAHSIL::BT_LISTEClick()
{
    const int bank = RX_LISTE->currentValue(QStringLiteral("BANKA_ID")).toInt();
    if (RX_LISTE->currentRow() < 0 || bank <= 0)
        return;
    documents::EntryFrame::guarded([&] {
        listReceivables(RX_DETAY, receivablesStatement(bank, DateEdit1->date(), DueSelection::UpTo));
        m_detail = true;
        RX_LISTE->hide();
        RX_DETAY->show();
        BT_LISTE->hide();
        BT_OK->show();
    });
}

void TFORM_BANKA_POST_TAHSIL::BT_OKClick() { showList(); }
void TFORM_BANKA_POST_TAHSIL::RX_LISTEDblClick() { BT_LISTEClick(); }
void TFORM_BANKA_POST_TAHSIL::RX_DETAYDblClick() { BT_OKClick(); }

void TFORM_BANKA_POST_TAHSIL::Act_KayitExecute()
{
    using platform::ui::MsgButton;
    using platform::ui::MsgKind;
    const QDate date = DateEdit1->date();
    if (date > QDate::currentDate()) {
        platform::ui::messageDlg(kIleriTarihPost, MsgKind::Warning, unsigned(MsgButton::Ok));
        return;
    }
    if (platform::ui::messageDlg(kPostTahsilatSorusu, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        == MsgButton::No)
        return;
    const data::Outcome out = bookCardReceivables(data::dm().IBDatabase_ZELP, date,
                                                  {data::CurrentUser, data::dm().AppSettings.Sube, QDate::currentDate()});
    if (out.written()) {
        platform::ui::messageDlg(kPostTahsilatTamam, MsgKind::Information, unsigned(MsgButton::Ok));
        FormShow();
        return;
    }
    platform::ui::Message failed;
    failed.text = kPostTahsilatAksama;
    failed.kind = MsgKind::Error;
    if (!out.error && out.check)
        failed.detail = out.check->text;
    platform::ui::showSaveFailure(failed, out.error ? &*out.error : nullptr);
    close();
}

void TFORM_BANKA_POST_TAHSIL::Action_CikExecute() { close(); }

void TFORM_BANKA_POST_TAHSIL::Excel1Click() { shell::ExportRxDBGridToExcel(RX_DETAY); }

QWidget* makeBankaPostTahsil(const QVariantList&) { return new TFORM_BANKA_POST_TAHSIL; }

}  // namespace collections
