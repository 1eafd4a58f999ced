#include "records/Unit_Depo.h"

#include "data/SqlNames.h"
#include "platform/ui/FormLayout.h"
#include "shell/Openers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace records {

namespace depo_card {

constexpr int kDepoHelpContext = 159;

}  // namespace depo_card

TForm_Depo::TForm_Depo(QWidget* parent) : RecordCard(parent), m_record(booksOf(*data::ZELPData))
{
    setObjectName(QStringLiteral("Form_Depo"));
    setWindowTitle(QStringLiteral("e-vorn   Depo Tanıtımı"));

    auto* panel = new QWidget(this);
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral("Depo &NO : "), .name = "DBEdit_DepoNO", .width = 8},
         {.caption = QStringLiteral("Depo &KODU : "), .name = "DBEdit_DepoKODu", .width = 8}},
        {{.caption = QStringLiteral("&ADI : "), .name = "DBEdit_DepoADi", .width = 30, .span = 3}},
    });
    DBEdit_DepoNO = form.input<QLineEdit>(QStringLiteral("DBEdit_DepoNO"));
    DBEdit_DepoKODu = form.input<QLineEdit>(QStringLiteral("DBEdit_DepoKODu"));
    DBEdit_DepoADi = form.input<QLineEdit>(QStringLiteral("DBEdit_DepoADi"));
    DBEdit_DepoADi->setMaxLength(48);
    RxDBGrid_Depo = grid();
    RxDBGrid_Depo->setObjectName(QStringLiteral("RxDBGrid_Depo"));

    Action_Stok = Action_Detay;
    Action_Detay->setText(QStringLiteral("Stok"));
    PopupMenu_Islemler->addAction(Action_Detay);

    setUp(describe(), panel);
    connect(DBEdit_DepoADi, &QLineEdit::returnPressed, this, [this] { BitBtn_Kaydet->setFocus(); });
    resize(560, 420);
}

CardDescription TForm_Depo::describe()
{
    CardDescription d;
    d.engine = &m_record;
    d.table = QStringLiteral("DEPO");
    d.layoutFile = QStringLiteral("ZELP.P07");
    d.helpContext = depo_card::kDepoHelpContext;
    d.openRight = QStringLiteral("DEPO_TANIM");
    d.openRefusal = QStringLiteral("Depo Tanımlama Hakkınız Verilmemiştir.");
    d.changeRight = QStringLiteral("DEPO_DEG");
    d.deleteRight = QStringLiteral("DEPO_SIL");
    d.deleteRefusal = QStringLiteral("Depo Silme Hakkınız Verilmemiştir.");
    d.detailRight = QStringLiteral("DEPO_LISTE");

    d.numberInput = DBEdit_DepoNO;
    d.codeInput = DBEdit_DepoKODu;
    d.deleteQuestionText = QStringLiteral("Depo NO : %s.\r\nDepo KODU : %s.\r\nDepo Adı : %s.\r\nBu depoyu silmek "
                                          "istediğinizden emin misiniz?");
    d.deleteQuestionColumns = {QStringLiteral("RECORD_ID"), QStringLiteral("ID"), QStringLiteral("ADI")};
    d.savedText = QStringLiteral("Depo Kaydedildi.\r\nDepo NO : %s.\r\nDepo KODU : %s.");
    d.newSavedText = QStringLiteral("Yeni Depo Kaydedildi.\r\nYeni Depo NO : %s.\r\nYeni Depo KODU : %s.");

    d.inputs = {{.column = QStringLiteral("ADI"), .input = DBEdit_DepoADi}};
    d.newRecordCode = 1;
    d.requiredInputs = {DBEdit_DepoADi};
    d.requiredText = [] { return DepoRecord::requiredText(); };
    d.requiredHelp = 1114;

    d.listColumns = QStringLiteral("RECORD_NO, RECORD_ID, ID, ADI");
    d.searches = {
        {.terms = {{DBEdit_DepoNO, QStringLiteral("RECORD_ID"), SearchMatch::Number, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_DepoKODu, QStringLiteral("ID"), SearchMatch::Equals, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_DepoADi, QStringLiteral("ADI"), SearchMatch::Name, 40}},
         .orderBy = data::sql::turkishOrder(QStringLiteral("ADI"))},
    };
    d.gridColumns = {
        {.field = "RECORD_ID", .title = "NO"},
        {.field = "ID", .title = "KOD"},
        {.field = "Adi", .title = "AD", .width = 200},
    };
    d.closeListAfterDrop = false;
    d.closeListAfterDeleteQuestion = false;
    d.enterOrder = {DBEdit_DepoADi, BitBtn_Kaydet};
    return d;
}

void TForm_Depo::Action_DetayExecute()
{
    openPicked(shell::OpenerId::ShowDepoStokListesi);
}

void TForm_Depo::preparedNewRecord()
{
    RecordCard::preparedNewRecord();
    rebuildSearchList(DBEdit_DepoADi);
}

void TForm_Depo::pickedRecord(const RecordValues& row)
{
    RecordCard::pickedRecord(row);
    BitBtn_Islemler->setEnabled(granted(description().detailRight));
}

}  // namespace records
