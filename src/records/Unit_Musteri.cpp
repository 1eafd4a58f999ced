/*
 * Sets up the customer card on top of RecordCard. The constructor lays out the inputs, collects
 * them into the fields by name, adds the sub-account commands and passes the description from
 * describe() to setUp(). After that the overridden steps do the card's own work: a picked customer
 * decides whether the season-end command is on, and a newly saved one leads straight to the
 * sub-account window. The district-list mark is bound apart from the other inputs because its
 * saved value depends on whether the box was clicked, a state shared by the click handler and the
 * binding.
 */
#include "records/Unit_Musteri.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace records {

using platform::db::DbError;
using platform::db::Query;
using platform::text::Format;
using platform::ui::InputKind;
using platform::ui::GridColumn;

namespace {

constexpr int kMusteriHelpContext = 2;

// Every field named in describe()'s gridColumns must have its column here, though some are spelt
// there in another letter case. RECORD_NO, RECORD_CODE, GRUP2 and GRUP3 are read without having a
// grid column.
const QString kMusteriListColumns = QStringLiteral(
    "RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, SOYADI, UNVAN, TELEFON, CEPTLFN, FAX, BABAADI, ADRES, "
    "CIFTCIBELGENO, VERGIDAIRESI, VERGINO, ILCE, SEHIR, GRUP1, GRUP2, GRUP3, RISK");
}  // namespace

