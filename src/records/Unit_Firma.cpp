/*
 * Builds the supplier card's window and tells the shared RecordCard how to run it. The constructor
 * lays out the inputs, fetches them by name into the public members, adds the menu command and the
 * F1 shortcut, and then passes the result of describe() to setUp(). describe() copies those member
 * pointers into a CardDescription, so the inputs have to exist before it is called. The two
 * commands at the end hand an opener id to a base class helper and hold no state of their own.
 */
#include "records/Unit_Firma.h"

#include "data/SqlNames.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/ui/FormLayout.h"
#include "shell/Openers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace records {

using platform::text::Format;
using platform::ui::InputKind;

namespace {

// This card's help lives in its own file.
constexpr int kFirmaHelpContext = 10;
const QString kHelpFile = QStringLiteral("GORVEN.HLP");

// The grid's fields and the columns quoted in the delete question are all named here, so a column
// added to either place has to be added to this text too. ACIKLAMA is left out: the card edits it,
// but the list does not carry it.
const QString kFirmaListColumns = QStringLiteral(
    "RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, TELEFON, FAX, ILGILIKISIADI, ILGILIKISITELEFON, "
    "ILGILIKISICEPTLFN, ADRES, ILCE, SEHIR, VERGIDAIRESI, VERGINO, CEPTLFN, GRUP");

}  // namespace

// m_record is built from *data::ZELPData before the body runs, so the data module has to exist
// before a card is made.
TForm_Firma::TForm_Firma(QWidget* parent) : RecordCard(parent), m_record(booksOf(*data::ZELPData))
{
    setObjectName(QStringLiteral("Form_Firma"));
    setWindowTitle(QStringLiteral("e-vorn   Firma Tanıtımı"));

    auto* panel = new QWidget(this);
    // The group box is made without a parent; it goes into the outer layout below as the widget of
    // GroupBox_Mumessil. Its inputs belong to a layout of their own, agent, and not to form.
    auto* mumessil = new QGroupBox(QStringLiteral(" Mümessil Bilgileri "));
    const platform::ui::FormLayout agent(mumessil, {
        {{.caption = QStringLiteral("Adı : "), .name = "DBEdit_IlgiliKisiAdi", .width = 48, .span = 3}},
        {{.caption = QStringLiteral("Telefon : "), .name = "DBEdit_IlgiliKisiTelefon", .width = 16},
         {.caption = QStringLiteral("Cep : "), .name = "DBEdit_IlgiliKisiCepTlfn", .width = 16}},
    });
    agent.grid()->unsetContentsMargins();  // the group box keeps its frame's margins
    // joinRows() strings three blocks into one list, so the address rows can come from a helper in
    // the middle. The tax, address, phone, district and city inputs are not spelled out here:
    // taxRow() and addressRows() supply them under the names fetched below. Two caption and input
    // pairs make four columns, which is why a single wide input spans 3 beside its caption and the
    // uncaptioned group box spans 4.
    const platform::ui::FormLayout form(panel, platform::ui::joinRows({
        {
            {{.caption = QStringLiteral("Firma &NO : "), .name = "DBEdit_FirmaNO", .width = 8},
             {.caption = QStringLiteral("&Firma KODU : "), .name = "DBEdit_FirmaKODu", .width = 8}},
            {{.caption = QStringLiteral("&ADI : "), .name = "DBEdit_FirmaADi", .width = 47, .span = 3}},
            {{.caption = QStringLiteral("Grubu : "), .name = "RxLookupEdit_Grup", .kind = InputKind::Lookup, .width = 24}},
            taxRow(),
        },
        addressRows(),
        {
            {{.caption = QStringLiteral("Cep : "), .name = "DBEdit_CepTlfn", .width = 16}},
            {{.name = "GroupBox_Mumessil", .kind = InputKind::Widget, .span = 4, .widget = mumessil}},
            {{.caption = QStringLiteral("Açıklamayı Hatırlat : "), .name = "CheckBox_Hatirlat", .kind = InputKind::Check,
              .span = 2}},
            {{.caption = QStringLiteral("Açıklama : "), .name = "DBMemo_Aciklama", .kind = InputKind::Memo, .span = 4,
              .captionAbove = true}},
        },
    }));
    // Each pair holds the address of a member and the name its input has in the layout; the loop
    // body stores the found input through that address. The names must match the layout's letter
    // for letter. The first entry alone spells out std::pair because the element type is deduced
    // from it, and the others are converted to that type.
    for (auto [member, name] : {std::pair{&DBEdit_FirmaNO, "DBEdit_FirmaNO"}, {&DBEdit_FirmaKODu, "DBEdit_FirmaKODu"},
                                {&DBEdit_FirmaADi, "DBEdit_FirmaADi"}, {&DBEdit_VergiDairesi, "DBEdit_VergiDairesi"},
                                {&DBEdit_VergiNo, "DBEdit_VergiNo"}, {&DBEdit_Adres, "DBEdit_Adres"},
                                {&DBEdit_Telefon, "DBEdit_Telefon"}, {&DBEdit_Fax, "DBEdit_Fax"},
                                {&DBEdit_CepTlfn, "DBEdit_CepTlfn"}})
        *member = form.input<QLineEdit>(QString::fromLatin1(name));
    // These three sit in the group box, so they are looked up in agent; form knows the box as one
    // widget.
    DBEdit_IlgiliKisiAdi = agent.input<QLineEdit>(QStringLiteral("DBEdit_IlgiliKisiAdi"));
    DBEdit_IlgiliKisiTelefon = agent.input<QLineEdit>(QStringLiteral("DBEdit_IlgiliKisiTelefon"));
    DBEdit_IlgiliKisiCepTlfn = agent.input<QLineEdit>(QStringLiteral("DBEdit_IlgiliKisiCepTlfn"));
    RxLookupEdit_Grup = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Grup"));
    RxLookupEdit_Ilce = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Ilce"));
    RxLookupEdit_Sehir = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Sehir"));
    Label_Grup = form.caption(QStringLiteral("RxLookupEdit_Grup"));
    CheckBox_Hatirlat = form.input<QCheckBox>(QStringLiteral("CheckBox_Hatirlat"));
    DBMemo_Aciklama = form.input<QPlainTextEdit>(QStringLiteral("DBMemo_Aciklama"));
    // The grid belongs to the base class; the card keeps a second pointer to it under its own
    // name.
    RxDBGrid_Firma = grid();
    RxDBGrid_Firma->setObjectName(QStringLiteral("RxDBGrid_Firma"));

    // The menu of "İşlemler": Detay and the supplier's opening balance.
    PopupMenu_Islemler->addAction(Action_Detay);
    Ack_DevirIslemi = PopupMenu_Islemler->addAction(QStringLiteral("Devir İşlemi"));
    Ack_DevirIslemi->setObjectName(QStringLiteral("Ack_DevirIslemi"));
    connect(Ack_DevirIslemi, &QAction::triggered, this, &TForm_Firma::Ack_DevirIslemiClick);
    // Tells the base that this command works on a row of the list.
    setRowCommands({Ack_DevirIslemi});
    // F1 asks for the card's help, as the Yardım button does.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &RecordCard::BitBtn_YardimClick);

    // This has to follow the lookups above: describe() takes the input pointers by value, and one
    // assigned later would not reach the description.
    setUp(describe(), panel);
    // No row is listed yet when the card opens, so the command starts disabled. Nothing else in
    // this class enables it.
    Ack_DevirIslemi->setEnabled(false);
    resize(800, 600);
}

