/*
 * Enters a collection slip for one sub-account: the payment, a discount, and their spread over the
 * open sale lines. The first show event runs startSlip(), which reads the sub-account, the panels
 * and the lines of the chosen listing. Picking or distributing works on m_lines through a
 * PickContext taken from the inputs, then the grid and the totals are shown again.
 * SaveCollection() gathers the inputs into a CollectionSlip and has m_frame check and write it;
 * afterSave() prints, invoices and closes. m_ready is true only while a slip is open for entry;
 * picking, distributing and saving need it.
 */
#include "collections/Unit_Tahsilat.h"

#include "documents/DueDateText.h"

#include "data/Unit_ZELPData.h"
#include "documents/Inputs.h"
#include "platform/text/NumberFormat.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "documents/ui/SubAccountCommands.h"
#include "documents/ui/SubAccountPanels.h"
#include "collections/TahsilatCostPanels.h"
#include "collections/engine/CollectionReads.h"
#include "documents/ui/TahsilatFisiPrinter.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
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
#include <QToolButton>
#include <QVBoxLayout>

namespace collections {

namespace {

using platform::ui::MsgButton;
using platform::ui::MsgKind;
using shell::OpenerId;

using platform::db::kZeroDate;
const QString kVfDuzenYok = QStringLiteral("Vade Farkı Düzenleme Hakkınız Verilmemiştir.");
const QColor kSelectedRow(0, 128, 128);

using data::dm;
using data::reader;
bool right(const char* name) { return dm().Options.flag(QString::fromLatin1(name)); }

using platform::text::money;
QString gridDate(const QDate& d)
{
    return documents::dueDateText(d, QStringLiteral("dd.MM.yy"));
}

// A box and its label as the payment kinds switch them: enabled and white, or
// disabled, read-only, out of the tab order and grey.
void setEntry(QLabel* label, QWidget* box, bool on)
{
    if (label)
        label->setEnabled(on);
    box->setEnabled(on);
    box->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    // Each input class has a read-only switch of its own, so the box is tried as a line edit and
    // as a date edit.
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setReadOnly(!on);
    if (auto* d = qobject_cast<QDateEdit*>(box))
        d->setReadOnly(!on);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, on ? Qt::white : Qt::lightGray);
    box->setPalette(p);
}

}  // namespace

// --- creation --------------------------------------------------------------------

TForm_Tahsilat::TForm_Tahsilat(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_Tahsilat"));
    setWindowTitle(QStringLiteral("e-vorn Ek Hesap Tahsilat"));
    // Until the first copy every copied option is 0.
    m_options.fiyatSeviyesi = 0;
    m_options.baslangicTarihi = 0;
    m_options.oranBelirleme = 0;
    m_options.vadeFarkiSuresi = 0;
    m_frame = new documents::EntryFrame(this);
    m_frame->setFailureTold(documents::EntryFrame::FailureTold::FailedWithDetail);
    // Qt calls the filter installed last first, so this window sees its Close event before the
    // frame does.
    installEventFilter(this);   // after the frame's: the rate is kept whatever its question gets
    // The order matters: buildWindow() makes the layout and buttons that buildGrid() and
    // buildCommands() go on with, the commands refer to the grid and the cost panels, and
    // addInputs() and applyRights() need the finished widgets.
    buildWindow();
    buildGrid();
    buildCommands();
    // The bank has two entries because the typed bank and the POST bank are separate boxes in the
    // same grid cell.
    m_frame->addInputs({{documents::kInputSlipDate, DateEdit_FisTarihi},
                        {kInputMeblag, Edit_Meblag},
                        {kInputEvrak, DBEdit_Evrak},
                        {documents::kInputDueDate, DateEdit_Vade},
                        {kInputBanka, DBEdit_Banka},
                        {kInputPostBanka, ComboBox_PostBanka}});
    applyRights();
    resize(980, 720);
}

TForm_Tahsilat::~TForm_Tahsilat() = default;

void TForm_Tahsilat::buildWindow()
{
    auto* top = documents::makeEntryLayout(this);
    top->addLayout(buildButtonBar());

    // Customer, sub-account and state.
    auto* info = new QHBoxLayout;
    Panels = new documents::SubAccountPanels(this, info);
    top->addLayout(info);

    // The slip.
    auto* entry = new QHBoxLayout;
    entry->addWidget(buildPaymentKinds());
    entry->addLayout(buildSlipInputs(), 1);
    entry->addLayout(buildOptions());
    top->addLayout(entry);
    // Last, since it takes the pointers of the inputs made by the calls above.
    buildKeys();
}

QLayout* TForm_Tahsilat::buildButtonBar()
{
    auto* bar = new QHBoxLayout;
    Button_Islemler = documents::makeCommandsButton(this);
    BitBtn_OtomatikDagit = new QPushButton(QStringLiteral("Otomatik Dağıt"), this);
    BitBtn_Iskonto = new QPushButton(QStringLiteral("Bakiyeyi Iskonto Yap"), this);
    BitBtn_MaliyetListesi = new QPushButton(QStringLiteral("Maliyet Listesi"), this);
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Kaydet->setObjectName(QStringLiteral("BitBtn_Kaydet"));
    BitBtn_Kaydet->installEventFilter(this);   // a left or right press saves
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    bar->addWidget(Button_Islemler);
    bar->addStretch();
    for (QPushButton* b : {BitBtn_OtomatikDagit, BitBtn_Iskonto, BitBtn_MaliyetListesi, BitBtn_Kaydet, BitBtn_Cik})
        bar->addWidget(b);
    // Only this button is connected here. The others lead to actions that buildCommands() creates
    // later, the save button by way of eventFilter().
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    return bar;
}

