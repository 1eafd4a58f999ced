/*
 * Builds the commission agent card by describing it to the general record card, which does the
 * finding, editing and saving. The constructor lays out the inputs, fetches each one by name into
 * its member, adds the agent's own commands and then passes describe() to setUp. That order
 * matters, because describe() copies the member pointers into the description. The hall number is
 * the one input bound by hand, as it has to be turned into a number or null. The commands at the
 * end pass the picked agent to openers of other windows.
 */
#include "records/Unit_Komisyoncu.h"

#include "data/SqlNames.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/FormKeys.h"
#include "shell/Openers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace records {

using platform::text::Format;
using platform::ui::InputKind;

namespace {

constexpr int kKomisyoncuHelpContext = 5;
constexpr int kKomisyoncuRequiredHelp = 1103;

// Holds every field that gridColumns shows, so a column added there has to be added here too.
// RECORD_NO and RECORD_CODE are read as well without being shown. The memo and the stop-sales flag
// are card inputs but not part of the list.
const QString kKomisyoncuListColumns = QStringLiteral(
    "RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, SOYADI, SIRKETADI, TELEFON, CEPTLFN, FAX, HALNO, ADRES, "
    "VERGIDAIRESI, VERGINO, ILCE, SEHIR, GRUP");

// Reads the options on each call instead of keeping a copy, so the label lookup and the
// required-inputs text use the title that is set when they ask.
QString komisyoncuGroupTitle()
{
    return options().KOMISYONCUGRUPTITLE;
}

}  // namespace

