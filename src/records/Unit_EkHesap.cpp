#include "records/Unit_EkHesap.h"

#include "data/DocumentDates.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace records {

using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::text::Format;
using platform::ui::FieldBinder;
using platform::ui::InputKind;
using platform::ui::GridColumn;
using platform::ui::messageDlg;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

constexpr int kEkHesapHelpContext = 3;
constexpr int kEkHesapRequiredHelp = 1117;
constexpr int kHelpAgentCollections = 1137;
constexpr int kSeasonClosed = 5;  // RECORD_CODE of a season-closed sub-account

const QString kAgentCollections = QStringLiteral("Eski komisyoncudan tahsilat var!!!\r\nİşlemi onaylıyor musunuz?");

// The date value 0: an input showing it shows nothing, and the column is
// written empty.
using platform::db::kZeroDate;

QComboBox* pickList(QWidget* parent, const char* name, const QStringList& items = {})
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

// An input the card makes itself, with its caption.
platform::ui::FormField ekHesapCaptioned(const char* caption, QWidget* input, int span = 1)
{
    return {.caption = QString::fromUtf8(caption), .kind = platform::ui::InputKind::Widget, .span = span,
            .widget = input};
}

// The debt revaluation choices, 1 to 3 in the button group.
QGroupBox* revaluationChoices(QButtonGroup* group)
{
    auto* box = new QGroupBox(QStringLiteral(" Borç Değerlendirme Seçenekleri "));
    auto* radios = new QVBoxLayout(box);
    const QString rules[] = {QStringLiteral("Vadesi Geçen Tüm Satışlar"),
                             QStringLiteral("Vadeli Satışları Değerlendirmeye Alma"),
                             QStringLiteral("Yeniden Değerlendirme YAPMA")};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(rules[i], box);
        group->addButton(r, i + 1);
        radios->addWidget(r);
    }
    return box;
}

QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* e = new platform::ui::DateEdit(parent);
    e->takeOnly(data::kFirstDocumentDate, data::kLastDocumentDate);   // what the sub-account's engine takes
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    return e;
}

QVariant dateValue(const QDateEdit* e)
{
    return e->date() <= kZeroDate ? QVariant() : QVariant(e->date());
}

void setDateValue(QDateEdit* e, const QVariant& v)
{
    const QDate d = v.toDate();
    e->setDate(d.isValid() && d > kZeroDate ? d : kZeroDate);
}

// A drop-down that keeps a RECORD_NO per item, the first item empty (0).
void selectRecordNo(QComboBox* c, const QVariant& v)
{
    const int rec = v.toInt();
    c->setCurrentIndex(rec == 0 ? (c->count() > 0 ? 0 : -1) : c->findData(rec));
}

}  // namespace

