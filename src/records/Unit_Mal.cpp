/*
 * Builds the goods card on top of the shared record card: the item's data, its search list, a
 * registration tab and a table of pests. The constructor makes the inputs first, describe() then
 * hands them over with their columns, rights, texts and searches, and bindChoices() adds the
 * fields that need a conversion of their own. Overrides such as preparedNewRecord, pickedRecord
 * and CheckRequired add the goods steps to the base card's. Pests do not wait for the card to be
 * saved: a changed cell is written at once, for the item in m_pestsOf. While m_loadingPests is
 * set, changes to the pest table are not written, so code that fills the table must set it.
 */
#include "records/Unit_Mal.h"

#include "data/SqlNames.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace records {

using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::text::Format;
using platform::ui::FieldBinder;
using platform::ui::InputKind;
using platform::ui::messageDlg;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

constexpr int kMalHelpContext = 8;
constexpr int kMalRequiredHelp = 1105;
// Used both to read and to write the registration date, so a date put into the input reads back as
// the same date.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Each field of the grid columns in describe() occurs here, some in other case (Adi for ADI). A
// new grid column has to be added here as well.
const QString kMalListColumns = QStringLiteral(
    "RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, AMBALAJI, BARKOD, GRUP1, GRUP2, BIRIM, KDVORANI, SATISFIYATI1, "
    "SATISFIYATI2, SATISFIYATI3, SATISFIYATI4");

// An input that takes at most `typed` characters from the keyboard but shows
// a longer stored value whole (a maximum length would cut it on loading).
void limitTyping(QLineEdit* e, int typed)
{
    // 32767 is the line edit's ordinary maximum. setText() cuts at the maximum length but does not
    // consult the validator, so the limit is put into the validator: with 47, a 48th typed
    // character is refused while a stored text of 60 is shown whole.
    e->setMaxLength(32767);
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^.{0,%1}$").arg(typed), QRegularExpression::DotMatchesEverythingOption), e));
}

// A spin box forces values set by code into its range and rounds them to its decimals: 120 would
// become 100, and 18.25 cannot be held exactly. Range and decimals are therefore set before any
// value arrives.
QDoubleSpinBox* rateEdit(QWidget* parent, const char* name, double step = 1)
{
    auto* s = new platform::ui::DecimalSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, 100);
    s->setDecimals(1);
    s->setSingleStep(step);
    return s;
}