QWidget* TForm_Tahsilat::buildPaymentKinds()
{
    auto* kinds = new QGroupBox(this);
    auto* kg = new QVBoxLayout(kinds);
    Radio_Nakit = new QRadioButton(QStringLiteral("Nakit Tahsilat"), kinds);
    Radio_Cek = new QRadioButton(QStringLiteral("Çek Tahsilat"), kinds);
    Radio_Senet = new QRadioButton(QStringLiteral("Senet Tahsilat"), kinds);
    Radio_Post = new QRadioButton(QStringLiteral("POST"), kinds);
    // Checked before the signals are connected: paymentKindChanged() uses inputs that
    // buildSlipInputs() has not made yet.
    Radio_Nakit->setChecked(true);
    for (QRadioButton* r : {Radio_Nakit, Radio_Cek, Radio_Senet, Radio_Post}) {
        kg->addWidget(r);
        r->installEventFilter(this);   // Enter goes to the slip date
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles two buttons, one off and one on; acting on the one going on handles
            // it once.
            if (on) {
                paymentKindChanged();
                markChanged();
            }
        });
    }
    return kinds;
}

QLayout* TForm_Tahsilat::buildSlipInputs()
{
    auto* slipBox = new QGridLayout;
    DateEdit_FisTarihi = documents::entryDateEdit(this, false);
    DBEdit_Evrak = new QLineEdit(this);
    DBEdit_Evrak->setMaxLength(16);
    Edit_Meblag = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, this);
    Edit_Meblag->installEventFilter(this);   // "+" multiplies by 1000
    Label_Vade = new QLabel(QStringLiteral("Vade Tarihi : "), this);
    DateEdit_Vade = documents::entryDateEdit(this, true);
    Label_Banka = new QLabel(QStringLiteral("Banka : "), this);
    DBEdit_Banka = new QLineEdit(this);
    DBEdit_Banka->setMaxLength(24);
    ComboBox_PostBanka = new QComboBox(this);
    ComboBox_PostBanka->installEventFilter(this);   // read again when entered; any key moves on
    m_postBanks.emplace(ComboBox_PostBanka, documents::PostBankList::Start::First);
    Label_Borclu = new QLabel(QStringLiteral("Borçlusu : "), this);
    DBEdit_Borclu = new QLineEdit(this);
    DBEdit_Borclu->setMaxLength(48);
    DBEdit_Aciklama = new QLineEdit(this);
    DBEdit_Aciklama->setMaxLength(128);
    DBEdit_Aciklama->installEventFilter(this);
    Edit_Iskonto = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, this);
    Edit_Iskonto->installEventFilter(this);
    slipBox->addWidget(new QLabel(QStringLiteral("İşlem Tarihi:"), this), 0, 0);
    slipBox->addWidget(DateEdit_FisTarihi, 0, 1);
    slipBox->addWidget(new QLabel(QStringLiteral("Evrak No : "), this), 0, 2);
    slipBox->addWidget(DBEdit_Evrak, 0, 3);
    slipBox->addWidget(new QLabel(QStringLiteral("Meblağ : "), this), 1, 0);
    slipBox->addWidget(Edit_Meblag, 1, 1);
    slipBox->addWidget(Label_Vade, 1, 2);
    slipBox->addWidget(DateEdit_Vade, 1, 3);
    slipBox->addWidget(Label_Banka, 2, 0);
    // This box and the POST list share one cell; paymentKindChanged() shows one and hides the
    // other.
    slipBox->addWidget(DBEdit_Banka, 2, 1);
    slipBox->addWidget(ComboBox_PostBanka, 2, 1);
    slipBox->addWidget(Label_Borclu, 2, 2);
    slipBox->addWidget(DBEdit_Borclu, 2, 3);
    slipBox->addWidget(new QLabel(QStringLiteral("Açıklama : "), this), 3, 0);
    slipBox->addWidget(DBEdit_Aciklama, 3, 1, 1, 3);
    slipBox->addWidget(new QLabel(QStringLiteral("İskonto : "), this), 4, 0);
    slipBox->addWidget(Edit_Iskonto, 4, 1);
    return slipBox;
}

QLayout* TForm_Tahsilat::buildOptions()
{
    auto* options = new QVBoxLayout;
    auto* oran = new QHBoxLayout;
    CB_1_2 = new QCheckBox(QStringLiteral("Oranlı Tah."), this);
    Edt_Oran = new QLineEdit(this);
    platform::ui::makeNumberBox(Edt_Oran, {.length = 8});
    Edt_Oran->setEnabled(false);
    oran->addWidget(CB_1_2);
    oran->addWidget(Edt_Oran);
    options->addLayout(oran);
    // Its text is set in applyRights(), as the word for the interest comes from the settings.
    CB_VadeFarki = new QCheckBox(this);
    CB_VadeFarki->installEventFilter(this);   // right button release opens the options
    CB_VadeFarkiFatura = new QCheckBox(QStringLiteral("Vade Farkı Fatura Kes"), this);
    CB_VadeFarkiFatura->installEventFilter(this);
    options->addWidget(CB_VadeFarki);
    options->addWidget(CB_VadeFarkiFatura);
    // The item order is a contract: RadioGroup_ListelemeSekliClick() casts the index straight to
    // CollectionListing.
    RadioGroup_ListelemeSekli = new TRadioGroup(
        QStringLiteral("Listeleme Şekli"),
        {QStringLiteral("Tüm Ödenmemiş Satışlar"), QStringLiteral("Vadesiz Satışlar"),
         QStringLiteral("Vadesi Geçen Satışlar"), QStringLiteral("Vadesi Gelmemiş Satışlar")},
        this);
    // Selected before buildKeys() connects the signal, so no listing is read during construction.
    RadioGroup_ListelemeSekli->setItemIndex(0);
    options->addWidget(RadioGroup_ListelemeSekli);
    return options;
}