TForm_EkHesap::TForm_EkHesap(QWidget* parent) : RecordCard(parent), m_record(booksOf(*data::ZELPData))
{
    setObjectName(QStringLiteral("Form_EkHesap"));
    setWindowTitle(QStringLiteral("e-vorn   Ek Hesap Tanıtımı"));

    auto* panel = new QWidget(this);
    // The window's own inputs; the form puts each among the others.
    EDT_TARLATURU = pickList(nullptr, "EDT_TARLATURU",
                             {QStringLiteral("Kapalı Sera"), QStringLiteral("Açık Tarla"), QStringLiteral("Açık Ağaç"),
                              QStringLiteral("Kapalı Depo")});
    EDT_DANISMAN = pickList(nullptr, "EDT_DANISMAN");
    RxDBLookupCombo_Komisyoncu = pickList(nullptr, "RxDBLookupCombo_Komisyoncu");
    RxDBComboBox_SatisFiyatSeviyesi =
        pickList(nullptr, "RxDBComboBox_SatisFiyatSeviyesi",
                 {QStringLiteral("1. Fiyat"), QStringLiteral("2. Fiyat"), QStringLiteral("3. Fiyat"),
                  QStringLiteral("4. Fiyat")});
    DBDateEdit_SatislarVadesi = dateEdit(nullptr, "DBDateEdit_SatislarVadesi");
    DBDateEdit_HesapVadesi = dateEdit(nullptr, "DBDateEdit_HesapVadesi");
    CurrencyEdit_Donum = new CurrencyEdit(QStringLiteral(",0.00"), 2);
    CurrencyEdit_Donum->setEditMaxLength(12);
    BorcDegerlendirmeTipi = new QButtonGroup(this);
    DBRadioGroup_BorcDegerlendirmeTipi = revaluationChoices(BorcDegerlendirmeTipi);
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral("Kodu :"), .name = "EDT_KODU", .width = 20},
         {.caption = QStringLiteral("Ortağı : "), .name = "DBEdit_Ortak", .width = 48}},
        {ekHesapCaptioned("Tarla Türü :", EDT_TARLATURU), ekHesapCaptioned("Danışmanı :", EDT_DANISMAN)},
        {ekHesapCaptioned("Komisyoncu : ", RxDBLookupCombo_Komisyoncu, 3)},
        {{.caption = QStringLiteral("Adres : "), .name = "DBEdit_Adres", .width = 128, .span = 3}},
        {{.caption = QStringLiteral("Şehir : "), .name = "RxLookupEdit_Sehir", .kind = InputKind::Lookup, .width = 16},
         {.caption = QStringLiteral("Ürün"), .name = "RxLookupEdit_Grup1", .kind = InputKind::Lookup, .width = 24}},
        {{.caption = QStringLiteral("Sezon Yılı"), .name = "RxLookupEdit_Grup2", .kind = InputKind::Lookup, .width = 24},
         {.caption = QStringLiteral("Mevki "), .name = "RxLookupEdit_Grup3", .kind = InputKind::Lookup, .width = 24}},
        {ekHesapCaptioned("Satış Fiyat Seviyesi:", RxDBComboBox_SatisFiyatSeviyesi),
         ekHesapCaptioned("Satışlar Vadesi : ", DBDateEdit_SatislarVadesi)},
        {{.caption = QStringLiteral("Satışlar Vade Gün : "), .name = "RxSpinEdit_VadeGun", .kind = InputKind::Number},
         ekHesapCaptioned("Genel Hesap Vadesi:", DBDateEdit_HesapVadesi)},
        {{.caption = QStringLiteral("Alan : "), .name = "CurrencyEdit_Donum", .kind = InputKind::Widget,
          .widget = CurrencyEdit_Donum},
         {.caption = QStringLiteral("Açıklamayı Hatırlat : "), .name = "CheckBox_Hatirlat", .kind = InputKind::Check,
          .span = 2}},
        {{.name = "DBRadioGroup_BorcDegerlendirmeTipi", .kind = InputKind::Widget, .span = 2,
          .widget = DBRadioGroup_BorcDegerlendirmeTipi},
         {.caption = QStringLiteral("Açıklama : "), .name = "DBMemo_Aciklama", .kind = InputKind::Memo}},
    });
    EDT_KODU = form.input<QLineEdit>(QStringLiteral("EDT_KODU"));
    DBEdit_Ortak = form.input<QLineEdit>(QStringLiteral("DBEdit_Ortak"));
    DBEdit_Adres = form.input<QLineEdit>(QStringLiteral("DBEdit_Adres"));
    RxLookupEdit_Sehir = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Sehir"));
    RxLookupEdit_Grup1 = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Grup1"));
    RxLookupEdit_Grup2 = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Grup2"));
    RxLookupEdit_Grup3 = form.input<QComboBox>(QStringLiteral("RxLookupEdit_Grup3"));
    Label_Grup1 = form.caption(QStringLiteral("RxLookupEdit_Grup1"));
    Label_Grup2 = form.caption(QStringLiteral("RxLookupEdit_Grup2"));
    Label_Grup3 = form.caption(QStringLiteral("RxLookupEdit_Grup3"));
    RxSpinEdit_VadeGun = form.input<QSpinBox>(QStringLiteral("RxSpinEdit_VadeGun"));
    RxSpinEdit_VadeGun->setRange(0, 240);
    CheckBox_Hatirlat = form.input<QCheckBox>(QStringLiteral("CheckBox_Hatirlat"));
    DBMemo_Aciklama = form.input<QPlainTextEdit>(QStringLiteral("DBMemo_Aciklama"));
    RxDBGrid_EkHesap = grid();
    RxDBGrid_EkHesap->setObjectName(QStringLiteral("RxDBGrid_EkHesap"));

    // Commands of the card's own.
    const std::vector<QAction*> commands = platform::ui::addCommands(this, {
        {"Action_KomisyoncuNIOEOD", QStringLiteral("Komisyoncu Tanıtımı"), QKeySequence(Qt::CTRL | Qt::Key_K),
         [this] { Action_KomisyoncuNIOEODExecute(); }},
        {"Action_Satis", QStringLiteral("Satış"), QKeySequence(Qt::CTRL | Qt::Key_F7), [this] { Action_SatisExecute(); }},
        {"Action_Tahsilat", QStringLiteral("Tahsilat"), QKeySequence(Qt::CTRL | Qt::Key_F8),
         [this] { Action_TahsilatExecute(); }},
        {"Action_YenidenDegerlendirme", QStringLiteral("Yeniden Değerlendirme"), QKeySequence(Qt::CTRL | Qt::Key_F9),
         [this] { Action_YenidenDegerlendirmeExecute(); }},
        {"Action_Iade", QStringLiteral("İade"), QKeySequence(Qt::CTRL | Qt::Key_F10), [this] { Action_IadeExecute(); }},
    });
    Action_KomisyoncuNIOEOD = commands[0];
    Action_Satis = commands[1];
    Action_Tahsilat = commands[2];
    Action_YenidenDegerlendirme = commands[3];
    Action_Iade = commands[4];
    PopupMenu_Islemler->addAction(Action_Detay);
    PopupMenu_Islemler->addAction(Action_KomisyoncuNIOEOD);
    PopupMenu_Islemler->addAction(Action_Satis);
    PopupMenu_Islemler->addAction(Action_Tahsilat);
    PopupMenu_Islemler->addAction(Action_YenidenDegerlendirme);
    PopupMenu_Islemler->addAction(Action_Iade);

    setUp(describe(), panel);
    bindChoices();
    // Entering the agent or adviser drop-down reads its list again.
    keys()->watch(RxDBLookupCombo_Komisyoncu);
    keys()->watch(EDT_DANISMAN);
    connect(keys(), &platform::ui::FormKeys::inputEntered, this, [this](QWidget* input) {
        if (input == RxDBLookupCombo_Komisyoncu)
            loadAgents();
        else if (input == EDT_DANISMAN)
            loadAdvisers();
    });
    setRowCommands({Action_Satis, Action_Tahsilat, Action_YenidenDegerlendirme, Action_Iade});
    for (QAction* a : {Action_Satis, Action_Tahsilat, Action_YenidenDegerlendirme, Action_Iade})
        a->setEnabled(false);
    resize(760, 600);
}