// Prices take up to five decimals here, while the list's price column in describe() shows at most
// two.
CurrencyEdit* priceEdit(QWidget* parent, const char* name)
{
    auto* e = new CurrencyEdit(QStringLiteral(",.#####"), 5, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEditMaxLength(15);
    return e;
}

// An input the card makes itself, with its caption.
platform::ui::FormField malCaptioned(const char* caption, QWidget* input, const char* name = nullptr)
{
    // The name may stay null for inputs that already carry one, such as those from rateEdit.
    return {.caption = QString::fromUtf8(caption), .name = name, .kind = platform::ui::InputKind::Widget,
            .widget = input};
}

// Only the lowest bit counts: 1 and 3 are ticked, 0 and 2 are not. An invalid value counts as
// unticked.
bool isOdd(const QVariant& v)
{
    return v.isValid() && (v.toInt() & 1) != 0;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference can be
// kept. The codes become the item data of EDT_MALIYET and are bound to MALIYETTIPI; renumbering
// them would change the meaning of stored items.
const std::vector<CostMethod>& costMethods()
{
    static const std::vector<CostMethod> methods{
        {1, QStringLiteral("Ortalama Maliyet")},
        {2, QStringLiteral("İlk Giren İlk Çıkar (FİFO)")},
        {3, QStringLiteral("Son Giren İlk Çıkar (LİFO)")},
    };
    return methods;
}

// The order of the steps matters: describe() copies the input pointers, so each input must exist
// before setUp(), and the bindings and start states follow it.
TForm_Mal::TForm_Mal(QWidget* parent) : RecordCard(parent), m_record(booksOf(*data::ZELPData))
{
    setObjectName(QStringLiteral("Form_Mal"));
    setWindowTitle(QStringLiteral("e-vorn  Mal Tanıtımı"));

    auto* panel = new QWidget(this);
    // The window's own inputs; the forms put each among the others.
    RxDBLookupCombo_Firma = new QComboBox;
    RxSpinEdit_KDVOrani = rateEdit(nullptr, "RxSpinEdit_KDVOrani");
    RxSpinEdit_VadeFarkiOrani = rateEdit(nullptr, "RxSpinEdit_VadeFarkiOrani", 0.1);
    RxSpinEdit_KarOrani = rateEdit(nullptr, "RxSpinEdit_KarOrani");
    PageControl = new QTabWidget;
    // Both pages start out empty. They go into the outer layout as part of PageControl and are
    // filled further down by buildGeneralPage and buildRegistrationPage, still ahead of
    // describe().
    auto* genel = new QWidget;
    auto* ruhsat = new QWidget;
    PageControl->addTab(genel, QStringLiteral("Genel Tanımlar"));
    PageControl->addTab(ruhsat, QStringLiteral("Ruhsat ve Zararlı Tanımları"));
    // The commercial data above the tabs.
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral("Mal &NO : "), .name = "DBEdit_MalNO", .width = 8},
         {.caption = QStringLiteral("&Mal KODU : "), .name = "DBEdit_MalKODu", .width = 8}},
        {{.caption = QStringLiteral("&ADI : "), .name = "DBEdit_MalADi", .width = 24},
         {.caption = QStringLiteral("Ambalaj : "), .name = "DBEditAmbalaj", .width = 24}},
        {{.caption = QStringLiteral("&BARKODU : "), .name = "DBEdit_MalBARKOD", .width = 24},
         malCaptioned("Firma Adı : ", RxDBLookupCombo_Firma, "RxDBLookupCombo_Firma")},
        {{.caption = QStringLiteral("Grup 1 : "), .name = "RxLookupEdit_Grup1", .kind = InputKind::Lookup, .width = 24},
         {.caption = QStringLiteral("Grup 2 : "), .name = "RxLookupEdit_Grup2", .kind = InputKind::Lookup, .width = 24}},
        {{.caption = QStringLiteral("Birimi : "), .name = "RxLookupEdit_Birim", .kind = InputKind::Lookup, .width = 8},
         malCaptioned("KDV Oranı : ", RxSpinEdit_KDVOrani)},
        {malCaptioned("Vade Farkı : ", RxSpinEdit_VadeFarkiOrani), malCaptioned("Kâr Oranı : ", RxSpinEdit_KarOrani)},
        {{.caption = QStringLiteral("Kritik Seviye : "), .name = "RxSpinEdit_KritikSeviye", .kind = InputKind::Number}},
        {{.name = "PageControl", .kind = InputKind::Widget, .span = 4, .widget = PageControl}},
    });
    // The inputs the layout created are fetched back by object name, so these names must match the
    // rows above letter for letter.
    for (auto [member, name] : {std::pair{&DBEdit_MalNO, "DBEdit_MalNO"}, {&DBEdit_MalKODu, "DBEdit_MalKODu"},
                                {&DBEdit_MalADi, "DBEdit_MalADi"}, {&DBEditAmbalaj, "DBEditAmbalaj"},
                                {&DBEdit_MalBARKOD, "DBEdit_MalBARKOD"}})
        *member = form.input<QLineEdit>(QString::fromLatin1(name));
    RxLookupEdit_Grup1 = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Grup1"));
    RxLookupEdit_Grup2 = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Grup2"));
    RxLookupEdit_Birim = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Birim"));
    Label_Grup1 = form.caption(QStringLiteral("RxLookupEdit_Grup1"));
    Label_Grup2 = form.caption(QStringLiteral("RxLookupEdit_Grup2"));
    Label_Ambalaj = form.caption(QStringLiteral("DBEditAmbalaj"));
    Label_Ambalaj->installEventFilter(this);  // a click opens the opening stock of the listed item
    RxSpinEdit_KritikSeviye = form.input<QSpinBox>(QStringLiteral("RxSpinEdit_KritikSeviye"));
    // The spin box holds values within these bounds only; a larger level set by code would be
    // shown as 65535.
    RxSpinEdit_KritikSeviye->setRange(0, 65535);
    buildGeneralPage(genel);
    buildRegistrationPage(ruhsat);
    RxDBGrid_Mal = grid();
    RxDBGrid_Mal->setObjectName(QStringLiteral("RxDBGrid_Mal"));

    // Commands of the card's own.
    Action_FirmaNIOEOD = platform::ui::addCommands(this, {{"Action_FirmaNIOEOD", QStringLiteral("Firma Tanıtımı"),
                                                           QKeySequence(Qt::CTRL | Qt::Key_F),
                                                           [this] { Action_FirmaNIOEODExecute(); }}})
                             .front();
    PopupMenu_Islemler->addAction(Action_Detay);
    PopupMenu_Islemler->addAction(Action_FirmaNIOEOD);
    PopupMenu_Islemler->addSeparator();
    Ack_MalDevir = PopupMenu_Islemler->addAction(QStringLiteral("Mal Devir"));
    Ack_MalDevir->setObjectName(QStringLiteral("Ack_MalDevir"));
    Ack_SiparisDevir = PopupMenu_Islemler->addAction(QStringLiteral("Sipariş devir"));
    Ack_SiparisDevir->setObjectName(QStringLiteral("Ack_SiparisDevir"));
    PopupMenu_Islemler->addSeparator();
    Ruhsatlemleri1 = PopupMenu_Islemler->addAction(QStringLiteral("Ruhsat İşlemleri"));
    Ruhsatlemleri1->setObjectName(QStringLiteral("Ruhsatlemleri1"));
    connect(Ack_MalDevir, &QAction::triggered, this, &TForm_Mal::Ack_MalDevirClick);
    connect(Ack_SiparisDevir, &QAction::triggered, this, &TForm_Mal::Ack_SiparisDevirClick);
    // Ruhsatlemleri1 is not among these, because the card switches it itself: off at the start and
    // on in pickedRecord.
    setRowCommands({Ack_MalDevir, Ack_SiparisDevir});
    connect(Ruhsatlemleri1, &QAction::triggered, this, &TForm_Mal::Ruhsatlemleri1Click);

    connect(BitBtn_ZararliYeni, &QPushButton::clicked, this, &TForm_Mal::BitBtn_ZararliYeniClick);
    connect(BitBtn_ZararliSil, &QPushButton::clicked, this, &TForm_Mal::BitBtn_ZararliSilClick);
    // itemChanged fires for changes made by code as well as by the user, and also when only the
    // hidden key of a cell is set. The flag separates the two; without it, loading the list would
    // write each pest back.
    connect(DBGrid_Zararli, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loadingPests)
            postPest(item);
    });

    setUp(describe(), panel);
    bindChoices();
    // Entering the supplier input reads the suppliers again.
    keys()->watch(RxDBLookupCombo_Firma);
    connect(keys(), &platform::ui::FormKeys::inputEntered, this, [this](QWidget* input) {
        if (input == RxDBLookupCombo_Firma)
            loadFirms();
    });
    // Enter in the last input of the first tab goes on to the registration
    // tab (ahead of the Enter order, which skips hidden inputs).
    DBEdit_KullanilisSekli->installEventFilter(this);
    // The goods card's status bar is narrower in its first panel.
    StatusBar_Panel1->setFixedWidth(310);
    // No item is picked yet, so the registration command and the pest panel stay off until
    // pickedRecord. The supplier card needs no item and is on from the start.
    Action_FirmaNIOEOD->setEnabled(true);
    Ruhsatlemleri1->setEnabled(false);
    Panel_Zararli->setEnabled(false);
    PageControl->setCurrentIndex(0);
    resize(800, 600);
}