// The engine member is built from the data module before the body runs, so data::ZELPData must be
// set before a card is created.
TForm_Musteri::TForm_Musteri(QWidget* parent) : RecordCard(parent), m_record(booksOf(*data::ZELPData), data::ZELPData->AppSettings.Sube)
{
    setObjectName(QStringLiteral("Form_Musteri"));
    setWindowTitle(QStringLiteral("e-vorn  Müşteri Tanıtımı"));

    auto* panel = new QWidget(this);
    // This input and the district check box are made by hand before the layout, because their rows
    // take a finished widget by pointer; the other inputs are fetched from the layout by name
    // afterwards.
    CurrencyEdit_Risk = new CurrencyEdit(QStringLiteral(",0.## YTL"), 2);
    CurrencyEdit_Risk->setEditMaxLength(15);
    CB_ILCETARIM = new QCheckBox(QStringLiteral("İLÇE TARIMDA LİSTELEME"));
    const platform::ui::FormLayout form(panel, platform::ui::joinRows({
        {
            {{.caption = QStringLiteral("Müşteri &NO : "), .name = "DBEdit_MusteriNO", .width = 8},
             {.caption = QStringLiteral("&Müşteri KODU : "), .name = "DBEdit_MusteriKODu", .width = 8}},
            {{.caption = QStringLiteral("&ADI : "), .name = "DBEdit_MusteriADi", .width = 24},
             {.caption = QStringLiteral("&SOYADI : "), .name = "DBEdit_MusteriSOYADi", .width = 24}},
            {{.caption = QStringLiteral("Ün&vanı : "), .name = "DBEdit_MusteriUnvan", .width = 48, .span = 3}},
            taxRow(),
            {{.caption = QStringLiteral("Grup 1 : "), .name = "RxLookupEdit_Grup1", .kind = InputKind::Lookup, .width = 24},
             {.caption = QStringLiteral("Grup 2 : "), .name = "RxLookupEdit_Grup2", .kind = InputKind::Lookup, .width = 24}},
            {{.caption = QStringLiteral("Grup 3 : "), .name = "RxLookupEdit_Grup3", .kind = InputKind::Lookup, .width = 24}},
        },
        addressRows(),
        {
            {{.caption = QStringLiteral("Cep : "), .name = "DBEdit_CepTlfn", .width = 16},
             {.caption = QStringLiteral("Tc. Kimlik No :"), .name = "DBEdit_CiftciBelgeNo", .width = 24}},
            {{.caption = QStringLiteral("Baba Adı : "), .name = "DBEdit_BabaAdi", .width = 24},
             {.caption = QStringLiteral("Risk : "), .name = "CurrencyEdit_Risk", .kind = InputKind::Widget,
              .widget = CurrencyEdit_Risk}},
            {{.caption = QStringLiteral("Açıklamayı Hatırlat : "), .name = "CheckBox_Hatirlat", .kind = InputKind::Check,
              .span = 2},
             {.name = "CB_ILCETARIM", .kind = InputKind::Widget, .span = 2, .widget = CB_ILCETARIM}},
            {{.name = "DBMemo_Aciklama", .kind = InputKind::Memo, .span = 4}},
        },
    }));
    // Each pair holds the address of a field and the name of its input, so the assignment through
    // the pointer fills the field itself. The names must match those in the rows exactly; the ones
    // not spelt out above, such as DBEdit_VergiNo, come from taxRow() and addressRows(). All of
    // this has to be done before describe() runs, since it copies these pointers.
    for (auto [member, name] :
         {std::pair{&DBEdit_MusteriNO, "DBEdit_MusteriNO"}, {&DBEdit_MusteriKODu, "DBEdit_MusteriKODu"},
          {&DBEdit_MusteriADi, "DBEdit_MusteriADi"}, {&DBEdit_MusteriSOYADi, "DBEdit_MusteriSOYADi"},
          {&DBEdit_MusteriUnvan, "DBEdit_MusteriUnvan"}, {&DBEdit_VergiDairesi, "DBEdit_VergiDairesi"},
          {&DBEdit_VergiNo, "DBEdit_VergiNo"}, {&DBEdit_Adres, "DBEdit_Adres"}, {&DBEdit_Telefon, "DBEdit_Telefon"},
          {&DBEdit_Fax, "DBEdit_Fax"}, {&DBEdit_CepTlfn, "DBEdit_CepTlfn"},
          {&DBEdit_CiftciBelgeNo, "DBEdit_CiftciBelgeNo"}, {&DBEdit_BabaAdi, "DBEdit_BabaAdi"}})
        *member = form.input<QLineEdit>(QString::fromLatin1(name));
    // The group captions are fetched along with the boxes because describe() hands both to
    // groupLookup(), together with the title from the options.
    for (auto [member, label, name] :
         {std::tuple{&RxLookupEdit_Grup1, &Label_Grup1, "RxLookupEdit_Grup1"},
          {&RxLookupEdit_Grup2, &Label_Grup2, "RxLookupEdit_Grup2"},
          {&RxLookupEdit_Grup3, &Label_Grup3, "RxLookupEdit_Grup3"}}) {
        *member = form.input<QComboBox>(QString::fromLatin1(name));
        *label = form.caption(QString::fromLatin1(name));
    }
    RxLookupEdit_Ilce = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Ilce"));
    RxLookupEdit_Sehir = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Sehir"));
    CheckBox_Hatirlat = form.input<QCheckBox>(QStringLiteral("CheckBox_Hatirlat"));
    DBMemo_Aciklama = form.input<QPlainTextEdit>(QStringLiteral("DBMemo_Aciklama"));
    RxDBGrid_Musteri = grid();
    RxDBGrid_Musteri->setObjectName(QStringLiteral("RxDBGrid_Musteri"));

    // Commands of the card's own.
    const std::vector<QAction*> commands = platform::ui::addCommands(this, {
        {"Action_EkHesap", QStringLiteral("Ek Hesap"), QKeySequence(Qt::CTRL | Qt::Key_E),
         [this] { Action_EkHesapExecute(); }},
        {"Action_EkHesapListesi", QStringLiteral("Müşteri Ek Hesapları"), QKeySequence(Qt::CTRL | Qt::Key_L),
         [this] { Action_EkHesapListesiExecute(); }},
        {"Action_SezonSonuEkHesaplar", QStringLiteral("Sezon Sonu ek hesaplar "), {},
         [this] { Action_SezonSonuEkHesaplarExecute(); }},
    });
    // The actions are taken by position, so these indexes must follow the order of the list above;
    // a command inserted in front would shift all three.
    Action_EkHesap = commands[0];
    Action_EkHesapListesi = commands[1];
    Action_SezonSonuEkHesaplar = commands[2];
    // The season-end command is left out of this list: pickedRecord() switches it by what the
    // customer has, not merely because a row is picked.
    setRowCommands({Action_EkHesap, Action_EkHesapListesi});

    PopupMenu_Islemler->addAction(Action_Detay);
    PopupMenu_Islemler->addAction(Action_EkHesap);
    PopupMenu_Islemler->addSeparator();
    PopupMenu_Islemler->addAction(Action_EkHesapListesi);
    // The menu shows this command under a different caption, so it gets an item of its own that
    // passes the click on to the real action.
    auto* sezonSonuItem = PopupMenu_Islemler->addAction(QStringLiteral("Sezon Sonulu Ek Hesapları"));
    sezonSonuItem->setObjectName(QStringLiteral("SezonSonuluEkHesaplar1"));
    connect(sezonSonuItem, &QAction::triggered, Action_SezonSonuEkHesaplar, &QAction::trigger);
    // Keeps the separate item's enabled state equal to the action's. The connection must stand
    // before the action is first switched off at the end of the constructor; otherwise the item
    // would start out enabled beside a disabled action.
    connect(Action_SezonSonuEkHesaplar, &QAction::changed, sezonSonuItem,
            [this, sezonSonuItem] { sezonSonuItem->setEnabled(Action_SezonSonuEkHesaplar->isEnabled()); });

    // Qt emits clicked for the user's action but not for setChecked(), so filling the box from a
    // record does not count as use. A click while browsing is not counted either.
    connect(CB_ILCETARIM, &QCheckBox::clicked, this, [this] {
        if (mode() != CardMode::Browse)
            m_ilceTarimClicked = true;
    });

    // describe() reads the input, label and button pointers, so this call must stay below the code
    // that fills them.
    setUp(describe(), panel);
    bindIlceTarim();
    // No customer is picked yet, so the commands that need one start out disabled.
    Action_EkHesap->setEnabled(false);
    Action_EkHesapListesi->setEnabled(false);
    Action_SezonSonuEkHesaplar->setEnabled(false);
    resize(800, 600);
}