CardDescription TForm_Firma::describe()
{
    CardDescription d;
    // The description borrows the engine by address. m_record is a member of the card, so it stays
    // valid as long as the card does.
    d.engine = &m_record;
    d.table = QStringLiteral("FIRMA");
    d.layoutFile = QStringLiteral("ZELP.P03");
    // A change that fails at a missing account shows the stored row again.
    d.browseAfterFailedChange = true;
    d.helpContext = kFirmaHelpContext;
    d.helpFile = kHelpFile;
    // Opening and deleting come with their own refusal text, while changing and the detail window
    // give just the name of the right.
    d.openRight = QStringLiteral("FIRMA_TANIM");
    d.openRefusal = QStringLiteral("Firma Tanımlama Hakkınız Verilmemiştir.");
    d.changeRight = QStringLiteral("FIRMA_DEG");
    d.deleteRight = QStringLiteral("FIRMA_SIL");
    d.deleteRefusal = QStringLiteral("Firma Silme Hakkınız Verilmemiştir.");
    d.detailRight = QStringLiteral("FIRMA_DETAY");

    d.numberInput = DBEdit_FirmaNO;
    d.codeInput = DBEdit_FirmaKODu;
    // The three %s take the columns of deleteQuestionColumns in that order: RECORD_ID for the
    // number, ID for the code, ADI for the name. A placeholder added here needs a column added
    // there, at the same position.
    d.deleteQuestionText = QStringLiteral("Firma NO : %s.\r\nFirma KODU : %s.\r\nFirma Adı : %s.\r\nBu firmayı silmek "
                                          "istediğinizden emin misiniz?");
    d.deleteQuestionColumns = {QStringLiteral("RECORD_ID"), QStringLiteral("ID"), QStringLiteral("ADI")};
    d.savedText = QStringLiteral("Firma Kaydedildi.\r\nFirma NO : %s.\r\nFirma KODU : %s.");
    d.newSavedText = QStringLiteral("Yeni Firma Kaydedildi.\r\nYeni Firma NO : %s.\r\nYeni Firma KODU : %s.");

    // Plain text inputs and their columns. The number and code inputs are handed over separately
    // above, and the lookups and the reminder box follow below, so none of them is repeated here.
    d.inputs = {
        {.column = QStringLiteral("ADI"), .input = DBEdit_FirmaADi},
        {.column = QStringLiteral("VERGIDAIRESI"), .input = DBEdit_VergiDairesi},
        {.column = QStringLiteral("VERGINO"), .input = DBEdit_VergiNo},
        {.column = QStringLiteral("ADRES"), .input = DBEdit_Adres},
        {.column = QStringLiteral("TELEFON"), .input = DBEdit_Telefon},
        {.column = QStringLiteral("FAX"), .input = DBEdit_Fax},
        {.column = QStringLiteral("CEPTLFN"), .input = DBEdit_CepTlfn},
        {.column = QStringLiteral("ILGILIKISIADI"), .input = DBEdit_IlgiliKisiAdi},
        {.column = QStringLiteral("ILGILIKISITELEFON"), .input = DBEdit_IlgiliKisiTelefon},
        {.column = QStringLiteral("ILGILIKISICEPTLFN"), .input = DBEdit_IlgiliKisiCepTlfn},
        {.column = QStringLiteral("ACIKLAMA"), .input = DBMemo_Aciklama},
    };
    data::TZELPData& dm = *data::ZELPData;
    // One group level (column GRUP), off without a title.
    LookupInput grup =
        groupLookup(RxLookupEdit_Grup, Label_Grup, 1, dm.IBTable_FirmaGrup, [] { return options().FIRMAGRUPTITLE; }, true);
    // The helper's result is completed here with the table column GRUP and the grid field Grup,
    // the name the grid column below uses. The title comes through a lambda, so it is read from
    // the options when asked for and not fixed at this point.
    grup.column = QStringLiteral("GRUP");
    grup.gridField = QStringLiteral("Grup");
    d.lookups = {
        grup,
        nameLookup(QStringLiteral("ILCE"), RxLookupEdit_Ilce, dm.IBTable_Ilceler),
        nameLookup(QStringLiteral("SEHIR"), RxLookupEdit_Sehir, dm.IBTable_Sehirler),
    };
    d.reminderBox = CheckBox_Hatirlat;
    d.newRecordCode = data::kPlainRecordCode;

    // Name, address and city must be filled; the district may stay empty.
    d.requiredInputs = {DBEdit_FirmaADi, DBEdit_Adres, RxLookupEdit_Sehir};
    d.requiredText = [] { return FirmaRecord::requiredText(); };
    d.requiredHelp = 1104;

    d.listColumns = kFirmaListColumns;
    // One search per input: the number and the code look in RECORD_ID and ID and sort by number,
    // while the name sorts in Turkish alphabetical order. Typing 15 into the number input
    // therefore looks for RECORD_ID 15, not for a code 15.
    d.searches = {
        {.terms = {{DBEdit_FirmaNO, QStringLiteral("RECORD_ID"), SearchMatch::Number, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_FirmaKODu, QStringLiteral("ID"), SearchMatch::Equals, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_FirmaADi, QStringLiteral("ADI"), SearchMatch::Name, 40}},
         .orderBy = data::sql::turkishOrder(QStringLiteral("ADI"))},
    };
    d.gridColumns = {
        {.field = "RECORD_ID", .title = "NO"},
        {.field = "ID", .title = "KOD"},
        {.field = "Adi", .title = "AD"},
        {.field = "Telefon", .title = "Telefon "},
        {.field = "Fax", .title = "Fax "},
        {.field = "IlgiliKisiAdi", .title = "Mümessil Adı"},
        {.field = "IlgiliKisiTelefon", .title = "Mümessil Tel"},
        {.field = "IlgiliKisiCepTlfn", .title = "Mümessil Cep Tel."},
        {.field = "Adres", .title = "Adres ", .width = 400},
        {.field = "Ilce", .title = "İlçe"},
        {.field = "Sehir", .title = "Şehir"},
        {.field = "VergiDairesi", .title = "Vergi Dairesi"},
        {.field = "VergiNo", .title = "Vergi No"},
        {.field = "CepTlfn", .title = "Cep Tel."},
        {.field = "Grup", .title = "Grubu"},
    };
    // The Enter key's path starts at the name, leaves out the number and code inputs, and ends on
    // the save button. An input added to the card has to be placed here as well to be on that
    // path.
    d.enterOrder = {DBEdit_FirmaADi,      RxLookupEdit_Grup,        DBEdit_VergiDairesi,      DBEdit_VergiNo,
                    DBEdit_Adres,         RxLookupEdit_Ilce,        RxLookupEdit_Sehir,       DBEdit_Telefon,
                    DBEdit_Fax,           DBEdit_CepTlfn,           DBEdit_IlgiliKisiAdi,     DBEdit_IlgiliKisiTelefon,
                    DBEdit_IlgiliKisiCepTlfn, CheckBox_Hatirlat,    DBMemo_Aciklama,          BitBtn_Kaydet};

    return d;
}

// --- commands ------------------------------------------------------------------

void TForm_Firma::Action_DetayExecute()
{
    // No record number is passed along; the base class helper works out the supplier.
    openPicked(shell::OpenerId::ShowFirmaDetay);
}

void TForm_Firma::Ack_DevirIslemiClick()
{
    // Runs from the menu action, which Qt does not trigger while it is disabled, so a click cannot
    // arrive here before the command has been enabled.
    openListed(shell::OpenerId::ShowFirmaDevirIslemi);
}

// --- the card's own steps ----------------------------------------------------------


}  // namespace records