void TForm_Tahsilat::buildKeys()
{
    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({DateEdit_FisTarihi, DBEdit_Evrak, Edit_Meblag, ComboBox_PostBanka, DateEdit_Vade,
                           DBEdit_Banka, DBEdit_Borclu, DBEdit_Aciklama, Edit_Iskonto});
    m_keys->watch(Edt_Oran);
    // The window's own keys come before the chain's.
    const std::initializer_list<QWidget*> own{Edit_Meblag, ComboBox_PostBanka, DBEdit_Aciklama, Edit_Iskonto};
    // Qt runs the filter installed last first. Taking this window's filter off and putting it back
    // places it ahead of the one m_keys uses on the same inputs.
    for (QWidget* input : own) {
        input->removeEventFilter(this);
        input->installEventFilter(this);
    }

    const auto mark = [this] { markChanged(); };
    connect(DateEdit_FisTarihi, &QDateEdit::dateChanged, this, mark);
    connect(DateEdit_Vade, &QDateEdit::dateChanged, this, mark);
    // textEdited fires for typing only, not for setText() or clear(), so code that rewrites such a
    // text has to call markChanged() itself, as oranToggled() does.
    for (QLineEdit* e : {DBEdit_Evrak, DBEdit_Banka, DBEdit_Borclu, DBEdit_Aciklama})
        connect(e, &QLineEdit::textEdited, this, mark);
    for (platform::ui::CurrencyEdit* e : {Edit_Meblag, Edit_Iskonto}) {
        connect(e, &QLineEdit::textEdited, this, [this] {
            markChanged();
            ShowCollectionTotals();
        });
        connect(e, &platform::ui::CurrencyEdit::valueEdited, this, [this] { ShowCollectionTotals(); });
    }
    connect(CB_1_2, &QCheckBox::toggled, this, &TForm_Tahsilat::oranToggled);
    connect(Edt_Oran, &QLineEdit::textChanged, this, &TForm_Tahsilat::oranChanged);
    connect(CB_VadeFarki, &QCheckBox::toggled, this, [this] { copyInterestOptions(); });
    // The new listing is read from the database inside a signal handler, so the call goes through
    // guardedStep().
    connect(RadioGroup_ListelemeSekli, &TRadioGroup::itemIndexChanged, this, [this] {
        guardedStep([this] { RadioGroup_ListelemeSekliClick(); });
    });
}

void TForm_Tahsilat::buildGrid()
{
    using platform::ui::GridColumn;
    RxDBGrid_SatisKalem = new platform::ui::DataGrid(this);
    RxDBGrid_SatisKalem->setObjectName(QStringLiteral("RxDBGrid_SatisKalem"));
    m_model = new platform::ui::QueryModel(dm().IBDatabase_ZELP, this);
    const QString money2 = QStringLiteral(",0.00");
    // The field names have to agree with the list refreshGrid() passes to setRows(). There
    // HVADEFARKI, TOPLAM and YODENEN are fed from the New sums of a line, EVADEFARKI and EODENEN
    // from the Old ones.
    RxDBGrid_SatisKalem->setColumns({
        {.field = "NO", .title = "NO", .width = 56},
        {.field = "TARIH", .title = "Tarih", .width = 64},
        {.field = "VADESI", .title = "Vadesi", .width = 64},
        {.field = "MALADI", .title = "Mal Adı", .width = 170},
        {.field = "ADET", .title = "Adet", .width = 48, .displayFormat = platform::text::kQuantityMask},
        {.field = "FIYAT", .title = "Fiyat", .width = 70, .displayFormat = ",0.000"},
        {.field = "HVADEFARKI", .title = "H.Vade Farkı", .width = 80, .displayFormat = money2},
        {.field = "TOPLAM", .title = "Toplam", .width = 80, .displayFormat = money2},
        {.field = "YODENEN", .title = "Y. Ödenen", .width = 80, .displayFormat = money2},
        {.field = "EVADEFARKI", .title = "E.Vade Farkı", .width = 80, .displayFormat = money2},
        {.field = "EODENEN", .title = "E. Ödenen", .width = 80, .displayFormat = money2},
    });
    m_model->setRowStyle([this](const platform::ui::QueryModel&, int row) {
        platform::ui::QueryModel::RowStyle s;
        // Asks m_lines whenever the style is wanted, so a pick shows as soon as the grid repaints.
        // The upper bound matters because m_lines may already hold a shorter list than the model,
        // between setLines() and refreshGrid().
        if (row >= 0 && row < m_lines.count() && m_lines.line(row).Selected) {
            s.background = kSelectedRow;
            s.text = Qt::white;
        }
        return s;
    });
    RxDBGrid_SatisKalem->setQueryModel(m_model);
    RxDBGrid_SatisKalem->installEventFilter(this);   // Space picks, Enter goes to "Kaydet"
    connect(RxDBGrid_SatisKalem, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The pick works on the grid's current row, so the row under the mouse is made current
        // first.
        if (index.isValid())
            RxDBGrid_SatisKalem->setCurrentRow(index.row());
        RxDBGrid_SatisKalemDblClick();
    });
    platform::ui::bindLayoutFile(RxDBGrid_SatisKalem, this, QStringLiteral("ZELP.P12"));

    auto* box = documents::entryLayout(this);
    box->addWidget(RxDBGrid_SatisKalem, 1);

    // The cost views, hidden until asked for.
    Panel_MaliyetListesi = new TMaliyetListesiPanel(this);
    Panel_MaliyetToplam = new TMaliyetToplamPanel(this);
    box->addWidget(Panel_MaliyetListesi);
    box->addWidget(Panel_MaliyetToplam);

    auto* bottom = new QHBoxLayout;
    Label_ToplamVadeFarkiTitle = new QLabel(this);
    Label_ToplamVadeFarki = new QLabel(this);
    Label_Kalan = new QLabel(this);
    Label_OlusacakBakiye = new QLabel(this);
    bottom->addWidget(Label_ToplamVadeFarkiTitle);
    bottom->addWidget(Label_ToplamVadeFarki);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Tahsilattan Kalan : "), this));
    bottom->addWidget(Label_Kalan);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Oluşacak Bakiye : "), this));
    bottom->addWidget(Label_OlusacakBakiye);
    box->addLayout(bottom);
}

