/*
 * Takes one payment from an agent and spreads it over the agent's sub-accounts and their sale
 * lines. LoadAgentCollection reads the agent named by RecordNo into m_store; the two pages are
 * views of that store, and m_current is the row whose lines the second page shows. Shares, line
 * picks and automatic distribution change the store first and then refill the grids and totals,
 * since the grids hold copies of its rows. Saving takes the slip fields once, validates them
 * together with the store, writes both and closes the window.
 */
#include "collections/Unit_KomisyoncudanTahsilat.h"

#include "documents/DueDateText.h"

#include "collections/Unit_KomisyoncudanTahsilatPrintQR.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "data/Unit_ZELPData.h"
#include "data/Outcome.h"
#include "documents/Inputs.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureLabel.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "shell/NotReady.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace collections {

namespace agentwindow {

using platform::ui::MsgButton;
using platform::ui::MsgKind;
using shell::OpenerId;
using platform::text::money;
using platform::text::toCents;

const QColor kAgentTeal(0, 128, 128);
const QString kAgentMoney = QStringLiteral(",0.00");

QString agentTl(double v) { return money(v) + QStringLiteral(" TL"); }

// The line grid receives its dates as finished text from here, which is why its two date columns
// carry no display format.
QString agentGridDate(const QDate& d)
{
    return documents::dueDateText(d, QStringLiteral("dd.MM.yyyy"));
}

// A box as the payment kinds switch it: enabled, or greyed, read-only,
// emptied and out of the tab order.
void agentSwitchEntry(QWidget* box, bool on)
{
    // Enabling and focus apply to whatever widget is passed; the casts below add read-only and
    // emptying for text and date boxes. Switching a box on again does not bring its old value
    // back.
    box->setEnabled(on);
    box->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setReadOnly(!on);
        if (!on)
            e->clear();
    }
    if (auto* d = qobject_cast<QDateEdit*>(box)) {
        d->setReadOnly(!on);
        // A date box always holds some date, so its minimum date stands for "empty" here.
        if (!on)
            d->setDate(d->minimumDate());
    }
}

}  // namespace agentwindow

using namespace agentwindow;

TForm_KomisyoncudanTahsilat::TForm_KomisyoncudanTahsilat(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_KomisyoncudanTahsilat"));
    setWindowTitle(QStringLiteral("e-vorn  Komisyoncudan Tahsilat"));
    platform::ui::setHelpContext(this, 113);
    m_frame = new documents::EntryFrame(this);
    // A refusal is told in the engine's words, a failure with its text
    // beneath the save-failed message; the entry stays for another try.
    m_frame->setFailureTold(documents::EntryFrame::FailureTold::FailedWithDetail);
    // The order matters: buildCommands connects buttons made by buildWindow, and the input list
    // below needs the boxes to exist.
    buildWindow();
    buildCommands();
    m_frame->addInputs({{kInputMeblag, Edit_Meblag},
                        {documents::kInputSlipDate, DateEdit_FisTarihi},
                        {kInputEvrak, DBEdit_Evrak},
                        {documents::kInputDueDate, DateEdit_Vade},
                        {kInputBanka, DBEdit_Banka},
                        {kInputAgentShare, Edit_TahsilEdilecek}});
    // Radio_Nakit was ticked before its signal was connected, so the first switching is called by
    // hand. It greys due date, bank and debtor for a cash payment.
    paymentKindChanged();
    resize(1000, 720);
}

TForm_KomisyoncudanTahsilat::~TForm_KomisyoncudanTahsilat() = default;

// RecordNo is set only after the constructor has finished, so reading the agent has to wait for
// the first show event. An empty argument list gives 0.
QWidget* makeKomisyoncudanTahsilat(const QVariantList& args)
{
    auto* w = new TForm_KomisyoncudanTahsilat;
    w->RecordNo = args.value(0).toInt();
    return w;
}

// --- building ----------------------------------------------------------------------

void TForm_KomisyoncudanTahsilat::buildWindow()
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    Button_Islemler = new QToolButton(this);
    Button_Islemler->setText(QStringLiteral("İşlemler"));
    Button_Islemler->setPopupMode(QToolButton::InstantPopup);
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Kaydet->setObjectName(QStringLiteral("BitBtn_Kaydet"));
    BitBtn_Kaydet->installEventFilter(this);   // the right button saves without printing
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    bar->addWidget(Button_Islemler);
    bar->addStretch();
    bar->addWidget(BitBtn_Kaydet);
    bar->addWidget(BitBtn_Cik);
    top->addLayout(bar);

    PageControl = new QStackedWidget(this);
    // Both pages are built before the key handling below, which takes pointers to boxes and grids
    // on each of them.
    TabSheet_Komisyoncu = buildAgentPage();
    TabSheet_EkHesap = buildLinePage();
    PageControl->addWidget(TabSheet_Komisyoncu);
    PageControl->addWidget(TabSheet_EkHesap);
    top->addWidget(PageControl, 1);

    auto* keys = new platform::ui::FormKeys(this);
    keys->setFocusColor(platform::ui::fromWindowsColor(data::dm().ProgramOptions.FOCUSEDCOLOR));
    // The two share boxes are watched but left out of the Enter order that follows. Enter in them
    // is handled by eventFilter, because their path ends by leaving the second page.
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit_FisTarihi, DBEdit_Evrak, Edit_Meblag, DateEdit_Vade,
                                                      DBEdit_Banka, DBEdit_Borclu, DBEdit_Aciklama,
                                                      Edit_TahsilEdilecek, Edit_Iskonto})
        keys->watch(w);
    // The path ends on the sub-account grid, where another Enter opens the current sub-account.
    keys->setEnterOrder({DateEdit_FisTarihi, DBEdit_Evrak, Edit_Meblag, DateEdit_Vade, DBEdit_Banka, DBEdit_Borclu,
                         DBEdit_Aciklama, RxDBGrid_EkHesap});
    // These widgets send their key presses through eventFilter: "+" in the two amount boxes, Enter
    // on the radio buttons, share boxes and grids, and Space on the line grid.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit_Meblag, Edit_TahsilEdilecek, Edit_Iskonto,
                                                      RxDBGrid_EkHesap, RxDBGrid_SatisKalem, Radio_Nakit, Radio_Cek,
                                                      Radio_Senet})
        w->installEventFilter(this);
}