// The record engine is a member and is built from the books of the data module, so data::ZELPData
// must exist before a card is made.
TForm_Komisyoncu::TForm_Komisyoncu(QWidget* parent) : RecordCard(parent), m_record(booksOf(*data::ZELPData))
{
    setObjectName(QStringLiteral("Form_Komisyoncu"));
    setWindowTitle(QStringLiteral("e-vorn   Komisyoncu Tanıtımı"));

    auto* panel = new QWidget(this);
    // Joins three blocks of rows: the agent's own, the shared address rows and the closing ones.
    // The tax, address, phone, fax, district and city inputs are not spelled out here; they come
    // from taxRow() and addressRows(). Each .name is the key by which the input is fetched below,
    // so a renamed input must be renamed in both places.
    const platform::ui::FormLayout form(panel, platform::ui::joinRows({
        {
            {{.caption = QStringLiteral("Komisyoncu &NO"), .name = "DBEdit_KomisyoncuNO", .width = 8},
             {.caption = QStringLiteral("Komisyoncu K&ODU : "), .name = "DBEdit_KomisyoncuKODu", .width = 8}},
            {{.caption = QStringLiteral("&ADI : "), .name = "DBEdit_KomisyoncuADi", .width = 24},
             {.caption = QStringLiteral("&SOYADI : "), .name = "DBEdit_KomisyoncuSOYADi", .width = 24}},
            {{.caption = QStringLiteral("&Hâl No : "), .name = "DBEdit_KomisyoncuHalNo", .width = 4},
             {.caption = QStringLiteral("Grubu : "), .name = "RxLookupEdit_Grup", .kind = InputKind::Lookup, .width = 24}},
            {{.caption = QStringLiteral("Şirket Adı : "), .name = "DBEdit_SirketAdi", .width = 48, .span = 3}},
            taxRow(),
        },
        addressRows(),
        {
            {{.caption = QStringLiteral("Cep : "), .name = "DBEdit_CepTlfn", .width = 16}},
            {{.caption = QStringLiteral("Açıklama : "), .name = "DBMemo_Aciklama", .kind = InputKind::Memo, .span = 3}},
            {{.caption = QStringLiteral("Açıklamayı Hatırlat : "), .name = "CheckBox_Hatirlat", .kind = InputKind::Check,
              .span = 2},
             {.caption = QStringLiteral("Satışı Durdur : "), .name = "CheckBox_SatisDurdur", .kind = InputKind::Check,
              .span = 2}},
        },
    }));
    // Each pair holds the address of a member and the name of its input, and the loop writes the
    // found widget through that address. The first entry spells out std::pair so that the compiler
    // can deduce the type of the whole list. A line edit left out here would leave its member
    // uninitialised when describe() reads it.
    for (auto [member, name] :
         {std::pair{&DBEdit_KomisyoncuNO, "DBEdit_KomisyoncuNO"}, {&DBEdit_KomisyoncuKODu, "DBEdit_KomisyoncuKODu"},
          {&DBEdit_KomisyoncuADi, "DBEdit_KomisyoncuADi"}, {&DBEdit_KomisyoncuSOYADi, "DBEdit_KomisyoncuSOYADi"},
          {&DBEdit_KomisyoncuHalNo, "DBEdit_KomisyoncuHalNo"}, {&DBEdit_SirketAdi, "DBEdit_SirketAdi"},
          {&DBEdit_VergiDairesi, "DBEdit_VergiDairesi"}, {&DBEdit_VergiNo, "DBEdit_VergiNo"},
          {&DBEdit_Adres, "DBEdit_Adres"}, {&DBEdit_Telefon, "DBEdit_Telefon"}, {&DBEdit_Fax, "DBEdit_Fax"},
          {&DBEdit_CepTlfn, "DBEdit_CepTlfn"}})
        *member = form.input<QLineEdit>(QString::fromLatin1(name));
    RxLookupEdit_Grup = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Grup"));
    RxLookupEdit_Ilce = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Ilce"));
    RxLookupEdit_Sehir = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Sehir"));
    // The group's caption is kept because the lookup gets it together with the combo box; its
    // title comes from the options.
    Label_Grup = form.caption(QStringLiteral("RxLookupEdit_Grup"));
    DBMemo_Aciklama = form.input<QPlainTextEdit>(QStringLiteral("DBMemo_Aciklama"));
    CheckBox_Hatirlat = form.input<QCheckBox>(QStringLiteral("CheckBox_Hatirlat"));
    CheckBox_SatisDurdur = form.input<QCheckBox>(QStringLiteral("CheckBox_SatisDurdur"));
    // The grid belongs to the base card. This member is a second pointer to it under the card's
    // own name, not another widget.
    RxDBGrid_Komisyoncu = grid();
    RxDBGrid_Komisyoncu->setObjectName(QStringLiteral("RxDBGrid_Komisyoncu"));

    // Commands of the card's own: the agent's lists.
    const std::vector<QAction*> lists = platform::ui::addCommands(this, {
        {"Action_EkHesapListesi", QStringLiteral("Komisyoncu Ek Hesapları"), QKeySequence(Qt::CTRL | Qt::Key_L),
         [this] { Action_EkHesapListesiExecute(); }},
        {"Action_Komisyoncu_Tah_Listesi", QStringLiteral("Komisyoncu Tahsilatlar Listesi"), {},
         [this] { Action_Komisyoncu_Tah_ListesiExecute(); }},
        {"Action_EkHesap_Tah_Listesi", QStringLiteral("Ek Hesap Tahsilatlar Listesi"), {},
         [this] { Action_EkHesap_Tah_ListesiExecute(); }},
    });
    // The indexes follow the order of the entries passed to addCommands. A command inserted in the
    // middle shifts those after it, and these three lines must shift with it.
    Action_EkHesapListesi = lists[0];
    Action_Komisyoncu_Tah_Listesi = lists[1];
    Action_EkHesap_Tah_Listesi = lists[2];
    // Just the sub-account list is registered as a row command; the two collection lists are not.
    setRowCommands({Action_EkHesapListesi});

    PopupMenu_Islemler->addAction(Action_Detay);
    PopupMenu_Islemler->addSeparator();
    PopupMenu_Islemler->addAction(Action_EkHesapListesi);
    PopupMenu_Islemler->addSeparator();
    PopupMenu_Islemler->addAction(Action_Komisyoncu_Tah_Listesi);
    PopupMenu_Islemler->addAction(Action_EkHesap_Tah_Listesi);

    // Every input member must be assigned by now, since describe() stores their present values in
    // the description.
    setUp(describe(), panel);
    // The market-hall number is a whole number of at most four digits.
    keys()->setDigitsOnly(DBEdit_KomisyoncuHalNo);
    QLineEdit* halNo = DBEdit_KomisyoncuHalNo;
    // HALNO is left out of the description's inputs and bound here because the column takes a
    // number, not text. "12" is written as 12 and "0012" also becomes 12. Empty text fails the
    // conversion and is written as null, and a null is shown as empty text again. The lambdas hold
    // a copy of the widget pointer.
    binder().bindCustom(
        QStringLiteral("HALNO"),
        [halNo]() -> QVariant {
            bool ok = false;
            const int n = halNo->text().toInt(&ok);
            return ok ? QVariant(n) : QVariant();
        },
        [halNo](const QVariant& v) { halNo->setText(v.isNull() ? QString() : v.toString()); });
    // Starts disabled, as no agent is picked when the card has just been built.
    Action_EkHesapListesi->setEnabled(false);
    resize(800, 600);
}

