/*
 * Builds the credit sale window and carries one slip from entry to save. The opener sets the two
 * record numbers before the first show, which then reads the sub-account's defaults and starts the
 * slip. Grid events come back through the hooks of SaleLineEntry into SetLine, ClearLine and
 * cellEntered, which change m_lines and redraw the cells from it, so m_lines and not the grid is
 * what gets checked and written. SaveSlip hands its steps to the entry frame; afterSave then ends
 * the entry, prints, offers the open collections and closes the window. m_entering marks the time
 * in which goods and line changes are accepted.
 */
#include "sales/Unit_SatisBarkod.h"

#include "documents/Inputs.h"
#include "documents/ui/EtkenPanel.h"
#include "documents/ui/SubAccountCommands.h"
#include "documents/ui/SubAccountPanels.h"
#include "documents/engine/SubAccountState.h"
#include "sales/engine/SaleHeaders.h"
#include "documents/ui/LineEntry.h"
#include "documents/ui/SlipFieldInputs.h"
#include "documents/ui/SenetPrinter.h"
#include "platform/text/Money.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "shell/NotReady.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace sales {

namespace {

using platform::db::DbError;
using platform::ui::Message;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
using shell::OpenerId;

// The printer lives in a function-local static, so it is constructed on first use and can be set
// from start-up code in any order. Until it is set it is an empty std::function, which afterSave
// tests before calling.
SatisFisiPrinter& printer()
{
    static SatisFisiPrinter p;
    return p;
}

using platform::db::kZeroDate;
constexpr int kHelpMalYok = 1121;
constexpr int kHelpKomisyoncu = 1143;

const QString kSatisDurdur =
    QStringLiteral("Komisyoncuya ait müstahsiller için \n\rSatışı Durdur Seçeneği seçilmiş...!");
const QString kKapanmamisTahsilat =
    QStringLiteral("Bu Ek Hesabın Kapanmamış Tahsilatı var. Yeni Satışları tahsiledeyim mi?");

using data::dm;
using data::reader;

using platform::text::money;
using platform::db::realDate;

}  // namespace

// Replaces the printer for all later saves; an empty function turns slip printing off again.
void setSatisFisiPrinter(SatisFisiPrinter p) { printer() = std::move(p); }
const SatisFisiPrinter& satisFisiPrinter() { return printer(); }

// --- creation --------------------------------------------------------------------

TForm_SatisBarkod::TForm_SatisBarkod(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // close() leads to the deletion of this window, so code that runs on after closing may use
    // local copies only, as afterSave does.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_SatisBarkod"));
    setWindowTitle(QStringLiteral("e-vorn  Barkodlu Satış"));
    // The frame comes first because the signal handlers connected in buildWindow call
    // m_frame->markChanged(). The builders then depend on each other: the substance panel connects
    // to the grid, and the commands attach their menu to the button made by buildWindow.
    m_frame = new documents::EntryFrame(this);
    buildWindow();
    buildGrid();
    buildEtkenPanel();
    buildCommands();
    // The inputs are registered by pointer value, so this has to stay behind the builders that
    // create them.
    m_frame->addInputs({{documents::kInputSlipDate, DateEdit_FisTarihi},
                        {documents::kInputDueDate, DateEdit_Vade},
                        {documents::kInputGrid, StringGrid_Satis}});
    m_field.attach(*m_frame, true);
    setFixedWidth(720);
    resize(720, 640);
}

TForm_SatisBarkod::~TForm_SatisBarkod() = default;