QWidget* TForm_KomisyoncudanTahsilat::buildAgentPage()
{
    using platform::ui::FormField;
    using platform::ui::InputKind;
    auto* page = new QWidget(this);
    auto* box = new QVBoxLayout(page);

    auto* agent = new QGroupBox(QStringLiteral("Komisyoncu"), page);
    auto* agentBox = new QGridLayout(agent);
    // The agent's texts lie on further lines rather than widen the window.
    Label_Komisyoncu = platform::ui::cardTextLabel(agent);
    Label_KomisyoncuAdres = platform::ui::cardTextLabel(agent);
    agentBox->addWidget(Label_Komisyoncu, 0, 0, 1, 3);
    agentBox->addWidget(Label_KomisyoncuAdres, 1, 0, 1, 3);
    Label_Satis = new QLabel(agent);
    Label_TahsilatM = new QLabel(agent);
    Label_TahsilatK = new QLabel(agent);
    Label_TahsilatT = new QLabel(agent);
    Label_Bakiye = new QLabel(agent);
    Label_Geciken = new QLabel(agent);
    // Counts the labels into rows of three beneath the two text lines. Label_Bakiye is the fifth,
    // so c is 4 and it lands in row 2 + 4 / 3 = 3, column 4 % 3 = 1.
    int c = 0;
    for (QLabel* l : {Label_Satis, Label_TahsilatM, Label_TahsilatK, Label_TahsilatT, Label_Bakiye, Label_Geciken}) {
        agentBox->addWidget(l, 2 + c / 3, c % 3);
        l->installEventFilter(this);   // double clicks open the agent's lists
        ++c;
    }
    box->addWidget(agent);

    auto* entry = new QHBoxLayout;
    auto* kinds = new QGroupBox(page);
    auto* kindBox = new QVBoxLayout(kinds);
    Radio_Nakit = new QRadioButton(QStringLiteral("Nakit Tahsilat"), kinds);
    Radio_Cek = new QRadioButton(QStringLiteral("Çek Tahsilat"), kinds);
    Radio_Senet = new QRadioButton(QStringLiteral("Senet Tahsilat"), kinds);
    // Ticked before the connections below are made, as the handler touches boxes that do not exist
    // yet at this point.
    Radio_Nakit->setChecked(true);
    for (QRadioButton* r : {Radio_Nakit, Radio_Cek, Radio_Senet}) {
        kindBox->addWidget(r);
        // A change of kind sends toggled twice, once from the button going off and once from the
        // one going on. Acting on the second alone switches the boxes once.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                paymentKindChanged();
        });
    }
    entry->addWidget(kinds);

    DateEdit_FisTarihi = documents::entryDateEdit(page, true);
    DateEdit_Vade = documents::entryDateEdit(page, true);
    Edit_Meblag = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, page);
    Edit_Meblag->setEditMaxLength(15);
    auto* inputs = new QWidget(page);
    // The date and amount boxes are placed as made above, while the four text boxes are created by
    // the layout. They are fetched by name afterwards, so the names must agree.
    platform::ui::FormLayout form(inputs, {
        {{.caption = QStringLiteral("İşlem Tarihi:"), .name = "DateEdit_FisTarihi", .kind = InputKind::Widget,
          .widget = DateEdit_FisTarihi},
         {.caption = QStringLiteral("Evrak No : "), .name = "DBEdit_Evrak", .width = 16},
         {.caption = QStringLiteral("Meblağ : "), .name = "Edit_Meblag", .kind = InputKind::Widget,
          .widget = Edit_Meblag}},
        {{.caption = QStringLiteral("Vade Tarihi : "), .name = "DateEdit_Vade", .kind = InputKind::Widget,
          .widget = DateEdit_Vade},
         {.caption = QStringLiteral("Banka : "), .name = "DBEdit_Banka", .width = 24},
         {.caption = QStringLiteral("Borçlusu : "), .name = "DBEdit_Borclu", .width = 48}},
        {{.caption = QStringLiteral("Açıklama : "), .name = "DBEdit_Aciklama", .width = 128, .span = 5}},
    });
    DBEdit_Evrak = form.input<QLineEdit>(QStringLiteral("DBEdit_Evrak"));
    DBEdit_Banka = form.input<QLineEdit>(QStringLiteral("DBEdit_Banka"));
    DBEdit_Borclu = form.input<QLineEdit>(QStringLiteral("DBEdit_Borclu"));
    DBEdit_Aciklama = form.input<QLineEdit>(QStringLiteral("DBEdit_Aciklama"));
    DBEdit_Evrak->setMaxLength(16);
    DBEdit_Banka->setMaxLength(24);
    DBEdit_Borclu->setMaxLength(48);
    DBEdit_Aciklama->setMaxLength(128);
    entry->addWidget(inputs, 1);
    box->addLayout(entry);
    // textEdited is sent for typing and not for changes by code, so the clearing done by
    // agentSwitchEntry does not mark the entry as changed.
    for (QLineEdit* e : {DBEdit_Evrak, DBEdit_Banka, DBEdit_Borclu, DBEdit_Aciklama})
        connect(e, &QLineEdit::textEdited, m_frame, &documents::EntryFrame::markChanged);
    // The amount is not kept in m_store, so the totals that depend on it are worked out again at
    // each edit.
    connect(Edit_Meblag, &platform::ui::CurrencyEdit::valueEdited, this, [this] {
        m_frame->markChanged();
        showAgentTotals();
    });

    auto* totals = new QHBoxLayout;
    Label_KalanMiktar = new QLabel(page);
    Label_DagitilanMiktar = new QLabel(page);
    Label_OlusacakBakiye = new QLabel(page);
    Label_IskontoToplam = new QLabel(page);
    totals->addWidget(new QLabel(QStringLiteral("Kalan Miktar : "), page));
    totals->addWidget(Label_KalanMiktar);
    totals->addWidget(new QLabel(QStringLiteral("Dağıtılan Miktar : "), page));
    totals->addWidget(Label_DagitilanMiktar);
    totals->addWidget(new QLabel(QStringLiteral("Oluşacak Bakiye : "), page));
    totals->addWidget(Label_OlusacakBakiye);
    totals->addWidget(new QLabel(QStringLiteral("Iskonto : "), page));
    totals->addWidget(Label_IskontoToplam);
    totals->addStretch();
    box->addLayout(totals);

    RxDBGrid_EkHesap = new platform::ui::DataGrid(page);
    RxDBGrid_EkHesap->setObjectName(QStringLiteral("RxDBGrid_EkHesap"));
    m_subModel = new platform::ui::QueryModel(data::dm().IBDatabase_ZELP, this);
    RxDBGrid_EkHesap->setColumns({
        {.field = "MUSTERIRECORDID", .title = "M.NO", .width = 50},
        {.field = "MUSTERIADISOYADI", .title = " Adı Soyadı", .width = 150},
        {.field = "MUSTERIUNVAN", .title = " Ünvan", .width = 120},
        {.field = "EKHESAPORTAK", .title = " Ortağı", .width = 100},
        {.field = "YENITAHSILAT", .title = "Yeni Tahsilat", .width = 85, .displayFormat = kAgentMoney},
        {.field = "ISKONTO", .title = "Iskonto", .width = 70, .displayFormat = kAgentMoney},
        {.field = "HESAPLANANVADEFARKI", .title = "H. Vade Farkı", .width = 80, .displayFormat = kAgentMoney},
        {.field = "YENIBAKIYE", .title = "Yeni Bakiye", .width = 85, .displayFormat = kAgentMoney},
        {.field = "TUMSATISLAR", .title = "Satış", .width = 85, .displayFormat = kAgentMoney},
        {.field = "MUSTERIDENTAHSILATLAR", .title = "M. Tahsilat", .width = 85, .displayFormat = kAgentMoney},
        {.field = "KOMISYONCUDANTAHSILATLAR", .title = "K. Tahsilat", .width = 85, .displayFormat = kAgentMoney},
        {.field = "TUMTAHSILATLAR", .title = "Toplam Tahsilat", .width = 85, .displayFormat = kAgentMoney},
        {.field = "BAKIYE", .title = "Bakiye", .width = 85, .displayFormat = kAgentMoney},
        {.field = "GECIKEN", .title = "Geciken", .width = 85, .displayFormat = kAgentMoney},
    });
    // The grid row is used directly as an index into m_store, which holds only as long as the grid
    // keeps the store's order. The share is compared in cents, so a rest far below one cent does
    // not colour the row.
    m_subModel->setRowStyle([this](const platform::ui::QueryModel&, int row) {
        platform::ui::QueryModel::RowStyle s;
        if (row >= 0 && row < m_store.count() && toCents(m_store.row(row).YeniTahsilat) > 0) {
            s.background = kAgentTeal;
            s.text = Qt::white;
        }
        return s;
    });
    RxDBGrid_EkHesap->setQueryModel(m_subModel);
    // The handler works on the grid's current row because Enter uses it too, so the clicked row is
    // made current first.
    connect(RxDBGrid_EkHesap, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            RxDBGrid_EkHesap->setCurrentRow(index.row());
        RxDBGrid_EkHesapDblClick();
    });
    platform::ui::bindLayoutFile(RxDBGrid_EkHesap, this, QStringLiteral("ZELP.P20"));
    box->addWidget(RxDBGrid_EkHesap, 1);
    return page;
}

