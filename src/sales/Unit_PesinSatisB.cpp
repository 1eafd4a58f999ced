/*
 * Runs a cash sale from a grid of goods lines, with a payment panel and a change calculator, for a
 * walk-in buyer or a chosen customer. The lines live in m_lines: edits arrive through the
 * SaleLineEntry hooks, change m_lines, and RefreshCashSaleGrid then redraws the cells, the total
 * and the amount to collect. m_entering opens the lines for entry at the end of the first show and
 * closes them once the sale is written. For saving, sale() gathers the boxes into a CashSale,
 * which goes with m_lines to the check and then to the write.
 */
#include "sales/Unit_PesinSatisB.h"

#include "data/AppOptions.h"
#include "data/Unit_ZELPData.h"
#include "documents/Inputs.h"
#include "platform/text/Money.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"
#include "documents/ui/PesinSatisFisiPrinter.h"
#include "documents/ui/EtkenPanel.h"
#include "documents/ui/LineEntry.h"
#include "documents/ui/SlipFieldInputs.h"
#include "documents/engine/PaymentRows.h"
#include "sales/engine/SaleHeaders.h"
#include "sales/Unit_SatisBarkod.h"
#include "shell/Openers.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>

namespace sales {

namespace {

using platform::db::DbError;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

using platform::db::kZeroDate;

using data::dm;
using data::reader;




// Sets two palette roles because a label takes its background from Window and an input box from
// Base. A label paints that background only with autoFillBackground on.
void paint(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

}  // namespace

// --- creation --------------------------------------------------------------------

TForm_PesinSatisB::TForm_PesinSatisB(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_PesinSatisB"));
    setWindowTitle(QStringLiteral("e-vorn  Barkodlu Peşin Satış"));
    // Created ahead of the builders, since the handlers they connect call it.
    m_frame = new documents::EntryFrame(this);
    // The order of the builders matters. buildGrid and buildPayment add to the layout made in
    // buildWindow, and buildCommands needs the grid and the Button_Islemler button. The inputs are
    // registered last, when all the boxes exist.
    buildWindow();
    buildGrid();
    buildPayment();
    buildCommands();
    m_field.attach(*m_frame, false);
    m_frame->addInputs({{documents::kInputSlipDate, DateEdit_FisTarihi}, {documents::kInputGrid, StringGrid_Satis},
                        {documents::kInputDueDate, DateEdit_Vade}, {kInputAmount, Edit_Tahsilat}, {kInputDebtor, DBEdit_Borclu},
                        {kInputBuyerName, DBEdit_PesinAdi}, {kInputBuyerAddress, DBEdit_PesinAdres},
                        {kInputBank, DBEdit_Banka}, {kInputDocumentNo, DBEdit_Evrak},
                        {kInputPostBank, ComboBox_PostBanka}});
    resize(900, 680);
}

TForm_PesinSatisB::~TForm_PesinSatisB() = default;

void TForm_PesinSatisB::buildWindow()
{
    auto* top = documents::makeEntryLayout(this);

    auto* bar = new QHBoxLayout;
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Kaydet->installEventFilter(this);   // left press saves and prints, right press saves only
    BitBtn_ParaUstu = new QPushButton(QStringLiteral("Para Üstü"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    Button_Islemler = documents::makeCommandsButton(this);
    bar->addWidget(Button_Islemler);
    bar->addStretch();
    bar->addWidget(BitBtn_ParaUstu);
    bar->addWidget(BitBtn_Kaydet);
    bar->addWidget(BitBtn_Cik);
    top->addLayout(bar);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn_ParaUstu, &QPushButton::clicked, this, &TForm_PesinSatisB::openChange);

    // Walk-in buyer.
    Panel_Pesin = new QGroupBox(QStringLiteral("Müşteri Bilgileri"), this);
    auto* pg = new QGridLayout(Panel_Pesin);
    DBEdit_PesinAdi = new QLineEdit(Panel_Pesin);
    DBEdit_PesinAdi->setMaxLength(50);
    DBEdit_PesinAdres = new QLineEdit(Panel_Pesin);
    DBEdit_PesinAdres->setMaxLength(128);
    CheckBox_YazarKasa = new QCheckBox(QStringLiteral("Yazar Kasa"), Panel_Pesin);
    pg->addWidget(new QLabel(QStringLiteral("Adı :"), Panel_Pesin), 0, 0);
    pg->addWidget(DBEdit_PesinAdi, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("Adres :"), Panel_Pesin), 1, 0);
    pg->addWidget(DBEdit_PesinAdres, 1, 1);
    pg->addWidget(CheckBox_YazarKasa, 0, 2);
    top->addWidget(Panel_Pesin);

    // The chosen customer and sub-account.
    Panel_Musteri = new QGroupBox(QStringLiteral("Müşteri Bilgileri"), this);
    auto* mg = new QHBoxLayout(Panel_Musteri);
    // Goes over the addresses of the members, so the loop itself stores each new label in its
    // field.
    for (QLabel** l : {&Label_MusteriKodu, &Label_MusteriNo, &Label_MusteriAdi, &Label_Ortak, &Label_Barkodu}) {
        *l = new QLabel(Panel_Musteri);
        mg->addWidget(*l);
    }
    top->addWidget(Panel_Musteri);
    // Hidden until showEvent knows whether a customer was passed; it then shows one of the two
    // "Müşteri Bilgileri" panels.
    Panel_Musteri->hide();

    // Slip inputs.
    auto* head = new QGridLayout;
    Edit_Indirim = new QLineEdit(this);
    DateEdit_FisTarihi = documents::entryDateEdit(this, false);
    DBEdit_Aciklama = new QLineEdit(this);
    DBEdit_Aciklama->setMaxLength(128);
    m_field = documents::makeSlipFieldInputs(this);
    // The members take the widgets by position, so the order here must match that of widgets().
    std::tie(DBComboBox_Urun, DBComboBox_TarlaTur, DBEdit_Alan, DateEdit_ReceteTarih, DBEdit_ReceteNo,
             ComboBox_ReceteMuhendis) = m_field.widgets();
    // Running column for put, which uses two columns per pair: the third pair of a row gets its
    // label in column 4 and its box in column 5. It is set back to 0 before each new row.
    int c = 0;
    auto put = [&](const QString& caption, QWidget* w, int row) {
        head->addWidget(new QLabel(caption, this), row, c++);
        head->addWidget(w, row, c++);
    };
    put(QStringLiteral("İndirim % :"), Edit_Indirim, 0);
    put(QStringLiteral("İşlem Tarihi:"), DateEdit_FisTarihi, 0);
    put(QStringLiteral("Açıklama :"), DBEdit_Aciklama, 0);
    c = 0;
    put(QStringLiteral("Ürün :"), DBComboBox_Urun, 1);
    put(QStringLiteral("Tarla"), DBComboBox_TarlaTur, 1);
    put(QStringLiteral("Alan "), DBEdit_Alan, 1);
    c = 0;
    put(QStringLiteral("Reçete Tarih"), DateEdit_ReceteTarih, 2);
    put(QStringLiteral("No"), DBEdit_ReceteNo, 2);
    put(QStringLiteral("Danışman"), ComboBox_ReceteMuhendis, 2);
    top->addLayout(head);

    m_keys = new platform::ui::FormKeys(this);
    platform::ui::makeNumberBox(Edit_Indirim, platform::ui::kWholePercent);
    // A text given back to the discount in force counts as much as one typed.
    connect(Edit_Indirim, &QLineEdit::textChanged, this, &TForm_PesinSatisB::discountChanged);
    // Connected to textEdited, which fires for typing and not for setText, so text set from code
    // does not mark the entry as changed.
    const auto mark = [this] { m_frame->markChanged(); };
    connect(DBEdit_PesinAdi, &QLineEdit::textEdited, this, mark);
    connect(DBEdit_PesinAdres, &QLineEdit::textEdited, this, mark);
    connect(DBEdit_Aciklama, &QLineEdit::textEdited, this, mark);
}

void TForm_PesinSatisB::buildGrid()
{
    StringGrid_Satis = new platform::ui::LineGrid(kLines, documents::saleLineColumns({24, 160, 200, 32, 48, 96, 120, 140, 96, 100, 100}, 16), this);
    StringGrid_Satis->setObjectName(QStringLiteral("StringGrid_Satis"));
    auto* g = StringGrid_Satis;
    // What happens in the cells comes back to the form through these hooks. Picked goods and typed
    // changes go to the two SetCashSaleLine overloads, told apart by the type of the second
    // argument.
    m_entry = std::make_unique<documents::SaleLineEntry>(
        g, m_lines,
        documents::SaleLineEntry::Hooks{
            .setGoods = [this](int line, const documents::GoodsItem& goods) { SetCashSaleLine(line, goods); },
            .change = [this](int line, const documents::LineChange& c) { SetCashSaleLine(line, c); },
            .clear =
                [this](int line, int col) {
                    ClearCashSaleLine(line);
                    // The cursor stays on the cleared line, so cellEntered is called by hand;
                    // without it the stock labels and the status text would still show the removed
                    // goods.
                    cellEntered(line, col);
                },
            .guarded = [](const std::function<void()>& step) { documents::EntryFrame::guarded(step); },
            .entered = [this](int line, int col) { cellEntered(line, col); },
        },
        documents::SaleLineEntry::Rules{.kalmistir = QStringLiteral("Kalmıştır"),
                             .listKindBatchStock = true,
                             .listKindBatch = QStringLiteral("1"),
                             .emptyManufactureToday = true,
                             .firstPestOnOpen = false});

    // cellEntered refills the same Fiyat entries for the line in hand, so the menu follows the
    // cursor. The lambda looks up m_entry when a price is chosen.
    PopupMenu_Fiyat = documents::makePriceMenu(g, Fiyat, [this](int level) { m_entry->choosePrice(level); });
    m_entry->setPriceMenu(PopupMenu_Fiyat);

    // Fetches the layout that buildWindow created. The grid has stretch 1 and takes the spare
    // height, while the payment panel is added below it later.
    auto* box = documents::entryLayout(this);
    box->addWidget(g, 1);
    StatusBar = documents::addGridFigures(this, box,
                               {{QStringLiteral("Toplam : "), &Label_Toplam},
                                {QStringLiteral("Genel Stok : "), &Label_GenelStok},
                                {QStringLiteral("Depo Stok : "), &Label_TerekStok}});
}

void TForm_PesinSatisB::buildPayment()
{
    auto* panel = new QGroupBox(QStringLiteral("Tahsilat Bilgilari"), this);
    auto* pg = new QGridLayout(panel);
    Radio_Nakit = new QRadioButton(QStringLiteral("Nakit "), panel);
    Radio_Cek = new QRadioButton(QStringLiteral("Çek"), panel);
    Radio_Senet = new QRadioButton(QStringLiteral("Senet"), panel);
    Radio_Post = new QRadioButton(QStringLiteral("POST"), panel);
    // Checked before the toggled signals are connected, because paymentKindChanged uses boxes that
    // are created further down. The call at the end of this method sets the first state instead.
    Radio_Nakit->setChecked(true);
    Edit_Tahsilat = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, panel);
    DBEdit_Evrak = new QLineEdit(panel);
    DBEdit_Evrak->setMaxLength(16);
    DateEdit_Vade = documents::entryDateEdit(panel, true);
    DBEdit_Banka = new QLineEdit(panel);
    DBEdit_Banka->setMaxLength(24);
    DBEdit_Borclu = new QLineEdit(panel);
    DBEdit_Borclu->setMaxLength(48);
    ComboBox_PostBanka = new QComboBox(panel);
    ComboBox_PostBanka->installEventFilter(this);   // the banks are read again each time it is entered
    m_postBanks.emplace(ComboBox_PostBanka, documents::PostBankList::Start::None);
    int c = 0;
    for (QRadioButton* r : {Radio_Nakit, Radio_Cek, Radio_Senet, Radio_Post}) {
        pg->addWidget(r, 0, c++);
        // Switching the kind toggles two buttons, one off and one on; the test lets the change run
        // once, for the button turned on.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                paymentKindChanged();
        });
    }
    pg->addWidget(new QLabel(QStringLiteral("Tahsilat :"), panel), 1, 0);
    pg->addWidget(Edit_Tahsilat, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("Evrak No :"), panel), 1, 2);
    pg->addWidget(DBEdit_Evrak, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("Vade :"), panel), 2, 0);
    pg->addWidget(DateEdit_Vade, 2, 1);
    pg->addWidget(new QLabel(QStringLiteral("Banka :"), panel), 2, 2);
    pg->addWidget(DBEdit_Banka, 2, 3);
    // Shares its cell with DBEdit_Banka; paymentKindChanged makes one of the two visible.
    pg->addWidget(ComboBox_PostBanka, 2, 3);
    pg->addWidget(new QLabel(QStringLiteral("Borçlu :"), panel), 3, 0);
    pg->addWidget(DBEdit_Borclu, 3, 1, 1, 3);
    documents::entryLayout(this)->addWidget(panel);

    // The change calculator, over the window.
    Panel_ParaUstu = new QFrame(this);
    Panel_ParaUstu->setFrameShape(QFrame::Panel);
    Panel_ParaUstu->setAutoFillBackground(true);
    auto* cg = new QGridLayout(Panel_ParaUstu);
    Label_PUTahsilat = new QLabel(Panel_ParaUstu);
    Edit_Alinan = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, Panel_ParaUstu);
    Edit_Alinan->installEventFilter(this);
    Label_ParaUstu = new QLabel(Panel_ParaUstu);
    BitBtn_PUKaydet = new QPushButton(QStringLiteral("Kaydet"), Panel_ParaUstu);
    BitBtn_PUKaydet->installEventFilter(this);
    BitBtn_PUCik = new QPushButton(QStringLiteral("Çık"), Panel_ParaUstu);
    cg->addWidget(new QLabel(QStringLiteral("Tahsilat :"), Panel_ParaUstu), 0, 0);
    cg->addWidget(Label_PUTahsilat, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("Alınan :"), Panel_ParaUstu), 1, 0);
    cg->addWidget(Edit_Alinan, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("Para Üstü :"), Panel_ParaUstu), 2, 0);
    cg->addWidget(Label_ParaUstu, 2, 1);
    cg->addWidget(BitBtn_PUKaydet, 3, 0);
    cg->addWidget(BitBtn_PUCik, 3, 1);
    // The panel is in no layout, so it needs a fixed place: x 300 to 600 is the middle of the 900
    // wide window set in the constructor. openChange raises it above the other widgets.
    Panel_ParaUstu->setGeometry(300, 220, 300, 160);
    Panel_ParaUstu->hide();
    connect(BitBtn_PUCik, &QPushButton::clicked, Panel_ParaUstu, &QWidget::hide);
    paymentKindChanged();
}