void TForm_Mal::buildGeneralPage(QWidget* genel)
{
    auto* fiyat = new QGroupBox(QStringLiteral(" Fiyat Seviyeleri "));
    std::vector<platform::ui::FormRow> priceRows;
    // Pointers to the members themselves, so that the loop can create the four inputs and store
    // each in its own field.
    CurrencyEdit** prices[] = {&CurrencyEdit_SatisFiyati1, &CurrencyEdit_SatisFiyati2, &CurrencyEdit_SatisFiyati3,
                               &CurrencyEdit_SatisFiyati4};
    // The temporary byte array lasts until the end of this statement, which is enough because
    // priceEdit turns the name into a string of its own.
    for (int i = 0; i < 4; ++i) {
        *prices[i] = priceEdit(nullptr, QStringLiteral("CurrencyEdit_SatisFiyati%1").arg(i + 1).toLatin1().constData());
        priceRows.push_back({{.caption = QStringLiteral("%1. Fiyat : ").arg(i + 1), .kind = InputKind::Widget,
                              .widget = *prices[i]}});
    }
    platform::ui::FormLayout(fiyat, priceRows).grid()->unsetContentsMargins();
    EDT_MALIYET = new QComboBox;
    for (const CostMethod& m : costMethods())
        EDT_MALIYET->addItem(m.name, m.code);
    // Adding the first entry to an empty combo selects it. Without this reset the average cost
    // would look chosen, and CheckRequired could not notice that the user had picked nothing.
    EDT_MALIYET->setCurrentIndex(-1);
    // The boxes are put into column 1 because the price group fills the left side for four rows:
    // the cost method and the three boxes stand beside it.
    const auto check = [](const QStringView caption, const char* name) {
        return platform::ui::FormField{.caption = caption.toString(), .name = name, .kind = InputKind::Check,
                                       .span = 2, .column = 1};
    };
    const platform::ui::FormLayout form(genel, {
        {{.kind = InputKind::Widget, .widget = fiyat, .rowSpan = 4}, malCaptioned("Maliyet :", EDT_MALIYET, "EDT_MALIYET")},
        {check(data::kFaturaSekliCaption, "EDT_FATURA")},
        {check(data::kYenidenDegerlendirmeMuafCaption, "CheckBox_YDIM")},
        {check(data::kListeSekliCaption, "EDT_ILCE_TARIM")},
        {{.caption = QStringLiteral("Kullanılışı : "), .name = "DBEdit_KullanilisSekli", .width = 128}},
    });
    form.grid()->unsetContentsMargins();
    EDT_FATURA = form.input<QCheckBox>(QStringLiteral("EDT_FATURA"));
    CheckBox_YDIM = form.input<QCheckBox>(QStringLiteral("CheckBox_YDIM"));
    EDT_ILCE_TARIM = form.input<QCheckBox>(QStringLiteral("EDT_ILCE_TARIM"));
    DBEdit_KullanilisSekli = form.input<QLineEdit>(QStringLiteral("DBEdit_KullanilisSekli"));
}

