#include "records/Unit_Firma.h"

#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "shell/Unit_Main.h"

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
using SearchMatch = SearchTerm::Match;

namespace {

// This card's help lives in its own file.
constexpr int kHelpContext = 10;
const QString kHelpFile = QStringLiteral("GORVEN.HLP");

const QString kListColumns = QStringLiteral(
    "RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, TELEFON, FAX, ILGILIKISIADI, ILGILIKISITELEFON, "
    "ILGILIKISICEPTLFN, ADRES, ILCE, SEHIR, VERGIDAIRESI, VERGINO, CEPTLFN, GRUP");

}  // namespace

TForm_Firma::TForm_Firma(QWidget* parent) : RecordCard(parent)
{
    setObjectName(QStringLiteral("Form_Firma"));
    setWindowTitle(QStringLiteral("e-vorn   Firma Tanıtımı"));

    auto* panel = new QWidget(this);
    DBEdit_FirmaNO = lineEdit(panel, "DBEdit_FirmaNO", 8);
    DBEdit_FirmaKODu = lineEdit(panel, "DBEdit_FirmaKODu", 8);
    DBEdit_FirmaADi = lineEdit(panel, "DBEdit_FirmaADi", 47);
    RxLookupEdit_Grup = lookupEdit(panel, "RxLookupEdit_Grup", 24);
    Label_Grup = label(panel, QStringLiteral("Grubu : "));
    DBEdit_VergiDairesi = lineEdit(panel, "DBEdit_VergiDairesi", 16);
    DBEdit_VergiNo = lineEdit(panel, "DBEdit_VergiNo", 16);
    DBEdit_Adres = lineEdit(panel, "DBEdit_Adres", 128);
    RxLookupEdit_Ilce = lookupEdit(panel, "RxLookupEdit_Ilce", 16);
    RxLookupEdit_Sehir = lookupEdit(panel, "RxLookupEdit_Sehir", 16);
    DBEdit_Telefon = lineEdit(panel, "DBEdit_Telefon", 16);
    DBEdit_Fax = lineEdit(panel, "DBEdit_Fax", 16);
    DBEdit_CepTlfn = lineEdit(panel, "DBEdit_CepTlfn", 16);
    auto* mumessil = new QGroupBox(QStringLiteral(" Mümessil Bilgileri "), panel);
    mumessil->setObjectName(QStringLiteral("GroupBox_Mumessil"));
    DBEdit_IlgiliKisiAdi = lineEdit(mumessil, "DBEdit_IlgiliKisiAdi", 48);
    DBEdit_IlgiliKisiTelefon = lineEdit(mumessil, "DBEdit_IlgiliKisiTelefon", 16);
    DBEdit_IlgiliKisiCepTlfn = lineEdit(mumessil, "DBEdit_IlgiliKisiCepTlfn", 16);
    CheckBox_Hatirlat = new QCheckBox(QStringLiteral("Açıklamayı Hatırlat : "), panel);
    CheckBox_Hatirlat->setObjectName(QStringLiteral("CheckBox_Hatirlat"));
    CheckBox_Hatirlat->setLayoutDirection(Qt::RightToLeft);  // caption left of the box
    DBMemo_Aciklama = new QPlainTextEdit(panel);
    DBMemo_Aciklama->setObjectName(QStringLiteral("DBMemo_Aciklama"));
    DBMemo_Aciklama->setTabChangesFocus(true);
    RxDBGrid_Firma = grid();
    RxDBGrid_Firma->setObjectName(QStringLiteral("RxDBGrid_Firma"));

    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    auto pair = [](QGridLayout* grid, int r, int c, QWidget* l, QWidget* input, int span = 1) {
        grid->addWidget(l, r, c);
        grid->addWidget(input, r, c + 1, 1, span);
    };
    pair(g, row, 0, label(panel, QStringLiteral("Firma &NO : "), DBEdit_FirmaNO), DBEdit_FirmaNO);
    pair(g, row++, 2, label(panel, QStringLiteral("&Firma KODU : "), DBEdit_FirmaKODu), DBEdit_FirmaKODu);
    pair(g, row++, 0, label(panel, QStringLiteral("&ADI : "), DBEdit_FirmaADi), DBEdit_FirmaADi, 3);
    pair(g, row++, 0, Label_Grup, RxLookupEdit_Grup);
    pair(g, row, 0, label(panel, QStringLiteral("Vergi Dairesi : ")), DBEdit_VergiDairesi);
    pair(g, row++, 2, label(panel, QStringLiteral("Vergi No : ")), DBEdit_VergiNo);
    pair(g, row++, 0, label(panel, QStringLiteral("Adres : ")), DBEdit_Adres, 3);
    pair(g, row, 0, label(panel, QStringLiteral("İlçe : ")), RxLookupEdit_Ilce);
    pair(g, row++, 2, label(panel, QStringLiteral("Şehir : ")), RxLookupEdit_Sehir);
    pair(g, row, 0, label(panel, QStringLiteral("Telefon : ")), DBEdit_Telefon);
    pair(g, row++, 2, label(panel, QStringLiteral("Fax : ")), DBEdit_Fax);
    pair(g, row++, 0, label(panel, QStringLiteral("Cep : ")), DBEdit_CepTlfn);
    auto* m = new QGridLayout(mumessil);
    pair(m, 0, 0, label(mumessil, QStringLiteral("Adı : ")), DBEdit_IlgiliKisiAdi, 3);
    pair(m, 1, 0, label(mumessil, QStringLiteral("Telefon : ")), DBEdit_IlgiliKisiTelefon);
    pair(m, 1, 2, label(mumessil, QStringLiteral("Cep : ")), DBEdit_IlgiliKisiCepTlfn);
    g->addWidget(mumessil, row++, 0, 1, 4);
    g->addWidget(CheckBox_Hatirlat, row++, 0, 1, 2);
    g->addWidget(label(panel, QStringLiteral("Açıklama : ")), row++, 0, 1, 4);
    g->addWidget(DBMemo_Aciklama, row++, 0, 1, 4);

    // The menu of "İşlemler": Detay and the supplier's opening balance.
    PopupMenu_Islemler->addAction(Action_Detay);
    Ack_DevirIslemi = PopupMenu_Islemler->addAction(QStringLiteral("Devir İşlemi"));
    Ack_DevirIslemi->setObjectName(QStringLiteral("Ack_DevirIslemi"));
    connect(Ack_DevirIslemi, &QAction::triggered, this, &TForm_Firma::Ack_DevirIslemiClick);
    // F1 asks for the card's help, as the Yardım button does.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &RecordCard::BitBtn_YardimClick);

    CardDescription d;
    d.engine = &m_record;
    d.table = QStringLiteral("FIRMA");
    d.layoutFile = QStringLiteral("ZELP.P03");
    // A change that fails at a missing account shows the stored row again.
    d.browseAfterFailedChange = true;
    d.helpContext = kHelpContext;
    d.helpFile = kHelpFile;
    d.openRight = QStringLiteral("FIRMA_TANIM");
    d.openRefusal = QStringLiteral("Firma Tanımlama Hakkınız Verilmemiştir.");
    d.changeRight = QStringLiteral("FIRMA_DEG");
    d.deleteRight = QStringLiteral("FIRMA_SIL");
    d.deleteRefusal = QStringLiteral("Firma Silme Hakkınız Verilmemiştir.");
    d.detailRight = QStringLiteral("FIRMA_DETAY");

    d.numberInput = DBEdit_FirmaNO;
    d.codeInput = DBEdit_FirmaKODu;
    d.deleteQuestionText = QStringLiteral("Firma NO : %s.\r\nFirma KODU : %s.\r\nFirma Adı : %s.\r\nBu firmayı silmek "
                                          "istediğinizden emin misiniz?");
    d.deleteQuestionColumns = {QStringLiteral("RECORD_ID"), QStringLiteral("ID"), QStringLiteral("ADI")};
    d.savedText = QStringLiteral("Firma Kaydedildi.\r\nFirma NO : %s.\r\nFirma KODU : %s.");
    d.newSavedText = QStringLiteral("Yeni Firma Kaydedildi.\r\nYeni Firma NO : %s.\r\nYeni Firma KODU : %s.");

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
    grup.column = QStringLiteral("GRUP");
    grup.gridField = QStringLiteral("Grup");
    d.lookups = {
        grup,
        nameLookup(QStringLiteral("ILCE"), RxLookupEdit_Ilce, dm.IBTable_Ilceler),
        nameLookup(QStringLiteral("SEHIR"), RxLookupEdit_Sehir, dm.IBTable_Sehirler),
    };
    d.reminderBox = CheckBox_Hatirlat;
    d.newRecordCode = data::kPlainRecordCode;

    d.requiredInputs = {DBEdit_FirmaADi, DBEdit_Adres, RxLookupEdit_Sehir};
    d.requiredText = [] { return QStringLiteral("Adı, Adres ve Şehir alanları boş bırakılamaz.!"); };
    d.requiredHelp = 1104;

    d.listColumns = kListColumns;
    d.searches = {
        {.terms = {{DBEdit_FirmaNO, QStringLiteral("RECORD_ID"), SearchMatch::Number, 8}},
         .orderBy = QStringLiteral("RECORD_ID, ID")},
        {.terms = {{DBEdit_FirmaKODu, QStringLiteral("ID"), SearchMatch::Equals, 8}},
         .orderBy = QStringLiteral("RECORD_ID, ID")},
        {.terms = {{DBEdit_FirmaADi, QStringLiteral("ADI"), SearchMatch::StartsWith, 40}},
         .orderBy = QStringLiteral("ADI")},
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
    d.enterOrder = {DBEdit_FirmaADi,      RxLookupEdit_Grup,        DBEdit_VergiDairesi,      DBEdit_VergiNo,
                    DBEdit_Adres,         RxLookupEdit_Ilce,        RxLookupEdit_Sehir,       DBEdit_Telefon,
                    DBEdit_Fax,           DBEdit_CepTlfn,           DBEdit_IlgiliKisiAdi,     DBEdit_IlgiliKisiTelefon,
                    DBEdit_IlgiliKisiCepTlfn, CheckBox_Hatirlat,    DBMemo_Aciklama,          BitBtn_Kaydet};

    setUp(std::move(d), panel);
    Ack_DevirIslemi->setEnabled(false);
    resize(800, 600);
}

// --- commands ------------------------------------------------------------------

void TForm_Firma::Action_DetayExecute()
{
    if (recordNo() > 0 && shell::MainForm)
        shell::MainForm->ShowFirmaDetay(recordNo());
}

void TForm_Firma::Ack_DevirIslemiClick()
{
    openListed(&shell::TMainForm::ShowFirmaDevirIslemi);
}

// --- the card's own steps ----------------------------------------------------------

void TForm_Firma::preparedNewRecord()
{
    RecordCard::preparedNewRecord();
    Ack_DevirIslemi->setEnabled(false);
}

void TForm_Firma::pickedRecord(const RecordValues& row)
{
    RecordCard::pickedRecord(row);
    Ack_DevirIslemi->setEnabled(true);
}


}  // namespace records