void TForm_SatisBarkod::buildWindow()
{
    auto* top = documents::makeEntryLayout(this);

    auto* bar = new QHBoxLayout;
    Button_Islemler = documents::makeCommandsButton(this);
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Kaydet->setObjectName(QStringLiteral("BitBtn_Kaydet"));
    // Lets eventFilter catch the mouse press on the button, before a click has formed.
    BitBtn_Kaydet->installEventFilter(this);
    auto* yardim = new QPushButton(QStringLiteral("Yardım"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    bar->addWidget(Button_Islemler);
    bar->addStretch();
    bar->addWidget(BitBtn_Kaydet);
    bar->addWidget(yardim);
    bar->addWidget(BitBtn_Cik);
    top->addLayout(bar);
    connect(yardim, &QPushButton::clicked, this, [] { platform::ui::requestHelp(0); });
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);

    // Customer and sub-account.
    auto* info = new QHBoxLayout;
    Panels = new documents::SubAccountPanels(this, info);
    top->addLayout(info);

    // Header inputs.
    auto* head = new QGridLayout;
    DateEdit_FisTarihi = documents::entryDateEdit(this, false);
    SpinEdit_Gun = new QSpinBox(this);
    SpinEdit_Gun->setRange(0, 240);
    DateEdit_Vade = documents::entryDateEdit(this, true);
    DBEdit_Aciklama = new QLineEdit(this);
    DBEdit_Aciklama->setMaxLength(128);
    m_field = documents::makeSlipFieldInputs(this);
    // The order in the tie must be the order in which widgets() returns the inputs. Two of the
    // targets are combo boxes of the same type, so swapping those would compile and silently
    // exchange crop and field kind.
    std::tie(DBComboBox_Urun, DBComboBox_TarlaTur, DBEdit_Alan, DateEdit_ReceteTarih, DBEdit_ReceteNo,
             ComboBox_ReceteMuhendis) = m_field.widgets();
    ComboBox_ReceteMuhendis->installEventFilter(this);   // its list is read when it drops down
    // The column counter is shared with put by reference, and one call takes two columns: the
    // third pair of a row has its caption in column 4 and its input in column 5. It is set back to
    // 0 before the second row.
    int c = 0;
    auto put = [&](const QString& caption, QWidget* w, int row) {
        head->addWidget(new QLabel(caption, this), row, c++);
        head->addWidget(w, row, c++);
    };
    put(QStringLiteral("İşlem Tarihi:"), DateEdit_FisTarihi, 0);
    put(QStringLiteral("Gün"), SpinEdit_Gun, 0);
    put(QStringLiteral("Tarih :"), DateEdit_Vade, 0);
    put(QStringLiteral("Açıklama :"), DBEdit_Aciklama, 0);
    c = 0;
    put(QStringLiteral("Ürün :"), DBComboBox_Urun, 1);
    put(QStringLiteral("Tarla"), DBComboBox_TarlaTur, 1);
    put(QStringLiteral("Alan "), DBEdit_Alan, 1);
    auto* recete = new QGroupBox(QStringLiteral("Reçete"), this);
    auto* rg = new QHBoxLayout(recete);
    rg->addWidget(new QLabel(QStringLiteral("Tarih"), recete));
    rg->addWidget(DateEdit_ReceteTarih);
    rg->addWidget(new QLabel(QStringLiteral("No"), recete));
    rg->addWidget(DBEdit_ReceteNo);
    rg->addWidget(new QLabel(QStringLiteral("Danışman"), recete));
    rg->addWidget(ComboBox_ReceteMuhendis, 1);
    top->addLayout(head);
    top->addWidget(recete);

    m_keys = new platform::ui::FormKeys(this);
    // Enter walks through the header in this order. The last input, the prescription giver, is
    // left for the grid in eventFilter.
    m_keys->setEnterOrder({DateEdit_FisTarihi, SpinEdit_Gun, DateEdit_Vade, DBEdit_Aciklama, DBComboBox_Urun,
                           DBComboBox_TarlaTur, DBEdit_Alan, DateEdit_ReceteTarih, DBEdit_ReceteNo,
                           ComboBox_ReceteMuhendis});
    // dateChanged and valueChanged also fire when code sets a value, so filling in the defaults
    // marks the slip as changed; showEvent resets the mark at its end. textEdited fires for typing
    // only.
    const auto mark = [this] { m_frame->markChanged(); };
    // The slip date and the days both recompute the due date, while a change of the due date
    // itself only marks the slip. A due date typed by hand therefore stands until the slip date or
    // the days change again.
    connect(DateEdit_FisTarihi, &QDateEdit::dateChanged, this, [this, mark] { mark(); updateDueDate(); });
    connect(SpinEdit_Gun, &QSpinBox::valueChanged, this, [this, mark] { mark(); updateDueDate(); });
    connect(DateEdit_Vade, &QDateEdit::dateChanged, this, mark);
    connect(DBEdit_Aciklama, &QLineEdit::textEdited, this, mark);
}

void TForm_SatisBarkod::buildGrid()
{
    // The eleven widths follow the Col enum from ColNo to ColSon; a new column needs a change in
    // both places and in the cells that RedrawLines writes.
    StringGrid_Satis = new platform::ui::LineGrid(kLines, documents::saleLineColumns({24, 100, 150, 32, 48, 76, 85, 100, 70, 80, 80}, 50), this);
    StringGrid_Satis->setObjectName(QStringLiteral("StringGrid_Satis"));
    auto* g = StringGrid_Satis;
    // The entry object turns keys and cell edits into hook calls. The type of the second argument
    // picks the SetLine overload: a GoodsItem puts goods on the line, a LineChange alters the
    // goods already there.
    m_entry = std::make_unique<documents::SaleLineEntry>(
        g, m_lines,
        documents::SaleLineEntry::Hooks{
            .setGoods = [this](int line, const documents::GoodsItem& goods) { SetLine(line, goods); },
            .change = [this](int line, const documents::LineChange& c) { SetLine(line, c); },
            .clear =
                [this](int line, int col) {
                    // The cursor stays on the cell while its line becomes empty, so cellEntered is
                    // run by hand to blank the stock figures and refresh the price menu.
                    ClearLine(line);
                    cellEntered(line, col);
                },
            .guarded = [](const std::function<void()>& step) { documents::EntryFrame::guarded(step); },
            .entered = [this](int line, int col) { cellEntered(line, col); },
            .batchStock =
                [this](const documents::Batch* b) {
                    // A null batch means there is no stock to show, and the label is blanked
                    // instead of keeping the previous batch's figure.
                    if (b)
                        Label_SarjStok->setText(platform::text::quantity(b->STOK));
                    else
                        Label_SarjStok->clear();
                },
        },
        documents::SaleLineEntry::Rules{.kalmistir = QStringLiteral("kalmıştır"),
                             .listKindBatchStock = false,
                             .listKindBatch = QStringLiteral("."),
                             .emptyManufactureToday = false,
                             .firstPestOnOpen = true});

    PopupMenu_Fiyat = documents::makePriceMenu(g, Fiyat, [this](int level) { m_entry->choosePrice(level); });
    m_entry->setPriceMenu(PopupMenu_Fiyat);

    auto* box = documents::entryLayout(this);
    box->addWidget(g, 1);

    // The label members get their values through the addresses passed here. RedrawLines writes to
    // Label_Toplam, so it must not run before this point.
    StatusBar = documents::addGridFigures(this, box,
                               {{QStringLiteral("Toplam : "), &Label_Toplam},
                                {QStringLiteral("Terek Stok : "), &Label_TerekStok},
                                {QStringLiteral("Genel Stok : "), &Label_GenelStok},
                                {QStringLiteral("Sarj Stok : "), &Label_SarjStok}});
}

void TForm_SatisBarkod::buildEtkenPanel()
{
    auto* panel = new documents::EtkenPanel(this);
    // These members only point at widgets of the panel, which has this window as its parent; they
    // must not be deleted separately.
    Panel_Etken = panel;
    Edit_Etken = panel->Edit_Etken;
    BitBtn_EtkenAra = panel->BitBtn_EtkenAra;
    Grid_Etken = panel->Grid_Etken;
    Label_EtkenStok = panel->Label_EtkenStok;
    BitBtn_EtkenSec = panel->BitBtn_EtkenSec;
    BitBtn_EtkenKapat = panel->BitBtn_EtkenKapat;
    connect(panel, &documents::EtkenPanel::chosen, this, &TForm_SatisBarkod::chooseEtken);
    connect(panel, &documents::EtkenPanel::closed, StringGrid_Satis, qOverload<>(&QWidget::setFocus));
}

void TForm_SatisBarkod::buildCommands()
{
    using platform::ui::addCommand;
    using documents::SubAccountCommand;
    // The numbers are given as functions and not as values because they are still 0 here: the
    // opener sets EkHesapRecordNo after the constructor, and m_musteri is read on the first show.
    // The goods are those of the grid's current line at the moment of the call.
    const documents::SubAccountSource source{
        .subAccount = [this] { return EkHesapRecordNo; },
        .customer = [this] { return m_musteri; },
        .goods = [this] { return m_lines.line(StringGrid_Satis->currentLine()).goods.RECORD_NO; },
        .caller = QStringLiteral("Satis"),
        .followsState = true,
    };
    // The menu is filled from actions() further down, so the order of creation is the order in the
    // menu. That is why the sub-account commands are added in two calls, with the Senet Baskisi
    // command between them.
    Action_Kaydet = addCommand(this, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    documents::addSubAccountCommands(this, source,
                                     {{SubAccountCommand::Tahsilat, &Action_Tahsilat},
                                      {SubAccountCommand::YenidenDegerlendirme, &Action_YenidenDegerlendirme},
                                      {SubAccountCommand::Iade, &Action_Iade}});
    Action_SenetBaskisi =
        addCommand(this, "Action_SenetBaskisi", QStringLiteral("Senet Baskisi"), Qt::CTRL | Qt::ALT | Qt::Key_S);
    documents::addSubAccountCommands(
        this, source,
        {{SubAccountCommand::MusteriDetay, &Action_MusteriDetay},
         {SubAccountCommand::EkHesapDetay, &Action_EkHesapDetay},
         {SubAccountCommand::MalDetay, &Action_MalDetay},
         {SubAccountCommand::MusteriEkHesaplari, &Action_MusteriEkHesaplari},
         {SubAccountCommand::SatilanMallar, &Action_SatilanMallar},
         {SubAccountCommand::TahsilatListesi, &Action_TahsilatListesi},
         {SubAccountCommand::FislerListesi, &Action_FislerListesi},
         {SubAccountCommand::Gecikenler, &Action_Gecikenler},
         {SubAccountCommand::VadeFarkli, &Action_VadeFarkli},
         {SubAccountCommand::MalToplamlari, &Action_MalToplamlari, nullptr, "Mal Toplamlari"},
         {SubAccountCommand::EkHesapGenel, &Action_EkHesapGenel, nullptr, "EK Hesap Genel Liste"},
         {SubAccountCommand::MusteriGenel, &Action_MusteriGenel},
         {SubAccountCommand::SezonSonuIslemi, &Action_SezonSonuIslemi, nullptr, "Sezon sonu İşlemi"},
         {SubAccountCommand::SezonSonuEkHesap, &Action_SezonSonuEkHesap}});
    Action_EtkenMadde =
        addCommand(this, "Action_EtkenMadde", QStringLiteral("Etken Maddeden İlaç Ara"), Qt::CTRL | Qt::Key_E);
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    // A window shortcut works from whichever input of this window has the focus, so F2 also saves
    // from inside the grid.
    for (QAction* a : actions())
        a->setShortcutContext(Qt::WindowShortcut);

    m_menu = new QMenu(this);
    for (QAction* a : actions())
        m_menu->addAction(a);
    Button_Islemler->setMenu(m_menu);

    connect(Action_Kaydet, &QAction::triggered, this, &TForm_SatisBarkod::SaveSlip);
    // A mouse press is used up by eventFilter, so this connection serves the button when it is
    // worked from the keyboard, and one press does not save twice.
    connect(BitBtn_Kaydet, &QPushButton::clicked, Action_Kaydet, &QAction::trigger);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    connect(Action_SenetBaskisi, &QAction::triggered, this, [this] {
        // The printer is looked up when the command runs, so one that is set after the window was
        // built is still found.
        if (documents::senetPrinter())
            documents::senetPrinter()(m_musteri);
        else
            shell::ShowNotReady();
    });
    connect(Action_EtkenMadde, &QAction::triggered, this, [this] {
        Panel_Etken->show();
        Panel_Etken->raise();
        Edit_Etken->setFocus();
    });
}

// The first argument is the customer and the second the sub-account; a missing one becomes 0. Both
// are set before the window is returned because the first show reads them.
QWidget* makeSatisBarkod(const QVariantList& args)
{
    auto* w = new TForm_SatisBarkod;
    w->MusteriRecordNo = args.value(0).toInt();
    w->EkHesapRecordNo = args.value(1).toInt();
    return w;
}

// --- showing ---------------------------------------------------------------------

void TForm_SatisBarkod::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come again, for instance after the window was hidden, and must not wipe a
    // slip in progress. The same flag holds changeEvent back until the first show.
    if (m_started)
        return;
    m_started = true;
    const data::TOptions& o = dm().Options;
    DateEdit_FisTarihi->setEnabled(o.flag(QStringLiteral("SATIS_TARIH")));
    SpinEdit_Gun->setEnabled(o.flag(QStringLiteral("SATIS_VADE_DEG")));
    DateEdit_Vade->setEnabled(o.flag(QStringLiteral("SATIS_VADE_DEG")));
    m_keys->setFocusColor(platform::ui::fromWindowsColor(dm().ProgramOptions.FOCUSEDCOLOR));
    documents::EntryFrame::guarded([this] {
        // The crop list, the givers used before and the season-closed count.
        m_field.readCrops(reader());
        StartNewSlip();
        // Needs m_musteri, which StartNewSlip sets through ShowAccountHeader, so it cannot move
        // above that call.
        Action_SezonSonuEkHesap->setEnabled(documents::closedSubAccounts(reader(), m_musteri) > 0);
    });
    if (dm().AppSettings.SATISBASLANGIC == QLatin1String("TARIH") && DateEdit_FisTarihi->isEnabled())
        DateEdit_FisTarihi->setFocus();
    else
        StringGrid_Satis->setFocus();
    // Comes last, since the defaults set above have marked the slip as changed; an untouched new
    // slip counts as unchanged.
    m_frame->setChanged(false);
}

void TForm_SatisBarkod::StartNewSlip()
{
    m_lines.clearAll();
    // Must be true before the defaults are filled in: updateDueDate does nothing otherwise, and
    // the sub-account's days would not reach the due date.
    m_entering = true;
    m_entry->entryCol = 1;
    // Runs before any goods can be entered, because SetLine prices a line from the m_priceLevel
    // read here.
    ShowAccountHeader();
    // The sub-account's crop, area and field kind, its due date or days.
    const SlipDefaults d = readSlipDefaults(reader(), EkHesapRecordNo);
    if (d.found) {
        DBComboBox_Urun->setEditText(d.GRUP1);
        DBEdit_Alan->setValue(d.DONUM);
        // A sub-account without a field kind gives -1, which leaves the combo box with nothing
        // selected.
        DBComboBox_TarlaTur->setCurrentIndex(d.ACIK_ALAN.value_or(-1));
        const QDate vade = realDate(d.SATISLARVADESI);
        if (vade.isValid())
            DateEdit_Vade->setDate(vade);
        // Set after the fixed due date so that the days win when both are present. With a slip
        // date of 10 March, a stored due date of 1 June and 30 days, the date first becomes 1 June
        // and then, through updateDueDate, 9 April. Days above 240 are cut to 240 by the spin box.
        if (d.VADEGUN > 0)
            SpinEdit_Gun->setValue(d.VADEGUN);
    }
    RedrawLines();
    StringGrid_Satis->moveTo(1, 1);
}

// Runs for a new slip and again on a real activation, so that balance, agent and price level
// follow changes made elsewhere in the meantime. It does not price existing lines anew: a changed
// price level applies to goods entered afterwards.
void TForm_SatisBarkod::ShowAccountHeader()
{
    const auto& o = dm().ProgramOptions;
    const CreditAccountHeader e = readCreditAccountHeader(reader(), EkHesapRecordNo);
    // The customer stored with the sub-account goes before the one the opener passed, which serves
    // only when the sub-account is not found.
    m_musteri = e.found ? e.MUSTERIRECORDNO : MusteriRecordNo;
    m_komisyoncu = e.KOMISYONCURECORDNO;
    m_priceLevel = e.SATISFIYATSEVIYESI;
    Panels->Label_Ortak->setText(QStringLiteral("Ortağı : ") + e.ORTAK);
    Panels->Label_Grup1->setText(o.EKHESAPGRUP1TITLE + QStringLiteral(" : ") + e.GRUP1);
    Panels->Label_Grup2->setText(o.EKHESAPGRUP2TITLE + QStringLiteral(" : ") + e.GRUP2);
    Panels->Label_Barkodu->setText(QStringLiteral("Kodu :") + e.BARKODU);
    Panels->Label_Danisman->setText(QStringLiteral("Danışmanı :") + e.DANISMAN_IS_ADI);

    Panels->setSubAccount(EkHesapRecordNo);
    Panels->showCustomer(reader(), MusteriRecordNo);

    const SaleAgent agent = readSaleAgent(reader(), m_komisyoncu);
    Panels->Label_Komisyoncu->setText(QStringLiteral("Komisyoncu:") + agent.adi);
    // Kept for changeEvent, which shows the sale stop warning; it does not block entry here.
    m_satisDurdur = agent.SATISDURDUR;

    const documents::SubAccountState state = documents::readSubAccountState(reader(), EkHesapRecordNo);
    Panels->showState(state);
    // The season-end command is open only at a balance of exactly 0; a debt and a credit both
    // disable it.
    Action_SezonSonuIslemi->setEnabled(state.BAKIYE == 0);
    RedrawLines();
}

void TForm_SatisBarkod::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !m_started)
        return;
    if (!isActiveWindow()) {
        // A message box or a modal window took the activation: its closing
        // gives it back, which is no new activation.
        m_backFromBox = QApplication::activeModalWidget() != nullptr;
        return;
    }
    if (m_backFromBox) {
        m_backFromBox = false;
        return;
    }
    documents::EntryFrame::guarded([this] { ShowAccountHeader(); });
    // The warning box itself takes the activation away while it is modal, which sets
    // m_backFromBox. Without that flag, closing the box would count as a new activation and bring
    // the warning up again without end.
    if (m_satisDurdur == 1)
        platform::ui::messageDlg(kSatisDurdur, MsgKind::Warning, MsgButton::Yes | MsgButton::Help, kHelpKomisyoncu);
}

