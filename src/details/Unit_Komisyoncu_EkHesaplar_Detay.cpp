/*
 * Lists an agent's customers and sub-accounts as ready-made text lines on two tabs, with the
 * agent's card above and totals below. FormShow does the reading: it runs when the window is shown
 * and again on a click of the check box, stores the result in m_text and fills the models, totals
 * and counts from it. Colours and double clicks depend on the DEGER value of a line, while
 * printing takes the rows and totals already loaded. RecordNo has to be set before the window is
 * shown, and closing empties the models and gives up the shell's reference.
 */
#include "details/Unit_Komisyoncu_EkHesaplar_Detay.h"

#include "data/Unit_ZELPData.h"
#include "details/engine/KomisyoncuFigures.h"
#include "details/Unit_KomsiyoncuEkHesaplarDetayQR.h"
#include "platform/report/Painter.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FitLines.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SpreadsheetExport.h"
#include "shell/Openers.h"
#include "documents/ui/EntryFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace details {

namespace {

// The key of the shell's reference to this window. The destructor and closeEvent clear the entry
// under it, so it has to be the key under which the shell stores the window.
const QString kWindowClass = QStringLiteral("TForm_Komisyoncu_EkHesaplar_Detay");
// Rows are plain lists of values, so the order here is the order in which klmRows pushes them;
// change both together. The printed report gets its rows under the same names.
const QStringList kKlmFields = {QStringLiteral("YAZI"), QStringLiteral("DEGER"), QStringLiteral("TUR")};
const QStringList kDetayFields = {QStringLiteral("MUSTERI"), QStringLiteral("ORTAK"), QStringLiteral("YAZI"),
                                  QStringLiteral("DEGER"), QStringLiteral("TUR")};

using platform::text::money;

QLabel* box(QWidget* parent, const char* name, const QColor& background = {})
{
    QLabel* l = documents::makeFigureLabel(parent, name, 90, false);
    if (background.isValid())
        platform::ui::paintBox(l, background);
    return l;
}

QLabel* amountBox(QWidget* parent, const char* name)
{
    QLabel* l = box(parent, name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

platform::ui::DataGrid* textGrid(QWidget* parent, const char* name, platform::ui::QueryModel* model)
{
    auto* grid = new platform::ui::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setQueryModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setFont(platform::ui::linesFont());
    // Qt emits customContextMenuRequested under this policy alone; makePages connects the signal
    // to the Excel menu.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

std::vector<std::vector<QVariant>> klmRows(const AgentSubAccountsText& t)
{
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(t.klm.size());
    for (const KlmRow& r : t.klm)
        rows.push_back({r.yazi, r.deger, r.tur});
    return rows;
}

std::vector<std::vector<QVariant>> detayRows(const AgentSubAccountsText& t)
{
    // Same order as kDetayFields, or a name would stand for another field's value.
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(t.detay.size());
    for (const DetayRow& r : t.detay)
        rows.push_back({r.musteri, r.ortak, r.yazi, r.deger, r.tur});
    return rows;
}

std::vector<QVariantList> printRows(const platform::ui::QueryModel& model)
{
    std::vector<QVariantList> rows;
    for (const auto& row : model.rows())
        rows.push_back(QVariantList(row.begin(), row.end()));
    return rows;
}

}  // namespace

TForm_Komisyoncu_EkHesaplar_Detay::TForm_Komisyoncu_EkHesaplar_Detay(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_Komisyoncu_EkHesaplar_Detay"));
    setWindowTitle(QStringLiteral("Komisyoncu Ek Hesaplar Detaylı Listesi"));

    QLayout* header = makeHeader();
    makePages();
    CheckBox1 = new QCheckBox(QStringLiteral("Ödenmemiş Olan Satışları Listele"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // clicked comes from the user's click and not from setChecked, so code can set the box without
    // a new read.
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm_Komisyoncu_EkHesaplar_Detay::FormShow);

    QGroupBox* totals = makeTotalsBox();
    QLayout* panel = makeCountsAndButtons();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(totals, 1);
    bottom->addLayout(panel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(header);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(CheckBox1, 0, Qt::AlignRight);
    layout->addLayout(bottom);
    resize(696, 421);
    // Works with the size set just above, so the order matters. On a free area of 1920 by 1040 the
    // centres are 959, 519 and 347, 210, which puts the corner at 612, 309.
    if (QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}


QLayout* TForm_Komisyoncu_EkHesaplar_Detay::makeHeader()
{
    StaticText1 = box(this, "StaticText1", Qt::red);
    StaticText3 = box(this, "StaticText3", QColor(0, 255, 255));
    StaticText4 = box(this, "StaticText4");
    StaticText15 = box(this, "StaticText15");
    StaticText14 = box(this, "StaticText14");
    StaticText16 = box(this, "StaticText16");
    auto* header = new QGridLayout;
    const std::pair<const char*, QLabel*> heads[] = {
        {"No :", StaticText1},          {"Kodu :", StaticText3},     {"Adı Soyadı :", StaticText4},
        {"Hal No :", StaticText15},     {"Telefon :", StaticText14}, {"Şirket Adı :", StaticText16}};
    // Three pairs to a row, two grid columns to a pair: i = 4, the telephone, gives row 1, caption
    // in column 2 and box in column 3.
    for (int i = 0; i < 6; ++i) {
        header->addWidget(new QLabel(QString::fromUtf8(heads[i].first), this), i / 3, (i % 3) * 2,
                          Qt::AlignRight);
        header->addWidget(heads[i].second, i / 3, (i % 3) * 2 + 1);
    }
    return header;
}

void TForm_Komisyoncu_EkHesaplar_Detay::makePages()
{
    RxMemoryDataKLM = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    RxMemoryDataDetay = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    RxDBGrid1 = textGrid(PageControl1, "RxDBGrid1", RxMemoryDataKLM);
    // DEGER stays out of the grid but remains in the model, where the row colours and the double
    // click find it.
    RxDBGrid1->setColumns({{.field = "YAZI", .title = QString(), .width = 1100}});
    RxDBGrid1->horizontalHeader()->hide();
    RxDBGrid2 = textGrid(PageControl1, "RxDBGrid2", RxMemoryDataDetay);
    RxDBGrid2->setColumns({
        {.field = "MUSTERI", .title = "Müşteri", .width = 200, .color = QColor(192, 220, 192)},
        {.field = "ORTAK", .title = "Ortak", .width = 150, .color = QColor(240, 202, 166)},
        {.field = "YAZI", .title = "İşlem", .width = 1100},
    });
    RxDBGrid2->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The lines whole in the largest type that fits the view: scrolled by
    // the pixel, a figure would stand cut at the view's edge.
    platform::ui::fitLinesToView(RxDBGrid1, 0, kKlmYaziWidth);
    // 0, 1 and 2 are places in the column list above, so a column put in or moved there has to be
    // changed here too.
    platform::ui::fitLinesToView(RxDBGrid2, {{0, kDetayMusteriWidth}, {1, kDetayOrtakWidth}, {2, kDetayYaziWidth}});
    PageControl1->addTab(RxDBGrid1, QStringLiteral("Müşteri - Ek Hesap Detayında Liste"));
    PageControl1->addTab(RxDBGrid2, QStringLiteral("Satış ve Tahsilatlar Listesi"));
    RxMemoryDataKLM->setRows(kKlmFields, {});
    RxMemoryDataDetay->setRows(kDetayFields, {});

    // Row colours by marker; lines of a sub-account keep the grid's.
    RxMemoryDataKLM->setRowStyle([](const platform::ui::QueryModel& m, int row) {
        platform::ui::QueryModel::RowStyle style;
        // DEGER holds a marker for the blank, sales, collections and heading lines; a
        // sub-account's line has the account's number there and falls to the default. The markers
        // have to differ from real account numbers.
        switch (m.value(row, QStringLiteral("DEGER")).toInt()) {
        case kMarkerBlank: style.background = Qt::white; break;
        case kMarkerSales: style.background = QColor(255, 255, 0); break;
        case kMarkerCollections: style.background = QColor(0, 0, 255); break;
        case kMarkerHeading: style.background = QColor(128, 128, 0); break;
        default: break;
        }
        return style;
    });
    RxMemoryDataDetay->setRowStyle([](const platform::ui::QueryModel& m, int row) {
        platform::ui::QueryModel::RowStyle style;
        switch (m.value(row, QStringLiteral("DEGER")).toInt()) {
        case kMarkerCustomerTotal: style.background = QColor(255, 255, 0); break;
        case kMarkerDashes: style.background = Qt::white; break;
        default: break;
        }
        return style;
    });

    PopupMenu1 = new QMenu(this);
    Excel1 = PopupMenu1->addAction(QStringLiteral("Excel"));
    Excel1->setObjectName(QStringLiteral("Excel1"));
    connect(Excel1, &QAction::triggered, this, &TForm_Komisyoncu_EkHesaplar_Detay::Excel1Click);
    for (platform::ui::DataGrid* grid : {RxDBGrid1, RxDBGrid2}) {
        // The point comes in the viewport's coordinates, so the viewport and not the grid has to
        // map it to the screen; mapped by the grid, the menu would be off by the height of a
        // visible header.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint& at) { PopupMenu1->popup(grid->viewport()->mapToGlobal(at)); });
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid] { gridDoubleClicked(grid); });
    }
}

QGroupBox* TForm_Komisyoncu_EkHesaplar_Detay::makeTotalsBox()
{
    auto* totals = new QGroupBox(QStringLiteral("Komisyoncu Toplamı "), this);
    StaticText11 = amountBox(totals, "StaticText11");
    StaticText12 = amountBox(totals, "StaticText12");
    StaticText13 = amountBox(totals, "StaticText13");
    StaticText8 = amountBox(totals, "StaticText8");
    StaticText9 = amountBox(totals, "StaticText9");
    StaticText10 = amountBox(totals, "StaticText10");
    auto* totalsLayout = new QGridLayout(totals);
    const std::pair<const char*, QLabel*> sums[] = {
        {"Satış :", StaticText11},   {"Müşteri Tahsilatları :", StaticText8},
        {"Bakiye :", StaticText12},  {"Komisyoncu Tahsilatları :", StaticText9},
        {"Geciken :", StaticText13}, {"Toplam Tahsilatlar :", StaticText10}};
    // The pairs run left, right, so sales, balance and overdue stand on the left and the
    // collections on the right. i = 3 gives row 1, caption column 2: the agent's collections.
    for (int i = 0; i < 6; ++i) {
        totalsLayout->addWidget(new QLabel(QString::fromUtf8(sums[i].first), totals), i / 2, (i % 2) * 2,
                                Qt::AlignRight);
        totalsLayout->addWidget(sums[i].second, i / 2, (i % 2) * 2 + 1);
    }
    return totals;
}

QLayout* TForm_Komisyoncu_EkHesaplar_Detay::makeCountsAndButtons()
{
    ST_MSayi = box(this, "ST_MSayi");
    ST_EkHesapSayisi = box(this, "ST_EkHesapSayisi");
    for (QLabel* l : {ST_MSayi, ST_EkHesapSayisi})
        l->setAlignment(Qt::AlignCenter);
    // Made before BitBtn_Cik, which triggers it, so that the Escape key and the button close the
    // window by the same path.
    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    connect(Action_Cik, &QAction::triggered, this, &TForm_Komisyoncu_EkHesaplar_Detay::Action_CikExecute);
    BitBtn_Yazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    BitBtn_Yazdir->setObjectName(QStringLiteral("BitBtn_Yazdir"));
    // QPushButton's clicked signal answers to the left mouse button, and here the right one has a
    // use of its own, so eventFilter takes the mouse releases.
    BitBtn_Yazdir->installEventFilter(this);
    BitBtn_Yardim = new QPushButton(QStringLiteral("Yardim"), this);
    BitBtn_Yardim->setObjectName(QStringLiteral("BitBtn_Yardim"));
    connect(BitBtn_Yardim, &QPushButton::clicked, this, &TForm_Komisyoncu_EkHesaplar_Detay::Action_CikExecute);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Cik->setObjectName(QStringLiteral("BitBtn_Cik"));
    connect(BitBtn_Cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);

    auto* panel = new QGridLayout;
    panel->addWidget(new QLabel(QStringLiteral("Müşteri Sayısı"), this), 0, 0, Qt::AlignCenter);
    panel->addWidget(new QLabel(QStringLiteral("Ek Hesap Sayısı"), this), 0, 1, Qt::AlignCenter);
    panel->addWidget(ST_MSayi, 1, 0);
    panel->addWidget(ST_EkHesapSayisi, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn_Yazdir);
    buttons->addWidget(BitBtn_Yardim);
    buttons->addWidget(BitBtn_Cik);
    panel->addLayout(buttons, 2, 0, 1, 2);
    return panel;
}

TForm_Komisyoncu_EkHesaplar_Detay::~TForm_Komisyoncu_EkHesaplar_Detay()
{
    // Covers a window destroyed without closeEvent. The comparison leaves another window's entry
    // untouched, and it works here because Qt empties a QPointer later, in the base destructors.
    QPointer<QWidget>& reference = shell::windowReference(kWindowClass);
    if (reference == this)
        reference = nullptr;
}

void TForm_Komisyoncu_EkHesaplar_Detay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // they do not read again and so keep the user's current line.
    if (!event->spontaneous())
        FormShow();
}

void TForm_Komisyoncu_EkHesaplar_Detay::FormShow()
{
    // Painting is held until both grids have their new rows. It is turned on again at the end, so
    // a return added in between would leave them frozen.
    RxDBGrid1->setUpdatesEnabled(false);
    RxDBGrid2->setUpdatesEnabled(false);
    // Emptied first, so that a failed read shows no lines or totals of an earlier one.
    m_text = AgentSubAccountsText{};
    try {
        const platform::db::ReadHandle tr = data::ZELPData->ReadTransaction();
        const KomisyoncuCard c = readKomisyoncuCard(tr, RecordNo);
        // An agent that is not found gets a blank box here instead of the card's number, which
        // would read as a real one.
        StaticText1->setText(c.found ? QString::number(c.recordId) : QString());
        StaticText3->setText(c.id);
        m_agentName = c.adiSoyadi;
        StaticText4->setText(m_agentName);
        StaticText15->setText(c.found ? QString::number(c.halNo) : QString());
        m_agentPhone = c.telefon;
        StaticText14->setText(m_agentPhone);
        StaticText16->setText(c.sirketAdi);
        m_text = readAgentSubAccounts(tr, RecordNo, CheckBox1->isChecked());
    } catch (const platform::db::DbError& e) {
        m_text = AgentSubAccountsText{};
        platform::ui::showDbError(e);
    }
    // Reached after a DbError too, with m_text empty. The totals come ready from m_text and are
    // not summed from the lines.
    RxMemoryDataKLM->setRows(kKlmFields, klmRows(m_text));
    RxMemoryDataDetay->setRows(kDetayFields, detayRows(m_text));
    StaticText11->setText(money(m_text.satis));
    StaticText8->setText(money(m_text.musteriTahsilat));
    StaticText9->setText(money(m_text.komisyoncuTahsilat));
    StaticText10->setText(money(m_text.toplamTahsilat));
    StaticText12->setText(money(m_text.bakiye));
    StaticText13->setText(money(m_text.geciken));
    ST_EkHesapSayisi->setText(QString::number(m_text.ekHesapSayisi));
    ST_MSayi->setText(QString::number(m_text.musteriSayisi));
    RxDBGrid1->setCurrentRow(0);
    RxDBGrid2->setCurrentRow(0);
    RxDBGrid1->setUpdatesEnabled(true);
    RxDBGrid2->setUpdatesEnabled(true);
}

void TForm_Komisyoncu_EkHesaplar_Detay::gridDoubleClicked(platform::ui::DataGrid* grid)
{
    // A value above 0 is passed on as the number of the sub-account to open: 412 opens 412. toInt
    // turns an empty or non-numeric value into 0, so such lines do nothing, and a new marker has
    // to stay at 0 or below.
    const int marker = grid->currentValue(QStringLiteral("DEGER")).toInt();
    if (marker > 0)
        shell::open(shell::OpenerId::ShowEkHesapDetay, {marker});
}

void TForm_Komisyoncu_EkHesaplar_Detay::Yazici(int kind)
{
    if (kind != 1 && kind != 2)
        return;
    // qr points to the report for the open tab, and the shared fields are then filled through it.
    // Both reports are locals and live until the method returns, after Preview or Print.
    TForm_KomsiyoncuEkHesaplarDetay1QR first;
    TForm_KomsiyoncuEkHesaplarDetay2QR second;
    KomsiyoncuEkHesaplarDetayQR* qr = &first;
    if (PageControl1->currentIndex() == 0) {
        first.RxMemoryDataKLM = platform::report::VectorRowSource(kKlmFields, printRows(*RxMemoryDataKLM));
    } else {
        second.RxMemoryDataDetay = platform::report::VectorRowSource(kDetayFields, printRows(*RxMemoryDataDetay));
        qr = &second;
    }
    qr->QRFirma_Adi = data::ZELPData->DealerName();
    qr->QRSube = data::ZELPData->AppSettings.Sube;
    qr->QRTarih = platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), QDateTime::currentDateTime());
    qr->QRNo = StaticText1->text();
    qr->QRAdi = m_agentName;
    qr->QRTelefon = m_agentPhone;
    // Taken from the boxes as text, so paper and screen show the same rounding.
    qr->QRTOPSatis = StaticText11->text();
    qr->QRTopTahsilat = StaticText10->text();
    qr->QRTOPBakiye = StaticText12->text();

    platform::report::PrinterTarget printer;
    platform::report::PrintTarget& target = m_target ? *m_target : printer;
    if (kind == 2) {
        qr->Preview(target, this);
    } else {
        qr->Print(target, this);
    }
}

void TForm_Komisyoncu_EkHesaplar_Detay::Excel1Click()
{
    // The grid of the open tab is the one that can be right-clicked, so the tab decides which one
    // is exported.
    platform::ui::exportGridToSpreadsheet(PageControl1->currentIndex() == 0 ? RxDBGrid1 : RxDBGrid2,
                                          data::ZELPData->DealerName());
}

void TForm_Komisyoncu_EkHesaplar_Detay::Action_CikExecute() { close(); }

void TForm_Komisyoncu_EkHesaplar_Detay::closeEvent(QCloseEvent* event)
{
    RxMemoryDataKLM->setRows(kKlmFields, {});
    RxMemoryDataDetay->setRows(kDetayFields, {});
    // Cleared here as well as in the destructor, because WA_DeleteOnClose deletes the window
    // later, from the event loop; until then the shell would still find the closing one.
    QPointer<QWidget>& reference = shell::windowReference(kWindowClass);
    if (reference == this)
        reference = nullptr;
    event->accept();
}

bool TForm_Komisyoncu_EkHesaplar_Detay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BitBtn_Yazdir && event->type() == QEvent::MouseButtonRelease) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton)
            Yazici(1);
        else if (button == Qt::RightButton)
            Yazici(2);
        // Swallows the release, so the button emits no clicked of its own.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* makeKomisyoncuEkHesaplarDetay(const QVariantList& args)
{
    auto* form = new TForm_Komisyoncu_EkHesaplar_Detay;
    // Set before the caller shows the window, since showEvent reads by it. value(0) on an empty
    // list gives an invalid QVariant, which makes RecordNo 0.
    form->RecordNo = args.value(0).toInt();
    return form;
}

}  // namespace details
