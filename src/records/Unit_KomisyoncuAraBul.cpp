/*
 * Lets the user find a commission agent by number, code or name and pick one from a grid. Typing
 * in an input runs its search, the grid's current row feeds the detail and status lines, and
 * Enter, Space, a double-click or F2 leads to Pick. Pick copies the agent into the inputs, shows
 * its note and, when Tag is 1, opens the collection window. m_filling is set while code writes to
 * the inputs, so that those writes start no search. Each real showing resets the window through
 * FormShow, and closing clears the global pointer.
 */
#include "records/Unit_KomisyoncuAraBul.h"

#include "data/Unit_ZELPData.h"
#include "documents/ui/MusteriSearch.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "records/SearchList.h"
#include "shell/Unit_AciklamaHatirlat.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace records {

// Points to the window made last. A QPointer turns null by itself when its object is destroyed.
QPointer<TForm_KomisyoncuAraBul> Form_KomisyoncuAraBul;

namespace agentpicker {
constexpr int kHelpContext = 232;
using shell::OpenerId;
// Every field that current() is asked for must be listed here, including those without a grid
// column, such as RECORD_NO, RECORD_CODE and ACIKLAMA.
const QString kColumns = QStringLiteral("RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, SOYADI, SIRKETADI, TELEFON, "
                                        "GRUP, ADRES, CEPTLFN, FAX, ACIKLAMA");
}  // namespace agentpicker

using namespace agentpicker;