QWidget* TForm_KomisyoncudanTahsilat::buildLinePage()
{
    auto* page = new QWidget(this);
    auto* box = new QVBoxLayout(page);
    Label_EkHesap = new QLabel(page);
    Label_EkHesapDurum = new QLabel(page);
    Label_EkHesapDurum->installEventFilter(this);
    box->addWidget(Label_EkHesap);
    box->addWidget(Label_EkHesapDurum);

    auto* share = new QHBoxLayout;
    Edit_TahsilEdilecek = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, page);
    Edit_TahsilEdilecek->setObjectName(QStringLiteral("Edit_TahsilEdilecek"));
    Edit_TahsilEdilecek->setEditMaxLength(15);
    Edit_Iskonto = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, page);
    Edit_Iskonto->setObjectName(QStringLiteral("Edit_Iskonto"));
    Edit_Iskonto->setEditMaxLength(15);
    CB_VadeFarki = new QCheckBox(QStringLiteral("Vade Farkı Uygula"), page);
    BitBtn_OtomatikDagit = new QPushButton(QStringLiteral("Otomatik Dağıt "), page);
    share->addWidget(new QLabel(QStringLiteral("Tahsil Edilecek Meblağ : "), page));
    share->addWidget(Edit_TahsilEdilecek);
    share->addWidget(new QLabel(QStringLiteral("İskonto Miktarı :"), page));
    share->addWidget(Edit_Iskonto);
    share->addWidget(CB_VadeFarki);
    share->addStretch();
    share->addWidget(BitBtn_OtomatikDagit);
    box->addLayout(share);
    // Both boxes lead to one handler, which stores share and discount together whichever was
    // edited.
    connect(Edit_TahsilEdilecek, &platform::ui::CurrencyEdit::valueEdited, this, [this] { shareEdited(); });
    connect(Edit_Iskonto, &platform::ui::CurrencyEdit::valueEdited, this, [this] { shareEdited(); });
    // clicked comes from the user alone. Were this toggled, the setChecked(false) in
    // interestTicked would call the handler again.
    connect(CB_VadeFarki, &QCheckBox::clicked, this, &TForm_KomisyoncudanTahsilat::interestTicked);

    RxDBGrid_SatisKalem = new platform::ui::DataGrid(page);
    RxDBGrid_SatisKalem->setObjectName(QStringLiteral("RxDBGrid_SatisKalem"));
    m_lineModel = new platform::ui::QueryModel(data::dm().IBDatabase_ZELP, this);
    RxDBGrid_SatisKalem->setColumns({
        {.field = "NO", .title = "NO", .width = 56},
        {.field = "TARIH", .title = "Tarih", .width = 74},
        {.field = "VADESI", .title = "Vadesi", .width = 74},
        {.field = "MALADI", .title = "Mal Adı", .width = 170},
        {.field = "ADET", .title = "Adet", .width = 48, .displayFormat = platform::text::kQuantityMask},
        {.field = "FIYAT", .title = "Fiyat", .width = 70, .displayFormat = kAgentMoney},
        {.field = "HVADEFARKI", .title = "H.Vade Farkı", .width = 80, .displayFormat = kAgentMoney},
        {.field = "TOPLAM", .title = "Toplam", .width = 80, .displayFormat = kAgentMoney},
        {.field = "YODENEN", .title = "Y. Ödenen", .width = 80, .displayFormat = kAgentMoney},
        {.field = "EVADEFARKI", .title = "E.Vade Farkı", .width = 80, .displayFormat = kAgentMoney},
        {.field = "EODENEN", .title = "E. Ödenen", .width = 80, .displayFormat = kAgentMoney},
    });
    // Rows are matched by index with the lines of the sub-account at m_current. The bounds come
    // first because m_current is 0 even when the store has no rows.
    m_lineModel->setRowStyle([this](const platform::ui::QueryModel&, int row) {
        platform::ui::QueryModel::RowStyle s;
        if (m_current < m_store.count() && row >= 0 && row < m_store.row(m_current).lines.count()
            && m_store.row(m_current).lines.line(row).Selected) {
            s.background = kAgentTeal;
            s.text = Qt::white;
        }
        return s;
    });
    RxDBGrid_SatisKalem->setQueryModel(m_lineModel);
    connect(RxDBGrid_SatisKalem, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            RxDBGrid_SatisKalem->setCurrentRow(index.row());
        RxDBGrid_SatisKalemDblClick();
    });
    // The layout name differs from that of the sub-account grid, so each grid has its own.
    platform::ui::bindLayoutFile(RxDBGrid_SatisKalem, this, QStringLiteral("ZELP.P21"));
    box->addWidget(RxDBGrid_SatisKalem, 1);

    auto* bottom = new QHBoxLayout;
    Label_TahsilattanKalan = new QLabel(page);
    Label_ToplamVadeFarki = new QLabel(page);
    Label_EkOlusacakBakiye = new QLabel(page);
    Button1 = new QPushButton(QStringLiteral("Tamam"), page);
    Button2 = new QPushButton(QStringLiteral("Çık"), page);
    bottom->addWidget(new QLabel(QStringLiteral("Tahsilattan Kalan : "), page));
    bottom->addWidget(Label_TahsilattanKalan);
    bottom->addWidget(new QLabel(QStringLiteral("Toplam Vade Farkı : "), page));
    bottom->addWidget(Label_ToplamVadeFarki);
    bottom->addWidget(new QLabel(QStringLiteral("Oluşacak Bakiye : "), page));
    bottom->addWidget(Label_EkOlusacakBakiye);
    bottom->addStretch();
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    box->addLayout(bottom);
    // "Tamam" goes back only if the share is in order; on a refusal the page stays and the focus
    // is not moved from here. Button2, by contrast, is tied in buildCommands to closing the whole
    // window.
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (leaveSubAccount())
            RxDBGrid_EkHesap->setFocus();
    });
    return page;
}