CardDescription TForm_EkHesap::describe()
{
    CardDescription d;
    d.engine = &m_record;
    d.table = QStringLiteral("EKHESAP");
    d.layoutFile = QStringLiteral("ZELP.P08");
    d.helpContext = kEkHesapHelpContext;
    // The opener tests the right to add; changes need their own right, as on
    // the other cards; deletion is offered by the pick (deleteAllowed).
    d.changeRight = QStringLiteral("EKHESAP_DEG");
    d.savedText = QStringLiteral("Ek Hesap Kaydedildi.");
    d.newSavedText = QStringLiteral("Yeni Ek Hesap Kaydedildi.");

    d.inputs = {
        {.column = QStringLiteral("BARKODU"), .input = EDT_KODU},
        {.column = QStringLiteral("ORTAK"), .input = DBEdit_Ortak},
        {.column = QStringLiteral("ADRES"), .input = DBEdit_Adres},
        {.column = QStringLiteral("VADEGUN"), .input = RxSpinEdit_VadeGun},
        {.column = QStringLiteral("DONUM"), .input = CurrencyEdit_Donum},
        {.column = QStringLiteral("ACIKLAMA"), .input = DBMemo_Aciklama},
    };
    data::TZELPData& dm = *data::ZELPData;
    // No labels: they keep their own captions.  Level 3 goes off without a
    // title; levels 1 and 2 are always on.
    d.lookups = {
        nameLookup(QStringLiteral("SEHIR"), RxLookupEdit_Sehir, dm.IBTable_Sehirler),
        groupLookup(RxLookupEdit_Grup1, nullptr, 1, dm.IBTable_EkHesapGrup1, [] { return options().EKHESAPGRUP1TITLE; }, false),
        groupLookup(RxLookupEdit_Grup2, nullptr, 2, dm.IBTable_EkHesapGrup2, [] { return options().EKHESAPGRUP2TITLE; }, false),
        groupLookup(RxLookupEdit_Grup3, nullptr, 3, dm.IBTable_EkHesapGrup3, [] { return options().EKHESAPGRUP3TITLE; }, true),
    };
    d.reminderBox = CheckBox_Hatirlat;
    d.newRecordCode = data::kPlainRecordCode;

    d.closeListAfterDrop = false;             // the new row lists the customer's sub-accounts again
    d.closeListAfterDeleteQuestion = false;
    d.gridColumns = {{.field = "Ortak", .title = "Ortağı", .width = 160}};
    d.enterOrder = {EDT_KODU,
                    DBEdit_Ortak,
                    EDT_TARLATURU,
                    EDT_DANISMAN,
                    RxDBLookupCombo_Komisyoncu,
                    DBEdit_Adres,
                    RxLookupEdit_Sehir,
                    RxLookupEdit_Grup1,
                    RxLookupEdit_Grup2,
                    RxLookupEdit_Grup3,
                    RxDBComboBox_SatisFiyatSeviyesi,
                    DBDateEdit_SatislarVadesi,
                    RxSpinEdit_VadeGun,
                    DBDateEdit_HesapVadesi,
                    CurrencyEdit_Donum,
                    CheckBox_Hatirlat,
                    DBMemo_Aciklama,
                    BitBtn_Kaydet};

    return d;
}