void TForm_Musteri::bindIlceTarim()
{
    // The district-list mark is written once the box has been used; a
    // customer whose box was never used keeps what it had (empty when new).
    binder().bindCustom(
        QStringLiteral("ILCETARIM"),
        [this]() -> QVariant {
            // Example: a customer stored with 1 whose box the user clears is written as 0. If the
            // stored value is null and the box was not clicked, null is written back, although the
            // box looks the same as for 0.
            return m_ilceTarimClicked ? QVariant(CB_ILCETARIM->isChecked() ? 1 : 0)
                                      : storedRow().value(QStringLiteral("ILCETARIM"));
        },
        [this](const QVariant& v) {
            // Only 1 shows as ticked; null and any other number show as clear. The flag is dropped
            // with each load, so a click made on one customer cannot carry over into the next
            // one's save.
            CB_ILCETARIM->setChecked(v.toInt() == 1);
            m_ilceTarimClicked = false;
        },
        [this] {
            CB_ILCETARIM->setChecked(false);
            m_ilceTarimClicked = false;
        });
}

// Fills the description that the constructor passes to setUp(). It holds plain pointers to the
// inputs and to m_record, all of which belong to this form, so it must not be used after the form
// is gone.
CardDescription TForm_Musteri::describe()
{
    CardDescription d;
    d.engine = &m_record;
    d.table = QStringLiteral("MUSTERI");
    d.layoutFile = QStringLiteral("ZELP.P01");
    d.helpContext = kMusteriHelpContext;
    d.openRight = QStringLiteral("MUSTERI_TANIM");
    d.openRefusal = QStringLiteral("Müşteri Tanımlama Hakkınız Verilmemiştir.");
    d.changeRight = QStringLiteral("MUSTERI_DEG");
    d.deleteRight = QStringLiteral("MUSTERI_SIL");
    d.deleteRefusal = QStringLiteral("Müşteri Silme Hakkınız Verilmemiştir.");
    d.detailRight = QStringLiteral("MUSTERI_DETAY");

    d.numberInput = DBEdit_MusteriNO;
    d.codeInput = DBEdit_MusteriKODu;
    // The four %s places correspond, in order, to the four columns listed next: number, code,
    // name, surname. A change to one needs the same change to the other.
    d.deleteQuestionText = QStringLiteral("Müşteri NO : %s.\r\nMüşteri KODU : %s.\r\nMüşteri Adı : %s.\r\nMüşteri Soyadı : "
                                          "%s.\r\nBu müşteriyi silmek istediğinizden emin misiniz?");
    d.deleteQuestionColumns = {QStringLiteral("RECORD_ID"), QStringLiteral("ID"), QStringLiteral("ADI"), QStringLiteral("SOYADI")};
    d.savedText = QStringLiteral("Müşteri Kaydedildi.\r\nMüşteri NO : %s.\r\nMüşteri KODU : %s.");
    d.newSavedText = QStringLiteral("Yeni Müşteri Kaydedildi.\r\nYeni Müşteri NO : %s.\r\nYeni Müşteri KODU : %s.");

    d.inputs = {
        {.column = QStringLiteral("ADI"), .input = DBEdit_MusteriADi},
        {.column = QStringLiteral("SOYADI"), .input = DBEdit_MusteriSOYADi},
        {.column = QStringLiteral("UNVAN"), .input = DBEdit_MusteriUnvan},
        {.column = QStringLiteral("VERGIDAIRESI"), .input = DBEdit_VergiDairesi},
        {.column = QStringLiteral("VERGINO"), .input = DBEdit_VergiNo},
        {.column = QStringLiteral("ADRES"), .input = DBEdit_Adres},
        {.column = QStringLiteral("TELEFON"), .input = DBEdit_Telefon},
        {.column = QStringLiteral("FAX"), .input = DBEdit_Fax},
        {.column = QStringLiteral("CEPTLFN"), .input = DBEdit_CepTlfn},
        {.column = QStringLiteral("CIFTCIBELGENO"), .input = DBEdit_CiftciBelgeNo},
        {.column = QStringLiteral("BABAADI"), .input = DBEdit_BabaAdi},
        {.column = QStringLiteral("RISK"), .input = CurrencyEdit_Risk},
        {.column = QStringLiteral("ACIKLAMA"), .input = DBMemo_Aciklama},
    };
    // The group titles are given as functions, so options() is asked at each call instead of being
    // fixed at the time the card is built.
    data::TZELPData& dm = *data::ZELPData;
    // Levels 2 and 3 go off without a title; level 1 is always on.
    d.lookups = {
        groupLookup(RxLookupEdit_Grup1, Label_Grup1, 1, dm.IBTable_MstrGrup1, [] { return options().MUSTERIGRUP1TITLE; }, false),
        groupLookup(RxLookupEdit_Grup2, Label_Grup2, 2, dm.IBTable_MstrGrup2, [] { return options().MUSTERIGRUP2TITLE; }, true),
        groupLookup(RxLookupEdit_Grup3, Label_Grup3, 3, dm.IBTable_MstrGrup3, [] { return options().MUSTERIGRUP3TITLE; }, true),
        nameLookup(QStringLiteral("ILCE"), RxLookupEdit_Ilce, dm.IBTable_Ilceler),
        nameLookup(QStringLiteral("SEHIR"), RxLookupEdit_Sehir, dm.IBTable_Sehirler),
    };
    d.reminderBox = CheckBox_Hatirlat;
    d.newRecordCode = data::kPlainRecordCode;

    // These inputs and the message below belong together: the message is built from the first
    // group's title, because that group is among the required inputs. The title, district and
    // second and third groups may stay empty.
    d.requiredInputs = {DBEdit_MusteriADi, DBEdit_MusteriSOYADi, RxLookupEdit_Grup1, DBEdit_Adres,
                        RxLookupEdit_Sehir};
    d.requiredText = [] { return MusteriRecord::requiredText(options().MUSTERIGRUP1TITLE); };
    d.requiredHelp = 1101;

    d.listColumns = kMusteriListColumns;
    // One search each by number, by code and by name. The name search combines two terms and sorts
    // on name, space and surname joined, so "ALI" with "VELI" is placed as "ALI VELI". In SQL the
    // joined text is null if either part is null. It is also the one search that sets
    // emptyShowsAll to false.
    d.searches = {
        {.terms = {{DBEdit_MusteriNO, QStringLiteral("RECORD_ID"), SearchMatch::Number, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_MusteriKODu, QStringLiteral("ID"), SearchMatch::Equals, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_MusteriADi, QStringLiteral("ADI"), SearchMatch::Name, 20},
                   {DBEdit_MusteriSOYADi, QStringLiteral("SOYADI"), SearchMatch::Name, 20}},
         // IX_MUSTERI_AD_SOYAD: the names in Turkish order from the index.
         .orderBy = data::sql::turkishOrder(QStringLiteral("(ADI || ' ' || SOYADI)")),
         .emptyShowsAll = false},
    };
    d.gridColumns = {
        {.field = "RECORD_ID", .title = "NO", .width = 68, .textColor = Qt::red, .bold = true},
        {.field = "ID", .title = "KOD", .color = Qt::cyan, .bold = true},
        {.field = "Adi", .title = "AD", .width = 100, .bold = true},
        {.field = "Soyadi", .title = "SOYAD", .width = 100, .bold = true},
        {.field = "Unvan", .title = "Ünvan", .width = 192},
        {.field = "Telefon", .title = "Telefon "},
        {.field = "CepTlfn", .title = "Cep Tel."},
        {.field = "Fax", .title = "Fax "},
        {.field = "BabaAdi", .title = "Baba Adı"},
        {.field = "Adres", .title = "Adres ", .width = 400},
        {.field = "CiftciBelgeNo", .title = "Çiftci Belge No"},
        {.field = "VergiDairesi", .title = "Vergi Dairesi"},
        {.field = "VergiNo", .title = "Vergi No"},
        {.field = "Ilce", .title = "İlçe"},
        {.field = "Sehir", .title = "Şehir"},
        {.field = "Grup1", .title = "Grup 1"},
        {.field = "Risk", .title = "Risk", .displayFormat = ",0"},
    };
    // Not quite the order on screen: the memo comes before the district box, although the box is
    // laid out above it. The number and code inputs are left out, and the chain ends on the save
    // button.
    d.enterOrder = {DBEdit_MusteriADi,  DBEdit_MusteriSOYADi, DBEdit_MusteriUnvan, DBEdit_VergiDairesi,
                    DBEdit_VergiNo,     RxLookupEdit_Grup1,   RxLookupEdit_Grup2,  RxLookupEdit_Grup3,
                    DBEdit_Adres,       RxLookupEdit_Ilce,    RxLookupEdit_Sehir,  DBEdit_Telefon,
                    DBEdit_Fax,         DBEdit_CepTlfn,       DBEdit_CiftciBelgeNo, DBEdit_BabaAdi,
                    CurrencyEdit_Risk,  CheckBox_Hatirlat,    DBMemo_Aciklama,     CB_ILCETARIM,
                    BitBtn_Kaydet};

    return d;
}