void TForm_Tahsilat::buildCommands()
{
    using platform::ui::addCommand;
    using documents::SubAccountCommand;
    // The lambdas are evaluated when called. While the constructor builds these commands,
    // SubAccountNo is not set and no lines have been read.
    const documents::SubAccountSource source{
        .subAccount = [this] { return SubAccountNo; },
        .customer = [this] { return customer(); },
        .goods =
            [this] {
                const int row = RxDBGrid_SatisKalem->currentRow();
                return row >= 0 && row < m_lines.count() ? m_lines.line(row).MalRecordNo : 0;
            },
        .caller = QStringLiteral("Tahsilat"),
        .followsState = true,
    };
    documents::addSubAccountCommands(
        this, source,
        {{SubAccountCommand::Satis, &Action_Satis},
         {SubAccountCommand::YenidenDegerlendirme, &Action_YenidenDegerlendirme},
         {SubAccountCommand::Iade, &Action_Iade},
         {SubAccountCommand::MusteriDetay, &Action_MusteriDetay},
         {SubAccountCommand::EkHesapDetay, &Action_EkHesapDetay},
         {SubAccountCommand::MalDetay, &Action_MalDetay},
         {SubAccountCommand::MusteriEkHesaplari, &Action_MusteriEkHesaplari, nullptr, "Müşteşteri Ek Hesapları"},
         {SubAccountCommand::SatilanMallar, &Action_SatilanMallar},
         {SubAccountCommand::TahsilatListesi, &Action_TahsilatListesi},
         {SubAccountCommand::FislerListesi, &Action_FislerListesi},
         {SubAccountCommand::Gecikenler, &Action_Gecikenler},
         {SubAccountCommand::VadeFarkli, &Action_VadeFarkli},
         {SubAccountCommand::MalToplamlari, &Action_MalToplamlari},
         {SubAccountCommand::TlYtl, &Action_TlYtl},
         {SubAccountCommand::EkHesapGenel, &Action_EkHesapGenel},
         {SubAccountCommand::MusteriGenel, &Action_MusteriGenel}});
    // Created between the two groups of sub-account commands because the menu below lists
    // actions() in the order of creation.
    Action_VadeFarkiSecenekleri =
        addCommand(this, "Action_VadeFarkiSecenekleri", QStringLiteral("Vade Farkı Seçenekleri"));
    documents::addSubAccountCommands(this, source,
                                     {{SubAccountCommand::SezonSonuIslemi, &Action_SezonSonuIslemi},
                                      {SubAccountCommand::SezonSonuEkHesap, &Action_SezonSonuEkHesap}});
    Action_Kaydet = addCommand(this, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    Action_OtomatikDagit = addCommand(this, "Action_OtomatikDagit", QStringLiteral("Otomatik Dağıt"), Qt::Key_F4);
    Action_Iskonto = addCommand(this, "Action_Iskonto", QStringLiteral("Bakiyeyi Iskonto Yap"));
    Action_MaliyetListesi =
        addCommand(this, "Action_MaliyetListesi", QStringLiteral("Maliyet Listesi"), Qt::SHIFT | Qt::Key_F4);
    Action_MaliyetToplam = addCommand(this, "Action_MaliyetToplam", QStringLiteral("Maliyet Toplam"), Qt::Key_F10);
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    for (QAction* a : actions())
        a->setShortcutContext(Qt::WindowShortcut);

    Menu_Islemler = new QMenu(this);
    for (QAction* a : actions())
        Menu_Islemler->addAction(a);
    Button_Islemler->setMenu(Menu_Islemler);

    connect(Action_Kaydet, &QAction::triggered, this, &TForm_Tahsilat::SaveCollection);
    connect(Action_OtomatikDagit, &QAction::triggered, this, &TForm_Tahsilat::BitBtn_OtomatikDagitClick);
    // The button only passes its click to the action, so button, menu and shortcut share one path.
    connect(BitBtn_OtomatikDagit, &QPushButton::clicked, Action_OtomatikDagit, &QAction::trigger);
    connect(Action_Iskonto, &QAction::triggered, this, &TForm_Tahsilat::Action_IskontoExecute);
    connect(BitBtn_Iskonto, &QPushButton::clicked, Action_Iskonto, &QAction::trigger);
    connect(BitBtn_MaliyetListesi, &QPushButton::clicked, Action_MaliyetListesi, &QAction::trigger);
    connect(Action_VadeFarkiSecenekleri, &QAction::triggered, this, &TForm_Tahsilat::OpenInterestOptions);
    connect(Action_MaliyetListesi, &QAction::triggered, this,
            [this] { Panel_MaliyetListesi->Action_Maliyet_listesiExecute(SubAccountNo); });
    connect(Action_MaliyetToplam, &QAction::triggered, this, [this] {
        if (!Panel_MaliyetToplam->Action_MaliyetToplamlarExecute(SubAccountNo))
            Panel_MaliyetListesi->hide();
    });
    // The cost totals can put an amount into the slip. The value is set by code and not typed, so
    // marking and totals are done here.
    connect(Panel_MaliyetToplam, &TMaliyetToplamPanel::amountProposed, this, [this](double amount) {
        Edit_Meblag->setValue(amount);
        markChanged();
        ShowCollectionTotals();
    });
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);

    // The goods detail needs a row with a goods number; a row without one, or no row, disables it.
    connect(RxDBGrid_SatisKalem, &platform::ui::DataGrid::currentRowChanged, this, [this](int row) {
        Action_MalDetay->setEnabled(row >= 0 && row < m_lines.count() && m_lines.line(row).MalRecordNo > 0);
    });
}