void TForm_PesinSatisB::buildCommands()
{
    using platform::ui::addCommand;
    Action_Kaydet = addCommand(this, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    Action_MalDetay = addCommand(this, "Action_MalDetay", QStringLiteral("Mal Detay"), Qt::CTRL | Qt::Key_F5);
    Action_ParaUstu = addCommand(this, "Action_ParaUstu", QStringLiteral("Para Üstü"), Qt::Key_F5);
    Action_EtkenMadde =
        addCommand(this, "Action_EtkenMadde", QStringLiteral("Etken Maddeden İlaç Ara"), Qt::CTRL | Qt::Key_E);
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    // Has to follow the addCommand calls, since actions() returns what the window holds at this
    // point.
    for (QAction* a : actions())
        a->setShortcutContext(Qt::WindowShortcut);
    // The key saves with printing; saving without it is done with the right mouse button in
    // eventFilter.
    connect(Action_Kaydet, &QAction::triggered, this, [this] { SaveCashSale(true); });
    connect(Action_ParaUstu, &QAction::triggered, this, &TForm_PesinSatisB::openChange);
    Panel_Etken = new documents::EtkenPanel(this);
    connect(Action_EtkenMadde, &QAction::triggered, Panel_Etken, &documents::EtkenPanel::open);
    connect(Panel_Etken, &documents::EtkenPanel::chosen, this, &TForm_PesinSatisB::chooseEtken);
    // setFocus is overloaded, so qOverload<> picks the form without arguments. Closing the panel
    // puts the user back in the grid.
    connect(Panel_Etken, &documents::EtkenPanel::closed, StringGrid_Satis, qOverload<>(&QWidget::setFocus));
    // Works in two steps: while the change calculator is open the first press hides it, and the
    // next one closes the window.
    connect(Action_Cik, &QAction::triggered, this, [this] {
        if (Panel_ParaUstu->isVisible())
            Panel_ParaUstu->hide();
        else
            close();
    });
    // Stays off until cellEntered meets a line that holds goods.
    Action_MalDetay->setEnabled(false);
    auto* islemler = new QMenu(Button_Islemler);
    islemler->addAction(Action_MalDetay);
    Button_Islemler->setMenu(islemler);
    connect(Action_MalDetay, &QAction::triggered, this, [this] {
        // The goods are looked up when the command runs, so it opens the line the cursor is on at
        // that moment.
        const int mal = m_lines.line(StringGrid_Satis->currentLine()).goods.RECORD_NO;
        if (mal > 0)
            shell::open(shell::OpenerId::ShowMalDetay, {mal});
    });
}

// A negative customer number means a walk-in sale and drops the sub-account too: {-1, 7} gives 0
// and 0, while {12, 7} gives 12 and 7. Missing arguments count as 0. With {0, 7} the 7 is kept in
// SubAccountNo, but sale() does not use it for a walk-in.
QWidget* makePesinSatisB(const QVariantList& args)
{
    auto* w = new TForm_PesinSatisB;
    const int musteri = args.value(0).toInt();
    w->CustomerNo = musteri < 0 ? 0 : musteri;
    w->SubAccountNo = musteri < 0 ? 0 : args.value(1).toInt();
    return w;
}

// --- showing ---------------------------------------------------------------------

void TForm_PesinSatisB::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // The set-up runs on the first show only, so hiding and showing the window again keeps the
    // entries.
    m_started = true;
    m_keys->setFocusColor(platform::ui::fromWindowsColor(dm().ProgramOptions.FOCUSEDCOLOR));
    // If the options cannot be read, m_discount keeps the value it had and the window still opens.
    // A stored discount outside 0 to 100 is brought to the nearer limit.
    documents::EntryFrame::guarded([this] {
        if (const auto options = data::readAppOptions(reader()))
            m_discount = std::clamp(options->INDIRIM, 0.0, 100.0);
    });
    // Setting the text runs discountChanged as well. A stored discount such as 12.5 is no whole
    // percent, so it is passed over there and stays in force as read.
    Edit_Indirim->setText(documents::floatText(m_discount));
    // sale() and SaveCashSale use this same test of CustomerNo; the three must agree, or the panel
    // shown, the data written and the slip printed would differ.
    const bool walkIn = CustomerNo < 1;
    Panel_Pesin->setVisible(walkIn);
    Panel_Musteri->setVisible(!walkIn);
    if (walkIn)
        m_keys->setEnterOrder({DBEdit_PesinAdi, Edit_Indirim, DBComboBox_Urun, DBComboBox_TarlaTur, DBEdit_Alan,
                               DateEdit_FisTarihi, DBEdit_PesinAdres, DateEdit_ReceteTarih, DBEdit_ReceteNo,
                               ComboBox_ReceteMuhendis, DBEdit_Aciklama});
    else
        m_keys->setEnterOrder({DateEdit_FisTarihi, DBComboBox_Urun, DBComboBox_TarlaTur, DBEdit_Alan,
                               DateEdit_ReceteTarih, DBEdit_ReceteNo, ComboBox_ReceteMuhendis, DBEdit_Aciklama});
    documents::EntryFrame::guarded([this] {
        m_field.readCrops(reader());
        // No crop is preselected. showHeader has to come after this, because it puts the
        // customer's own crop into the same box.
        DBComboBox_Urun->setCurrentIndex(-1);
        m_field.readGivers(reader());
        ComboBox_ReceteMuhendis->setCurrentIndex(-1);
        if (CustomerNo >= 1)
            showHeader();
    });
    // Set before the first move into the grid, because both SetCashSaleLine overloads ignore their
    // call while it is false.
    m_entering = true;
    RefreshCashSaleGrid();
    StringGrid_Satis->moveTo(1, 1);
    if (walkIn)
        DBEdit_PesinAdi->setFocus();
    else
        DateEdit_FisTarihi->setFocus();
    // Comes last, so that the filling above does not count as a change made by the user.
    m_frame->setChanged(false);
}