// --- commands ------------------------------------------------------------------

void TForm_Musteri::Action_DetayExecute()
{
    openPicked(shell::OpenerId::ShowMusteriDetay);
}

void TForm_Musteri::Action_EkHesapExecute()
{
    // Without a stored customer there is no number to attach a sub-account to, so the command does
    // nothing.
    if (recordNo() <= 0)
        return;
    const RecordValues& row = storedRow();
    // The arguments are positional: record number, customer number, name, surname.
    // newRecordSaved() opens the same window and must keep the same order.
    shell::open(shell::OpenerId::ShowEkHesap, {recordNo(), row.value(QStringLiteral("RECORD_ID")).toInt(),
                                               row.value(QStringLiteral("ADI")).toString(),
                                               row.value(QStringLiteral("SOYADI")).toString()});
}

void TForm_Musteri::Action_EkHesapListesiExecute()
{
    openListed(shell::OpenerId::ShowMusteriEkHesaplarListesi);
}

void TForm_Musteri::Action_SezonSonuEkHesaplarExecute()
{
    openListed(shell::OpenerId::ShowSezonSonuEkHesap);
}

// --- the card's own steps ----------------------------------------------------------

void TForm_Musteri::preparedNewRecord()
{
    RecordCard::preparedNewRecord();
    // A customer not yet saved can have no season-closed sub-accounts, so the command is switched
    // off whatever the previously picked one had.
    Action_SezonSonuEkHesaplar->setEnabled(false);
}

void TForm_Musteri::pickedRecord(const RecordValues& row)
{
    RecordCard::pickedRecord(row);
    // Starts as false, so a count that fails inside guarded() leaves the command disabled instead
    // of keeping the state of the customer picked before. A count of 2 enables it, 0 disables it.
    bool seasonClosed = false;
    guarded([&] { seasonClosed = m_record.seasonClosedSubAccounts(recordNo()) > 0; });
    Action_SezonSonuEkHesaplar->setEnabled(seasonClosed);
}

// Works from the values passed in rather than from storedRow(). The parameter recordNo hides the
// method of the same name here, so the number used is that of the record just saved.
void TForm_Musteri::newRecordSaved(int recordNo, const RecordValues& values)
{
    // Sales and collections go on sub-accounts: the new customer gets one.
    shell::open(shell::OpenerId::ShowEkHesap, {recordNo, values.value(QStringLiteral("RECORD_ID")).toInt(),
                                               values.value(QStringLiteral("ADI")).toString(),
                                               values.value(QStringLiteral("SOYADI")).toString()});
}


}  // namespace records
