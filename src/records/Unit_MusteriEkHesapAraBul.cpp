/*
 * Finds a customer, lists that customer's sub-accounts and opens an entry window for the chosen
 * one. A pick loads the sub-account list and the customer totals, and moving through that list
 * refreshes the detail fields and the sub-account totals. OpenEntry then passes the chosen row to
 * openModeEntry, which selects the window by the shared mode Tag. OpenEntry also closes both
 * lists, and an empty sub-account list is what makes FormActivate start afresh when the user
 * returns. The coded search and the partner search are shortcuts that end in openModeEntry as
 * well.
 */
#include "records/Unit_MusteriEkHesapAraBul.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/BooksRefresh.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Messages.h"
#include "records/Unit_OrtakAra.h"
#include "records/engine/RecordReads.h"
#include "shell/Unit_AciklamaHatirlat.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>

namespace records {

// Set by the factory at the end of the file and cleared in closeEvent. As a QPointer it also turns
// null when the form is destroyed.
QPointer<TForm_MusteriEkHesapAraBul> Form_MusteriEkHesapAraBul;

namespace {

using platform::db::DbError;
using platform::ui::GridColumn;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
using shell::OpenerId;

constexpr int kEkHesapAraBulHelpContext = 232;
constexpr int kEkHesapYokHelp = 1118;
// Longest code that BitBtn_BulClick sends to the database: 20 characters are still searched, 21
// are answered with the "not found" message without a query.
constexpr int kBarkoduChars = 20;

const QString kEkHesapYok =
    QStringLiteral("Bu müşteriye ait tanımlanmış ekhesap bulunamadı.\r\nTanımlamak istermisiniz?");
const QString kKoddaKayitYok = QStringLiteral("İlgili kodda kayıt bulunamadı.");

// The three "Grup" titles are defaults. FormShow replaces them with the titles from the settings,
// addressing the columns by the field names GRUP1 to GRUP3, so those names must stay in step.
std::vector<GridColumn> ekHesapColumns()
{
    return {
        {.field = "BARKODU", .title = "Barkodu"},
        {.field = "ORTAK", .title = "Ortağı", .width = 186},
        {.field = "F_1", .title = "Komisyoncu", .width = 150},
        {.field = "GRUP1", .title = "Grup 1", .width = 100},
        {.field = "GRUP2", .title = "Grup 2", .width = 100},
        {.field = "GRUP3", .title = "Grup 3", .width = 100},
        {.field = "DONUM", .title = "Dönüm"},
        {.field = "SEHIR", .title = "Şehir"},
        {.field = "ADRES", .title = "Adres ", .width = 400},
    };
}

using platform::text::money;

}  // namespace

// --- creation --------------------------------------------------------------------

TForm_MusteriEkHesapAraBul::TForm_MusteriEkHesapAraBul(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_MusteriEkHesapAraBul"));
    setWindowTitle(QStringLiteral("e-vorn Müşteri - Ek Hesap AraBul"));
    platform::ui::setHelpContext(this, kEkHesapAraBulHelpContext);
    // The order matters: buildWindow creates Musteri, the labels and the actions used further
    // down, and the coded-search panel must exist before the first resizeEvent, which moves it
    // without checking the pointer.
    buildWindow();
    buildCodedSearchPanel();
    documents::giveCommandKeysPriority(this, Musteri->formKeys());
    // A sale saved or a slip deleted in another window shows here at once,
    // as it would when the window is clicked.
    platform::ui::refreshAfterWrites(this, [this] {
        // A write elsewhere can arrive before the window was first shown. It is ignored then, as
        // the first show runs FormShow anyway.
        if (m_shown)
            FormActivate();
    });

    // A1: the panel hidden, the sub-account totals zero, the customer's
    // sub-account list command off until a pick finds sub-accounts.
    setTotalsText(QString(), money(0));
    Action_EkHesapListesi->setEnabled(false);
    SezonSonuEkHesaplar1->setEnabled(false);
    resize(800, 600);

    // A window of another kind taking the focus ends the return from a
    // modal box (see changeEvent).
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        // A null focus window, as when the user switches to another program, leaves the flag
        // alone, and so does a second modal box following the first. Another modeless window of
        // the program clears it, so the next activation counts as a real return.
        if (focus && focus != windowHandle() && focus->modality() == Qt::NonModal)
            m_backFromModal = false;
    });
}

TForm_MusteriEkHesapAraBul::~TForm_MusteriEkHesapAraBul()
{
    // The window is deleted some time after it closes, when a newer one may already be registered,
    // so the pointer is cleared just when it still means this form.
    if (Form_MusteriEkHesapAraBul == this)
        Form_MusteriEkHesapAraBul = nullptr;
}

QWidget* TForm_MusteriEkHesapAraBul::buildEkHesapPanel()
{
    auto* panel = new QWidget(this);
    // Each name given here is the key by which the loop below fetches the input and its caption,
    // so a name must be changed in both places.
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral("Ortağı"), .name = "DBEdit_Ortak"},
         {.caption = QStringLiteral("Danışmanı"), .name = "DBEdit_Danisman"}},
        {{.caption = QStringLiteral("Komisyoncu"), .name = "DBEdit_Komisyoncu"},
         {.caption = QStringLiteral("Grup 1"), .name = "DBEdit_Grup1"}},
        {{.caption = QStringLiteral("Kodu"), .name = "DBEdit_Barkodu"},
         {.caption = QStringLiteral("Grup 2"), .name = "DBEdit_Grup2"}},
    });
    form.grid()->setContentsMargins(4, 0, 4, 0);
    // Shown, never typed into.
    for (auto [member, name] : {std::pair{&DBEdit_Ortak, "DBEdit_Ortak"}, {&DBEdit_Danisman, "DBEdit_Danisman"},
                                {&DBEdit_Komisyoncu, "DBEdit_Komisyoncu"}, {&DBEdit_Grup1, "DBEdit_Grup1"},
                                {&DBEdit_Barkodu, "DBEdit_Barkodu"}, {&DBEdit_Grup2, "DBEdit_Grup2"}}) {
        *member = form.input<QLineEdit>(QString::fromLatin1(name));
        (*member)->setReadOnly(true);
        (*member)->setFocusPolicy(Qt::NoFocus);
        form.grid()->setAlignment(form.caption(QString::fromLatin1(name)), Qt::AlignRight);
    }
    // The two captions are kept because FormShow overwrites their text with the group titles from
    // the settings.
    Label_Grup1 = form.caption(QStringLiteral("DBEdit_Grup1"));
    Label_Grup2 = form.caption(QStringLiteral("DBEdit_Grup2"));
    return panel;
}