// Looks the header up by SubAccountNo, not by CustomerNo. When nothing is found the labels stay
// empty, the field boxes keep their state and the sale goes on.
void TForm_PesinSatisB::showHeader()
{
    const CashAccountHeader h = readCashAccountHeader(reader(), SubAccountNo);
    if (!h.found)
        return;
    // Has no box of its own; it is kept for sale(), which writes it into the slip header.
    m_komisyoncu = h.KOMISYONCURECORDNO;
    Label_MusteriKodu->setText(h.ID);
    Label_MusteriNo->setText(QString::number(h.RECORD_ID));
    // The outer trim removes the joining space when the name or the surname is empty.
    Label_MusteriAdi->setText((h.ADI.trimmed() + u' ' + h.SOYADI.trimmed()).trimmed());
    Label_Ortak->setText(h.ORTAK);
    Label_Barkodu->setText(h.BARKODU);
    DBComboBox_Urun->setEditText(h.GRUP1);
    DBEdit_Alan->setValue(h.DONUM);
    // An unset value becomes index -1, which selects nothing.
    DBComboBox_TarlaTur->setCurrentIndex(h.ACIK_ALAN.value_or(-1));
}

// A cheque takes due date, debtor and bank, a note takes due date and debtor, and cash and POST
// take none of these. Boxes that do not apply are emptied as well as disabled, so sale() cannot
// carry leftovers of another kind; going back to the earlier kind does not bring the text back.
void TForm_PesinSatisB::paymentKindChanged()
{
    const PaymentKind k = kind();
    const bool vade = k == PaymentKind::Cek || k == PaymentKind::Senet;
    const bool banka = k == PaymentKind::Cek;
    auto set = [](QWidget* w, bool on) {
        w->setEnabled(on);
        paint(w, on ? Qt::white : Qt::lightGray);
    };
    set(DateEdit_Vade, vade);
    set(DBEdit_Borclu, vade);
    set(DBEdit_Banka, banka);
    if (!vade) {
        // kZeroDate stands for a blank due date, since a date box cannot be emptied like a text
        // box.
        DateEdit_Vade->setDate(kZeroDate);
        DBEdit_Borclu->clear();
    }
    if (!banka)
        DBEdit_Banka->clear();
    DBEdit_Banka->setVisible(k != PaymentKind::Post);
    ComboBox_PostBanka->setVisible(k == PaymentKind::Post);
    // Reads the banks here only if the list is still empty; later readings happen in eventFilter
    // whenever the box is entered.
    if (k == PaymentKind::Post && m_postBanks->empty())
        documents::EntryFrame::guarded([this] { m_postBanks->read(reader()); });
}