// Collects what makes the general card an agent card. It only fills in a value and returns it, but
// it reads the input members and the data module, so it may run only after the constructor has
// fetched the inputs.
CardDescription TForm_Komisyoncu::describe()
{
    CardDescription d;
    // The description holds a pointer, not a copy. The engine is a member of the card and so lives
    // as long as the card uses it.
    d.engine = &m_record;
    d.table = QStringLiteral("KOMISYONCU");
    d.layoutFile = QStringLiteral("ZELP.P02");
    d.helpContext = kKomisyoncuHelpContext;
    // No right is tested: every user may add, change and delete agents.

    d.numberInput = DBEdit_KomisyoncuNO;
    d.codeInput = DBEdit_KomisyoncuKODu;
    d.deleteQuestionText = QStringLiteral("Komisyoncu NO : %s.\r\nKomisyoncu KODU : %s.\r\nKomisyoncu Adı : %s.\r\nKomisyoncu "
                                          "Soyadı : %s.\r\nBu komisyoncuyu silmek istediğinizden emin misiniz?");
    // These columns fill the four %s of the question in order: number, code, name, surname. Adding
    // a placeholder or changing the order of the text means changing this list as well.
    d.deleteQuestionColumns = {QStringLiteral("RECORD_ID"), QStringLiteral("ID"), QStringLiteral("ADI"), QStringLiteral("SOYADI")};
    d.savedText = QStringLiteral("Komisyoncu Kaydedildi.\r\nKomisyoncu NO : %s.\r\nKomisyoncu KODU : %s.");
    d.newSavedText =
        QStringLiteral("Yeni Komisyoncu Kaydedildi.\r\nYeni Komisyoncu NO : %s.\r\nYeni Komisyoncu KODU : %s.");

    // The stop-sales box writes 1 or 0, never empty.
    d.inputs = {
        {.column = QStringLiteral("ADI"), .input = DBEdit_KomisyoncuADi},
        {.column = QStringLiteral("SOYADI"), .input = DBEdit_KomisyoncuSOYADi},
        {.column = QStringLiteral("SIRKETADI"), .input = DBEdit_SirketAdi},
        {.column = QStringLiteral("VERGIDAIRESI"), .input = DBEdit_VergiDairesi},
        {.column = QStringLiteral("VERGINO"), .input = DBEdit_VergiNo},
        {.column = QStringLiteral("ADRES"), .input = DBEdit_Adres},
        {.column = QStringLiteral("TELEFON"), .input = DBEdit_Telefon},
        {.column = QStringLiteral("FAX"), .input = DBEdit_Fax},
        {.column = QStringLiteral("CEPTLFN"), .input = DBEdit_CepTlfn},
        {.column = QStringLiteral("ACIKLAMA"), .input = DBMemo_Aciklama},
        {.column = QStringLiteral("SATISDURDUR"), .input = CheckBox_SatisDurdur},
    };
    data::TZELPData& dm = *data::ZELPData;
    // One group level, never switched off: without a title it stays on and
    // required.
    LookupInput grup = groupLookup(RxLookupEdit_Grup, Label_Grup, 1, dm.IBTable_KmsyncGrup, &komisyoncuGroupTitle, false);
    grup.column = QStringLiteral("GRUP");
    // Has to match the field name of the group's entry in gridColumns.
    grup.gridField = QStringLiteral("Grup");
    d.lookups = {
        grup,
        nameLookup(QStringLiteral("ILCE"), RxLookupEdit_Ilce, dm.IBTable_Ilceler),
        nameLookup(QStringLiteral("SEHIR"), RxLookupEdit_Sehir, dm.IBTable_Sehirler),
    };
    // The reminder box is handed over separately and has no entry in d.inputs, so it is not bound
    // to a column of its own here.
    d.reminderBox = CheckBox_Hatirlat;
    d.newRecordCode = data::kPlainRecordCode;

    // The number, the code, the tax fields, the district and the phones may stay empty; the city
    // may not. The text shown for a missing input is built separately by requiredText, so a change
    // to this list has to be matched there.
    d.requiredInputs = {DBEdit_KomisyoncuADi, DBEdit_KomisyoncuSOYADi, DBEdit_KomisyoncuHalNo, RxLookupEdit_Grup,
                        DBEdit_SirketAdi,     DBEdit_Adres,            RxLookupEdit_Sehir};
    // A lambda, so the text is put together when it is needed and carries the group title of that
    // moment.
    d.requiredText = [] { return KomisyoncuRecord::requiredText(komisyoncuGroupTitle()); };
    d.requiredHelp = kKomisyoncuRequiredHelp;

    d.listColumns = kKomisyoncuListColumns;
    // Three separate searches: by number, by code and by name. Name and surname are two terms of
    // the same search, so both narrow one result. That result is sorted in Turkish order by name
    // and then surname: under the name Ali, Can comes before Demir. Only the name search turns
    // emptyShowsAll off.
    d.searches = {
        {.terms = {{DBEdit_KomisyoncuNO, QStringLiteral("RECORD_ID"), SearchMatch::Number, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_KomisyoncuKODu, QStringLiteral("ID"), SearchMatch::Equals, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_KomisyoncuADi, QStringLiteral("ADI"), SearchMatch::Name, 20},
                   {DBEdit_KomisyoncuSOYADi, QStringLiteral("SOYADI"), SearchMatch::Name, 20}},
         .orderBy = data::sql::turkishOrder(QStringLiteral("ADI")) + QStringLiteral(", ")
                    + data::sql::turkishOrder(QStringLiteral("SOYADI")),
         .emptyShowsAll = false},
    };
    d.gridColumns = {
        {.field = "RECORD_ID", .title = "NO"},
        {.field = "ID", .title = "KOD"},
        {.field = "Adi", .title = "AD"},
        {.field = "Soyadi", .title = "SOYAD"},
        {.field = "SirketAdi", .title = "Şirket Adı", .width = 192},
        {.field = "Telefon", .title = "Telefon "},
        {.field = "CepTlfn", .title = "Cep Tel."},
        {.field = "Fax", .title = "Fax "},
        {.field = "HalNo", .title = "Hâl No"},
        {.field = "Adres", .title = "Adres ", .width = 400},
        {.field = "VergiDairesi", .title = "Vergi Dairesi"},
        {.field = "VergiNo", .title = "Vergi No"},
        {.field = "Ilce", .title = "İlçe"},
        {.field = "Sehir", .title = "Şehir"},
        {.field = "Grup", .title = "Grup "},
    };
    // An agent whose account is missing cannot be changed: the stored row
    // is shown again.
    d.browseAfterFailedChange = true;
    // The order starts at the name, leaves out number and code, and ends on the save button. It
    // follows the layout except that the district and city come straight after the address and
    // before the phones.
    d.enterOrder = {DBEdit_KomisyoncuADi, DBEdit_KomisyoncuSOYADi, DBEdit_KomisyoncuHalNo, RxLookupEdit_Grup,
                    DBEdit_SirketAdi,     DBEdit_VergiDairesi,     DBEdit_VergiNo,         DBEdit_Adres,
                    RxLookupEdit_Ilce,    RxLookupEdit_Sehir,      DBEdit_Telefon,         DBEdit_Fax,
                    DBEdit_CepTlfn,       DBMemo_Aciklama,         CheckBox_Hatirlat,      CheckBox_SatisDurdur,
                    BitBtn_Kaydet};

    return d;
}


// --- commands ------------------------------------------------------------------

void TForm_Komisyoncu::Action_DetayExecute()
{
    // Overrides the base card's command; the agent itself is supplied by openPicked, as in the
    // commands below.
    openPicked(shell::OpenerId::ShowKomisyoncuDetay);
}

void TForm_Komisyoncu::Action_EkHesapListesiExecute()
{
    openPicked(shell::OpenerId::ShowKomisyoncuEkHesaplarListesi);
}

// "Komisyoncu Tahsilatlar Listesi": the collections from the agent's sub-accounts.
void TForm_Komisyoncu::Action_Komisyoncu_Tah_ListesiExecute()
{
    openPicked(shell::OpenerId::ShowKomisyoncuEkHesapTahsilatlari);
}

// "Ek Hesap Tahsilatlar Listesi": the collections taken from the agent.
void TForm_Komisyoncu::Action_EkHesap_Tah_ListesiExecute()
{
    openPicked(shell::OpenerId::ShowKomisyoncuTahsilatlarListesi);
}

// --- the card's own steps ----------------------------------------------------------


}  // namespace records
