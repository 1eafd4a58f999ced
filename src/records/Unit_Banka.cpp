/*
 * Builds the bank card's inputs, describes the card to RecordCard and adds what the common card
 * does not cover. The constructor makes the widgets, passes describe() to setUp(), then binds the
 * device choice and the day count by hand. From then on the base class calls the overrides for a
 * new row, a picked row and the required check. The "Post Cihaz" choice is the shared state: it
 * enables the terminal's inputs, decides whether they are required and lets a click on the day
 * label close the card.
 */
#include "records/Unit_Banka.h"

#include "data/SqlNames.h"
#include "platform/text/Format.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace records {

using platform::text::Format;
using platform::ui::InputKind;
using platform::ui::messageDlg;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

constexpr int kBankaHelpContext = 157;
// The name holds a space, so SQL that uses this column has to quote it.
const QString kDayCountColumn = QStringLiteral("GUN SAYISI");

}  // namespace

// The engine is built from *data::ZELPData, so that pointer must be set before a card is made.
TForm_Banka::TForm_Banka(QWidget* parent) : RecordCard(parent), m_record(booksOf(*data::ZELPData))
{
    setObjectName(QStringLiteral("Form_Banka"));
    setWindowTitle(QStringLiteral("e-vorn  Banka Tanıtımı"));

    auto* panel = new QWidget(this);
    // The device choice is laid out where the form puts it, among its inputs.
    DBRadioGroup1 = new QGroupBox(QStringLiteral("Post Cihaz"));
    RadioButton_Var = new QRadioButton(QStringLiteral("Var"), DBRadioGroup1);
    RadioButton_Yok = new QRadioButton(QStringLiteral("Yok"), DBRadioGroup1);
    auto* choices = new QHBoxLayout(DBRadioGroup1);
    choices->addWidget(RadioButton_Var);
    choices->addWidget(RadioButton_Yok);
    // The group box takes two grid columns and two rows. The day count therefore names column 2 as
    // its start, which puts it beside the box and under the device number.
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral("Banka &NO : "), .name = "DBEdit_BankaNO", .width = 8},
         {.caption = QStringLiteral("&Banka KODU : "), .name = "DBEdit_BankaKODu", .width = 8}},
        {{.caption = QStringLiteral("&ADI : "), .name = "DBEdit_BankaADi", .width = 24, .span = 3}},
        {{.caption = QStringLiteral("Şube Adı : "), .name = "DBEdit_SubeAdi", .width = 24},
         {.caption = QStringLiteral("Kodu : "), .name = "DBEdit_SubeKodu", .width = 16}},
        {{.caption = QStringLiteral("Hesap No : "), .name = "DBEdit_HesapNo", .width = 16, .span = 3}},
        {{.name = "DBRadioGroup1", .kind = InputKind::Widget, .span = 2, .widget = DBRadioGroup1, .rowSpan = 2},
         {.caption = QStringLiteral("Cihaz No :"), .name = "DBEdit_CIHAZ_NO", .width = 30}},
        {{.caption = QStringLiteral("Geri Ödeme Gün Sayısı :"), .name = "DBEdit_GUN", .kind = InputKind::Number,
          .width = 4, .column = 2}},
    });
    // The layout object is local to the constructor, so the widgets are fetched by name into
    // members here. A name must match its entry above exactly, or the lookup cannot find the
    // input.
    DBEdit_BankaNO = form.input<QLineEdit>(QStringLiteral("DBEdit_BankaNO"));
    DBEdit_BankaKODu = form.input<QLineEdit>(QStringLiteral("DBEdit_BankaKODu"));
    DBEdit_BankaADi = form.input<QLineEdit>(QStringLiteral("DBEdit_BankaADi"));
    DBEdit_SubeAdi = form.input<QLineEdit>(QStringLiteral("DBEdit_SubeAdi"));
    DBEdit_SubeKodu = form.input<QLineEdit>(QStringLiteral("DBEdit_SubeKodu"));
    DBEdit_HesapNo = form.input<QLineEdit>(QStringLiteral("DBEdit_HesapNo"));
    DBEdit_CIHAZ_NO = form.input<QLineEdit>(QStringLiteral("DBEdit_CIHAZ_NO"));
    DBEdit_GUN = form.input<QSpinBox>(QStringLiteral("DBEdit_GUN"));
    Label_CihazNo = form.caption(QStringLiteral("DBEdit_CIHAZ_NO"));
    Label_Gun = form.caption(QStringLiteral("DBEdit_GUN"));
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter().
    Label_Gun->installEventFilter(this);
    // This is the base card's own grid under a second name, not another widget.
    RxDBGrid_Banka = grid();
    RxDBGrid_Banka->setObjectName(QStringLiteral("RxDBGrid_Banka"));
    StatusBar_Panel1->setFixedWidth(106);

    PopupMenu_Islemler->addAction(Action_Detay);

    // describe() copies the input pointers into the description, so it can run only after all of
    // them have been assigned above.
    setUp(describe(), panel);

    // The choice is NULL until one is made; a new row starts without one.
    QRadioButton* var = RadioButton_Var;
    QRadioButton* yok = RadioButton_Yok;
    // Qt does not let the checked button of an exclusive set be unchecked, so exclusivity is
    // lifted while the state is set. Without this, a row with NULL would keep showing the choice
    // of the row before. It is put back afterwards so that a user's click on one button still
    // clears the other.
    const auto choose = [var, yok](QRadioButton* on) {
        for (QRadioButton* b : {var, yok}) {
            b->setAutoExclusive(false);
            b->setChecked(b == on);
            b->setAutoExclusive(true);
        }
    };
    binder().bindCustom(
        QStringLiteral("POST_VAR"),
        [var, yok]() -> QVariant {
            // Three states are stored: "Var" gives 1, "Yok" gives 0, and neither gives an invalid
            // QVariant, which stands for NULL. Testing one button alone would turn "not chosen"
            // into "Yok".
            if (var->isChecked())
                return 1;
            if (yok->isChecked())
                return 0;
            return {};
        },
        [choose, var, yok](const QVariant& v) {
            choose(v.isNull() ? nullptr : v.toInt() == 1 ? var : v.toInt() == 0 ? yok : nullptr);
        },
        [choose] { choose(nullptr); });
    // The day count is not cleared for a new row; no focus colour on it.
    binder().bind(kDayCountColumn, DBEdit_GUN, false);
    keys()->watch(DBEdit_GUN, false);
    // Both buttons are connected, though a switch from one to the other then runs the slot twice;
    // the slot just sets states, so a repeat changes nothing.
    for (QRadioButton* b : {var, yok})
        connect(b, &QRadioButton::toggled, this, &TForm_Banka::postCihazChanged);
    // The device number is not part of enterOrder, so Enter gets its own step to the save button
    // here.
    connect(DBEdit_CIHAZ_NO, &QLineEdit::returnPressed, this, [this] { BitBtn_Kaydet->setFocus(); });
    // The signals report changes only, so the first state is set by hand; with no choice made, the
    // terminal's inputs start disabled.
    postCihazChanged();

    resize(640, 480);
}