// Cash is the result when none of the other three is checked, which matches the button preselected
// in buildPayment.
PaymentKind TForm_PesinSatisB::kind() const
{
    if (Radio_Cek->isChecked())
        return PaymentKind::Cek;
    if (Radio_Senet->isChecked())
        return PaymentKind::Senet;
    if (Radio_Post->isChecked())
        return PaymentKind::Post;
    return PaymentKind::Nakit;
}

// Runs for every change of the text, including the one made by showEvent.
void TForm_PesinSatisB::discountChanged()
{
    // A text that is no whole percent (yet) leaves the discount in force.
    if (!platform::ui::numberRefusalOf(Edit_Indirim).isEmpty())
        return;
    // A text that passes the check above but yields no number counts as a discount of 0.
    const double typed = platform::ui::readNumberInput(Edit_Indirim->text(), platform::ui::kWholePercent).value_or(0.0);
    m_discount = std::clamp(typed, 0.0, 100.0);
    // Reprices the lines already entered; lines set later receive m_discount in SetCashSaleLine
    // and chooseEtken.
    sales::applyDiscount(m_lines, m_discount);
    RefreshCashSaleGrid();
}

// --- lines -----------------------------------------------------------------------

void TForm_PesinSatisB::SetCashSaleLine(int line, const documents::GoodsItem& goods)
{
    // Once the sale is written, a late pick must not alter m_lines, which would then differ from
    // the stored slip.
    if (!m_entering)
        return;
    // The last argument is true here and false in chooseEtken, where the line must not keep the
    // batch, dates or pest of earlier goods.
    sales::setCashGoods(m_lines, line, goods, dm().AppSettings.PesinSatisSeviye, m_discount, true);
    m_entry->current = goods;
    m_frame->markChanged();
    RefreshCashSaleGrid();
}