QFrame* TForm_MusteriEkHesapAraBul::buildTotalsPanel()
{
    auto* totals = new QFrame(this);
    totals->setObjectName(QStringLiteral("Panel_Toplamlar"));
    totals->setFrameShape(QFrame::StyledPanel);
    auto* totalsLayout = new QGridLayout(totals);
    const QStringList heads = {QStringLiteral("SATIŞ"), QStringLiteral("TAHSILAT"), QStringLiteral("BAKIYE"),
                               QStringLiteral("GECIKEN")};
    // Column 0 holds the row captions, so heading i goes to column i + 1: "GECIKEN" is i = 3 and
    // lands in column 4, above the two labels placed there below.
    for (int i = 0; i < heads.size(); ++i)
        totalsLayout->addWidget(new QLabel(heads[i], totals), 0, i + 1, Qt::AlignRight);
    totalsLayout->addWidget(new QLabel(QStringLiteral("Müşteri "), totals), 1, 0);
    totalsLayout->addWidget(new QLabel(QStringLiteral("Ek Hesap "), totals), 2, 0);
    auto total = [&](const char* name, int row, int column) {
        auto* value = new QLabel(totals);
        value->setObjectName(QString::fromLatin1(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(90);
        // A QLabel has no double-click signal. The filter passes its events to eventFilter, which
        // opens the list behind the figure.
        value->installEventFilter(this);
        totalsLayout->addWidget(value, row, column);
        return value;
    };
    Label_MusteriSatis = total("Label_MusteriSatis", 1, 1);
    Label_MusteriTahsilat = total("Label_MusteriTahsilat", 1, 2);
    Label_MusteriBakiye = total("Label_MusteriBakiye", 1, 3);
    Label_MusteriGeciken = total("Label_MusteriGeciken", 1, 4);
    Label_EkHesapSatis = total("Label_EkHesapSatis", 2, 1);
    Label_EkHesapTahsilat = total("Label_EkHesapTahsilat", 2, 2);
    Label_EkHesapBakiye = total("Label_EkHesapBakiye", 2, 3);
    Label_EkHesapGeciken = total("Label_EkHesapGeciken", 2, 4);
    return totals;
}

// Must run after the actions have been created, because the buttons and the menu are built from
// them. It also creates SezonSonuEkHesaplar1, which the constructor switches off afterwards.
QHBoxLayout* TForm_MusteriEkHesapAraBul::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    BitBtn_Tamam = documents::commandButton(this, Action_Tamam, "BitBtn_Tamam");
    BitBtn_Pesin = documents::plainButton(this, QStringLiteral("Peşin"), "BitBtn_Pesin", QStringLiteral("Ortak Ata"));
    connect(BitBtn_Pesin, &QPushButton::clicked, this, &TForm_MusteriEkHesapAraBul::BitBtn_PesinClick);
    BitBtn_OrtakAra = documents::plainButton(this, QStringLiteral("Ortak Ara"), "BitBtn_OrtakAra", QStringLiteral("Ortak Ata"));
    connect(BitBtn_OrtakAra, &QPushButton::clicked, this, &TForm_MusteriEkHesapAraBul::BitBtn_OrtakAraClick);
    BitBtn_Kodlu = documents::commandButton(this, Act_Kodlu, "BitBtn_Kodlu", QStringLiteral("Kodlu Arama"));

    PopupMenu_Islemler = new QMenu(this);
    PopupMenu_Islemler->addAction(Action_MusteriNIOEOD);
    PopupMenu_Islemler->addAction(Action_EkHesapNIOEOD);
    PopupMenu_Islemler->addSeparator();
    PopupMenu_Islemler->addAction(Action_EkHesapListesi);
    SezonSonuEkHesaplar1 = PopupMenu_Islemler->addAction(QStringLiteral("Sezon Sonu Ek Hesaplar"));
    SezonSonuEkHesaplar1->setObjectName(QStringLiteral("SezonSonuEkHesaplar1"));
    connect(SezonSonuEkHesaplar1, &QAction::triggered, this, &TForm_MusteriEkHesapAraBul::SezonSonuEkHesaplar1Click);
    PopupMenu_Islemler->addAction(Action_MalToplamlari);
    BitBtn_Islemler = documents::plainButton(this, QStringLiteral("İşlemler"), "BitBtn_Islemler");
    BitBtn_Islemler->setMenu(PopupMenu_Islemler);

    BitBtn_Vazgec = documents::commandButton(this, Action_Vazgec, "BitBtn_Vazgec");
    BitBtn_Cik = documents::commandButton(this, Action_Cik, "BitBtn_Cik");
    BitBtn_Yardim = documents::plainButton(this, QStringLiteral("Yardım"), "BitBtn_Yardim");
    connect(BitBtn_Yardim, &QPushButton::clicked, this, [] { platform::ui::requestHelp(kEkHesapAraBulHelpContext); });
    for (QPushButton* b : {BitBtn_Tamam, BitBtn_Pesin, BitBtn_OrtakAra, BitBtn_Kodlu, BitBtn_Islemler,
                           BitBtn_Vazgec, BitBtn_Cik, BitBtn_Yardim})
        buttons->addWidget(b);
    return buttons;
}

void TForm_MusteriEkHesapAraBul::buildWindow()
{
    Musteri = new documents::MusteriSearch(this, {.soyadiCaption = QStringLiteral("S&OYADI : "),
                                       .riskFormat = QStringLiteral("0,.## YTL"),
                                       .soyadiEnterPicksSingle = true});
    Edit_MusteriNO = Musteri->Edit_MusteriNO;
    Edit_MusteriKODu = Musteri->Edit_MusteriKODu;
    Edit_MusteriADi = Musteri->Edit_MusteriADi;
    Edit_MusteriSOYADi = Musteri->Edit_MusteriSOYADi;
    RxDBGrid_Musteri = Musteri->RxDBGrid_Musteri;
    Qry_Musteri = Musteri->Qry_Musteri;
    // A new customer search first empties the sub-account list, so accounts of the previous
    // customer don't stand beside another one. showEkHesap then finds no row and blanks the detail
    // fields.
    connect(Musteri, &documents::MusteriSearch::searching, this, [this] {
        Qry_EkHesap->close();
        showEkHesap();
    });
    connect(Musteri, &documents::MusteriSearch::listChanged, this, &TForm_MusteriEkHesapAraBul::updateStatus);
    connect(Musteri, &documents::MusteriSearch::pickRequested, this, &TForm_MusteriEkHesapAraBul::PickCustomer);
    // Choosing in the customer grid just picks here, because the user still has to choose a
    // sub-account before an entry can open.
    connect(Musteri, &documents::MusteriSearch::gridChosen, this, &TForm_MusteriEkHesapAraBul::PickCustomer);

    // The current sub-account.
    QWidget* ekHesapPanel = buildEkHesapPanel();

    // The totals panel.
    QFrame* totals = buildTotalsPanel();

    // The sub-account list.
    RxDBGrid_EkHesap = new platform::ui::DataGrid(this);
    RxDBGrid_EkHesap->setObjectName(QStringLiteral("RxDBGrid_EkHesap"));
    RxDBGrid_EkHesap->setColumns(ekHesapColumns());
    Qry_EkHesap = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    Qry_EkHesap->setObjectName(QStringLiteral("Qry_EkHesap"));
    Qry_EkHesap->setKeyField(QStringLiteral("RECORD_NO"));
    // Gives the model a statement without running it. loadEkHesaplar later replaces the 0 with the
    // number of the picked customer.
    data::applyStatement(*Qry_EkHesap, openSubAccountsOfCustomer(0));
    RxDBGrid_EkHesap->setQueryModel(Qry_EkHesap);
    // Lets ekHesapKey see each key press before the grid does, so that letters and digits work as
    // commands instead of reaching the grid's own key handling.
    RxDBGrid_EkHesap->installEventFilter(this);
    connect(RxDBGrid_EkHesap, &QAbstractItemView::doubleClicked, this, &TForm_MusteriEkHesapAraBul::OpenEntry);
    // Both displays depend on the current row: the fields and totals show its data, and the status
    // line shows its position.
    connect(RxDBGrid_EkHesap, &platform::ui::DataGrid::currentRowChanged, this, [this] {
        showEkHesap();
        updateStatus();
    });
    platform::ui::bindLayoutFile(RxDBGrid_EkHesap, this, QStringLiteral("ZELP.P10"));

    // Commands.
    const std::vector<QAction*> commands = platform::ui::addCommands(this, {
        {"Action_Tamam", QStringLiteral("Tamam"), Qt::Key_F2, [this] { Action_TamamExecute(); }},
        {"Action_MusteriNIOEOD", QStringLiteral("Müşteri Tanıtımı"), Qt::CTRL | Qt::Key_M,
         [this] { Action_MusteriNIOEODExecute(); }},
        {"Action_EkHesapNIOEOD", QStringLiteral("Ek Hesap Tanıtımı"), Qt::CTRL | Qt::Key_E,
         [this] { Action_EkHesapNIOEODExecute(); }},
        {"Action_EkHesapListesi", QStringLiteral("Müşteri EkHesapları"), Qt::CTRL | Qt::Key_L,
         [this] { Action_EkHesapListesiExecute(); }},
        {"Action_Vazgec", QStringLiteral("Vazgeç"), Qt::CTRL | Qt::Key_Z, [this] { Action_VazgecExecute(); }},
        {"Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape, [this] { Action_CikExecute(); }},
        {"Act_Kodlu", QStringLiteral("Kodlu Arama"), Qt::Key_F5, [this] { Act_KodluExecute(); }},
        {"Action_MalToplamlari", QStringLiteral("Mal Toplamları"), Qt::SHIFT | Qt::Key_F10,
         [this] { Action_MalToplamlariExecute(); }},
    });
    // The indexes follow the order of the list above. A command inserted in the middle shifts all
    // those after it, so add new ones at the end or renumber here.
    Action_Tamam = commands[0];
    Action_MusteriNIOEOD = commands[1];
    Action_EkHesapNIOEOD = commands[2];
    Action_EkHesapListesi = commands[3];
    Action_Vazgec = commands[4];
    Action_Cik = commands[5];
    Act_Kodlu = commands[6];
    Action_MalToplamlari = commands[7];

    // Placed after the action members are filled, since buildButtons reads them.
    QHBoxLayout* buttons = buildButtons();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // An empty label with the same stretch as the text label takes the left half of the bar and
    // pushes the row counts into the right half.
    StatusBar1->addWidget(new QLabel(this), 1);
    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("StatusPanel2"));
    StatusBar1->addWidget(m_statusText, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(ekHesapPanel, 1);
    middle->addWidget(totals);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->addWidget(Musteri->inputPanel());
    layout->addWidget(RxDBGrid_Musteri, 3);
    layout->addLayout(middle);
    layout->addWidget(RxDBGrid_EkHesap, 2);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    // The tab chain follows the order of work: first name, surname, customer list, sub-account
    // list.
    setTabOrder(Edit_MusteriADi, Edit_MusteriSOYADi);
    setTabOrder(Edit_MusteriSOYADi, RxDBGrid_Musteri);
    setTabOrder(RxDBGrid_Musteri, RxDBGrid_EkHesap);
}

void TForm_MusteriEkHesapAraBul::buildCodedSearchPanel()
{
    // The panel is a child of the window but is not put in its layout, so it floats above the
    // lists. resizeEvent places it and setCodedSearchShown raises it.
    PANEL_ARMA = new QFrame(this);
    PANEL_ARMA->setObjectName(QStringLiteral("PANEL_ARMA"));
    PANEL_ARMA->setFrameShape(QFrame::Panel);
    PANEL_ARMA->setFrameShadow(QFrame::Raised);
    // Without its own background the panel would let the widgets underneath show through.
    PANEL_ARMA->setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("Tarla Kodu Üzerinden Aram İşlemi"), PANEL_ARMA);
    EDT_ARA = new QLineEdit(PANEL_ARMA);
    EDT_ARA->setObjectName(QStringLiteral("EDT_ARA"));
    // Lets eventFilter treat Enter in this field as "Bul" and Esc as "Çıkış".
    EDT_ARA->installEventFilter(this);
    auto* codeLabel = new QLabel(QStringLiteral("Tarla Kodu :"), PANEL_ARMA);
    codeLabel->setBuddy(EDT_ARA);
    BitBtn_Bul = documents::plainButton(PANEL_ARMA, QStringLiteral("Bul"), "BitBtn_Bul");
    connect(BitBtn_Bul, &QPushButton::clicked, this, &TForm_MusteriEkHesapAraBul::BitBtn_BulClick);
    BitBtn_KodluCikis = documents::plainButton(PANEL_ARMA, QStringLiteral("Çıkış"), "BitBtn_KodluCikis");
    connect(BitBtn_KodluCikis, &QPushButton::clicked, this, &TForm_MusteriEkHesapAraBul::Act_KodluExecute);

    auto radio = [&](const char* name, const QString& text) {
        auto* r = new QRadioButton(text, PANEL_ARMA);
        r->setObjectName(QString::fromLatin1(name));
        return r;
    };
    RadioButton_Satis = radio("RadioButton_Satis", QStringLiteral("Satış"));
    RadioButton_Tahsilat = radio("RadioButton_Tahsilat", QStringLiteral("Tahsilat"));
    RadioButton_Degerlendirme = radio("RadioButton_Degerlendirme", QStringLiteral("Değerlendirme"));
    RadioButton_Iade = radio("RadioButton_Iade", QStringLiteral("İade"));
    // The button ids are the mode values themselves, so checkedId() can be stored in Tag and Tag
    // can be used to look up its button. The cash sale has no button here.
    m_modes = new QButtonGroup(this);
    m_modes->addButton(RadioButton_Satis, arabul::Satis);
    m_modes->addButton(RadioButton_Tahsilat, arabul::Tahsilat);
    m_modes->addButton(RadioButton_Degerlendirme, arabul::YenidenDegerlendirme);
    m_modes->addButton(RadioButton_Iade, arabul::Iade);

    auto* layout = new QGridLayout(PANEL_ARMA);
    layout->addWidget(title, 0, 0, 1, 4, Qt::AlignHCenter);
    layout->addWidget(codeLabel, 1, 0);
    layout->addWidget(EDT_ARA, 1, 1, 1, 3);
    layout->addWidget(RadioButton_Satis, 2, 0);
    layout->addWidget(RadioButton_Tahsilat, 2, 1);
    layout->addWidget(RadioButton_Degerlendirme, 2, 2);
    layout->addWidget(RadioButton_Iade, 2, 3);
    layout->addWidget(BitBtn_Bul, 3, 2);
    layout->addWidget(BitBtn_KodluCikis, 3, 3);
    // Takes the size hint but at least 360 pixels of width. The 0 sets no lower limit for the
    // height: a hint of 300 x 120 becomes 360 x 120.
    PANEL_ARMA->resize(PANEL_ARMA->sizeHint().expandedTo(QSize(360, 0)));
    PANEL_ARMA->hide();
}

// --- showing, reset, activation, closing -----------------------------------------

void TForm_MusteriEkHesapAraBul::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window sends a spontaneous show event, which must not reset the
    // search. m_shown opens the way for changeEvent and the refresh after writes, both of which do
    // nothing before the first show.
    if (!event->spontaneous()) {
        m_shown = true;
        FormShow();
    }
}