CardDescription TForm_Banka::describe()
{
    CardDescription d;
    // The description holds the address of a member, so it must not be used after the card is
    // gone.
    d.engine = &m_record;
    d.table = QStringLiteral("BANKA");
    d.layoutFile = QStringLiteral("ZELP.P06");
    // A change that fails at a missing account shows the stored row again.
    d.browseAfterFailedChange = true;
    d.helpContext = kBankaHelpContext;
    d.openRight = QStringLiteral("BANKA_TANIM");
    d.openRefusal = QStringLiteral("Banka Tanımlama Hakkınız Verilmemiştir.");
    d.changeRight = QStringLiteral("BANKA_DEG");
    d.deleteRight = QStringLiteral("BANKA_SIL");
    d.deleteRefusal = QStringLiteral("Banka Silme Hakkınız Verilmemiştir.");
    d.detailRight = QStringLiteral("BANKA_DETAY");

    d.numberInput = DBEdit_BankaNO;
    d.codeInput = DBEdit_BankaKODu;
    // The three %s are filled from deleteQuestionColumns in order, so the text and that list must
    // be changed together.
    d.deleteQuestionText = QStringLiteral("Banka NO : %s.\r\nBanka KODU : %s.\r\nBanka Adı : %s.\r\nBu bankayı silmek "
                                          "istediğinizden emin misiniz?");
    d.deleteQuestionColumns = {QStringLiteral("RECORD_ID"), QStringLiteral("ID"), QStringLiteral("ADI")};
    d.savedText = QStringLiteral("Banka Kaydedildi.\r\nBanka NO : %s.\r\nBanka KODU : %s.");
    d.newSavedText = QStringLiteral("Yeni Banka Kaydedildi.\r\nYeni Banka NO : %s.\r\nYeni Banka KODU : %s.");

    d.inputs = {
        {.column = QStringLiteral("ADI"), .input = DBEdit_BankaADi},
        {.column = QStringLiteral("SUBEADI"), .input = DBEdit_SubeAdi},
        {.column = QStringLiteral("SUBEKODU"), .input = DBEdit_SubeKodu},
        {.column = QStringLiteral("HESAPNO"), .input = DBEdit_HesapNo},
        {.column = QStringLiteral("POST_CIHAZ_NO"), .input = DBEdit_CIHAZ_NO},
    };
    d.newRecordCode = 1;

    d.requiredInputs = {DBEdit_BankaADi, DBEdit_SubeAdi, DBEdit_SubeKodu, DBEdit_HesapNo};
    // A function is given instead of a string, so the text is fetched when it is needed.
    d.requiredText = [] { return BankaRecord::requiredText(); };
    d.requiredHelp = 1113;

    // RECORD_NO has no grid column but must stay in the list, because SearchList uses it as the
    // model's key field.
    d.listColumns = QStringLiteral("RECORD_NO, RECORD_ID, ID, ADI, SUBEADI, SUBEKODU, HESAPNO");
    // Each input is a group of its own, so typing a name ignores what the number and code inputs
    // hold. emptyShowsAll keeps its default of true, and preparedNewRecord() relies on that to
    // list every bank from an empty name.
    d.searches = {
        {.terms = {{DBEdit_BankaNO, QStringLiteral("RECORD_ID"), SearchMatch::Number, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_BankaKODu, QStringLiteral("ID"), SearchMatch::Equals, 8}},
         .orderBy = QStringLiteral("RECORD_ID")},
        {.terms = {{DBEdit_BankaADi, QStringLiteral("ADI"), SearchMatch::Name, 20}},
         .orderBy = data::sql::turkishOrder(QStringLiteral("ADI"))},
    };
    d.gridColumns = {
        {.field = "RECORD_ID", .title = "NO"},
        {.field = "ID", .title = "KOD"},
        {.field = "Adi", .title = "AD"},
        {.field = "SubeAdi", .title = "Şube Adı"},
        {.field = "SubeKodu", .title = "Şube Kodu"},
        {.field = "HesapNo", .title = "Hesap No"},
    };
    // The list is reloaded with every new row, not closed.
    d.closeListAfterDrop = false;
    d.closeListAfterDeleteQuestion = false;
    d.enterOrder = {DBEdit_BankaADi, DBEdit_SubeAdi, DBEdit_SubeKodu, DBEdit_HesapNo, BitBtn_Kaydet};

    return d;
}