void TForm_PesinSatisB::SetCashSaleLine(int line, const documents::LineChange& change)
{
    // A change to a line without goods is dropped, as there is nothing for a quantity, price or
    // batch to belong to.
    if (!m_entering || m_lines.line(line).empty())
        return;
    updateCashLine(m_lines, line, change, m_discount);
    m_frame->markChanged();
    RefreshCashSaleGrid();
}

// Leaves the stock labels alone; the clear hook calls cellEntered next for those.
void TForm_PesinSatisB::ClearCashSaleLine(int line)
{
    m_lines.clear(line);
    m_frame->markChanged();
    RefreshCashSaleGrid();
}

// Draws all kLines lines, not just the edited one, because a new discount can change every line.
// Lines count from 1, and the first text goes to column 1.
void TForm_PesinSatisB::RefreshCashSaleGrid()
{
    for (int n = 1; n <= kLines; ++n) {
        const QStringList cells = documents::creditSaleCells(m_lines.line(n), QStringLiteral(",0.00"));
        for (int c = 0; c < cells.size(); ++c)
            StringGrid_Satis->setCellText(n, c + 1, cells[c]);
    }
    const double total = m_lines.total();
    Label_Toplam->setText(platform::text::Format(QStringLiteral("%0.2n"), {total}));
    // Every redraw sets the amount to the rounded total, so an amount typed by hand lasts until
    // the next change of a line or of the discount.
    Edit_Tahsilat->setValue(platform::text::roundCents(total));
}