// --- commands ------------------------------------------------------------------

void TForm_EkHesap::Action_DetayExecute()
{
    openListed(shell::OpenerId::ShowEkHesapDetay);
}

void TForm_EkHesap::Action_KomisyoncuNIOEODExecute()
{
    shell::open(shell::OpenerId::Action_KomisyoncuNIOEOD);
}

void TForm_EkHesap::Action_SatisExecute()
{
    const int rec = listedRecordNo();
    if (rec > 0)
        shell::open(shell::OpenerId::ShowSatisBarkod,
                    {grid()->currentValue(QStringLiteral("MUSTERIRECORDNO")).toInt(), rec});
}

void TForm_EkHesap::Action_TahsilatExecute()
{
    openListed(shell::OpenerId::ShowTahsilat);
}

void TForm_EkHesap::Action_YenidenDegerlendirmeExecute()
{
    openListed(shell::OpenerId::ShowYenidenDegerlendirme);
}

void TForm_EkHesap::Action_IadeExecute()
{
    openListed(shell::OpenerId::ShowIade);
}

// --- the list ------------------------------------------------------------------

void TForm_EkHesap::rebuildList()
{
    platform::ui::QueryModel* list = searchList();
    if (list->sql() != EkHesapRecord::listSql())
        list->setSql(EkHesapRecord::listSql());
    list->bind(QStringLiteral("M"), MusteriRecordNo);
    // One customer's sub-accounts: read whole.
    if (!guarded([list] {
            list->open();
            list->fetchAll();
        }))
        return;
    grid()->setCurrentRow(0);
    StatusBar_Panel2->setText(
        Format(QStringLiteral("%d : %d"), {list->rowCount() > 0 ? grid()->currentRow() + 1 : 0, list->rowCount()}));
}

void TForm_EkHesap::showEvent(QShowEvent* event)
{
    RecordCard::showEvent(event);
    if (event->spontaneous())
        return;
    loadAgents();
    loadAdvisers();
    rebuildList();  // the shared show step closes the list; this card always shows it
}

// --- agents and advisers -----------------------------------------------------------

void TForm_EkHesap::loadAgents()
{
    const RecordValues now = currentValues();
    const QVariant current = now.value(QStringLiteral("KOMISYONCURECORDNO"));
    try {
        const std::vector<KeyedName> agents = readAgentChoices(data::ZELPData->ReadTransaction());
        QSignalBlocker block(RxDBLookupCombo_Komisyoncu);
        RxDBLookupCombo_Komisyoncu->clear();
        RxDBLookupCombo_Komisyoncu->addItem(QString(), 0);
        for (const KeyedName& agent : agents)
            RxDBLookupCombo_Komisyoncu->addItem(agent.text, agent.recordNo);
        selectRecordNo(RxDBLookupCombo_Komisyoncu, current);
    } catch (const DbError& e) {
        showDbError(e);
    }
}