bool TForm_SatisBarkod::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboBox_ReceteMuhendis && !m_giversRead
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        // The givers used before: every slip is read for them, so only when
        // the user opens the list.
        m_giversRead = true;
        // The flag is set before the read, so the list is read at most once per window, even if
        // the read fails.
        documents::EntryFrame::guarded([this] { m_field.readGivers(reader()); });
    }
    if (event->type() == QEvent::KeyPress && ComboBox_ReceteMuhendis && watched == ComboBox_ReceteMuhendis->lineEdit()) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            StringGrid_Satis->setFocus();
            StringGrid_Satis->moveTo(1, 1);
            return true;
        }
    }
    if (watched == BitBtn_Kaydet && event->type() == QEvent::MouseButtonPress) {
        // A left or right press saves at once.
        Action_Kaydet->trigger();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Due date = slip date + days, so 10 March with 30 days gives 9 April. With 0 days the due date is
// left as it stands, which allows a date without a day count.
void TForm_SatisBarkod::updateDueDate()
{
    const QDate slip = DateEdit_FisTarihi->date();
    if (m_entering && slip.isValid() && SpinEdit_Gun->value() > 0)
        DateEdit_Vade->setDate(slip.addDays(SpinEdit_Gun->value()));
}

// --- lines -----------------------------------------------------------------------

std::optional<documents::GoodsItem> TForm_SatisBarkod::goodsBy(const QString& column, const QString& value)
{
    return documents::findGoods(reader(), column, value);
}

// The SATISSARJ setting is passed on to the selection. Order matters in the result: cellEntered
// takes the first batch for a line that has none.
std::vector<documents::Batch> TForm_SatisBarkod::proposedBatches(const documents::GoodsItem& goods)
{
    return documents::proposedBatches(reader(), goods, dm().AppSettings.SATISSARJ);
}

QStringList TForm_SatisBarkod::pestsOf(int malRecordNo)
{
    return documents::goodsPests(reader(), malRecordNo);
}

QString TForm_SatisBarkod::lastPest(int malRecordNo)
{
    return documents::lastSoldPest(reader(), malRecordNo);
}

void TForm_SatisBarkod::SetLine(int line, const documents::GoodsItem& goods, bool markChanged)
{
    // After the save the window still exists while messages are open; goods arriving then must not
    // alter the lines of a slip already written.
    if (!m_entering)
        return;
    m_lines.setGoods(line, goods, m_priceLevel);
    // Remembered together with m_batches below, so that cellEntered can tell that the proposals
    // already belong to these goods and need no second read.
    m_entry->current = goods;
    documents::EntryFrame::guarded([&] {
        // Only the setting "AL" fills in a pest by itself, taking the first in the goods' list;
        // goods without pests leave the line's pest alone.
        if (dm().AppSettings.OTOMATIKZARARLI == QLatin1String("AL")) {
            const QStringList pests = pestsOf(goods.RECORD_NO);
            if (!pests.isEmpty())
                m_lines.line(line).pest = pests.first();
        }
        m_batches = proposedBatches(goods);
    });
    RedrawLines();
    if (markChanged)
        m_frame->markChanged();
}

void TForm_SatisBarkod::SetLine(int line, const documents::LineChange& change)
{
    // A change needs goods to apply to, so a quantity or batch for an empty line is dropped
    // without marking the slip.
    if (!m_entering || m_lines.line(line).empty())
        return;
    m_lines.update(line, change);
    RedrawLines();
    m_frame->markChanged();
}

void TForm_SatisBarkod::ClearLine(int line)
{
    m_lines.clear(line);
    RedrawLines();
    m_frame->markChanged();
}

// Writes all lines and the total anew from m_lines, so callers need not track which cells a change
// affected. The cell list starts at ColBarkod: entry 0 goes to column 1, and column 0 is left
// alone.
void TForm_SatisBarkod::RedrawLines()
{
    for (int n = 1; n <= kLines; ++n) {
        const QStringList cells = documents::creditSaleCells(m_lines.line(n));
        for (int c = 0; c < cells.size(); ++c)
            StringGrid_Satis->setCellText(n, c + 1, cells[c]);
    }
    Label_Toplam->setText(money(m_lines.total()));
}

void TForm_SatisBarkod::clearStockTexts()
{
    for (QLabel* l : {Label_TerekStok, Label_GenelStok, Label_SarjStok}) {
        l->clear();
        // Painted as a stock of 1 against a critical level of 0, so that an emptied label does not
        // keep the look of the goods shown before.
        documents::paintStock(l, 1, 0);
    }
}

void TForm_SatisBarkod::showStocks(const documents::GoodsItem& goods)
{
    auto stock = [&](int depo) { return documents::goodsStock(reader(), goods.RECORD_NO, depo); };
    // Depot 0 is read for the general figure and the depot from the settings for the other one;
    // both are judged against the same critical level of the goods.
    const double genel = stock(0);
    const double terek = stock(dm().AppSettings.DepoRECORDNO);
    Label_GenelStok->setText(platform::text::quantity(genel));
    Label_TerekStok->setText(platform::text::quantity(terek));
    documents::paintStock(Label_GenelStok, genel, goods.KRITIKSEVIYE);
    documents::paintStock(Label_TerekStok, terek, goods.KRITIKSEVIYE);
}

// Brings everything that depends on the current line up to date: stocks, status text, batch
// proposals, the goods detail command and the price menu. It can also change the line, by giving
// it a batch.
void TForm_SatisBarkod::cellEntered(int line, int col)
{
    const documents::GoodsLine& l = m_lines.line(line);
    if (l.empty()) {
        clearStockTexts();
        StatusBar->clearMessage();
        Action_MalDetay->setEnabled(false);
    } else {
        documents::EntryFrame::guarded([&] {
            // A copy, because l refers into m_lines and the SetLine call below changes that very
            // line.
            const documents::GoodsItem goods = l.goods;
            StatusBar->showMessage(documents::costStatus(reader(), goods));
            // Moving between the cells of one line, or between lines with the same goods, keeps
            // the proposals already read.
            if (goods.RECORD_NO != m_entry->current.RECORD_NO)
                m_batches = proposedBatches(goods);
            m_entry->current = goods;
            // Only a line without a batch gets the first proposal, so a batch chosen by the user
            // stays. The dates and the goods' last sold pest travel in the same change, and going
            // through SetLine also marks the slip as changed.
            if (l.batch.isEmpty() && !m_batches.empty()) {
                const documents::Batch& b = m_batches.front();
                documents::LineChange c;
                c.batch = b.SARJ_NO;
                c.manufacture = b.IMAL_TARIH;
                c.expiry = b.SON_TARIH;
                c.pest = lastPest(goods.RECORD_NO);
                SetLine(line, c);
                Label_SarjStok->setText(platform::text::quantity(b.STOK));
            }
            showStocks(goods);
        });
        Action_MalDetay->setEnabled(true);
    }
    // Outside the branch on purpose of both cases: the line is fetched again here, so an empty
    // line and one that has just received a batch are both shown as they now are. The last
    // argument is true only in the price column.
    documents::fillPriceMenu(Fiyat, m_lines.line(line), col == ColFiyat);
}

// --- active substance ----------------------------------------------------------

void TForm_SatisBarkod::chooseEtken(int malRecordNo)
{
    std::optional<documents::GoodsItem> goods;
    documents::EntryFrame::guarded([&] { goods = goodsBy(QStringLiteral("RECORD_NO"), QString::number(malRecordNo)); });
    // Stays empty when the goods are not found or the read fails; the line under the cursor is
    // then left untouched.
    if (!goods)
        return;
    const int line = StringGrid_Satis->currentLine();
    SetLine(line, *goods, false);
    StringGrid_Satis->setFocus();
    // The goods are put on the line before the cursor moves, so that entering the quantity cell
    // finds them there.
    StringGrid_Satis->moveTo(line, ColAdet);
}

// --- saving ----------------------------------------------------------------------

SlipHeader TForm_SatisBarkod::header() const
{
    // Built from the inputs on each call, once for the checks and once for the write. Customer and
    // agent come from the account read, not from an input; the field kind is -1 when none is
    // selected.
    SlipHeader h;
    h.musteri = m_musteri;
    h.ekHesap = EkHesapRecordNo;
    h.komisyoncu = m_komisyoncu;
    h.fisTarihi = documents::entryDateValue(DateEdit_FisTarihi);
    h.fisVadesi = documents::entryDateValue(DateEdit_Vade);
    h.aciklama = DBEdit_Aciklama->text();
    h.urun = DBComboBox_Urun->currentText();
    h.tarlaTur = DBComboBox_TarlaTur->currentIndex();
    h.alan = DBEdit_Alan->value();
    h.receteTarih = documents::entryDateValue(DateEdit_ReceteTarih);
    h.receteNo = DBEdit_ReceteNo->text();
    h.receteMuhendis = ComboBox_ReceteMuhendis->currentText();
    return h;
}

data::Checks TForm_SatisBarkod::slipChecks()
{
    // The SATIS_RISK option goes along as a flag, so the rule itself stays in validateSlip and not
    // in the window.
    return validateSlip(reader(), header(), m_lines, dm().Options.flag(QStringLiteral("SATIS_RISK")));
}

void TForm_SatisBarkod::SaveSlip()
{
    m_frame->save({
        .ready =
            [this] {
                // F2 can arrive while a cell is still being edited, so editing is ended before the
                // lines are checked and written. Returning m_entering then refuses a second save
                // of the same slip.
                documents::EntryFrame::endEditing(BitBtn_Kaydet, StringGrid_Satis);
                return m_entering;
            },
        .checks = [this] { return slipChecks(); },
        .write = [this] { return writeSlip(dm().IBDatabase_ZELP, header(), m_lines, writeContext()); },
        .written = [this](const data::Outcome& written) { afterSave(written.key); },
    });
}

WriteContext TForm_SatisBarkod::writeContext() const
{
    return {data::CurrentUser, dm().AppSettings.Sube, dm().AppSettings.DepoRECORDNO,
            invoiceModeOf(dm().AppSettings.FATURAISLEM)};
}

void TForm_SatisBarkod::afterSave(int slipNo)
{
    // Cleared before the first message box, because events still run while it is open and could
    // otherwise change the lines or save again.
    m_entering = false;
    platform::ui::messageDlg(platform::text::Format(kYeniSatisKaydedildi, {QString::number(slipNo)}),
                             MsgKind::Information, unsigned(MsgButton::Ok));
    // Compared in upper case, so "yazma" and "Yazma" switch printing off as well; other values
    // print, provided a printer is set.
    if (dm().AppSettings.YaziciYaz.toUpper() != QLatin1String("YAZMA") && printer())
        documents::EntryFrame::printTold([&] { printer()(slipNo); });   // the save goes on

    // Both conditions are needed: lines that call for an invoice and the invoice mode in the
    // settings. The answer is worked out here because m_lines may not be read once the window is
    // closing.
    const bool invoice = needsInvoice(m_lines) && writeContext().mode == InvoiceMode::Fatura;
    const int ekHesap = EkHesapRecordNo;
    const int musteri = m_musteri;
    documents::EntryFrame::guarded([&] {
        // Asked again after each Yes, since a sub-account can have several unfinished collections.
        // With two of them, each closed in turn, the question comes twice; an answer other than
        // Yes ends the loop at once.
        while (hasUnfinishedCollection(reader(), ekHesap)) {
            if (platform::ui::messageDlg(kKapanmamisTahsilat, MsgKind::Information, MsgButton::Yes | MsgButton::No)
                != MsgButton::Yes)
                break;
            shell::open(OpenerId::ShowFazlaTahsilatKapatma, {ekHesap, 1});
        }
    });
    close();
    // The window is on its way out: only the numbers copied above are used.
    if (invoice)
        shell::open(OpenerId::ShowFaturaliSatis, {musteri, 1});
}

}  // namespace sales