void TForm_Tahsilat::applyRights()
{
    // The cost list: shown and enabled only with its right; the cost
    // totals are everyone's.
    const bool maliyet = right("TAHSILAT_01");
    Action_MaliyetListesi->setVisible(maliyet);
    Action_MaliyetListesi->setEnabled(maliyet);
    BitBtn_MaliyetListesi->setVisible(maliyet);

    // The rate of percentage collections, kept between runs.
    Edt_Oran->setText(platform::ini::IniFile(iniPath()).readString(QStringLiteral("TAHSILAT"), QStringLiteral("ORAN"),
                                                                   QStringLiteral("50")));
    guardedStep([this] { m_postBanks->read(reader()); });
    // POST needs a bank to choose, so an empty list bars it.
    Radio_Post->setEnabled(!m_postBanks->empty());
    DateEdit_FisTarihi->setEnabled(right("TAHSILAT_TARIH"));
    Radio_Cek->setEnabled(right("TAHSILAT_CK_AL"));
    Radio_Senet->setEnabled(right("TAHSILAT_SN_AL"));
    CB_VadeFarki->setEnabled(right("TAHSILAT_VADEFARK"));
    const bool iskonto = right("TAHSILAT_ISK_YAP");
    Action_Iskonto->setShortcut(iskonto ? QKeySequence(Qt::Key_F5) : QKeySequence());
    Action_Iskonto->setEnabled(iskonto);
    BitBtn_Iskonto->setEnabled(iskonto);
    Edit_Iskonto->setEnabled(iskonto);

    const QString vadeFarki = dm().AppSettings.VadeFarki;
    CB_VadeFarki->setText(vadeFarki + QStringLiteral(" Uygula"));
    Label_ToplamVadeFarkiTitle->setText(QStringLiteral("Toplam ") + vadeFarki + QStringLiteral(" : "));
    // Brings the boxes in line with cash, the kind checked before the signals were connected.
    paymentKindChanged();
}

// The window comes back hidden and without a parent; the slip starts on the first show, after
// SubAccountNo is set. A missing argument gives 0.
QWidget* makeTahsilat(const QVariantList& args)
{
    auto* w = new TForm_Tahsilat;
    w->SubAccountNo = args.value(0).toInt();
    return w;
}

// The path follows the process's working directory at each call, so the rate written on close is
// found again only by a run in the same directory.
QString TForm_Tahsilat::iniPath() const { return QDir::current().filePath(QStringLiteral("GENEL.INI")); }

void TForm_Tahsilat::guardedStep(const std::function<void()>& step)
{
    documents::EntryFrame::guarded(step);
}

// --- showing and the slip ----------------------------------------------------------

void TForm_Tahsilat::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window shown again, for example after being minimised, keeps its entry; a second
    // startSlip() would empty it.
    if (m_started)
        return;
    m_started = true;
    Panel_MaliyetToplam->hide();
    // The options come first: the focus colour and the group titles in showPanels() are taken from
    // them.
    guardedStep([this] { dm().LoadOptions(); });
    m_keys->setFocusColor(platform::ui::fromWindowsColor(dm().ProgramOptions.FOCUSEDCOLOR));
    guardedStep([this] { startSlip(); });
    // Filling the inputs in startSlip() may have marked the entry; a slip nobody has touched
    // counts as unchanged.
    m_frame->setChanged(false);
}

void TForm_Tahsilat::startSlip()
{
    // A fresh slip: empty entries, nothing picked.
    for (QLineEdit* e : {DBEdit_Evrak, DBEdit_Banka, DBEdit_Borclu, DBEdit_Aciklama})
        e->clear();
    DateEdit_FisTarihi->setDate(QDate::currentDate());
    DateEdit_Vade->setDate(kZeroDate);
    Edit_Meblag->setValue(0);
    Edit_Iskonto->setValue(0);
    CB_VadeFarki->setChecked(false);
    // Cleared before the first read: should that throw, the window is left without lines, and
    // nothing can be picked or saved.
    m_ready = false;
    m_lines.setLines({});

    m_sub = readCollectionSubAccount(reader(), SubAccountNo);
    showPanels();
    if (!m_sub.found) {
        refreshGrid();
        platform::ui::messageDlg(QStringLiteral("Ek hesap bulunamadı. Tahsilat yapılamaz.!"), MsgKind::Error,
                                 unsigned(MsgButton::Ok));
        return;
    }
    // Has to come before the listing is read, since RadioGroup_ListelemeSekliClick() returns at
    // once while m_ready is false.
    m_ready = true;
    RadioGroup_ListelemeSekliClick();
    Radio_Nakit->setFocus();
}

void TForm_Tahsilat::showPanels()
{
    const auto& o = dm().ProgramOptions;
    const CollectionPanel e = readCollectionPanel(reader(), SubAccountNo);
    const bool found = e.found;
    Panels->Label_Ortak->setText(e.ORTAK);
    Panels->Label_Komisyoncu->setText(e.komisyoncu);
    Panels->Label_Grup1->setText(o.EKHESAPGRUP1TITLE + QStringLiteral(" : ") + e.GRUP1);
    Panels->Label_Grup2->setText(o.EKHESAPGRUP2TITLE + QStringLiteral(" : ") + e.GRUP2);
    Panels->Label_Barkodu->setText(QStringLiteral("Kodu :") + e.BARKODU);
    Panels->Label_Danisman->setText(QStringLiteral("Danışmanı :") + e.DANISMAN_IS_ADI);
    const int musteri = e.musteri;

    Panels->setSubAccount(SubAccountNo);
    Panels->showCustomer(reader(), musteri);

    // The balance that pickContext(), the totals and validateCollection() use comes from m_state
    // as read here. An unknown sub-account gets an empty state instead of a read.
    m_state = found ? documents::readSubAccountState(reader(), SubAccountNo) : documents::SubAccountState{};
    Panels->showState(m_state);
    Action_SezonSonuIslemi->setEnabled(found && m_state.settled());

    // The customer test comes first, so nothing is counted for number 0.
    Action_SezonSonuEkHesap->setEnabled(musteri > 0 && documents::closedSubAccounts(reader(), musteri) > 0);
}