void TForm_Mal::buildRegistrationPage(QWidget* ruhsat)
{
    Panel_Zararli = new QGroupBox(QStringLiteral("Zararlı Listesi"));
    // One visible column holds the name; the pest's record number sits in the same cell under
    // Qt::UserRole. A cell without that number is a row not yet stored.
    DBGrid_Zararli = new QTableWidget(0, 1, Panel_Zararli);
    DBGrid_Zararli->setObjectName(QStringLiteral("DBGrid_Zararli"));
    DBGrid_Zararli->setHorizontalHeaderLabels({QStringLiteral("ADI")});
    DBGrid_Zararli->setColumnWidth(0, 180);
    DBGrid_Zararli->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_Zararli->setSelectionMode(QAbstractItemView::SingleSelection);
    BitBtn_ZararliYeni = new QPushButton(QStringLiteral("Yeni"), Panel_Zararli);
    BitBtn_ZararliYeni->setObjectName(QStringLiteral("BitBtn_ZararliYeni"));
    BitBtn_ZararliSil = new QPushButton(QStringLiteral("Sil"), Panel_Zararli);
    BitBtn_ZararliSil->setObjectName(QStringLiteral("BitBtn_ZararliSil"));
    auto* v = new QVBoxLayout(Panel_Zararli);
    v->addWidget(DBGrid_Zararli);
    auto* h = new QHBoxLayout;
    h->addWidget(BitBtn_ZararliYeni);
    h->addWidget(BitBtn_ZararliSil);
    h->addStretch();
    v->addLayout(h);
    const platform::ui::FormLayout form(ruhsat, {
        {{.caption = QStringLiteral("Ürün Sahibi Firma"), .name = "DBEdit1", .width = 48},
         {.name = "Panel_Zararli", .kind = InputKind::Widget, .widget = Panel_Zararli, .rowSpan = 6}},
        {{.caption = QStringLiteral("Ruhsat No "), .name = "DBEdit3", .width = 30}},
        {{.caption = QStringLiteral("Ruhsat Tarihi"), .name = "DBDateEdit1", .width = 10}},
        {{.caption = QStringLiteral("Aktif Madde Adı"), .name = "DBEdit5", .width = 150}},
        {{.caption = QStringLiteral("Formülasyonu"), .name = "DBEdit7", .width = 24}},
    });
    form.grid()->unsetContentsMargins();
    DBEdit1 = form.input<QLineEdit>(QStringLiteral("DBEdit1"));
    // The limit is set after the layout has created the input, replacing any maximum length the
    // input has by then.
    limitTyping(DBEdit1, 47);
    DBEdit3 = form.input<QLineEdit>(QStringLiteral("DBEdit3"));
    DBDateEdit1 = form.input<QLineEdit>(QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    DBEdit5 = form.input<QLineEdit>(QStringLiteral("DBEdit5"));
    limitTyping(DBEdit5, 39);
    DBEdit7 = form.input<QLineEdit>(QStringLiteral("DBEdit7"));
}

// Called once, from the constructor, after the inputs exist. It only gathers pointers, texts and
// functions.
CardDescription TForm_Mal::describe()
{
    CardDescription d;
    // The engine is a member of this card, so its address holds for as long as the card does.
    d.engine = &m_record;
    d.table = QStringLiteral("MAL");
    d.layoutFile = QStringLiteral("ZELP.P04");
    d.helpContext = kMalHelpContext;
    d.openRight = QStringLiteral("MAL_TANIM");
    d.openRefusal = QStringLiteral("Mal Tanımlama Hakkınız Verilmemiştir.");
    d.changeRight = QStringLiteral("MAL_DEG");
    d.deleteRight = QStringLiteral("MAL_SIL");
    d.deleteRefusal = QStringLiteral("Mal Silme Hakkınız Verilmemiştir.");
    d.detailRight = QStringLiteral("MAL_DETAY");

    d.numberInput = DBEdit_MalNO;
    d.codeInput = DBEdit_MalKODu;
    d.deleteQuestionText = QStringLiteral("Mal NO : %s.\r\nMal KODU : %s.\r\nMal Adı : %s.\r\nMal Barkod : %s.\r\nBu malı "
                                          "silmek istediğinizden emin misiniz?");
    // The order follows the placeholders of the question: number, code, name, barcode. A column
    // added or moved here needs the same change in the text.
    d.deleteQuestionColumns = {QStringLiteral("RECORD_ID"), QStringLiteral("ID"), QStringLiteral("ADI"), QStringLiteral("BARKOD")};
    d.savedText = QStringLiteral("Mal Kaydedildi.\r\nMal NO : %s.\r\nMal KODU : %s.");
    d.newSavedText = QStringLiteral("Yeni Mal Kaydedildi.\r\nYeni Mal NO : %s.\r\nYeni Mal KODU : %s.");

    // Plain value inputs only. The supplier, the cost method, two of the boxes and the
    // registration inputs are bound in bindChoices(); the number, the code and CheckBox_YDIM have
    // members of their own in the description.
    d.inputs = {
        {.column = QStringLiteral("ADI"), .input = DBEdit_MalADi},
        {.column = QStringLiteral("AMBALAJI"), .input = DBEditAmbalaj},
        {.column = QStringLiteral("BARKOD"), .input = DBEdit_MalBARKOD},
        {.column = QStringLiteral("KDVORANI"), .input = RxSpinEdit_KDVOrani},
        {.column = QStringLiteral("VADEFARKIORANI"), .input = RxSpinEdit_VadeFarkiOrani},
        {.column = QStringLiteral("KARORANI"), .input = RxSpinEdit_KarOrani},
        {.column = QStringLiteral("KRITIKSEVIYE"), .input = RxSpinEdit_KritikSeviye},
        {.column = QStringLiteral("SATISFIYATI1"), .input = CurrencyEdit_SatisFiyati1},
        {.column = QStringLiteral("SATISFIYATI2"), .input = CurrencyEdit_SatisFiyati2},
        {.column = QStringLiteral("SATISFIYATI3"), .input = CurrencyEdit_SatisFiyati3},
        {.column = QStringLiteral("SATISFIYATI4"), .input = CurrencyEdit_SatisFiyati4},
        {.column = QStringLiteral("KULLANILISSEKLI"), .input = DBEdit_KullanilisSekli},
        {.column = QStringLiteral("ETKILIMADDE"), .input = DBEdit5},
        {.column = QStringLiteral("FORMULASYON"), .input = DBEdit7},
    };
    data::TZELPData& dm = *data::ZELPData;
    // Level 2 goes off without a title; level 1 is always on.
    d.lookups = {
        groupLookup(RxLookupEdit_Grup1, Label_Grup1, 1, dm.IBTable_MalGrup1, [] { return options().MALGRUP1TITLE; }, false),
        groupLookup(RxLookupEdit_Grup2, Label_Grup2, 2, dm.IBTable_MalGrup2, [] { return options().MALGRUP2TITLE; }, true),
        nameLookup(QStringLiteral("BIRIM"), RxLookupEdit_Birim, dm.IBTable_MalBirimler),
    };
    d.reminderBox = CheckBox_YDIM;
    d.newRecordCode = data::kPlainRecordCode;

    // A function and not a stored text, so the group title is taken from the settings at the
    // moment the message is needed.
    d.requiredText = [] { return MalRecord::requiredText(options().MALGRUP1TITLE); };
    d.requiredHelp = kMalRequiredHelp;

    d.listColumns = kMalListColumns;
    // Items of equal name are put in order by barcode. The name and barcode searches share this
    // order; the number and code searches go by number.
    const QString byName = data::sql::turkishOrder(QStringLiteral("ADI")) + QStringLiteral(", ")
                           + data::sql::turkishOrder(QStringLiteral("BARKOD"));
    // The first member of each term also identifies the search: preparedNewRecord passes
    // DBEdit_MalADi to get the list in name order.
    d.searches = {
        {.terms = {{DBEdit_MalNO, QStringLiteral("RECORD_ID"), SearchMatch::Number, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_MalKODu, QStringLiteral("ID"), SearchMatch::Equals, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_MalADi, QStringLiteral("ADI"), SearchMatch::Name, 20}},
         .orderBy = byName},
        {.terms = {{DBEdit_MalBARKOD, QStringLiteral("BARKOD"), SearchMatch::StartsWith, 20}},
         .orderBy = byName},
    };
    // The goods list is full whenever a new row is started; a drop or a
    // deletion does not empty it.
    d.closeListAfterDrop = false;
    d.closeListAfterDeleteQuestion = false;
    d.gridColumns = {
        {.field = "RECORD_ID", .title = "NO", .width = 68},
        {.field = "ID", .title = "KOD"},
        {.field = "Adi", .title = "AD", .width = 185},
        {.field = "Barkod", .title = "BARKOD", .width = 100},
        {.field = "Grup1", .title = "Grup 1"},
        {.field = "SatisFiyati1", .title = "1.Satış Fiyatı", .width = 89, .displayFormat = ",.##"},
    };
    // Enter begins at the name; the number and code inputs are not part of the round.
    // DBEdit_KullanilisSekli ends the first tab, and eventFilter handles the step from there to
    // DBEdit1. A new input has to be placed here to be reached by Enter.
    d.enterOrder = {DBEdit_MalADi,          DBEditAmbalaj,           DBEdit_MalBARKOD,
                    RxLookupEdit_Grup1,     RxLookupEdit_Grup2,      RxDBLookupCombo_Firma,
                    RxLookupEdit_Birim,     RxSpinEdit_KDVOrani,     RxSpinEdit_VadeFarkiOrani,
                    RxSpinEdit_KarOrani,    RxSpinEdit_KritikSeviye, CurrencyEdit_SatisFiyati1,
                    CurrencyEdit_SatisFiyati2, CurrencyEdit_SatisFiyati3, CurrencyEdit_SatisFiyati4,
                    EDT_MALIYET,            EDT_FATURA,              CheckBox_YDIM,
                    EDT_ILCE_TARIM,         DBEdit_KullanilisSekli,  DBEdit1,
                    DBEdit3,                DBDateEdit1,             DBEdit5,
                    DBEdit7};

    return d;
}


// --- commands ------------------------------------------------------------------

void TForm_Mal::Action_DetayExecute()
{
    openPicked(shell::OpenerId::ShowMalDetay);
}

void TForm_Mal::Action_FirmaNIOEODExecute()
{
    shell::open(shell::OpenerId::Action_FirmaNIOEOD);
}

void TForm_Mal::Ack_MalDevirClick()
{
    openListed(shell::OpenerId::ShowMalDevirIslemi);
}

void TForm_Mal::Ack_SiparisDevirClick()
{
    openListed(shell::OpenerId::ShowMalSDevirIslemi);
}

void TForm_Mal::Ruhsatlemleri1Click()
{
    openListed(shell::OpenerId::ShowUrunRuhsat);
}

void TForm_Mal::loadFirms()
{
    // The choice is remembered by the firm's record number and not by its position, since the
    // refilled list can have other rows or another order.
    const QVariant chosen = RxDBLookupCombo_Firma->currentData();
    // Refilling moves the current entry several times; with signals blocked until the function
    // returns, nothing takes that for a choice made by the user.
    const QSignalBlocker block(RxDBLookupCombo_Firma);
    RxDBLookupCombo_Firma->clear();
    guarded([this] {
        for (const KeyedName& firm : readFirmChoices(data::ZELPData->ReadTransaction()))
            RxDBLookupCombo_Firma->addItem(firm.text, firm.recordNo);
    });
    // Filling the list selects its first entry, so the index is set in either case. With no
    // earlier choice, or a firm no longer listed, it becomes -1, which CheckRequired reports as
    // missing.
    RxDBLookupCombo_Firma->setCurrentIndex(chosen.isValid() ? RxDBLookupCombo_Firma->findData(chosen) : -1);
}

// --- the card's own steps ----------------------------------------------------------

void TForm_Mal::bindChoices()
{
    FieldBinder& b = binder();
    // Both combos work by the key stored with each entry, the firm's record number or the cost
    // method's code, and not by the text shown.
    b.bindKeyedCombo(QStringLiteral("FIRMARECORDNO"), RxDBLookupCombo_Firma);
    b.bindKeyedCombo(QStringLiteral("MALIYETTIPI"), EDT_MALIYET);
    // Reading goes through isOdd but writing gives plain 1 or 0, so a stored 3 shows as ticked and
    // is handed back as 1. The lambdas take the box pointer by value because they outlive the
    // loop.
    for (auto [column, box] : {std::pair{QStringLiteral("FATURA_SEKLI"), EDT_FATURA},
                               std::pair{QStringLiteral("LISTE_SEKLI"), EDT_ILCE_TARIM}})
        b.bindCustom(
            column, [box]() -> QVariant { return box->isChecked() ? 1 : 0; },
            [box](const QVariant& v) { box->setChecked(isOdd(v)); }, [box] { box->setChecked(false); });
    // The registration inputs: the item's registration row, and its copy in MAL.
    b.bind(QStringLiteral("RUHSAT_FIRMASI"), DBEdit1);
    b.bind(QStringLiteral("RUHSAT_NUMARASI"), DBEdit3);
    b.bindCustom(
        QStringLiteral("RUHSAT_TARIHI"),
        [this]() -> QVariant {
            // Empty text and impossible dates such as 31.02.2024 both give an invalid QDate and
            // are handed on as no value.
            const QDate date = QDate::fromString(DBDateEdit1->text().trimmed(), kDateFormat);
            return date.isValid() ? QVariant(date) : QVariant();
        },
        [this](const QVariant& v) {
            const QDate date = v.toDate();
            DBDateEdit1->setText(date.isValid() ? date.toString(kDateFormat) : QString());
        });
}

void TForm_Mal::preparedNewRecord()
{
    // The base class goes first so that the rates set below are the last values put into these
    // inputs.
    RecordCard::preparedNewRecord();
    // A new item starts with the settings' rates.
    RxSpinEdit_KDVOrani->setValue(options().KDV);
    RxSpinEdit_VadeFarkiOrani->setValue(options().VADEFARKIORANI);
    RxSpinEdit_KarOrani->setValue(options().KAR);
    BitBtn_Islemler->setEnabled(true);
    Action_FirmaNIOEOD->setEnabled(true);
    // A new item gets its pests once it has been saved and picked.
    closePests();
    // Pests are stored under an item's record number, which a new item does not have yet.
    Panel_Zararli->setEnabled(false);
    PageControl->setCurrentIndex(0);
    // The full list of live goods, by name and barcode.
    rebuildSearchList(DBEdit_MalADi);
}

void TForm_Mal::pickedRecord(const RecordValues& row)
{
    // The base class goes first; the registration row read below then replaces what the inputs
    // show from the item's own columns.
    RecordCard::pickedRecord(row);
    Action_FirmaNIOEOD->setEnabled(true);
    Ruhsatlemleri1->setEnabled(true);
    // The registration inputs show the item's registration row, if it has one.
    RecordValues reg;
    // A failed read leaves reg empty and is treated like an item without a registration row: the
    // inputs keep what they already show.
    guarded([&] { reg = m_record.registration(recordNo()); });
    if (!reg.isEmpty()) {
        DBEdit1->setText(reg.value(QStringLiteral("RUHSAT_FIRMASI")).toString());
        DBEdit3->setText(reg.value(QStringLiteral("RUHSAT_NUMARASI")).toString());
        const QDate date = reg.value(QStringLiteral("RUHSAT_TARIHI")).toDate();
        DBDateEdit1->setText(date.isValid() ? date.toString(kDateFormat) : QString());
    }
    Panel_Zararli->setEnabled(true);
    openPests(recordNo());
}

bool TForm_Mal::deleteAllowed(int recordNo)
{
    // Sil is offered for an item nothing names; the right is tested when Sil
    // is given.
    return engine().deletable(recordNo);
}

// Stops at the first missing input in the order of the table, moves the focus there and shows one
// text that is the same for each of them. The second group is not required.
bool TForm_Mal::CheckRequired()
{
    struct Required {
        QWidget* input;
        bool missing;
        bool onFirstTab;
    };
    // The conditions are all evaluated while the table is built, before focus or tab changes. The
    // flag marks inputs on the first tab; the others stand above the tabs and are always in view.
    const Required checks[] = {
        {DBEdit_MalADi, DBEdit_MalADi->text().isEmpty(), false},
        {RxLookupEdit_Grup1, RxLookupEdit_Grup1->currentText().isEmpty(), false},
        {RxDBLookupCombo_Firma, RxDBLookupCombo_Firma->currentIndex() < 0, false},
        {RxLookupEdit_Birim, RxLookupEdit_Birim->currentText().isEmpty(), false},
        {CurrencyEdit_SatisFiyati1, CurrencyEdit_SatisFiyati1->value() == 0, true},  // a negative price passes
        {EDT_MALIYET, EDT_MALIYET->currentIndex() < 0 || EDT_MALIYET->currentData().toInt() == 0, true},
    };
    for (const Required& r : checks) {
        if (!r.missing)
            continue;
        // The tab is switched before the focus is set, because an input on a hidden page cannot
        // take it.
        if (r.onFirstTab)
            PageControl->setCurrentIndex(0);
        r.input->setFocus();
        messageDlg(description().requiredText(), MsgKind::Error, MsgButton::Ok | MsgButton::Help, kMalRequiredHelp);
        return false;
    }
    PageControl->setCurrentIndex(0);
    return true;
}


// --- pests ------------------------------------------------------------------------

void TForm_Mal::openPests(int malRecordNo)
{
    // Set before the rows are touched and cleared only after the last one is in, so that no loaded
    // name is written back.
    m_loadingPests = true;
    DBGrid_Zararli->setRowCount(0);
    // Set before the read, so even when that fails the empty table belongs to this item, and not
    // to the one shown before.
    m_pestsOf = malRecordNo;
    std::vector<Pest> pests;
    // The pests are collected first and put into the table afterwards; a failed read simply leaves
    // no rows.
    guarded([&] { pests = m_record.pests(malRecordNo); });
    for (const Pest& p : pests) {
        const int row = DBGrid_Zararli->rowCount();
        DBGrid_Zararli->insertRow(row);
        auto* item = new QTableWidgetItem(p.name);
        // The key marks the row as stored: postPest renames such a pest and adds one where the key
        // is missing.
        item->setData(Qt::UserRole, p.recordNo);
        DBGrid_Zararli->setItem(row, 0, item);
    }
    m_loadingPests = false;
}

void TForm_Mal::closePests()
{
    m_loadingPests = true;
    DBGrid_Zararli->setRowCount(0);
    m_loadingPests = false;
    // With 0 here, postPest and both pest buttons do nothing until openPests names an item.
    m_pestsOf = 0;
}

void TForm_Mal::commitPestEditor()
{
    // A name still in the grid's editor is posted as Enter would.
    // Moving off the current cell commits an open editor.
    if (DBGrid_Zararli->currentIndex().isValid())
        DBGrid_Zararli->setCurrentIndex(QModelIndex());
}

// Runs after each change of a pest cell made by the user. A cell with a key is renamed; one
// without is added to the item in m_pestsOf and then gets its new key.
void TForm_Mal::postPest(QTableWidgetItem* item)
{
    if (!item || m_pestsOf <= 0)
        return;
    // At most the first 50 characters are sent on.
    const QString name = item->text().left(50);
    const QVariant key = item->data(Qt::UserRole);
    if (name.isEmpty())
        return;  // ADI is required: an empty pest row waits for its name
    // Each change of a pest row is its own unit of work.
    data::Outcome out;
    // After a failed call a new row still has no key, so changing its name again tries to add it
    // once more.
    if (!guarded([&] { out = key.isValid() ? m_record.renamePest(key.toInt(), name) : m_record.addPest(m_pestsOf, name); }))
        return;
    // The call went through but nothing was written. The reason is shown if the outcome carries
    // one, otherwise the general save error.
    if (!out.written()) {
        platform::ui::showMessage(data::messageOf(out.check.value_or(data::Check::error(data::kKayitHatasiMesaji))));
        return;
    }
    if (!key.isValid()) {
        // Setting the key fires itemChanged again. Without the flag the pest just added would at
        // once be renamed to its own name; without the key, the next edit would add it a second
        // time.
        m_loadingPests = true;
        item->setData(Qt::UserRole, out.key);
        m_loadingPests = false;
    }
}

void TForm_Mal::BitBtn_ZararliYeniClick()
{
    if (m_pestsOf <= 0)
        return;
    // One pest row is appended at a time.
    for (int r = 0; r < DBGrid_Zararli->rowCount(); ++r) {
        QTableWidgetItem* item = DBGrid_Zararli->item(r, 0);
        // A row without a key is still waiting for its name. It is opened for editing again and no
        // second empty row is appended.
        if (item && !item->data(Qt::UserRole).isValid()) {
            QWidget* f = QApplication::focusWidget();
            // An open cell editor is a child of the table's viewport, so focus inside it means the
            // user is already typing and the editor is left alone.
            const bool editing = f && DBGrid_Zararli->viewport()->isAncestorOf(f);
            if (!editing) {
                DBGrid_Zararli->setCurrentItem(item);
                DBGrid_Zararli->editItem(item);
            }
            return;
        }
    }
    // The new row and its empty cell are put in under the flag, since placing an item also counts
    // as a change.
    m_loadingPests = true;
    const int row = DBGrid_Zararli->rowCount();
    DBGrid_Zararli->insertRow(row);
    auto* item = new QTableWidgetItem;
    DBGrid_Zararli->setItem(row, 0, item);
    m_loadingPests = false;
    DBGrid_Zararli->setCurrentItem(item);
    DBGrid_Zararli->setFocus();
    // The name typed here arrives at postPest through itemChanged, and only then is the pest
    // stored.
    DBGrid_Zararli->editItem(item);
}

void TForm_Mal::BitBtn_ZararliSilClick()
{
    QTableWidgetItem* item = DBGrid_Zararli->currentItem();
    if (!item || m_pestsOf <= 0)
        return;
    const QVariant key = item->data(Qt::UserRole);
    if (!key.isValid()) {
        // Not posted yet: the row is simply dropped.
        DBGrid_Zararli->removeRow(item->row());
        return;
    }
    data::Outcome out;
    if (guarded([&] { out = m_record.removePest(key.toInt()); }) && !out.written())
        platform::ui::showMessage(data::messageOf(out.check.value_or(data::Check::error(kSilmeHatasiMesaji))));
    // Read again whether or not the deletion worked, so the table shows what is stored. A row
    // still waiting for its name disappears with this.
    openPests(m_pestsOf);
}

// --- window events ------------------------------------------------------------------

void TForm_Mal::showEvent(QShowEvent* event)
{
    // The suppliers are loaded before the base class handles the event, so the combo already has
    // its entries during the base card's own steps.
    loadFirms();
    RecordCard::showEvent(event);
}

// The event comes both when the window gains and when it loses activation; the test for the active
// window lets only the first reload the suppliers.
void TForm_Mal::changeEvent(QEvent* event)
{
    RecordCard::changeEvent(event);
    // A firm just added in a supplier card can be chosen at once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        loadFirms();
}

void TForm_Mal::closeEvent(QCloseEvent* event)
{
    // Must come first: committing the editor leads to postPest, which needs m_pestsOf, and
    // closePests sets that to 0.
    commitPestEditor();
    RecordCard::closeEvent(event);
    // The base class may refuse to close; the pests then stay loaded and can still be edited.
    if (event->isAccepted())
        closePests();
}

bool TForm_Mal::eventFilter(QObject* watched, QEvent* event)
{
    // Labels have no click signal, so the release of a mouse button over the caption is caught
    // here and takes the same path as the menu command.
    if (watched == Label_Ambalaj && event->type() == QEvent::MouseButtonRelease) {
        Ack_MalDevirClick();
        return true;
    }
    if (watched == DBEdit_KullanilisSekli && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the number pad. Other keys go on to
        // the base class.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The registration tab comes next.
            PageControl->setCurrentIndex(1);
            // With the Tab reason a line edit selects its whole text, just as if the user had come
            // by Tab.
            DBEdit1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return RecordCard::eventFilter(watched, event);
}

// The arguments are not used. The result can be null, so the caller has to test it; a card that is
// returned has no parent.
QWidget* makeMal(const QVariantList&)
{
    auto* card = new TForm_Mal;
    // The constructor cannot return a failure, so the card is asked afterwards and deleted
    // directly, as it has not been shown yet.
    if (!card->createdOk()) {
        delete card;
        return nullptr;
    }
    return card;
}

}  // namespace records
