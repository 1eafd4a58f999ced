#include "records/Unit_Komisyoncu.h"

#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/ui/FormKeys.h"
#include "shell/Unit_Main.h"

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
using SearchMatch = SearchTerm::Match;

namespace {

constexpr int kHelpContext = 5;
constexpr int kHelpRequired = 1103;

const QString kListColumns = QStringLiteral(
    "RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, SOYADI, SIRKETADI, TELEFON, CEPTLFN, FAX, HALNO, ADRES, "
    "VERGIDAIRESI, VERGINO, ILCE, SEHIR, GRUP");

QString groupTitle()
{
    return options().KOMISYONCUGRUPTITLE;
}

}  // namespace

TForm_Komisyoncu::TForm_Komisyoncu(QWidget* parent) : RecordCard(parent)
{
    setObjectName(QStringLiteral("Form_Komisyoncu"));
    setWindowTitle(QStringLiteral("e-vorn   Komisyoncu Tanıtımı"));

    auto* panel = new QWidget(this);
    DBEdit_KomisyoncuNO = lineEdit(panel, "DBEdit_KomisyoncuNO", 8);
    DBEdit_KomisyoncuKODu = lineEdit(panel, "DBEdit_KomisyoncuKODu", 8);
    DBEdit_KomisyoncuADi = lineEdit(panel, "DBEdit_KomisyoncuADi", 24);
    DBEdit_KomisyoncuSOYADi = lineEdit(panel, "DBEdit_KomisyoncuSOYADi", 24);
    DBEdit_KomisyoncuHalNo = lineEdit(panel, "DBEdit_KomisyoncuHalNo", 4);
    RxLookupEdit_Grup = lookupEdit(panel, "RxLookupEdit_Grup", 24);
    DBEdit_SirketAdi = lineEdit(panel, "DBEdit_SirketAdi", 48);
    DBEdit_VergiDairesi = lineEdit(panel, "DBEdit_VergiDairesi", 16);
    DBEdit_VergiNo = lineEdit(panel, "DBEdit_VergiNo", 16);
    DBEdit_Adres = lineEdit(panel, "DBEdit_Adres", 128);
    RxLookupEdit_Ilce = lookupEdit(panel, "RxLookupEdit_Ilce", 16);
    RxLookupEdit_Sehir = lookupEdit(panel, "RxLookupEdit_Sehir", 16);
    DBEdit_Telefon = lineEdit(panel, "DBEdit_Telefon", 16);
    DBEdit_Fax = lineEdit(panel, "DBEdit_Fax", 16);
    DBEdit_CepTlfn = lineEdit(panel, "DBEdit_CepTlfn", 16);
    DBMemo_Aciklama = new QPlainTextEdit(panel);
    DBMemo_Aciklama->setObjectName(QStringLiteral("DBMemo_Aciklama"));
    DBMemo_Aciklama->setTabChangesFocus(true);
    CheckBox_Hatirlat = new QCheckBox(QStringLiteral("Açıklamayı Hatırlat : "), panel);
    CheckBox_Hatirlat->setObjectName(QStringLiteral("CheckBox_Hatirlat"));
    CheckBox_Hatirlat->setLayoutDirection(Qt::RightToLeft);  // caption left of the box
    CheckBox_SatisDurdur = new QCheckBox(QStringLiteral("Satışı Durdur : "), panel);
    CheckBox_SatisDurdur->setObjectName(QStringLiteral("CheckBox_SatisDurdur"));
    CheckBox_SatisDurdur->setLayoutDirection(Qt::RightToLeft);
    Label_Grup = label(panel, QStringLiteral("Grubu : "), RxLookupEdit_Grup);
    RxDBGrid_Komisyoncu = grid();
    RxDBGrid_Komisyoncu->setObjectName(QStringLiteral("RxDBGrid_Komisyoncu"));

    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    auto pair = [&](int r, int c, QWidget* l, QWidget* input, int span = 1) {
        g->addWidget(l, r, c);
        g->addWidget(input, r, c + 1, 1, span);
    };
    pair(row, 0, label(panel, QStringLiteral("Komisyoncu &NO"), DBEdit_KomisyoncuNO), DBEdit_KomisyoncuNO);
    pair(row++, 2, label(panel, QStringLiteral("Komisyoncu K&ODU : "), DBEdit_KomisyoncuKODu), DBEdit_KomisyoncuKODu);
    pair(row, 0, label(panel, QStringLiteral("&ADI : "), DBEdit_KomisyoncuADi), DBEdit_KomisyoncuADi);
    pair(row++, 2, label(panel, QStringLiteral("&SOYADI : "), DBEdit_KomisyoncuSOYADi), DBEdit_KomisyoncuSOYADi);
    pair(row, 0, label(panel, QStringLiteral("&Hâl No : "), DBEdit_KomisyoncuHalNo), DBEdit_KomisyoncuHalNo);
    pair(row++, 2, Label_Grup, RxLookupEdit_Grup);
    pair(row++, 0, label(panel, QStringLiteral("Şirket Adı : ")), DBEdit_SirketAdi, 3);
    pair(row, 0, label(panel, QStringLiteral("Vergi Dairesi : ")), DBEdit_VergiDairesi);
    pair(row++, 2, label(panel, QStringLiteral("Vergi No : ")), DBEdit_VergiNo);
    pair(row++, 0, label(panel, QStringLiteral("Adres : ")), DBEdit_Adres, 3);
    pair(row, 0, label(panel, QStringLiteral("İlçe : ")), RxLookupEdit_Ilce);
    pair(row++, 2, label(panel, QStringLiteral("Şehir : ")), RxLookupEdit_Sehir);
    pair(row, 0, label(panel, QStringLiteral("Telefon : ")), DBEdit_Telefon);
    pair(row++, 2, label(panel, QStringLiteral("Fax : ")), DBEdit_Fax);
    pair(row++, 0, label(panel, QStringLiteral("Cep : ")), DBEdit_CepTlfn);
    g->addWidget(label(panel, QStringLiteral("Açıklama : ")), row, 0);
    g->addWidget(DBMemo_Aciklama, row++, 1, 1, 3);
    g->addWidget(CheckBox_Hatirlat, row, 0, 1, 2);
    g->addWidget(CheckBox_SatisDurdur, row++, 2, 1, 2);

    // Commands of the card's own: the agent's lists.
    Action_EkHesapListesi = platform::ui::addCommand(this, "Action_EkHesapListesi",
                                                     QStringLiteral("Komisyoncu Ek Hesapları"),
                                                     QKeySequence(Qt::CTRL | Qt::Key_L));
    Action_Komisyoncu_Tah_Listesi = platform::ui::addCommand(this, "Action_Komisyoncu_Tah_Listesi",
                                                             QStringLiteral("Komisyoncu Tahsilatlar Listesi"));
    Action_EkHesap_Tah_Listesi = platform::ui::addCommand(this, "Action_EkHesap_Tah_Listesi",
                                                          QStringLiteral("Ek Hesap Tahsilatlar Listesi"));
    connect(Action_EkHesapListesi, &QAction::triggered, this, &TForm_Komisyoncu::Action_EkHesapListesiExecute);
    connect(Action_Komisyoncu_Tah_Listesi, &QAction::triggered, this,
            &TForm_Komisyoncu::Action_Komisyoncu_Tah_ListesiExecute);
    connect(Action_EkHesap_Tah_Listesi, &QAction::triggered, this,
            &TForm_Komisyoncu::Action_EkHesap_Tah_ListesiExecute);

    PopupMenu_Islemler->addAction(Action_Detay);
    PopupMenu_Islemler->addSeparator();
    PopupMenu_Islemler->addAction(Action_EkHesapListesi);
    PopupMenu_Islemler->addSeparator();
    PopupMenu_Islemler->addAction(Action_Komisyoncu_Tah_Listesi);
    PopupMenu_Islemler->addAction(Action_EkHesap_Tah_Listesi);

    CardDescription d;
    d.engine = &m_record;
    d.table = QStringLiteral("KOMISYONCU");
    d.layoutFile = QStringLiteral("ZELP.P02");
    d.helpContext = kHelpContext;
    // No right is tested: every user may add, change and delete agents.

    d.numberInput = DBEdit_KomisyoncuNO;
    d.codeInput = DBEdit_KomisyoncuKODu;
    d.deleteQuestionText = QStringLiteral("Komisyoncu NO : %s.\r\nKomisyoncu KODU : %s.\r\nKomisyoncu Adı : %s.\r\nKomisyoncu "
                                          "Soyadı : %s.\r\nBu komisyoncuyu silmek istediğinizden emin misiniz?");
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
    LookupInput grup = groupLookup(RxLookupEdit_Grup, Label_Grup, 1, dm.IBTable_KmsyncGrup, &groupTitle, false);
    grup.column = QStringLiteral("GRUP");
    grup.gridField = QStringLiteral("Grup");
    d.lookups = {
        grup,
        nameLookup(QStringLiteral("ILCE"), RxLookupEdit_Ilce, dm.IBTable_Ilceler),
        nameLookup(QStringLiteral("SEHIR"), RxLookupEdit_Sehir, dm.IBTable_Sehirler),
    };
    d.reminderBox = CheckBox_Hatirlat;
    d.newRecordCode = data::kPlainRecordCode;

    d.requiredInputs = {DBEdit_KomisyoncuADi, DBEdit_KomisyoncuSOYADi, DBEdit_KomisyoncuHalNo, RxLookupEdit_Grup,
                        DBEdit_SirketAdi,     DBEdit_Adres,            RxLookupEdit_Sehir};
    d.requiredText = [] {
        return QStringLiteral("Adı, Soyadı, HalNo, ") + groupTitle()
               + QStringLiteral(", Şirket Adı, Adres ve Şehir alanları boş bırakılamaz.!");
    };
    d.requiredHelp = kHelpRequired;

    d.listColumns = kListColumns;
    d.searches = {
        {.terms = {{DBEdit_KomisyoncuNO, QStringLiteral("RECORD_ID"), SearchMatch::Number, 8}},
         .orderBy = QStringLiteral("RECORD_ID, ID")},
        {.terms = {{DBEdit_KomisyoncuKODu, QStringLiteral("ID"), SearchMatch::Equals, 8}},
         .orderBy = QStringLiteral("RECORD_ID, ID")},
        {.terms = {{DBEdit_KomisyoncuADi, QStringLiteral("ADI"), SearchMatch::StartsWith, 20},
                   {DBEdit_KomisyoncuSOYADi, QStringLiteral("SOYADI"), SearchMatch::StartsWith, 20}},
         .orderBy = QStringLiteral("ADI, SOYADI"),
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
    d.enterOrder = {DBEdit_KomisyoncuADi, DBEdit_KomisyoncuSOYADi, DBEdit_KomisyoncuHalNo, RxLookupEdit_Grup,
                    DBEdit_SirketAdi,     DBEdit_VergiDairesi,     DBEdit_VergiNo,         DBEdit_Adres,
                    RxLookupEdit_Ilce,    RxLookupEdit_Sehir,      DBEdit_Telefon,         DBEdit_Fax,
                    DBEdit_CepTlfn,       DBMemo_Aciklama,         CheckBox_Hatirlat,      CheckBox_SatisDurdur,
                    BitBtn_Kaydet};

    setUp(std::move(d), panel);
    // The market-hall number is a whole number of at most four digits.
    keys()->setDigitsOnly(DBEdit_KomisyoncuHalNo);
    QLineEdit* halNo = DBEdit_KomisyoncuHalNo;
    binder().bindCustom(
        QStringLiteral("HALNO"),
        [halNo]() -> QVariant {
            bool ok = false;
            const int n = halNo->text().toInt(&ok);
            return ok ? QVariant(n) : QVariant();
        },
        [halNo](const QVariant& v) { halNo->setText(v.isNull() ? QString() : v.toString()); });
    Action_EkHesapListesi->setEnabled(false);
    resize(800, 600);
}

// --- commands ------------------------------------------------------------------

void TForm_Komisyoncu::openForAgent(void (shell::TMainForm::*opener)(int))
{
    if (recordNo() > 0 && shell::MainForm)
        (shell::MainForm->*opener)(recordNo());
}

void TForm_Komisyoncu::Action_DetayExecute()
{
    openForAgent(&shell::TMainForm::ShowKomisyoncuDetay);
}

void TForm_Komisyoncu::Action_EkHesapListesiExecute()
{
    openForAgent(&shell::TMainForm::ShowKomisyoncuEkHesaplarListesi);
}

// "Komisyoncu Tahsilatlar Listesi": the collections from the agent's sub-accounts.
void TForm_Komisyoncu::Action_Komisyoncu_Tah_ListesiExecute()
{
    openForAgent(&shell::TMainForm::ShowKomisyoncuEkHesapTahsilatlari);
}

// "Ek Hesap Tahsilatlar Listesi": the collections taken from the agent.
void TForm_Komisyoncu::Action_EkHesap_Tah_ListesiExecute()
{
    openForAgent(&shell::TMainForm::ShowKomisyoncuTahsilatlarListesi);
}

// --- the card's own steps ----------------------------------------------------------

void TForm_Komisyoncu::preparedNewRecord()
{
    RecordCard::preparedNewRecord();
    Action_EkHesapListesi->setEnabled(false);
}

void TForm_Komisyoncu::pickedRecord(const RecordValues& row)
{
    RecordCard::pickedRecord(row);
    Action_EkHesapListesi->setEnabled(true);
}


}  // namespace records