// --- payment kinds -----------------------------------------------------------------

CollectionPayment TForm_Tahsilat::kind() const
{
    if (Radio_Cek->isChecked())
        return CollectionPayment::Cek;
    if (Radio_Senet->isChecked())
        return CollectionPayment::Senet;
    if (Radio_Post->isChecked())
        return CollectionPayment::Post;
    // Cash is the remainder: it is returned whenever none of the other three buttons is checked.
    return CollectionPayment::Nakit;
}

// For cash, cheque and note, enables the boxes the kind needs and empties those it does not, so no
// leftovers of another kind go into the slip. From cheque to note, for example, paper is true and
// cek false: the due date and the debtor stay, the bank is closed and cleared.
void TForm_Tahsilat::paymentKindChanged()
{
    const CollectionPayment k = kind();
    const auto empty = [this](bool vade, bool banka, bool borclu) {
        if (vade)
            DateEdit_Vade->setDate(kZeroDate);
        if (banka)
            DBEdit_Banka->clear();
        if (borclu)
            DBEdit_Borclu->clear();
    };
    if (k == CollectionPayment::Post) {
        // The bank list in front; the other boxes keep their state.
        Label_Banka->setEnabled(true);
        ComboBox_PostBanka->setEnabled(true);
        ComboBox_PostBanka->show();
        DBEdit_Banka->hide();
        return;
    }
    ComboBox_PostBanka->setEnabled(false);
    ComboBox_PostBanka->hide();
    DBEdit_Banka->show();
    const bool paper = k == CollectionPayment::Cek || k == CollectionPayment::Senet;
    const bool cek = k == CollectionPayment::Cek;
    setEntry(Label_Vade, DateEdit_Vade, paper);
    setEntry(Label_Banka, DBEdit_Banka, cek);
    setEntry(Label_Borclu, DBEdit_Borclu, paper);
    empty(!paper, !cek, !paper);
}

// --- percentage mode and interest ------------------------------------------------------

void TForm_Tahsilat::oranToggled(bool on)
{
    Edt_Oran->setEnabled(on);
    // While the slip is not ready the note is left alone; otherwise it is rewritten for the tick
    // and the entry is marked here, since setText() emits no textEdited.
    if (m_ready) {
        DBEdit_Aciklama->setText(on ? oranTicked(DBEdit_Aciklama->text(), Edt_Oran->text())
                                    : oranUnticked(DBEdit_Aciklama->text()));
        markChanged();
    }
    RxDBGrid_SatisKalem->setColumnTitle(QStringLiteral("TOPLAM"), QStringLiteral("Toplam "));
}

void TForm_Tahsilat::oranChanged()
{
    // The rate set by applyRights() also comes through here, with the box clear and the slip not
    // ready, and must not touch the note.
    if (!CB_1_2->isChecked() || !m_ready)
        return;
    DBEdit_Aciklama->setText(oranRateChanged(DBEdit_Aciklama->text(), Edt_Oran->text()));
}

// Takes the options over when CB_VadeFarki is switched, in either direction. Without a dialog
// m_options keeps the values it has, at first the zeros from the constructor.
void TForm_Tahsilat::copyInterestOptions()
{
    if (Form_VadeFarkiSecenekleri)
        m_options = Form_VadeFarkiSecenekleri->options();
}

void TForm_Tahsilat::OpenInterestOptions()
{
    // Without the right the dialog stays shut; the user is told so only if MESAJ_VER is set too.
    if (!right("TAHSILAT_VF_DUZEN")) {
        if (right("MESAJ_VER"))
            platform::ui::messageDlg(kVfDuzenYok, MsgKind::Confirmation, unsigned(MsgButton::Ok));
        return;
    }
    TForm_VadeFarkiSecenekleri* dialog = Form_VadeFarkiSecenekleri;
    if (!dialog)
        return;
    dialog->setWindowState(Qt::WindowNoState);
    // Accepting the dialog ticks the box; if it was clear, its toggled signal runs
    // copyInterestOptions().
    if (dialog->exec() == QDialog::Accepted)
        CB_VadeFarki->setChecked(true);
}

// --- lines, picks and totals ------------------------------------------------------------

void TForm_Tahsilat::RadioGroup_ListelemeSekliClick()
{
    if (!m_ready)
        return;
    // No selection, an index of -1, counts as the first listing.
    const int index = std::max(0, RadioGroup_ListelemeSekli->itemIndex());
    // The picks are kept on the lines themselves, so a new listing replaces them along with the
    // lines.
    m_lines.setLines(readOpenLines(reader(), SubAccountNo, CollectionListing(index)));
    refreshGrid();
    if (m_lines.count() > 0)
        RxDBGrid_SatisKalem->setCurrentRow(0);
    ShowCollectionTotals();
}

void TForm_Tahsilat::refreshGrid()
{
    // Remembered because setRows() replaces the content; the row is made current again below if it
    // still exists. Row 5 is dropped when only 3 lines remain.
    const int row = RxDBGrid_SatisKalem->currentRow();
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(std::size_t(m_lines.count()));
    // The values follow the order of the field names given to setRows() below, eleven of each.
    for (const CollectionLine& l : m_lines.lines())
        rows.push_back({l.SatisFisRECORDNO, gridDate(l.IslemTarihi), gridDate(l.VadeTarihi), l.MalAdi, l.Adet,
                        l.Fiyat, l.VadeFarkiToplamiNew, l.ToplamNew, l.TahsilatToplamiNew, l.VadeFarkiToplamiOld,
                        l.TahsilatToplamiOld});
    m_model->setRows({QStringLiteral("NO"), QStringLiteral("TARIH"), QStringLiteral("VADESI"),
                      QStringLiteral("MALADI"), QStringLiteral("ADET"), QStringLiteral("FIYAT"),
                      QStringLiteral("HVADEFARKI"), QStringLiteral("TOPLAM"), QStringLiteral("YODENEN"),
                      QStringLiteral("EVADEFARKI"), QStringLiteral("EODENEN")},
                     std::move(rows));
    if (row >= 0 && row < m_lines.count())
        RxDBGrid_SatisKalem->setCurrentRow(row);
}