// Brings the figures around the grid in line with the cell just entered. An empty line blanks the
// stock labels and turns Action_MalDetay off; a filled one reads stock, cost text and, if needed,
// a batch. The reads share one guarded step, so a failed read skips those after it, but the
// command and the price menu are still updated.
void TForm_PesinSatisB::cellEntered(int line, int col)
{
    const documents::GoodsLine& l = m_lines.line(line);
    if (l.empty()) {
        for (QLabel* lab : {Label_GenelStok, Label_TerekStok}) {
            lab->clear();
            paint(lab, Qt::white);
        }
        StatusBar->clearMessage();
        Action_MalDetay->setEnabled(false);
    } else {
        documents::EntryFrame::guarded([&] {
            const documents::GoodsItem goods = l.goods;
            // The same goods are asked for twice, once with 0 as the store and once with the store
            // from the settings; both figures are then coloured against the goods' KRITIKSEVIYE.
            const double genel = documents::goodsStock(reader(), goods.RECORD_NO, 0);
            const double depo = documents::goodsStock(reader(), goods.RECORD_NO, dm().AppSettings.DepoRECORDNO);
            Label_GenelStok->setText(platform::text::quantity(genel));
            Label_TerekStok->setText(platform::text::quantity(depo));
            documents::paintStock(Label_GenelStok, genel, goods.KRITIKSEVIYE);
            documents::paintStock(Label_TerekStok, depo, goods.KRITIKSEVIYE);
            StatusBar->showMessage(documents::costStatus(reader(), goods));
            m_entry->current = goods;
            // A batch is proposed only for a line that has none, so returning to a line does not
            // replace the batch chosen for it. Once chooseEtken has set m_lastSaleBatches, the
            // candidates come from proposedBatches instead of goodsBatches.
            if (l.batch.isEmpty()) {
                const std::vector<documents::Batch> batches =
                    m_lastSaleBatches ? documents::proposedBatches(reader(), goods, dm().AppSettings.SATISSARJ)
                                      : documents::goodsBatches(reader(), goods.RECORD_NO);
                // The first candidate supplies the batch number and both dates together, so they
                // belong to one batch. Without candidates the line stays without a batch.
                if (!batches.empty()) {
                    documents::LineChange c;
                    c.batch = batches.front().SARJ_NO;
                    c.manufacture = batches.front().IMAL_TARIH;
                    c.expiry = batches.front().SON_TARIH;
                    // Goes through the ordinary change path, which also redraws the grid, marks
                    // the entry as changed and does nothing when entry is closed.
                    SetCashSaleLine(line, c);
                }
            }
        });
        Action_MalDetay->setEnabled(true);
    }
    // Outside the branches, so the menu is refilled for empty lines too. The line is read again
    // here because the batch step may have changed it.
    documents::fillPriceMenu(Fiyat, m_lines.line(line), col == ColFiyat);
}