// Brings the window back to its starting state. The lists are closed and the totals set to zero
// before the settings are read, so a database error can't leave the previous customer's figures on
// display.
void TForm_MusteriEkHesapAraBul::FormShow()
{
    closeLists();
    setTotalsText(money(0), money(0));
    Action_EkHesapListesi->setEnabled(false);
    try {
        const documents::SearchSettings settings = documents::refreshSearchSettings();
        Musteri->applySettings(settings);
        // The settings count from 0 and the fields from 1: i = 0 sets the title of GRUP1. The
        // third title appears in the grid alone, as the detail panel has just two group fields.
        for (int i = 0; i < 3; ++i)
            RxDBGrid_EkHesap->setColumnTitle(QStringLiteral("GRUP%1").arg(i + 1), settings.ekHesapGrupTitles[size_t(i)]);
        Label_Grup1->setText(settings.ekHesapGrupTitles[0]);
        Label_Grup2->setText(settings.ekHesapGrupTitles[1]);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
    // The catch above does not return, so the inputs are cleared, the query prepared and the focus
    // set even when the settings could not be read. The titles then stay as they were.
    Musteri->clearInputs();
    // All live customers by name, not run: the grid stays empty until the
    // user types.
    Musteri->prepare(documents::customerQueryByName(QString(), QString()));
    Edit_MusteriADi->setFocus();
}

// Separates a real return to the window from the mere closing of a modal box. Take a picked
// customer without sub-accounts: the question box opens and closes while the sub-account list is
// empty. Without the flag that activation would run FormActivate and then FormShow, wiping the
// customer before PickCustomer can open the sub-account card for it.
void TForm_MusteriEkHesapAraBul::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends ActivationChange both when the window gains and when it loses activation; the next
    // test tells the two apart.
    if (event->type() != QEvent::ActivationChange || !m_shown)
        return;
    if (!isActiveWindow()) {
        // Left for a modal box (a question, a reminder, the partner
        // dialog): coming back from it is no return to the window.
        QWidget* now = QApplication::activeWindow();
        // activeWindow() is null when another program was activated. The flag is then false, and
        // coming back counts as a real return.
        m_backFromModal = now && now->isModal();
        return;
    }
    // The flag holds for one return and is used up here, so the next activation refreshes again.
    if (m_backFromModal) {
        m_backFromModal = false;
        return;
    }
    FormActivate();
}