// Gathers what a pick or a distribution depends on. Returns false, after telling the user, only
// when percentage mode is on and the rate cannot be read; the caller then has to stop, as c is
// incomplete.
bool TForm_Tahsilat::pickContext(PickContext& c) const
{
    c.balance = m_state.balance();
    c.amount = Edit_Meblag->value();
    c.discount = Edit_Iskonto->value();
    c.applyInterest = CB_VadeFarki->isChecked();
    c.options = m_options;
    // Unlike m_options, the fixed rate is read from the dialog at each pick; it is 0 without a
    // dialog.
    c.fixedRate = Form_VadeFarkiSecenekleri ? Form_VadeFarkiSecenekleri->oran() : 0;
    const bool paper = kind() == CollectionPayment::Cek || kind() == CollectionPayment::Senet;
    // The interest date is the due date for a cheque or note, and the slip date for cash and POST.
    c.interestDate = paper ? documents::entryDateValue(DateEdit_Vade) : DateEdit_FisTarihi->date();
    c.oranli = CB_1_2->isChecked();
    if (c.oranli) {
        const std::optional<double> rate = parseCollectionRate(Edt_Oran->text());
        if (!rate) {
            platform::ui::messageDlg(rateConversionError(Edt_Oran->text()), MsgKind::Error, unsigned(MsgButton::Ok));
            return false;
        }
        c.rate = *rate;
    }
    return true;
}

// Works out the totals of the present picks and returns U. It fills in only balance, amount and
// discount and does not use pickContext(), which with an unreadable rate would put up its message
// at each key typed.
double TForm_Tahsilat::ShowCollectionTotals()
{
    PickContext c;
    c.balance = m_state.balance();
    c.amount = Edit_Meblag->value();
    c.discount = Edit_Iskonto->value();
    const CollectionTotals t = m_lines.totals(c);
    // After the save the labels keep the figures of the collection just written.
    if (!m_saved) {
        Label_ToplamVadeFarki->setText(money(t.I));
        Label_Kalan->setText(money(t.U));
        Label_OlusacakBakiye->setText(money(t.R));
    }
    return t.U;
}

void TForm_Tahsilat::RxDBGrid_SatisKalemDblClick()
{
    const int row = RxDBGrid_SatisKalem->currentRow();
    if (!m_ready || row < 0 || row >= m_lines.count())
        return;
    PickContext c;
    if (!pickContext(c))
        return;
    // A pick answered with Nothing gives a beep and does not mark the entry as changed.
    if (m_lines.pick(row, c) == PickStep::Nothing)
        QApplication::beep();
    else
        markChanged();
    refreshGrid();
    ShowCollectionTotals();
}

void TForm_Tahsilat::BitBtn_OtomatikDagitClick()
{
    if (!m_ready || m_lines.empty())
        return;
    PickContext c;
    if (!pickContext(c))
        return;
    m_lines.distribute(c);
    markChanged();
    refreshGrid();
    ShowCollectionTotals();
}

void TForm_Tahsilat::Action_IskontoExecute()
{
    if (!m_ready)
        return;
    // No interest or rate goes into this, so only balance, amount and discount are filled in, as
    // for the totals.
    PickContext c;
    c.balance = m_state.balance();
    c.amount = Edit_Meblag->value();
    c.discount = Edit_Iskonto->value();
    const std::optional<double> d = m_lines.discountToBalance(c);
    // No value means there is no discount to set; the entry stays as it was.
    if (!d)
        return;
    Edit_Iskonto->setValue(*d);
    BitBtn_Iskonto->setEnabled(false);   // the F5 shortcut stays
    markChanged();
    ShowCollectionTotals();
}

void TForm_Tahsilat::markChanged()
{
    // Changes made by code while the slip is being filled, or any made after the save, do not
    // count.
    if (m_ready)
        m_frame->markChanged();
}

// --- keys and mouse --------------------------------------------------------------------