// Only the enabled state changes; a device number or day count already entered stays in its input
// when "Yok" is chosen.
void TForm_Banka::postCihazChanged()
{
    const bool on = RadioButton_Var->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_CIHAZ_NO, DBEdit_GUN, Label_CihazNo, Label_Gun})
        w->setEnabled(on);
}

void TForm_Banka::Action_DetayExecute()
{
    openPicked(shell::OpenerId::ShowBankaDetay);
}

// The base call comes first because the search reads the name input as it stands at that moment.
// With text still in it, the list would be narrowed to that name.
void TForm_Banka::preparedNewRecord()
{
    RecordCard::preparedNewRecord();
    // Every bank by name, the name input being empty.
    rebuildSearchList(DBEdit_BankaADi);
}

void TForm_Banka::pickedRecord(const RecordValues& row)
{
    RecordCard::pickedRecord(row);
    // Set after the base call, so that the user's detail right has the last word on this button.
    BitBtn_Islemler->setEnabled(granted(description().detailRight));
}

bool TForm_Banka::CheckRequired()
{
    // Each check shows its own message: up to three, one after the other.
    bool ok = RecordCard::CheckRequired();
    // "Yok" and no choice at all skip both terminal checks. With "Var", device number "12" and 0
    // days, this test passes, the next one warns, and the result is false.
    if (RadioButton_Var->isChecked() && DBEdit_CIHAZ_NO->text().isEmpty()) {
        messageDlg(kCihazNoYok, MsgKind::Warning,
                   unsigned(MsgButton::Ok));
        ok = false;
    }
    if (RadioButton_Var->isChecked() && DBEdit_GUN->value() == 0) {
        messageDlg(kGunSayisiYok, MsgKind::Warning, unsigned(MsgButton::Ok));
        ok = false;
    }
    return ok;
}


bool TForm_Banka::eventFilter(QObject* watched, QEvent* event)
{
    // A click counts when the left button is released inside the label, so moving off before
    // letting go cancels it, as on a push button. While the choice is not "Var" the label is
    // disabled and the click does nothing here. Returning true ends the event's handling; all
    // other events go on to the base class.
    if (watched == Label_Gun && event->type() == QEvent::MouseButtonRelease && Label_Gun->isEnabled()) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton && Label_Gun->rect().contains(m->position().toPoint())) {
            Action_CikExecute();
            return true;
        }
    }
    return RecordCard::eventFilter(watched, event);
}

}  // namespace records