void TForm_KomisyoncudanTahsilat::open(int opener, const QVariantList& args)
{
    shell::open(OpenerId(opener), args);
}

void TForm_KomisyoncudanTahsilat::buildCommands()
{
    using platform::ui::FormCommand;
    // Returns a handler that looks up the agent's number when the command runs. The store is still
    // empty while the commands are being built, so taking the number here would fix it too early.
    const auto agentOpener = [this](OpenerId id) {
        return [this, id] { open(int(id), {m_store.header().RECORD_NO}); };
    };
    // The sub-account is likewise looked up when the command runs, so it is the one at m_current
    // at that moment, or 0 if there is none.
    const auto subOpener = [this](OpenerId id) {
        return [this, id] {
            const int e = currentSubAccount();
            open(int(id), {e});
        };
    };
    const std::vector<QAction*> a = platform::ui::addCommands(this, {
        {"Action_KomisyoncuDetay", QStringLiteral("Komisyoncu Detay"), Qt::CTRL | Qt::Key_F5,
         agentOpener(OpenerId::ShowKomisyoncuDetay)},
        {"Action_EkHesapDetay", QStringLiteral("Ek Hesap Detay"), {}, subOpener(OpenerId::ShowEkHesapDetay)},
        {"Action_EkHesapListesi", QStringLiteral("Ek Hesaplar Listesi"), Qt::CTRL | Qt::Key_L,
         agentOpener(OpenerId::ShowKomisyoncuEkHesaplarListesi)},
        {"Action_TahsilatListesi", QStringLiteral("Tahsilat Listesi"), Qt::SHIFT | Qt::Key_F6,
         [this] {
             open(int(OpenerId::ShowKomisyoncuTahsilatlarListesi), {m_store.header().RECORD_NO});
             // The agent is read again once the opener returns, so that collections changed in
             // that list show in the figures. The window is then back on its first page with the
             // first sub-account current.
             documents::EntryFrame::guarded([this] { LoadAgentCollection(); });
         }},
        {"Action_GecikenlerListesi", QStringLiteral("Gecikenler Listesi"), Qt::SHIFT | Qt::Key_F8,
         [] { shell::ShowNotReady(); }},
        {"KomisyoncuGenelListe1", QStringLiteral("Komisyoncu Genel Liste"), {},
         [this] { open(int(OpenerId::ShowMstEkhKom), {0, 0, m_store.header().RECORD_NO}); }},
        {"Action_Kms_EH_TahsilatlarListesi", QStringLiteral("Komisyoncu Ek Hesap Tahsilatları"), {},
         agentOpener(OpenerId::ShowKomisyoncuEkHesapTahsilatlari)},
        {"Action_EkHesapSatislarListesi", QStringLiteral("Ek Hesap Satışlar Listesi"), {},
         subOpener(OpenerId::ShowSatilanMallarListesi)},
        {"Action_EkHesapTahsilatlarListesi", QStringLiteral("Ek Hesap Tahsilatlar Listesi"), {},
         subOpener(OpenerId::ShowEkHesapTahsilatListesi)},
        {"Action_EkHesapGecikenlerListesi", QStringLiteral("Ek Hesap Gecikenler Listesi"), {},
         subOpener(OpenerId::ShowEkHesapGecikenler)},
        {"Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2, [this] { SaveAgentCollection(true); }},
        {"Action_OtomatikDagit", QStringLiteral("Otomatik Dağıt "), Qt::Key_F4, [this] { BitBtn_OtomatikDagitClick(); }},
        {"Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape, [this] { close(); }},
    });
    // The indexes repeat the order of the list above, 0 to 12. A command added in the middle
    // shifts those behind it, and each pointer would then name its neighbour's command.
    Action_KomisyoncuDetay = a[0];
    Action_EkHesapDetay = a[1];
    Action_EkHesapListesi = a[2];
    Action_TahsilatListesi = a[3];
    Action_GecikenlerListesi = a[4];
    KomisyoncuGenelListe1 = a[5];
    Action_Kms_EH_TahsilatlarListesi = a[6];
    Action_EkHesapSatislarListesi = a[7];
    Action_EkHesapTahsilatlarListesi = a[8];
    Action_EkHesapGecikenlerListesi = a[9];
    Action_Kaydet = a[10];
    Action_OtomatikDagit = a[11];
    Action_Cik = a[12];
    // Makes the keys work wherever the focus is inside this window, on both pages. Commands meant
    // for one page must test for it themselves, as the automatic distribution does.
    for (QAction* action : a)
        action->setShortcutContext(Qt::WindowShortcut);

    // Save, distribute, close and the agent's sub-account collections are left out of the menu.
    // The first three have keys, and the last is reached by a double click on Label_TahsilatM.
    PopupMenu_Islemler = new QMenu(this);
    PopupMenu_Islemler->addAction(Action_KomisyoncuDetay);
    PopupMenu_Islemler->addAction(Action_EkHesapDetay);
    PopupMenu_Islemler->addSeparator();
    PopupMenu_Islemler->addAction(Action_EkHesapListesi);
    PopupMenu_Islemler->addAction(Action_TahsilatListesi);
    PopupMenu_Islemler->addAction(Action_GecikenlerListesi);
    PopupMenu_Islemler->addAction(KomisyoncuGenelListe1);
    PopupMenu_Islemler->addSeparator();
    PopupMenu_Islemler->addAction(Action_EkHesapSatislarListesi);
    PopupMenu_Islemler->addAction(Action_EkHesapTahsilatlarListesi);
    PopupMenu_Islemler->addAction(Action_EkHesapGecikenlerListesi);
    Button_Islemler->setMenu(PopupMenu_Islemler);
    // The buttons trigger the actions, so click and key take the same path. BitBtn_Kaydet has no
    // connection here: its presses go through eventFilter, which has to know which mouse button
    // was used.
    connect(BitBtn_OtomatikDagit, &QPushButton::clicked, Action_OtomatikDagit, &QAction::trigger);
    connect(BitBtn_Cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);
    connect(Button2, &QPushButton::clicked, Action_Cik, &QAction::trigger);
}

// --- showing and loading -----------------------------------------------------------

void TForm_KomisyoncudanTahsilat::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The agent is loaded at the first show only; coming back from a minimised state must not
    // throw away the shares typed so far.
    if (m_shown)
        return;
    m_shown = true;
    data::dm().LoadOptions();
    // The focus goes to the slip date only after a successful load. After a failed one m_loaded
    // stays false, and a save stops at its first step.
    if (documents::EntryFrame::guarded([this] { LoadAgentCollection(); }))
        DateEdit_FisTarihi->setFocus();
}

void TForm_KomisyoncudanTahsilat::closeEvent(QCloseEvent* event)
{
    // The picker is looked up by object name and its FormShow is called by name, so its class need
    // not be known here. Renaming either one would end the refresh without an error from the
    // compiler.
    QWidget::closeEvent(event);
    // An open agent picker lists the agents again.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Form_KomisyoncuAraBul") && w->isVisible())
            QMetaObject::invokeMethod(w, "FormShow");
}

// Reads header and sub-accounts into locals before touching m_store, so a failed read leaves the
// former data and display as they were.
void TForm_KomisyoncudanTahsilat::LoadAgentCollection()
{
    const platform::db::ReadHandle reader = data::reader();
    AgentHeader header = readAgentHeader(reader, RecordNo);
    std::vector<AgentSubAccount> rows = readAgentSubAccounts(reader, RecordNo);
    m_store.load(std::move(header), std::move(rows));
    // An agent that was not found still gives an empty window, but the flag keeps a slip from
    // being saved for it.
    m_loaded = m_store.header().found;
    // Must be reset before the show calls, which index the new rows with it. It stays 0 for an
    // agent without sub-accounts, which is why m_current is compared with count() before use.
    m_current = 0;
    showAgentHeader();
    showSubAccounts();
    showLines();
    showSubAccountTotals();
    showAgentTotals();
    PageControl->setCurrentWidget(TabSheet_Komisyoncu);
}

void TForm_KomisyoncudanTahsilat::showAgentHeader()
{
    const AgentHeader& h = m_store.header();
    const QString grup = data::dm().ProgramOptions.KOMISYONCUGRUPTITLE;
    Label_Komisyoncu->setText(QStringLiteral("No : %1   Kodu : %2   Adı : %3   Soyadı : %4   Şirket Adı : %5")
                                  .arg(h.RECORD_ID).arg(h.ID, h.ADI, h.SOYADI, h.SIRKETADI));
    // Each arg call fills the lowest markers still open: the first takes %1 to %3, the next %4,
    // the last %5 to %9. Moving a value to another call shifts the ones behind it.
    Label_KomisyoncuAdres->setText(
        QStringLiteral("%1 : %2   Adres : %3   Hâl No : %4   İlçe : %5   Şehir : %6   Telefon : %7   Cep : %8   "
                       "Fax : %9")
            .arg(grup, h.GRUP, h.ADRES)
            .arg(h.HALNO)
            .arg(h.ILCE, h.SEHIR, h.TELEFON, h.CEPTLFN, h.FAX));
    Label_Satis->setText(QStringLiteral("Satış : ") + agentTl(h.TUMSATISLAR));
    Label_TahsilatM->setText(QStringLiteral("Tahsilat (M) : ") + agentTl(h.MUSTERIDENTAHSILATLAR));
    Label_TahsilatK->setText(QStringLiteral("Tahsilat (K) : ") + agentTl(h.KOMISYONCUDANTAHSILATLAR));
    Label_TahsilatT->setText(QStringLiteral("Tahsilat (T) : ") + agentTl(h.TUMTAHSILATLAR));
    Label_Bakiye->setText(QStringLiteral("Bakiye : ") + agentTl(h.BAKIYE));
    Label_Geciken->setText(QStringLiteral("Geciken : ") + agentTl(h.GECIKEN));
}

// Copies the store into the grid model. The current row is noted first and set again afterwards,
// because replacing the rows may lose it, and this runs at each edit of a share.
void TForm_KomisyoncudanTahsilat::showSubAccounts()
{
    const int row = RxDBGrid_EkHesap->currentRow();
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(std::size_t(m_store.count()));
    for (const AgentSubAccount& r : m_store.rows())
        rows.push_back({r.MusteriRECORDID, r.MusteriAdiSoyadi, r.MusteriUnvan, r.EkHesapOrtak, r.YeniTahsilat,
                        r.Iskonto, r.HesaplananVadeFarki, r.YeniBakiye, r.TumSatislar, r.MusteridenTahsilatlar,
                        r.KomisyoncudanTahsilatlar, r.TumTahsilatlar, r.Bakiye, r.Geciken});
    // Names and values are paired by position, fourteen of each. The names must also match the
    // fields given to setColumns, though the column order is free.
    m_subModel->setRows({QStringLiteral("MUSTERIRECORDID"), QStringLiteral("MUSTERIADISOYADI"),
                         QStringLiteral("MUSTERIUNVAN"), QStringLiteral("EKHESAPORTAK"), QStringLiteral("YENITAHSILAT"),
                         QStringLiteral("ISKONTO"), QStringLiteral("HESAPLANANVADEFARKI"), QStringLiteral("YENIBAKIYE"),
                         QStringLiteral("TUMSATISLAR"), QStringLiteral("MUSTERIDENTAHSILATLAR"),
                         QStringLiteral("KOMISYONCUDANTAHSILATLAR"), QStringLiteral("TUMTAHSILATLAR"),
                         QStringLiteral("BAKIYE"), QStringLiteral("GECIKEN")},
                        std::move(rows));
    if (row >= 0 && row < m_store.count())
        RxDBGrid_EkHesap->setCurrentRow(row);
}

// Refills the lines of the sub-account at m_current. A negative argument keeps the grid's current
// line, while openSubAccount passes 0 to start at the top.
void TForm_KomisyoncudanTahsilat::showLines(int line)
{
    if (line < 0)
        line = RxDBGrid_SatisKalem->currentRow();
    std::vector<std::vector<QVariant>> rows;
    if (m_current < m_store.count()) {
        for (const CollectionLine& l : m_store.row(m_current).lines.lines())
            rows.push_back({l.SatisFisRECORDNO, agentGridDate(l.IslemTarihi), agentGridDate(l.VadeTarihi), l.MalAdi, l.Adet,
                            l.Fiyat, l.VadeFarkiToplamiNew, l.ToplamNew, l.TahsilatToplamiNew, l.VadeFarkiToplamiOld,
                            l.TahsilatToplamiOld});
    }
    // Taken before the rows are moved into the model, after which the vector's size can no longer
    // be relied on.
    const int count = int(rows.size());
    m_lineModel->setRows({QStringLiteral("NO"), QStringLiteral("TARIH"), QStringLiteral("VADESI"),
                          QStringLiteral("MALADI"), QStringLiteral("ADET"), QStringLiteral("FIYAT"),
                          QStringLiteral("HVADEFARKI"), QStringLiteral("TOPLAM"), QStringLiteral("YODENEN"),
                          QStringLiteral("EVADEFARKI"), QStringLiteral("EODENEN")},
                         std::move(rows));
    if (line >= 0 && line < count)
        RxDBGrid_SatisKalem->setCurrentRow(line);
}

void TForm_KomisyoncudanTahsilat::showSubAccountTotals()
{
    // Without a sub-account the three labels show zero, and the store is not asked for a row it
    // does not have.
    if (m_current >= m_store.count()) {
        for (QLabel* l : {Label_TahsilattanKalan, Label_ToplamVadeFarki, Label_EkOlusacakBakiye})
            l->setText(agentTl(0));
        return;
    }
    const SubAccountTotals t = m_store.subAccountTotals(m_current);
    Label_TahsilattanKalan->setText(agentTl(t.remaining));
    Label_ToplamVadeFarki->setText(agentTl(t.interest));
    Label_EkOlusacakBakiye->setText(agentTl(t.newBalance));
}

void TForm_KomisyoncudanTahsilat::showAgentTotals()
{
    // The amount is passed in because it lives in the edit box alone. A change of either the
    // amount or the store therefore has to be followed by this call.
    const AgentTotals t = m_store.agentTotals(Edit_Meblag->value());
    Label_KalanMiktar->setText(money(t.kalan));
    Label_DagitilanMiktar->setText(money(t.dagitilan));
    Label_OlusacakBakiye->setText(money(t.olusacak));
    Label_IskontoToplam->setText(money(t.iskonto));
}

// Gives 0 when there is no sub-account, so the commands that pass it on do not need a test of
// their own.
int TForm_KomisyoncudanTahsilat::currentSubAccount() const
{
    return m_current < m_store.count() ? m_store.row(m_current).EkHesapRECORDNO : 0;
}

// --- the payment -------------------------------------------------------------------

CollectionPayment TForm_KomisyoncudanTahsilat::kind() const
{
    // Cash is what remains when neither cheque nor note is ticked, so there is a result in each
    // case.
    if (Radio_Cek->isChecked())
        return CollectionPayment::Cek;
    if (Radio_Senet->isChecked())
        return CollectionPayment::Senet;
    return CollectionPayment::Nakit;
}

// Cash switches all three boxes off, a cheque switches all on, and a note leaves only the bank
// off. Since switching off empties a box, going from cheque to note and back loses the bank's
// name.
void TForm_KomisyoncudanTahsilat::paymentKindChanged()
{
    const CollectionPayment k = kind();
    agentSwitchEntry(DateEdit_Vade, k != CollectionPayment::Nakit);
    agentSwitchEntry(DBEdit_Banka, k == CollectionPayment::Cek);
    agentSwitchEntry(DBEdit_Borclu, k != CollectionPayment::Nakit);
}

// Copies the slip fields as they stand. The shares are not part of it: they are in m_store and are
// passed beside the slip when saving.
AgentSlip TForm_KomisyoncudanTahsilat::slip() const
{
    AgentSlip s;
    s.kind = kind();
    s.fisTarihi = documents::entryDateValue(DateEdit_FisTarihi);
    s.fisVadesi = documents::entryDateValue(DateEdit_Vade);
    s.evrak = DBEdit_Evrak->text();
    s.banka = DBEdit_Banka->text();
    s.borclu = DBEdit_Borclu->text();
    s.aciklama = DBEdit_Aciklama->text();
    s.amount = Edit_Meblag->value();
    return s;
}

AgentPickContext TForm_KomisyoncudanTahsilat::pickContext() const
{
    // The options are read from the options window at every pick, so that
    // a change there counts at the next one.
    AgentPickContext c;
    c.applyInterest = CB_VadeFarki->isChecked();
    // The options window may not exist; options and rate then keep the defaults of
    // AgentPickContext.
    if (Form_VadeFarkiSecenekleri) {
        c.options = Form_VadeFarkiSecenekleri->options();
        c.fixedRate = Form_VadeFarkiSecenekleri->oran();
    }
    const AgentSlip s = slip();
    // For cash the interest date is the slip date, for a cheque or note its due date. A note due
    // two months after the slip is thus reckoned with the later date.
    c.interestDate = s.kind == CollectionPayment::Nakit ? s.fisTarihi : s.fisVadesi;
    return c;
}

void TForm_KomisyoncudanTahsilat::interestTicked(bool on)
{
    // Unticking needs no dialog. It counts from the next pick, as pickContext reads the box each
    // time; nothing in the store is changed here.
    if (!on)
        return;
    // Only OK in the options window leaves the box ticked.
    TForm_VadeFarkiSecenekleri* dialog = Form_VadeFarkiSecenekleri;
    // Clears a minimised or maximised state left from earlier use, so that exec() brings the
    // dialog up at its normal size.
    if (dialog)
        dialog->setWindowState(Qt::WindowNoState);
    if (!dialog || dialog->exec() != QDialog::Accepted)
        CB_VadeFarki->setChecked(false);
}

// --- sub-accounts and lines ----------------------------------------------------------

bool TForm_KomisyoncudanTahsilat::leaveSubAccount()
{
    // The share is checked before the page changes. On a refusal the checks are presented and
    // false is returned, which tells the callers not to move the focus to the sub-account grid.
    const data::Checks c = checkSubAccountShare(m_store, m_current);
    if (!c.empty()) {
        m_frame->present(c);
        return false;
    }
    PageControl->setCurrentWidget(TabSheet_Komisyoncu);
    return true;
}

void TForm_KomisyoncudanTahsilat::RxDBGrid_EkHesapDblClick()
{
    const int row = RxDBGrid_EkHesap->currentRow();
    // The store must have rows before m_current is used in the check below, as it is 0 in an empty
    // store too.
    if (m_store.empty() || row < 0) {
        QApplication::beep();
        return;
    }
    // While the current sub-account's share is not in order, no other one can be opened. Its own
    // row is exempt, or the user could not get back to correct it: with row 2 at fault, row 5 is
    // refused and row 2 opens.
    if (!checkSubAccountShare(m_store, m_current).empty() && row != m_current) {
        m_frame->present(checkSubAccountShare(m_store, m_current));
        return;
    }
    openSubAccount(row);
}

// Expects a valid row of m_store. It sets m_current before anything is shown, because the line
// grid and the totals read it.
void TForm_KomisyoncudanTahsilat::openSubAccount(int row)
{
    m_current = row;
    PageControl->setCurrentWidget(TabSheet_EkHesap);
    const AgentSubAccount& r = m_store.row(row);
    const QString g1 = data::dm().ProgramOptions.EKHESAPGRUP1TITLE;
    const QString g2 = data::dm().ProgramOptions.EKHESAPGRUP2TITLE;
    // One arg call takes at most nine texts, so the value for %10 follows in a second call.
    Label_EkHesap->setText(QStringLiteral("%1 %2   Ünvan : %3   Telefon : %4   Cep : %5   Ortak : %6   %7 : %8   "
                                          "%9 : %10")
                               .arg(r.MusteriAdi, r.MusteriSoyadi, r.MusteriUnvan, r.MusteriTelefon, r.MusteriCepTlfn,
                                    r.EkHesapOrtak, g1, r.EkHesapGrup1, g2)
                               .arg(r.EkHesapGrup2));
    Label_EkHesapDurum->setText(QStringLiteral("Satış : %1   Tahsilat (T) : %2   Bakiye : %3   Geciken : %4")
                                    .arg(agentTl(r.TumSatislar), agentTl(r.TumTahsilatlar), agentTl(r.Bakiye), agentTl(r.Geciken)));
    {
        // Filling the boxes must not run shareEdited. That would mark the entry as changed and,
        // between these two calls, store the former sub-account's discount under the new one.
        const QSignalBlocker a(Edit_TahsilEdilecek), b(Edit_Iskonto);
        Edit_TahsilEdilecek->setValue(r.YeniTahsilat);
        Edit_Iskonto->setValue(r.Iskonto);
    }
    showLines(0);
    showSubAccountTotals();
    Edit_TahsilEdilecek->setFocus();
}

// Writes the boxes into the store before refilling the views, which read from the store. Both
// values are written each time, so the boxes must already belong to the sub-account at m_current.
void TForm_KomisyoncudanTahsilat::shareEdited()
{
    if (m_current >= m_store.count())
        return;
    m_frame->markChanged();
    m_store.setShare(m_current, Edit_TahsilEdilecek->value());
    m_store.setDiscount(m_current, Edit_Iskonto->value());
    showSubAccounts();
    showSubAccountTotals();
    showAgentTotals();
}

void TForm_KomisyoncudanTahsilat::RxDBGrid_SatisKalemDblClick()
{
    const int line = RxDBGrid_SatisKalem->currentRow();
    if (m_current >= m_store.count() || line < 0 || line >= m_store.row(m_current).lines.count())
        return;
    // Nothing means the pick had no effect: it beeps and the entry is not marked as changed. The
    // views are refilled in both cases, with the same line current, so the next line can be picked
    // from there.
    if (m_store.pick(m_current, line, pickContext()) == PickStep::Nothing)
        QApplication::beep();
    else
        m_frame->markChanged();
    showLines(line);
    showSubAccounts();
    showSubAccountTotals();
    showAgentTotals();
}

void TForm_KomisyoncudanTahsilat::BitBtn_OtomatikDagitClick()
{
    // F4 works in the whole window, so the page is tested here; on the agent page no lines are in
    // view and the key does nothing.
    if (m_current >= m_store.count() || PageControl->currentWidget() != TabSheet_EkHesap)
        return;
    // Noted before the distribution, so that showLines can put the cursor back on the same line.
    const int line = RxDBGrid_SatisKalem->currentRow();
    m_store.distribute(m_current, pickContext());
    if (m_store.picked())
        m_frame->markChanged();
    showLines(line);
    showSubAccounts();
    showSubAccountTotals();
    showAgentTotals();
}

// --- keys --------------------------------------------------------------------------

bool TForm_KomisyoncudanTahsilat::eventFilter(QObject* watched, QEvent* event)
{
    // The press is consumed, so the button never sends clicked and the save starts on the press,
    // not the release. The right button saves with print set to false, another one with true.
    if (watched == BitBtn_Kaydet && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        SaveAgentCollection(m->button() != Qt::RightButton);
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Runs the command whose label was double-clicked; the comparisons with the other labels
        // fail and do nothing. The event is not consumed and goes on to QWidget below.
        const auto byLabel = [&](QLabel* l, const std::function<void()>& f) {
            if (watched == l)
                f();
        };
        byLabel(Label_Satis, [this] { Action_EkHesapListesi->trigger(); });
        byLabel(Label_TahsilatK, [this] { Action_TahsilatListesi->trigger(); });
        byLabel(Label_TahsilatT, [this] { Action_TahsilatListesi->trigger(); });
        byLabel(Label_Geciken, [this] { Action_GecikenlerListesi->trigger(); });
        byLabel(Label_TahsilatM, [this] { Action_Kms_EH_TahsilatlarListesi->trigger(); });
        byLabel(Label_Bakiye, [] {});
        byLabel(Label_EkHesapDurum, [this] { open(int(OpenerId::ShowEkHesapFisListesi), {currentSubAccount()}); });
    }
    // From here on the event is a key press, which the cast to QKeyEvent depends on.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Return on the main keyboard and Enter on the number pad have different key codes, and both
    // count.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // "+" multiplies the amount by 1000.
    if (key->text() == QLatin1String("+")) {
        for (platform::ui::CurrencyEdit* e : {Edit_Meblag, Edit_TahsilEdilecek}) {
            if (watched == e) {
                // Typing 25 and then "+" gives 25000. The handlers are called by hand afterwards:
                // the slip amount needs only its totals, while a share has to go into the store
                // through shareEdited. Returning true keeps the "+" out of the box.
                e->setValue(e->value() * 1000);
                if (e == Edit_Meblag) {
                    m_frame->markChanged();
                    showAgentTotals();
                } else {
                    shareEdited();
                }
                return true;
            }
        }
    }
    if (enter && (watched == Radio_Nakit || watched == Radio_Cek || watched == Radio_Senet)) {
        DateEdit_FisTarihi->setFocus();
        return true;
    }
    // Enter opens the sub-account only if the row carries a record number. It is consumed either
    // way, so the grid does not act on it as well.
    if (enter && watched == RxDBGrid_EkHesap) {
        const int row = RxDBGrid_EkHesap->currentRow();
        if (row >= 0 && row < m_store.count() && m_store.row(row).EkHesapRECORDNO > 0)
            RxDBGrid_EkHesapDblClick();
        return true;
    }
    // On the second page Enter leads from share to discount, from there to the lines, and from the
    // lines back to the sub-accounts if the share is in order. Lines are picked with Space, which
    // leaves Enter free for this path.
    if (enter && watched == Edit_TahsilEdilecek) {
        Edit_Iskonto->setFocus();
        return true;
    }
    if (enter && watched == Edit_Iskonto) {
        RxDBGrid_SatisKalem->setFocus();
        return true;
    }
    if (watched == RxDBGrid_SatisKalem && key->key() == Qt::Key_Space) {
        RxDBGrid_SatisKalemDblClick();
        return true;
    }
    if (watched == RxDBGrid_SatisKalem && enter) {
        // The page is switched inside leaveSubAccount, before the focus is set; the grid could not
        // take it while its page is hidden.
        if (leaveSubAccount())
            RxDBGrid_EkHesap->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- saving ------------------------------------------------------------------------

void TForm_KomisyoncudanTahsilat::SaveAgentCollection(bool print)
{
    // Filled in the first step and shared by reference with the later ones, so what is checked is
    // what is written. The steps refer to locals of this method and must therefore run before
    // save() returns.
    AgentSlip s;
    m_frame->save({
        .ready =
            [&] {
                // Moves the focus off the box being edited so that it finishes its value, and only
                // then is the slip taken.
                BitBtn_Kaydet->setFocus();
                s = slip();
                return m_loaded;
            },
        .checks =
            [&] {
                // The checks cover the slip, the shares in the store and today's date together. A
                // row of 0 or more names the sub-account at fault; a negative one means that none
                // has to be opened.
                AgentChecks r = validateAgentCollection(s, m_store, m_current, QDate::currentDate());
                // A sub-account whose share is not in order is opened.
                if (r.row >= 0 && r.row < m_store.count()) {
                    // A sub-account already on screen is not opened again, as that would put the
                    // cursor back on its first line and refill the boxes.
                    if (r.row != m_current || PageControl->currentWidget() != TabSheet_EkHesap)
                        openSubAccount(r.row);
                }
                return r.checks;
            },
        .write =
            [&] {
                // The values are matched by position: user, branch, cash account.
                const CollectionContext ctx{data::CurrentUser, data::dm().AppSettings.Sube,
                                            data::dm().AppSettings.KasaCariRECORDNO};
                return writeAgentCollection(data::dm().IBDatabase_ZELP, s, m_store, ctx);
            },
        .written =
            [&](const data::Outcome& written) {
                m_store.clearPicked();
                platform::ui::messageDlg(platform::text::Format(kAgentYeniTahsilat, {QString::number(written.key)}),
                                         MsgKind::Information, unsigned(MsgButton::Ok));
                // The slip is already written at this point, so trouble while printing does not
                // undo it. Printing is skipped after a right-button save or when no print function
                // is set, and uses the number of the new slip.
                if (print && agentSlipPrinter())
                    documents::EntryFrame::printTold([&] { agentSlipPrinter()(written.key); });
                // The entry still carries its changed mark, and the usual question about unsaved
                // changes would make no sense after a successful save.
                m_frame->closeWithoutAsking();
            },
    });
}

}  // namespace collections