bool TForm_Tahsilat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Close) {
        // The rate is kept whatever the answer to closing.
        platform::ini::IniFile(iniPath()).writeString(QStringLiteral("TAHSILAT"), QStringLiteral("ORAN"),
                                                      Edt_Oran->text());
        // False lets the Close event go on to the frame's filter and the window.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Compares the typed text, not the key code, so the plus of the number pad counts too. An
        // amount of 12.5 becomes 12500.
        if (watched == Edit_Meblag && k->text() == QLatin1String("+")) {
            Edit_Meblag->setValue(Edit_Meblag->value() * 1000);
            markChanged();
            ShowCollectionTotals();
            return true;
        }
        // Keys that carry text move on to the note. Arrow keys carry none and so still change the
        // bank, Ctrl and Alt combinations stay commands, and Escape is named because it does carry
        // text.
        if (watched == ComboBox_PostBanka && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && k->key() != Qt::Key_Escape && !k->text().isEmpty()) {
            DBEdit_Aciklama->setFocus();
            return true;
        }
        if (enter && (watched == Radio_Nakit || watched == Radio_Cek || watched == Radio_Senet
                      || watched == Radio_Post)) {
            // Without the right TAHSILAT_TARIH the slip date is disabled, and the focus goes to
            // the input after it.
            if (DateEdit_FisTarihi->isEnabled())
                DateEdit_FisTarihi->setFocus();
            else
                m_keys->focusNext(DateEdit_FisTarihi);
            return true;
        }
        // focusNext() answers with the widget it reached; getting the same widget back means that
        // no input follows.
        if (enter && (watched == DBEdit_Aciklama || watched == Edit_Iskonto)) {
            // The last input of the chain hands over to the line grid.
            if (m_keys->focusNext(static_cast<QWidget*>(watched)) == watched)
                RxDBGrid_SatisKalem->setFocus();
            return true;
        }
        if (watched == RxDBGrid_SatisKalem) {
            if (enter) {
                BitBtn_Kaydet->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Space) {
                RxDBGrid_SatisKalemDblClick();
                return true;
            }
        }
    }
    if (watched == ComboBox_PostBanka && documents::PostBankList::entered(event))
        guardedStep([this] { m_postBanks->read(reader()); });   // read again on every entry
    // The save starts on the press, and the event is consumed, so the button itself never goes
    // down. A middle press is swallowed without saving.
    if (watched == BitBtn_Kaydet && event->type() == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton)
            Action_Kaydet->trigger();
        return true;
    }
    if ((watched == CB_VadeFarki || watched == CB_VadeFarkiFatura) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        OpenInterestOptions();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- saving ------------------------------------------------------------------------------

CollectionSlip TForm_Tahsilat::slip() const
{
    // A snapshot of the inputs at this moment. MUSTERI and KOMISYONCU come from the row
    // startSlip() read, and an invalid slip date becomes today.
    CollectionSlip s;
    s.ekHesap = SubAccountNo;
    s.musteri = m_sub.MUSTERI;
    s.komisyoncu = m_sub.KOMISYONCU;
    s.kind = kind();
    s.fisTarihi = DateEdit_FisTarihi->date().isValid() ? DateEdit_FisTarihi->date() : QDate::currentDate();
    s.fisVadesi = documents::entryDateValue(DateEdit_Vade);
    s.evrak = DBEdit_Evrak->text();
    s.banka = DBEdit_Banka->text();
    s.borclu = DBEdit_Borclu->text();
    s.aciklama = DBEdit_Aciklama->text();
    s.amount = Edit_Meblag->value();
    s.discount = Edit_Iskonto->value();
    s.postBanka = m_postBanks->chosen();
    return s;
}

void TForm_Tahsilat::SaveCollection()
{
    // Shared by the steps below: ready fills it, and checks, write and written use that same slip,
    // so what is checked is what is written.
    CollectionSlip s;
    m_frame->save({
        .ready =
            [&] {
                // Taking the focus away from the input being edited lets it finish its entry
                // before slip() reads the values.
                BitBtn_Kaydet->setFocus();
                s = slip();
                // False after a save or when no sub-account was found, so a second F2 writes
                // nothing.
                return m_ready;
            },
        // The sub-account is read again: season end may have closed it.
        .checks =
            [&] {
                const CollectionSubAccount now = readCollectionSubAccount(reader(), SubAccountNo);
                return validateCollection(s, m_lines, m_state.balance(), now.RECORD_CODE);
            },
        .write =
            [&] {
                const CollectionContext ctx{data::CurrentUser, dm().AppSettings.Sube,
                                            dm().AppSettings.KasaCariRECORDNO};
                return writeCollection(dm().IBDatabase_ZELP, s, m_lines, ctx);
            },
        .written = [&](const data::Outcome& written) { afterSave(s, written.key); },
        .notWritten = [this](const data::Outcome& failed) { tellNotSaved(failed); },
    });
}

void TForm_Tahsilat::tellNotSaved(const data::Outcome& failed)
{
    // Nothing was written: the entry stays for another try.  A refusal is
    // told in the engine's words, a failure with its text beneath; a line
    // changed meanwhile is told and then the save-failed message.
    m_frame->tellNotWritten(failed);
    if (failed.status == data::Outcome::Status::Changed) {
        platform::ui::showMessage(documents::saveFailedMessage(), this);
        // The lines are read again so that the next try starts from their present values; the
        // picks have to be made anew.
        guardedStep([this] { RadioGroup_ListelemeSekliClick(); });
    }
}

// Follows a successful write in a fixed order: message, print, interest invoice, season-end
// question, close. None of these steps undoes the collection, which is already written.
void TForm_Tahsilat::afterSave(const CollectionSlip& s, int slipNo)
{
    // Cleared first, because the dialogs below let events in: meanwhile nothing can be picked,
    // marked or saved a second time.
    m_ready = false;
    platform::ui::messageDlg(platform::text::Format(kYeniTahsilat, {QString::number(slipNo)}), MsgKind::Information,
                             unsigned(MsgButton::Ok));
    // Prints unless YaziciYaz is YAZMA, in any letter case, or no printing function has been set.
    if (dm().AppSettings.YaziciYaz.toUpper() != QLatin1String("YAZMA") && documents::tahsilatFisiPrinter())
        documents::EntryFrame::printTold([&] { documents::tahsilatFisiPrinter()(slipNo); });   // the collection is saved
    if (CB_VadeFarkiFatura->isChecked()) {
        const double kdv = dm().AppSettings.VADEFARKIKDV;
        // An empty result means no invoice is opened. The net is worked out from the interest on
        // the lines, the slip's discount and kdv.
        if (const std::optional<double> net = interestInvoiceNet(m_lines.InterestTotal(), s.discount, kdv))
            shell::open(OpenerId::ShowOzelFatura, {m_sub.MUSTERI, 1, 0, QStringLiteral("Vade Farkı"), *net, kdv});
    }
    m_saved = true;
    bool sezonSonu = false;
    // The state is read anew, as m_state dates from before this collection. If the read fails,
    // sezonSonu stays false and the window closes without the question.
    guardedStep([&] {
        sezonSonu = documents::readSubAccountState(reader(), SubAccountNo).settled()
                 && platform::ui::messageDlg(kSezonSonuSorusu, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
                        == MsgButton::Yes;
    });
    // Copied first, so that nothing of this window is needed once it has closed.
    const int ekHesap = SubAccountNo;
    // Closes before the season-end window opens, since that one closes the collection windows of
    // the same sub-account when shown.
    m_frame->closeWithoutAsking();
    if (sezonSonu)
        shell::open(OpenerId::ShowSezonSonuIslemi, {ekHesap, QStringLiteral("Tahsilat")});
}

}  // namespace collections