void TForm_EkHesap::loadAdvisers()
{
    const QVariant current = currentValues().value(QStringLiteral("DANISMANRECORDNO"));
    try {
        const std::vector<KeyedName> advisers = readAdviserChoices(data::ZELPData->ReadTransaction());
        QSignalBlocker block(EDT_DANISMAN);
        EDT_DANISMAN->clear();
        EDT_DANISMAN->addItem(QString(), 0);
        for (const KeyedName& adviser : advisers)
            EDT_DANISMAN->addItem(adviser.text, adviser.recordNo);
        selectRecordNo(EDT_DANISMAN, current);
    } catch (const DbError& e) {
        showDbError(e);
    }
}

// --- the card's own steps ----------------------------------------------------------

void TForm_EkHesap::bindChoices()
{
    FieldBinder& b = binder();
    b.bindCustom(
        QStringLiteral("ACIK_ALAN"),
        [this]() -> QVariant {
            return EDT_TARLATURU->currentIndex() < 0 ? QVariant() : QVariant(EDT_TARLATURU->currentIndex());
        },
        [this](const QVariant& kind) {
            EDT_TARLATURU->setCurrentIndex(kind.isNull() || kind.toInt() < 0 || kind.toInt() > 3 ? -1 : kind.toInt());
        },
        [this] { EDT_TARLATURU->setCurrentIndex(-1); });
    // A picked row whose agent or adviser is not listed (no longer live)
    // keeps it; a new row takes 0 for an empty choice.
    auto recordNoOf = [this](QComboBox* c, const QString& column) {
        binder().bindCustom(
            column,
            [this, c, column]() -> QVariant {
                if (c->currentIndex() < 0)
                    return mode() == CardMode::Edit ? QVariant(storedRow().value(column).toInt()) : QVariant(0);
                return c->currentData().toInt();
            },
            [c](const QVariant& v) { selectRecordNo(c, v); }, [c] { selectRecordNo(c, 0); });
    };
    recordNoOf(EDT_DANISMAN, QStringLiteral("DANISMANRECORDNO"));
    recordNoOf(RxDBLookupCombo_Komisyoncu, QStringLiteral("KOMISYONCURECORDNO"));
    b.bindCustom(
        QStringLiteral("SATISFIYATSEVIYESI"),
        [this]() -> QVariant {
            const int level = RxDBComboBox_SatisFiyatSeviyesi->currentIndex();
            return level < 0 ? QVariant() : QVariant(level + 1);
        },
        [this](const QVariant& v) {
            const int level = v.toInt();
            RxDBComboBox_SatisFiyatSeviyesi->setCurrentIndex(level >= 1 && level <= 4 ? level - 1 : -1);
        },
        [this] { RxDBComboBox_SatisFiyatSeviyesi->setCurrentIndex(-1); });
    // A picked row's zero date shows empty and stays what it is until the
    // save makes it empty.
    auto date = [this](QDateEdit* e, const QString& column) {
        binder().bindCustom(
            column,
            [this, e, column]() -> QVariant {
                const QVariant stored = storedRow().value(column);
                if (mode() == CardMode::Edit && e->date() <= kZeroDate && stored.toDate().isValid()
                    && stored.toDate() <= kZeroDate)
                    return stored;
                return dateValue(e);
            },
            [e](const QVariant& v) { setDateValue(e, v); }, [e] { setDateValue(e, {}); });
    };
    date(DBDateEdit_SatislarVadesi, QStringLiteral("SATISLARVADESI"));
    date(DBDateEdit_HesapVadesi, QStringLiteral("HESAPVADESI"));
    // A new sub-account starts with rule 1.
    std::vector<std::pair<QAbstractButton*, QVariant>> rules;
    for (QAbstractButton* r : BorcDegerlendirmeTipi->buttons())
        rules.emplace_back(r, BorcDegerlendirmeTipi->id(r));
    b.bindRadioGroup(QStringLiteral("BORCDEGERLENDIRMETIPI"), rules);
}