// With rows in the sub-account list this re-reads the totals of the current one, while the list
// itself and the customer totals stay as loaded. With none it resets the whole window, typed
// search text included.
void TForm_MusteriEkHesapAraBul::FormActivate()
{
    // After an entry window was opened the lists are closed: start afresh.
    if (Qry_EkHesap->rowCount() == 0)
        FormShow();
    else
        showEkHesap();
}

void TForm_MusteriEkHesapAraBul::closeEvent(QCloseEvent* event)
{
    closeLists();
    // Cleared now and not left to the destructor, because deletion is deferred and the pointer
    // would name a closed window until then.
    if (Form_MusteriEkHesapAraBul == this)
        Form_MusteriEkHesapAraBul = nullptr;
    event->accept();
}

void TForm_MusteriEkHesapAraBul::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Centres the panel across and leaves a third of the spare height above it. With a window of
    // 800 x 600 and a panel of 360 x 120 it goes to x = 220, y = 160.
    PANEL_ARMA->move((width() - PANEL_ARMA->width()) / 2, (height() - PANEL_ARMA->height()) / 3);
}

// Both queries are closed before the display is refreshed, so the detail fields come out blank and
// the status line counts zero rows in both lists. The totals are left alone; FormShow sets them to
// zero.
void TForm_MusteriEkHesapAraBul::closeLists()
{
    Musteri->close();
    Qry_EkHesap->close();
    showEkHesap();
    updateStatus();
}