TForm_KomisyoncuAraBul::TForm_KomisyoncuAraBul(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_KomisyoncuAraBul"));
    platform::ui::setHelpContext(this, kHelpContext);

    auto* inputs = new QGridLayout;
    // Makes one captioned input and wires it up. Caption and input take two grid columns each
    // time: column 3 puts them at 6 and 7. The connected lambda copies e, because that local
    // pointer is gone by the time the user types.
    auto edit = [&](const QString& caption, int maxLength, int tag, int column) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(maxLength);
        e->setProperty("Tag", tag);
        inputs->addWidget(new QLabel(caption, this), 0, column * 2);
        inputs->addWidget(e, 0, column * 2 + 1);
        connect(e, &QLineEdit::textChanged, this, [this, e] { typed(e); });
        e->installEventFilter(this);
        return e;
    };
    Edit_NO = edit(QStringLiteral("NO"), 8, 1, 0);
    Edit_KODU = edit(QStringLiteral("KODU"), 8, 2, 1);
    Edit_ADI = edit(QStringLiteral("ADI"), 24, 3, 2);
    Edit_SOYADI = edit(QStringLiteral("SOYADI"), 24, 4, 3);

    m_search = new SearchList(data::dm().IBDatabase_ZELP, this);
    using M = SearchTerm::Match;
    // Number and code each have a search of their own, while name and surname form one together.
    // The condition RECORD_CODE > 0 is given once for the whole description.
    m_search->describe(QStringLiteral("KOMISYONCU"), kColumns, QStringLiteral("RECORD_CODE > 0"),
                       {{{{Edit_NO, QStringLiteral("RECORD_ID"), M::Number, 8}}, QStringLiteral("RECORD_ID, ID")},
                        {{{Edit_KODU, QStringLiteral("ID"), M::Equals, 8}}, QStringLiteral("RECORD_ID, ID")},
                        {{{Edit_ADI, QStringLiteral("ADI"), M::Name, 20},
                          {Edit_SOYADI, QStringLiteral("SOYADI"), M::Name, 20}},
                         QStringLiteral("ADI, SOYADI")}});

    RxDBGrid_Komisyoncu = new platform::ui::DataGrid(this);
    RxDBGrid_Komisyoncu->setObjectName(QStringLiteral("RxDBGrid_Komisyoncu"));
    // The title of GRUP given here is replaced by the one from the options in FormShow.
    RxDBGrid_Komisyoncu->setColumns({
        {.field = "RECORD_ID", .title = "No", .width = 50},
        {.field = "ID", .title = "Kodu", .width = 70},
        {.field = "ADI", .title = "Adı", .width = 120},
        {.field = "SOYADI", .title = "Soyadı", .width = 120},
        {.field = "SIRKETADI", .title = "Şirket Adı", .width = 160},
        {.field = "TELEFON", .title = "Telefon ", .width = 90},
        {.field = "GRUP", .title = "Grup", .width = 100},
    });
    RxDBGrid_Komisyoncu->setQueryModel(m_search->model());
    RxDBGrid_Komisyoncu->installEventFilter(this);
    platform::ui::bindLayoutFile(RxDBGrid_Komisyoncu, this, QStringLiteral("ZELP.P19"));
    connect(RxDBGrid_Komisyoncu, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // Pick works on the current row, so the clicked row is made current first.
        if (index.isValid())
            RxDBGrid_Komisyoncu->setCurrentRow(index.row());
        Pick();
    });
    // The handler writes to the two labels created just below. That holds because the first search
    // runs only when the window is shown.
    connect(RxDBGrid_Komisyoncu, &platform::ui::DataGrid::currentRowChanged, this, [this] { currentChanged(); });

    Label_Detay = new QLabel(this);
    Label_Detay->setWordWrap(true);
    StatusBar = new QLabel(this);

    Action_Tamam = platform::ui::addCommand(this, "Action_Tamam", QStringLiteral("Tamam"), Qt::Key_F2);
    Action_KomisyoncuNIOEOD = platform::ui::addCommand(this, "Action_KomisyoncuNIOEOD",
                                                       QStringLiteral("Komisyoncu Tanıtımı"), Qt::CTRL | Qt::Key_K);
    Action_EkHesapListesi = platform::ui::addCommand(this, "Action_EkHesapListesi",
                                                     QStringLiteral("Komisyoncu Ek Hesapları"), Qt::CTRL | Qt::Key_L);
    Action_Vazgec = platform::ui::addCommand(this, "Action_Vazgec", QStringLiteral("Vazgeç"), Qt::CTRL | Qt::Key_Z);
    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    connect(Action_Tamam, &QAction::triggered, this, [this] {
        // The button is created further down; the lambda reads the member when the command runs,
        // not now.
        BitBtn_Tamam->setFocus();
        Pick();
    });
    connect(Action_KomisyoncuNIOEOD, &QAction::triggered, this, [] {
        shell::open(OpenerId::Action_KomisyoncuNIOEOD);
    });
    connect(Action_EkHesapListesi, &QAction::triggered, this, [this] {
        // Without a current row the empty value converts to 0, and nothing is opened.
        const int agent = current("RECORD_NO").toInt();
        if (agent > 0)
            shell::open(OpenerId::ShowKomisyoncuEkHesaplarListesi, {agent});
    });
    connect(Action_Vazgec, &QAction::triggered, this, [this] {
        // Closing the search before the reset drops the old rows, so the window starts over as on
        // its first showing.
        m_search->close();
        FormShow();
    });
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);

    BitBtn_Tamam = documents::commandButton(this, Action_Tamam, "BitBtn_Tamam");
    BitBtn_Vazgec = documents::commandButton(this, Action_Vazgec, "BitBtn_Vazgec");
    BitBtn_Cik = documents::commandButton(this, Action_Cik, "BitBtn_Cik");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn_Tamam, BitBtn_Vazgec, BitBtn_Cik})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(StatusBar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(inputs);
    layout->addWidget(RxDBGrid_Komisyoncu, 1);
    layout->addWidget(Label_Detay);
    layout->addLayout(buttons);

    m_keys = new platform::ui::FormKeys(this);
    m_keys->watch(Edit_ADI);
    m_keys->watch(Edit_SOYADI);
    m_keys->watch(Edit_NO, false);
    m_keys->watch(Edit_KODU, false);
    // NO is searched as a number and so takes digits only; KODU accepts other characters.
    m_keys->setDigitsOnly(Edit_NO);
    documents::giveCommandKeysPriority(this, m_keys);
    resize(760, 480);
}

TForm_KomisyoncuAraBul::~TForm_KomisyoncuAraBul()
{
    // The maker may already have stored a newer window in the global, and that one must not be
    // cleared when an older window goes.
    if (Form_KomisyoncuAraBul == this)
        Form_KomisyoncuAraBul = nullptr;
}

void TForm_KomisyoncuAraBul::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window system also sends show events, for example when a minimised window is restored.
    // Those must not wipe what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TForm_KomisyoncuAraBul::FormShow()
{
    // Reloaded on each showing, so a changed group title or focus colour takes effect without
    // making a new window.
    data::dm().LoadOptions();
    const QString grup = data::dm().ProgramOptions.KOMISYONCUGRUPTITLE;
    RxDBGrid_Komisyoncu->setColumnTitle(QStringLiteral("GRUP"), grup);
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::dm().ProgramOptions.FOCUSEDCOLOR));
    // clear() emits textChanged and would call typed() for each input that held text.
    m_filling = true;
    for (QLineEdit* e : {Edit_NO, Edit_KODU, Edit_ADI, Edit_SOYADI})
        e->clear();
    m_filling = false;
    try {
        m_search->search(Edit_ADI);
    } catch (const platform::db::DbError& e) {
        // With the search closed, currentChanged below reports no rows instead of leaving an
        // earlier result's details on screen.
        m_search->close();
        platform::ui::showDbError(e);
    }
    currentChanged();
    Edit_NO->setFocus();
}