void TForm_EkHesap::applyTitles()
{
    RecordCard::applyTitles();
    Label_Grup3->setEnabled(!options().EKHESAPGRUP3TITLE.isEmpty());
}

void TForm_EkHesap::preparedNewRecord()
{
    RecordCard::preparedNewRecord();
    Action_KomisyoncuNIOEOD->setEnabled(true);
    BitBtn_Islemler->setEnabled(true);
    rebuildList();
}

void TForm_EkHesap::pickedRecord(const RecordValues& row)
{
    RecordCard::pickedRecord(row);
    Action_KomisyoncuNIOEOD->setEnabled(true);
}

bool TForm_EkHesap::deleteAllowed(int recordNo)
{
    return granted(QStringLiteral("EKHESAP_SIL")) && engine().deletable(recordNo);
}

QString TForm_EkHesap::deleteQuestion() const
{
    const RecordValues& row = storedRow();
    return QStringLiteral("Ek Hesap :\r\nOrtağı : ") + row.value(QStringLiteral("ORTAK")).toString()
           + QStringLiteral(".\r\n") + options().EKHESAPGRUP1TITLE + QStringLiteral(" : ")
           + row.value(QStringLiteral("GRUP1")).toString() + QStringLiteral(".\r\n") + options().EKHESAPGRUP2TITLE
           + QStringLiteral(" : ") + row.value(QStringLiteral("GRUP2")).toString()
           + QStringLiteral(".\r\nBu ek hesabı silmek istediğinizden emin misiniz?");
}

bool TForm_EkHesap::CheckRequired()
{
    m_record.setMusteri(MusteriRecordNo);
    bool failed = false;
    if (CurrencyEdit_Donum->value() < 1) {
        CurrencyEdit_Donum->setFocus();
        failed = true;
    }
    if (BorcDegerlendirmeTipi->checkedId() <= 0) {
        // No rule: the focus goes to the choices, without a word.
        BorcDegerlendirmeTipi->buttons().first()->setFocus();
        return false;
    }
    if (RxDBComboBox_SatisFiyatSeviyesi->currentIndex() < 0) {
        RxDBComboBox_SatisFiyatSeviyesi->setFocus();
        failed = true;
    }
    if (RxLookupEdit_Grup2->currentText().isEmpty()) {
        RxLookupEdit_Grup2->setFocus();
        failed = true;
    } else if (RxLookupEdit_Grup1->currentText().isEmpty()) {
        RxLookupEdit_Grup1->setFocus();
        failed = true;
    } else if (EDT_TARLATURU->currentIndex() < 0) {
        EDT_TARLATURU->setFocus();
        failed = true;
    }
    if (failed)
        messageDlg(EkHesapRecord::requiredText(options().EKHESAPGRUP1TITLE, options().EKHESAPGRUP2TITLE),
                   MsgKind::Error, MsgButton::Ok | MsgButton::Help, kEkHesapRequiredHelp);
    const QVariant due = dateValue(DBDateEdit_SatislarVadesi);
    if (due.isValid() && due.toDate() < QDate::currentDate()) {
        messageDlg(kSatislarVadesiGecmis, MsgKind::Error, unsigned(MsgButton::Ok));
        DBDateEdit_SatislarVadesi->setFocus();
        failed = true;
    }
    if (failed)
        return false;

    // A new agent for a sub-account that has collections made through its
    // agent: the user confirms, or nothing is saved.
    if (mode() == CardMode::Edit && EkHesapRecord::agentChanged(storedRow(), currentValues())) {
        int collections = 0;
        if (!guarded([&] { collections = m_record.agentCollections(recordNo()); }))
            return false;
        if (collections > 0
            && messageDlg(kAgentCollections, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No | MsgButton::Help,
                          kHelpAgentCollections)
                   != MsgButton::Yes)
            return false;
    }
    return true;
}

// --- the opener's factory ------------------------------------------------------------

QWidget* makeEkHesap(const QVariantList& args)
{
    auto* card = new TForm_EkHesap;
    card->MusteriRecordNo = args.value(0).toInt();
    card->PrepareNewRecord();
    return card;
}

}  // namespace records
