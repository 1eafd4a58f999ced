/*
 * Builds the card of the general accounts and describes it to RecordCard, which runs the
 * searching, saving and deleting from that description. The constructor does nearly all the work:
 * it makes the inputs, lays them out, fills in a CardDescription and hands it to setUp() last. The
 * kind from CariRecord::kind() ties the card together, as it marks new rows and also limits the
 * list. The overrides then refill the list for a new row, set a button by the user's right and
 * open the detail window.
 */
#include "records/Unit_Cari.h"

#include "data/SqlNames.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "shell/Openers.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace records {

using platform::text::Format;

namespace {

constexpr int kCariHelpContext = 73;

}  // namespace

// Both engine arguments read through data::ZELPData, so the data module has to exist, with its
// settings loaded, before a card is made.
TForm_Cari::TForm_Cari(QWidget* parent) : RecordCard(parent), m_record(booksOf(*data::ZELPData), data::ZELPData->AppSettings.KasaCariRECORDNO)
{
    setObjectName(QStringLiteral("Form_Cari"));
    setWindowTitle(QStringLiteral("e-vorn   Cari Tanıtımı"));

    auto* panel = new QWidget(this);
    DBEdit_CariNO = lineEdit(panel, "DBEdit_CariNO", 8);
    DBEdit_CariKODu = lineEdit(panel, "DBEdit_CariKODu", 8);
    DBEdit_CariADi = lineEdit(panel, "DBEdit_CariADi", 48);
    RxLookupEdit_Grup1 = lookupEdit(panel, "RxLookupEdit_Grup1", 24);
    RxLookupEdit_Grup2 = lookupEdit(panel, "RxLookupEdit_Grup2", 24);
    DBMemo_Aciklama = new QPlainTextEdit(panel);
    DBMemo_Aciklama->setObjectName(QStringLiteral("DBMemo_Aciklama"));
    // By default Tab types a tab character into a QPlainTextEdit; here it moves on to the next
    // input instead.
    DBMemo_Aciklama->setTabChangesFocus(true);
    // These two labels are kept as members because the group lookups below need them together with
    // their combo boxes.
    Label_Grup1 = label(panel, QStringLiteral("Grup 1 : "));
    Label_Grup2 = label(panel, QStringLiteral("Grup 2 : "));
    RxDBGrid_Cari = grid();
    RxDBGrid_Cari->setObjectName(QStringLiteral("RxDBGrid_Cari"));
    StatusBar_Panel1->setFixedWidth(294);

    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // Places a label in column c and its input in column c + 1, with span widening the input
    // alone. For the name, c is 0 and span is 3, so the input fills columns 1 to 3 of the four.
    auto pair = [&](int r, int c, QWidget* l, QWidget* input, int span = 1) {
        g->addWidget(l, r, c);
        g->addWidget(input, r, c + 1, 1, span);
    };
    // The row counter moves on only with the last pair of a row: number and code share row 0, the
    // name has row 1, both groups share row 2, and the memo's label and the memo take rows 3 and
    // 4.
    pair(row, 0, label(panel, QStringLiteral("Cari &NO : "), DBEdit_CariNO), DBEdit_CariNO);
    pair(row++, 2, label(panel, QStringLiteral("&Cari KODU : "), DBEdit_CariKODu), DBEdit_CariKODu);
    pair(row++, 0, label(panel, QStringLiteral("&ADI : "), DBEdit_CariADi), DBEdit_CariADi, 3);
    pair(row, 0, Label_Grup1, RxLookupEdit_Grup1);
    pair(row++, 2, Label_Grup2, RxLookupEdit_Grup2);
    g->addWidget(label(panel, QStringLiteral("Açıklama : ")), row++, 0, 1, 4);
    g->addWidget(DBMemo_Aciklama, row++, 0, 1, 4);

    PopupMenu_Islemler->addAction(Action_Detay);

    CardDescription d;
    // The engine is a member of the card, so this address stays valid for as long as the card
    // lives.
    d.engine = &m_record;
    d.table = QStringLiteral("CARI");
    d.layoutFile = QStringLiteral("ZELP.P05");
    d.helpContext = kCariHelpContext;
    d.openRight = QStringLiteral("CARI_TANIM");
    d.openRefusal = QStringLiteral("Cari Tanımlama Hakkınız Verilmemiştir.");
    d.changeRight = QStringLiteral("CARI_DEG");
    d.deleteRight = QStringLiteral("CARI_SIL");
    d.deleteRefusal = QStringLiteral("Cari Silme Hakkınız Verilmemiştir.");
    d.detailRight = QStringLiteral("CARI_DETAY");

    d.numberInput = DBEdit_CariNO;
    d.codeInput = DBEdit_CariKODu;
    // The order of the three %s is that of deleteQuestionColumns: number, code, name.
    d.deleteQuestionText = QStringLiteral("Cari NO : %s.\r\nCari KODU : %s.\r\nCari Adı : %s.\r\nBu cariyi silmek istediğinizden "
                                          "emin misiniz?");
    d.deleteQuestionColumns = {QStringLiteral("RECORD_ID"), QStringLiteral("ID"), QStringLiteral("ADI")};
    d.savedText = QStringLiteral("Cari Kaydedildi.\r\nCari NO : %s.\r\nCari KODU : %s.");
    d.newSavedText = QStringLiteral("Yeni Cari Kaydedildi.\r\nYeni Cari NO : %s.\r\nYeni Cari KODU : %s.");

    d.inputs = {
        {.column = QStringLiteral("ADI"), .input = DBEdit_CariADi},
        {.column = QStringLiteral("ACIKLAMA"), .input = DBMemo_Aciklama},
    };
    // The group titles are given as functions reading options(), so they are looked up when asked
    // for and not fixed at this point.
    data::TZELPData& dm = *data::ZELPData;
    // Either level goes off without a title.
    d.lookups = {
        groupLookup(RxLookupEdit_Grup1, Label_Grup1, 1, dm.IBTable_CariGrup1, [] { return options().CARIGRUP1TITLE; }, true),
        groupLookup(RxLookupEdit_Grup2, Label_Grup2, 2, dm.IBTable_CariGrup2, [] { return options().CARIGRUP2TITLE; }, true),
    };
    // New rows must get the same kind that listCondition asks for, or a saved account would not
    // show up in the card's own list.
    d.newRecordCode = CariRecord::kind();

    d.requiredInputs = {DBEdit_CariADi};
    d.requiredText = [] { return CariRecord::requiredText(); };
    d.requiredHelp = 1112;

    // Only general accounts are listed ("+ 0": the search's own index leads).
    d.listColumns = QStringLiteral("RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, GRUP1, GRUP2");
    // With a kind of 3 the condition reads "RECORD_CODE + 0 = 3". It belongs to every search of
    // this card, so an account of another kind is not found even by its exact number.
    d.listCondition = QStringLiteral("RECORD_CODE + 0 = %1").arg(CariRecord::kind());
    // One input to a group, so the searches do not combine: typing a code leaves the name out of
    // the query. An empty input lists all general accounts, since emptyShowsAll is left at true.
    d.searches = {
        {.terms = {{DBEdit_CariNO, QStringLiteral("RECORD_ID"), SearchMatch::Number, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_CariKODu, QStringLiteral("ID"), SearchMatch::Equals, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_CariADi, QStringLiteral("ADI"), SearchMatch::Name, 40}},
         .orderBy = data::sql::turkishOrder(QStringLiteral("ADI"))},
    };
    d.gridColumns = {
        {.field = "RECORD_ID", .title = "NO"},
        {.field = "ID", .title = "KOD"},
        {.field = "Adi", .title = "AD", .width = 240},
        {.field = "Grup1", .title = "Grup 1"},
    };
    // The list is reloaded with every new row, not closed.
    d.closeListAfterDrop = false;
    d.closeListAfterDeleteQuestion = false;
    d.enterOrder = {DBEdit_CariADi, RxLookupEdit_Grup1, RxLookupEdit_Grup2, DBMemo_Aciklama, BitBtn_Kaydet};

    // The description is moved out here, so d must not be read afterwards and any new setting has
    // to go above this line.
    setUp(std::move(d), panel);
    resize(640, 480);
}

void TForm_Cari::Action_DetayExecute()
{
    openPicked(shell::OpenerId::ShowCariDetay);
}

// The order matters: the base class prepares the inputs first, then the search runs on what the
// name input holds.
void TForm_Cari::preparedNewRecord()
{
    RecordCard::preparedNewRecord();
    // Every general account by name, the name input being empty.
    rebuildSearchList(DBEdit_CariADi);
}

void TForm_Cari::pickedRecord(const RecordValues& row)
{
    RecordCard::pickedRecord(row);
    // Follows the base call so that a user without the CARI_DETAY right finds the button disabled,
    // whatever the base class set.
    BitBtn_Islemler->setEnabled(granted(description().detailRight));
}


}  // namespace records