void TForm_KomisyoncuAraBul::typed(QLineEdit* input)
{
    if (m_filling || !isVisible())
        return;
    // Only while one input of the pair has the focus: text put there by the
    // program does not search.
    const bool pairFocused = input == Edit_NO || input == Edit_KODU
                                 ? (Edit_NO->hasFocus() || Edit_KODU->hasFocus())
                                 : (Edit_ADI->hasFocus() || Edit_SOYADI->hasFocus());
    if (!pairFocused)
        return;
    try {
        m_search->search(input);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    // Runs after a failed search too, so the status and detail lines match whatever the grid now
    // holds.
    currentChanged();
}

// Gives an invalid value when there is no row. Callers rely on its conversions: toInt() yields 0
// and toString() an empty text.
QVariant TForm_KomisyoncuAraBul::current(const char* field) const
{
    const int row = RxDBGrid_Komisyoncu->currentRow();
    if (!m_search->hasRows() || row < 0)
        return {};
    return m_search->model()->value(row, QString::fromLatin1(field));
}

void TForm_KomisyoncuAraBul::currentChanged()
{
    const int rows = m_search->isOpen() ? m_search->model()->rowCount() : 0;
    const int row = RxDBGrid_Komisyoncu->currentRow();
    // Rows count from 0 and are shown from 1: row 2 of 12 reads "3 : 12". Without rows it reads "0
    // : 0", and with rows but none current, -1 + 1 gives 0.
    StatusBar->setText(QStringLiteral("%1 : %2").arg(rows > 0 ? row + 1 : 0).arg(rows));
    if (rows == 0) {
        Label_Detay->clear();
        return;
    }
    // All seven texts go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a "%1" inside an address would be taken for a marker.
    Label_Detay->setText(QStringLiteral("Şirket Adı : %1   %2 : %3   Adres : %4   Telefon : %5   Cep : %6   Fax : %7")
                             .arg(current("SIRKETADI").toString(), data::dm().ProgramOptions.KOMISYONCUGRUPTITLE,
                                  current("GRUP").toString(), current("ADRES").toString(),
                                  current("TELEFON").toString(), current("CEPTLFN").toString(),
                                  current("FAX").toString()));
}

void TForm_KomisyoncuAraBul::Pick()
{
    // Enter in an input also leads here when nothing was found, so an empty result has to end
    // quietly.
    if (!m_search->hasRows() || RxDBGrid_Komisyoncu->currentRow() < 0)
        return;
    const int agent = current("RECORD_NO").toInt();
    // Needed while the fields are copied. After Enter in NO that input has the focus, so its
    // setText would start a search and could change the current row before the remaining fields
    // are read.
    m_filling = true;
    Edit_NO->setText(current("RECORD_NO").toString());
    Edit_KODU->setText(current("RECORD_ID").toString());
    Edit_ADI->setText(current("ADI").toString());
    Edit_SOYADI->setText(current("SOYADI").toString());
    m_filling = false;
    const QString note = current("ACIKLAMA").toString();
    // The note is copied into the lambda and no longer depends on the grid's row. It is shown
    // before the collection window is opened. Pick does not close this window.
    shell::ShowAciklamaHatirlat(current("RECORD_CODE").toInt(), [note] { return note; });
    if (Tag == 1)
        shell::open(OpenerId::ShowKomisyoncudanTahsilat, {agent});
}

bool TForm_KomisyoncuAraBul::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == RxDBGrid_Komisyoncu && (enter || key->key() == Qt::Key_Space)) {
            Pick();
            return true;
        }
        // Name and surname belong to one search, so Enter in the name moves on to the surname, and
        // Enter there picks. Returning true consumes the key, so the input does not handle it as
        // well.
        if (enter && watched == Edit_ADI) {
            Edit_SOYADI->setFocus();
            return true;
        }
        if (enter && (watched == Edit_NO || watched == Edit_KODU || watched == Edit_SOYADI)) {
            Pick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm_KomisyoncuAraBul::closeEvent(QCloseEvent* event)
{
    m_search->close();
    // Deletion on close happens later, from the event loop. Clearing the global here keeps others
    // from finding a closed window in the meantime.
    if (Form_KomisyoncuAraBul == this)
        Form_KomisyoncuAraBul = nullptr;
    event->accept();
}

QWidget* makeKomisyoncuAraBul(const QVariantList& args)
{
    auto* form = new TForm_KomisyoncuAraBul;
    // The first argument selects what Pick does at the end. If it is missing, value() returns an
    // empty variant and Tag becomes 0, so picking opens no collection window.
    form->Tag = args.value(0).toInt();
    Form_KomisyoncuAraBul = form;
    return form;
}

}  // namespace records