void TForm_PesinSatisB::chooseEtken(int malRecordNo)
{
    // Taken before the reads, so the goods, the pest and the final cursor move all concern the
    // same line.
    const int line = StringGrid_Satis->currentLine();
    documents::EntryFrame::guarded([&] {
        const std::optional<documents::GoodsItem> goods = documents::findGoods(reader(), QStringLiteral("RECORD_NO"),
                                                         QString::number(malRecordNo));
        // Unknown goods, or a pick while entry is closed, leave the line as it is; the focus still
        // returns to the grid.
        if (!goods || !m_entering)
            return;
        // Other goods than the line held leave no batch, dates or pest behind.
        sales::setCashGoods(m_lines, line, *goods, dm().AppSettings.PesinSatisSeviye, m_discount, false);
        m_entry->current = *goods;
        m_lastSaleBatches = true;
        // With the setting "AL" the first pest listed for the goods is filled in. It is written
        // straight into m_lines, so the redraw below must come after it.
        if (dm().AppSettings.OTOMATIKZARARLI == QLatin1String("AL")) {
            const QStringList pests = documents::goodsPests(reader(), goods->RECORD_NO);
            if (!pests.isEmpty())
                m_lines.line(line).pest = pests.first();
        }
        m_frame->markChanged();
        RefreshCashSaleGrid();
    });
    StringGrid_Satis->setFocus();
    StringGrid_Satis->moveTo(line, ColAdet);
}

// --- change calculator -----------------------------------------------------------

void TForm_PesinSatisB::openChange()
{
    // The amount is compared in cents, which keeps tiny floating point remainders from counting.
    // With nothing to collect the calculator does not open.
    if (platform::text::toCents(Edit_Tahsilat->value()) <= 0)
        return;
    Label_PUTahsilat->setText(platform::text::formatFloat(QStringLiteral("0.##"), Edit_Tahsilat->value()));
    Label_ParaUstu->clear();
    // Clears what an earlier use left behind, so old figures cannot be taken for the present sale.
    Edit_Alinan->setValue(0);
    Panel_ParaUstu->show();
    Panel_ParaUstu->raise();
    Edit_Alinan->setFocus();
}

// Takes the amount due from Edit_Tahsilat itself, not from the label beside it. Moving the focus
// to the save button lets a second Enter save and print: the first computes the change, the next
// completes the sale.
void TForm_PesinSatisB::computeChange()
{
    Label_ParaUstu->setText(platform::text::formatFloat(QStringLiteral("0.##"),
                                                      changeOf(Edit_Alinan->value(), Edit_Tahsilat->value())));
    BitBtn_PUKaydet->setFocus();
}

bool TForm_PesinSatisB::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter; both count.
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == ComboBox_ReceteMuhendis->lineEdit() && enter) {
            StringGrid_Satis->setFocus();
            StringGrid_Satis->moveTo(1, 1);
            return true;
        }
        if (watched == Edit_Alinan && enter) {
            computeChange();
            return true;
        }
        if (watched == Edit_Alinan && k->text() == QLatin1String(".")) {
            Edit_Alinan->insert(QStringLiteral(","));   // the decimal point as typed on the keypad
            return true;
        }
        if (watched == Edit_Alinan && k->text() == QLatin1String("+")) {
            // Shortcut for thousands: 5 followed by "+" becomes 5000. Returning true keeps the "+"
            // itself out of the box.
            Edit_Alinan->setValue(Edit_Alinan->value() * 1000);
            return true;
        }
        if (watched == BitBtn_PUKaydet && enter) {
            SaveCashSale(true);
            return true;
        }
    }
    // Handled on the press because a push button's clicked signal does not answer the right mouse
    // button. The press is swallowed for other buttons too, so the widget does not go on to handle
    // it itself.
    if (event->type() == QEvent::MouseButtonPress && (watched == BitBtn_Kaydet || watched == BitBtn_PUKaydet)) {
        // Left saves and prints, right saves without printing.
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton)
            SaveCashSale(button == Qt::LeftButton);
        return true;
    }
    if (watched == ComboBox_PostBanka && documents::PostBankList::entered(event))
        documents::EntryFrame::guarded([this] { m_postBanks->read(reader()); });   // read again on every entry
    return QWidget::eventFilter(watched, event);
}