// --- the lists and totals ---------------------------------------------------------

bool TForm_MusteriEkHesapAraBul::ekHesapListOpen() const { return Qry_EkHesap->isOpen(); }

// Expects a current customer, which PickCustomer checks first. Database errors are not caught here
// but pass to PickCustomer, which shows them.
void TForm_MusteriEkHesapAraBul::loadEkHesaplar()
{
    const int musteri = Musteri->currentRecordNo();
    data::applyStatement(*Qry_EkHesap, openSubAccountsOfCustomer(musteri));
    Qry_EkHesap->open();
    // Loads the whole list at once, so the row count in the status line and the lookup in
    // openPartnerChoice cover all of its rows.
    Qry_EkHesap->fetchAll();

    // The customer's figures come from a read of their own and are not added up from the
    // sub-accounts listed.
    const CustomerFigures durum = readCustomerFigures(data::ZELPData->ReadTransaction(), musteri);
    Label_MusteriSatis->setText(money(durum.SATIS));
    Label_MusteriTahsilat->setText(money(durum.T_TAHSILAT));
    Label_MusteriBakiye->setText(money(durum.BAKIYE));
    Label_MusteriGeciken->setText(money(durum.GECIKEN));
    updateStatus();
}

void TForm_MusteriEkHesapAraBul::showEkHesap()
{
    const int row = RxDBGrid_EkHesap->currentRow();
    // The grid may have no current row (-1), or an index beyond a list that has just been closed.
    // Both count as no sub-account.
    const bool has = row >= 0 && row < Qry_EkHesap->rowCount();
    auto field = [&](const char* name) {
        return has ? Qry_EkHesap->value(row, QString::fromLatin1(name)).toString() : QString();
    };
    DBEdit_Ortak->setText(field("ORTAK"));
    DBEdit_Komisyoncu->setText(field("F_1"));
    DBEdit_Barkodu->setText(field("BARKODU"));
    DBEdit_Danisman->setText(field("DANISMAN_IS_ADI"));
    DBEdit_Grup1->setText(field("GRUP1"));
    DBEdit_Grup2->setText(field("GRUP2"));
    // Without a row the text fields have already been blanked by the empty strings from field().
    // The totals labels are reset through setTotalsText instead.
    if (!has)
        return;
    try {
        // The totals are not part of the list. They are read for each newly current row, so moving
        // through the grid costs one read per row. An error is shown here, because this method
        // also runs straight from grid signals, with no caller to catch it.
        const SubAccountTotals t = readSubAccountTotals(data::ZELPData->ReadTransaction(),
                                                        Qry_EkHesap->value(row, QStringLiteral("RECORD_NO")).toInt());
        Label_EkHesapSatis->setText(money(t.TUMSATISLAR));
        Label_EkHesapTahsilat->setText(money(t.TUMTAHSILATLAR));
        Label_EkHesapBakiye->setText(money(t.BAKIYE));
        Label_EkHesapGeciken->setText(money(t.GECIKEN));
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

void TForm_MusteriEkHesapAraBul::setTotalsText(const QString& musteri, const QString& ekHesap)
{
    // A null string means "leave the customer row as it is", as the constructor does. An empty but
    // non-null string would blank the four labels.
    if (!musteri.isNull())
        for (QLabel* l : {Label_MusteriSatis, Label_MusteriTahsilat, Label_MusteriBakiye, Label_MusteriGeciken})
            l->setText(musteri);
    for (QLabel* l : {Label_EkHesapSatis, Label_EkHesapTahsilat, Label_EkHesapBakiye, Label_EkHesapGeciken})
        l->setText(ekHesap);
}

void TForm_MusteriEkHesapAraBul::updateStatus()
{
    const int musteriRow = RxDBGrid_Musteri->currentRow();
    const int ekHesapRow = RxDBGrid_EkHesap->currentRow();
    // Rows count from 0 and are shown from 1. The third of seven customers, with no sub-account
    // listed, gives "3 : 7   |   0 : 0". A filled list without a current row shows 0, since -1 + 1
    // = 0.
    m_statusText->setText(platform::text::Format(
        QStringLiteral("%d : %d   |   %d : %d"),
        {Qry_Musteri->rowCount() > 0 ? musteriRow + 1 : 0, Qry_Musteri->rowCount(),
         Qry_EkHesap->rowCount() > 0 ? ekHesapRow + 1 : 0, Qry_EkHesap->rowCount()}));
}

// --- picking --------------------------------------------------------------------------

void TForm_MusteriEkHesapAraBul::PickCustomer()
{
    Musteri->showCurrentInInputs();
    try {
        // Stays 0 when there is no current customer, which switches the season-end menu entry off
        // further down.
        int closedEkHesaplar = 0;
        if (Musteri->hasCurrent()) {
            loadEkHesaplar();
            shell::ShowAciklamaHatirlat(Musteri->currentRecordCode(), [this] { return Musteri->currentAciklama(); });
            if (Qry_EkHesap->rowCount() > 0) {
                Action_EkHesapListesi->setEnabled(true);
                // When a partner's sub-account number is set, the focus stays where it is, because
                // openPartnerChoice may open an entry for that sub-account next.
                if (OrtakEkHesapRecordNo == 0)
                    RxDBGrid_EkHesap->setFocus();
            } else if (platform::ui::messageDlg(kEkHesapYok, MsgKind::Confirmation,
                                                MsgButton::Yes | MsgButton::No | MsgButton::Help, kEkHesapYokHelp)
                       == MsgButton::Yes) {
                // "Yes" goes straight to the sub-account card for this customer. With another
                // answer the customer stays picked with an empty list.
                Action_EkHesapNIOEODExecute();
            }
            // Counted separately because the result decides just the season-end menu entry. A
            // customer without any listed sub-account can still have closed ones.
            closedEkHesaplar = countClosedSubAccounts(data::ZELPData->ReadTransaction(), Musteri->currentRecordNo());
        }
        SezonSonuEkHesaplar1->setEnabled(closedEkHesaplar > 0);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

// Shows the reminder of the current sub-account, opens the entry for the mode in Tag and closes
// the lists. The lists are closed even when there is no row to open, and ekHesapKey relies on
// that.
void TForm_MusteriEkHesapAraBul::OpenEntry()
{
    const int row = RxDBGrid_EkHesap->currentRow();
    if (row >= 0 && row < Qry_EkHesap->rowCount()) {
        const int ekHesap = Qry_EkHesap->value(row, QStringLiteral("RECORD_NO")).toInt();
        // The customer number is taken from the sub-account's own row, so the two numbers passed
        // on belong together whatever the customer grid shows.
        const int musteri = Qry_EkHesap->value(row, QStringLiteral("MUSTERIRECORDNO")).toInt();
        // Copied into a local string and captured by value, so the reminder's function does not
        // depend on the list that closeLists empties below.
        const QString aciklama = Qry_EkHesap->value(row, QStringLiteral("ACIKLAMA")).toString();
        shell::ShowAciklamaHatirlat(Qry_EkHesap->value(row, QStringLiteral("RECORD_CODE")).toInt(),
                                    [aciklama] { return aciklama; });
        openModeEntry(musteri, ekHesap);
    }
    closeLists();
}

// --- commands -------------------------------------------------------------------------

void TForm_MusteriEkHesapAraBul::Action_TamamExecute()
{
    BitBtn_Tamam->setFocus();
    // The command works in two stages. The first F2 picks the customer and opens the sub-account
    // list, the second opens the entry. If the customer has no sub-accounts, the list is open but
    // empty, so the second F2 opens nothing and closes both lists.
    if (ekHesapListOpen())
        OpenEntry();
    else
        PickCustomer();
}

void TForm_MusteriEkHesapAraBul::Action_MusteriNIOEODExecute()
{
    shell::open(OpenerId::Action_MusteriNIOEOD);
}

void TForm_MusteriEkHesapAraBul::Action_EkHesapNIOEODExecute()
{
    if (!Musteri->hasCurrent())
        return;
    // Two different numbers are passed: the record number that links the tables, and RECORD_ID,
    // the number shown in the customer number input.
    const int musteri = Musteri->currentRecordNo();
    const int no = Musteri->current(QStringLiteral("RECORD_ID")).toInt();
    const QString adi = Musteri->current(QStringLiteral("ADI")).toString();
    const QString soyadi = Musteri->current(QStringLiteral("SOYADI")).toString();
    shell::open(OpenerId::ShowEkHesap, {musteri, no, adi, soyadi});
}

void TForm_MusteriEkHesapAraBul::Action_EkHesapListesiExecute()
{
    const int musteri = Musteri->currentRecordNo();
    if (musteri <= 0)
        return;
    shell::open(OpenerId::ShowMusteriEkHesaplarListesi, {musteri});
}

void TForm_MusteriEkHesapAraBul::Action_VazgecExecute()
{
    closeLists();
    FormShow();
}

void TForm_MusteriEkHesapAraBul::Action_CikExecute() { close(); }

void TForm_MusteriEkHesapAraBul::Action_MalToplamlariExecute()
{
    const int ekHesap = OrtakEkHesapRecordNo;
    if (ekHesap <= 0)
        return;
    shell::open(OpenerId::ShowEkhesapSatilanMalToplamlari, {ekHesap});
}

void TForm_MusteriEkHesapAraBul::SezonSonuEkHesaplar1Click()
{
    if (!Musteri->hasCurrent())
        return;
    const int musteri = Musteri->currentRecordNo();
    shell::open(OpenerId::ShowSezonSonuEkHesap, {musteri});
}

void TForm_MusteriEkHesapAraBul::BitBtn_PesinClick()
{
    // The mode outlasts this one entry: later entries from this window are cash sales too, until a
    // letter key or the coded search sets Tag again.
    Tag = arabul::PesinSatis;
    OpenEntry();
}

// --- sub-account grid keys, totals clicks -------------------------------------------

bool TForm_MusteriEkHesapAraBul::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RxDBGrid_EkHesap && event->type() == QEvent::KeyPress)
        return ekHesapKey(static_cast<QKeyEvent*>(event));

    if (watched == EDT_ARA && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtn_BulClick();
            // Returning true ends the handling here, so Enter and Esc do not travel on to the
            // window after they have been used.
            return true;
        }
        if (key == Qt::Key_Escape) {
            Act_KodluExecute();
            return true;
        }
    }

    if (event->type() == QEvent::MouseButtonDblClick) {
        // Row -1 gives number 0, and the test below then opens nothing.
        const int ekHesap = RxDBGrid_EkHesap->currentRow() >= 0
                                ? Qry_EkHesap->value(RxDBGrid_EkHesap->currentRow(), QStringLiteral("RECORD_NO")).toInt()
                                : 0;
        if (watched == Label_EkHesapSatis || watched == Label_EkHesapTahsilat || watched == Label_EkHesapBakiye
            || watched == Label_EkHesapGeciken) {
            // Each figure opens the list that explains it: sales the goods sold, collections the
            // collection list, the balance the slips and the overdue figure the overdue items.
            if (ekHesap > 0) {
                if (watched == Label_EkHesapSatis)
                    openForCurrentEkHesap(OpenerId::ShowSatilanMallarListesi);
                else if (watched == Label_EkHesapTahsilat)
                    openForCurrentEkHesap(OpenerId::ShowEkHesapTahsilatListesi);
                else if (watched == Label_EkHesapBakiye)
                    openForCurrentEkHesap(OpenerId::ShowEkHesapFisListesi);
                else
                    openForCurrentEkHesap(OpenerId::ShowEkHesapGecikenler);
            }
            // The double click counts as handled even when no sub-account is current.
            return true;
        }
        if (watched == Label_MusteriSatis || watched == Label_MusteriTahsilat || watched == Label_MusteriBakiye
            || watched == Label_MusteriGeciken) {
            // All four customer figures lead to the same window, the list of the customer's
            // sub-accounts.
            if (Musteri->hasCurrent()) {
                const int musteri = Musteri->currentRecordNo();
                shell::open(OpenerId::ShowMusteriEkHesaplarListesi, {musteri});
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key was used. False hands it back to the grid, which is how the arrow keys
// go on moving the current row.
bool TForm_MusteriEkHesapAraBul::ekHesapKey(QKeyEvent* key)
{
    // This test comes before any look at the key, so with a closed list each key press ends here,
    // letters and arrows alike.
    if (!ekHesapListOpen()) {
        // Nothing to open: the lists are closed all the same.
        OpenEntry();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
        OpenEntry();
        return true;
    }
    const QString text = key->text();
    // Arrow and function keys carry no text and are left to the grid. The rest of the method
    // compares exactly one character.
    if (text.size() != 1)
        return false;
    // Tag must be set before OpenEntry, which reads it to choose the window. The new mode remains
    // in force for later entries.
    auto setModeAndOpen = [this](int mode) {
        Tag = mode;
        OpenEntry();
        return true;
    };
    const QChar c = text.front();
    // contains() tests the one typed character against the set, so any single digit of the five
    // opens the list of goods sold.
    if (QStringLiteral("13467").contains(c)) {
        openForCurrentEkHesap(OpenerId::ShowSatilanMallarListesi);
        return true;
    }
    if (QStringLiteral("2Hh").contains(c)) {
        openForCurrentEkHesap(OpenerId::ShowEkHesapFisListesi);
        return true;
    }
    if (QStringLiteral("5Gg").contains(c)) {
        openForCurrentEkHesap(OpenerId::ShowEkHesapGecikenler);
        return true;
    }
    if (c == u'S' || c == u's')
        return setModeAndOpen(arabul::Satis);
    if (c == u'T' || c == u't')
        return setModeAndOpen(arabul::Tahsilat);
    if (c == u'Y' || c == u'y')
        return setModeAndOpen(arabul::YenidenDegerlendirme);
    if (c == u'I' || c == u'ı' || c == u'İ' || c == u'i')
        return setModeAndOpen(arabul::Iade);
    if (c == u'P' || c == u'p')
        return setModeAndOpen(arabul::PesinSatis);
    return false;
}

// Unlike OpenEntry this leaves the lists open and Tag unchanged, so the user comes back to the
// same sub-account.
void TForm_MusteriEkHesapAraBul::openForCurrentEkHesap(OpenerId id)
{
    const int row = RxDBGrid_EkHesap->currentRow();
    if (row < 0 || row >= Qry_EkHesap->rowCount())
        return;
    const int ekHesap = Qry_EkHesap->value(row, QStringLiteral("RECORD_NO")).toInt();
    shell::open(id, {ekHesap});
}

// --- coded search -----------------------------------------------------------------------

void TForm_MusteriEkHesapAraBul::Act_KodluExecute() { setCodedSearchShown(!m_codedShown); }

void TForm_MusteriEkHesapAraBul::setCodedSearchShown(bool shown)
{
    // Must be saved before the action is switched off below; afterwards its earlier state would be
    // lost.
    if (shown)
        m_ekHesapListesiWasEnabled = Action_EkHesapListesi->isEnabled();
    m_codedShown = shown;
    // Act_Kodlu is left out on purpose of the toggle: F5 has to work while the panel is open in
    // order to close it. With Action_Cik off, Esc in the code field is handled by eventFilter and
    // closes the panel, not the window.
    for (QAction* a : {Action_Tamam, Action_MusteriNIOEOD, Action_EkHesapNIOEOD, Action_Cik, Action_Vazgec,
                       Action_MalToplamlari})
        a->setEnabled(!shown);
    // Hiding the panel restores the former state and doesn't simply enable the action. If no pick
    // had enabled it before, it stays off afterwards.
    Action_EkHesapListesi->setEnabled(!shown && m_ekHesapListesiWasEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn_OrtakAra, BitBtn_Yardim, Edit_MusteriNO,
                                                      Edit_MusteriKODu, Edit_MusteriADi, Edit_MusteriSOYADi})
        w->setEnabled(!shown);
    checkModeRadio();
    if (shown) {
        PANEL_ARMA->show();
        PANEL_ARMA->raise();
        EDT_ARA->setFocus();
    } else {
        PANEL_ARMA->lower();
        PANEL_ARMA->hide();
    }
}

void TForm_MusteriEkHesapAraBul::checkModeRadio()
{
    // Shows the present mode as the preselected button. button() returns null when Tag is the cash
    // sale or no known mode, and then all four are cleared.
    if (QAbstractButton* b = m_modes->button(Tag)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // all are cleared. checkedId() is then -1 until the user chooses one.
    m_modes->setExclusive(false);
    for (QAbstractButton* b : m_modes->buttons())
        b->setChecked(false);
    m_modes->setExclusive(true);
}

// Works backwards from a sub-account code: it finds the sub-account, opens its customer, takes
// over the chosen mode and opens the entry. If nothing is found, the panel stays open for another
// try.
void TForm_MusteriEkHesapAraBul::BitBtn_BulClick()
{
    const QString code = EDT_ARA->text();
    if (code.isEmpty())
        return;
    try {
        // A code longer than the column is no sub-account's code.
        if (code.size() <= kBarkoduChars) {
            data::applyStatement(*Qry_EkHesap, openSubAccountsOfCode(code));
            Qry_EkHesap->open();
        } else {
            Qry_EkHesap->close();
        }
        // A code that was too long closed the query above, so it ends in the same message as a
        // code without a match.
        if (Qry_EkHesap->rowCount() == 0) {
            platform::ui::messageDlg(kKoddaKayitYok, MsgKind::Information, unsigned(MsgButton::Ok));
            return;
        }
        // The customer comes from the first row found, as the search starts without any customer
        // picked.
        Musteri->open(documents::customerQueryByRecordNo(Qry_EkHesap->value(0, QStringLiteral("MUSTERIRECORDNO")).toInt()));
        if (!Musteri->hasCurrent())
            return;
        Musteri->setInputText(Edit_MusteriNO, Musteri->current(QStringLiteral("RECORD_ID")).toString());
        // With no button checked the id is -1 and Tag keeps its value, so a cash-sale mode
        // survives a search in which the user chose nothing.
        if (m_modes->checkedId() > 0)
            Tag = m_modes->checkedId();
        // Comes after Tag is set, because checkModeRadio reads it, and before OpenEntry, so the
        // window's commands are enabled again when the entry opens.
        setCodedSearchShown(false);
        OpenEntry();
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

// --- partner search -------------------------------------------------------------------

void TForm_MusteriEkHesapAraBul::BitBtn_OrtakAraClick()
{
    // The dialog runs modally, and the outcome is read from this form: the customer number in
    // Edit_MusteriNO and the sub-account in OrtakEkHesapRecordNo.
    auto* dialog = new TForm_OrtakAra(this);
    Form_OrtakAra = dialog;
    // Closed without a choice (its close box, Esc or "Çık"): nothing follows.
    if (dialog->exec() != QDialog::Accepted || Edit_MusteriNO->text().isEmpty())
        return;
    try {
        Qry_EkHesap->close();
        showEkHesap();
        Musteri->open(documents::customerQueryByNumber(Edit_MusteriNO->text()));
        // Has to run before openPartnerChoice, which looks for the chosen sub-account in the list
        // loaded here. If the loading fails, PickCustomer shows the error itself and returns as
        // usual.
        PickCustomer();
        openPartnerChoice();
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

void TForm_MusteriEkHesapAraBul::openPartnerChoice()
{
    // Only a sub-account of the customer just picked is opened.
    const int ekHesap = OrtakEkHesapRecordNo;
    // locate() gives a negative row when the number isn't in the loaded list, for example because
    // it belongs to another customer.
    if (ekHesap <= 0 || !Musteri->hasCurrent() || Qry_EkHesap->locate(QStringLiteral("RECORD_NO"), ekHesap) < 0)
        return;
    // A cash sale is not opened from the partner search.
    if (Tag != arabul::PesinSatis)
        openModeEntry(Musteri->currentRecordNo(), ekHesap);
}

// The two kinds of sale get both the customer and the sub-account; collection, revaluation and
// return get the sub-account alone. Any other Tag, such as a 0 from an opener that gave no mode,
// opens nothing. A new mode needs a case here and, to be offered in the coded search, a radio
// button with the same id.
void TForm_MusteriEkHesapAraBul::openModeEntry(int musteri, int ekHesap)
{
    switch (Tag) {
    case arabul::Satis:
        shell::open(OpenerId::ShowSatisBarkod, {musteri, ekHesap});
        break;
    case arabul::Tahsilat:
        shell::open(OpenerId::ShowTahsilat, {ekHesap});
        break;
    case arabul::YenidenDegerlendirme:
        shell::open(OpenerId::ShowYenidenDegerlendirme, {ekHesap});
        break;
    case arabul::Iade:
        shell::open(OpenerId::ShowIade, {ekHesap});
        break;
    case arabul::PesinSatis:
        shell::open(OpenerId::ShowPesinSatis, {musteri, ekHesap});
        break;
    default:
        break;
    }
}

// --- the opener's factory -----------------------------------------------------------

QWidget* makeMusteriEkHesapAraBul(const QVariantList& args)
{
    auto* form = new TForm_MusteriEkHesapAraBul;
    // value(0) on an empty list gives an invalid QVariant, whose toInt() is 0. Tag is set before
    // the form is returned, so the mode is known before the first show.
    form->Tag = args.value(0).toInt();
    Form_MusteriEkHesapAraBul = form;
    return form;
}

}  // namespace records