// --- saving ----------------------------------------------------------------------

CashSale TForm_PesinSatisB::sale() const
{
    // Built anew from the boxes on each call; the check and the write each take their own. The
    // goods lines are not part of it and are passed separately as m_lines.
    CashSale s;
    s.walkIn = CustomerNo < 1;
    SlipHeader& h = s.header;
    // For a walk-in the customer, sub-account and komisyoncu fields keep their defaults.
    if (!s.walkIn) {
        h.musteri = CustomerNo;
        h.ekHesap = SubAccountNo;
        h.komisyoncu = m_komisyoncu;
    }
    h.fisTarihi = DateEdit_FisTarihi->date().isValid() ? DateEdit_FisTarihi->date() : QDate::currentDate();
    h.aciklama = DBEdit_Aciklama->text();
    h.urun = DBComboBox_Urun->currentText();
    // Is -1 when nothing is selected.
    h.tarlaTur = DBComboBox_TarlaTur->currentIndex();
    h.alan = DBEdit_Alan->value();
    h.receteTarih = documents::entryDateValue(DateEdit_ReceteTarih);
    h.receteNo = DBEdit_ReceteNo->text();
    h.receteMuhendis = ComboBox_ReceteMuhendis->currentText();
    s.pesinAdi = DBEdit_PesinAdi->text();
    s.pesinAdres = DBEdit_PesinAdres->text();
    // The check box sits in the walk-in panel, which is hidden for a customer, so its state is
    // ignored there.
    s.yazarKasa = s.walkIn && CheckBox_YazarKasa->isChecked();
    CashPayment& p = s.payment;
    p.kind = kind();
    p.amount = Edit_Tahsilat->value();
    p.evrak = DBEdit_Evrak->text();
    p.vade = documents::entryDateValue(DateEdit_Vade);
    p.banka = DBEdit_Banka->text();
    p.borclu = DBEdit_Borclu->text();
    p.postBanka = m_postBanks->chosen();
    return s;
}

// All ways of saving end here: the F2 command, the two save buttons and Enter in the calculator.
// They differ only in whether the slip is printed.
void TForm_PesinSatisB::SaveCashSale(bool print)
{
    m_frame->save({
        .ready =
            [this] {
                // A cell still being edited must hand its value to m_lines before the checks read
                // them, and that has to happen while m_entering is true.
                documents::EntryFrame::endEditing(BitBtn_Kaydet, StringGrid_Satis);
                return m_entering;
            },
        .checks = [this] { return validateCashSale(sale(), m_lines, QDate::currentDate()); },
        .write =
            [this]() -> data::Outcome {
                const CashContext ctx{data::CurrentUser, dm().AppSettings.Sube, dm().AppSettings.DepoRECORDNO,
                                      dm().AppSettings.KasaCariRECORDNO};
                return writeCashSale(dm().IBDatabase_ZELP, sale(), m_lines, ctx);
            },
        .written =
            [this, print](const data::Outcome& written) {
                const bool walkIn = CustomerNo < 1;
                // Cleared before the message opens, because its modal loop still handles keys: a
                // second F2 is then turned away by .ready, and late edits do not reach the lines.
                m_entering = false;
                platform::ui::messageDlg(platform::text::Format(kYeniSatisKaydedildi, {QString::number(written.key)}),
                                         MsgKind::Information, unsigned(MsgButton::Ok));
                // Printing needs both the caller's wish and a setting other than "YAZMA"; toUpper
                // makes upper and lower case count alike.
                if (print && dm().AppSettings.YaziciYaz.toUpper() != QLatin1String("YAZMA"))
                    documents::EntryFrame::printTold([&] {
                        // A customer's sale and a walk-in sale have different slip printers. If
                        // the one needed is not registered, nothing is printed and the window
                        // closes as usual.
                        if (!walkIn && satisFisiPrinter())
                            satisFisiPrinter()(written.key);
                        else if (walkIn && documents::pesinSatisFisiPrinter())
                            documents::pesinSatisFisiPrinter()(written.key);   // the print finds the slip's collection
                    });
                close();
            },
    });
}

}  // namespace sales
