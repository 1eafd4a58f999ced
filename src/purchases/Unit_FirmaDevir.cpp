/*
 * Lets the user find one supplier or one article by number, code or name and hands its key to the
 * window that works on it. OpeningPicker holds the whole search window; a Kind and a mode choose
 * its table, captions and columns, and the two subclasses differ in what picked() opens. Typing in
 * an input goes through search(), which refills m_model, selects the first row and refreshes the
 * address. Enter in the grid, a double click and "Tamam" all end in Tamam(), which reads the
 * current row's key and calls picked(). The list is first read in showEvent, not in the
 * constructor.
 */
#include "purchases/Unit_FirmaDevir.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FigureLabel.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace purchases {

namespace devirpicker {

using shell::OpenerId;

const OpeningPicker::Kind kSupplier{
    .table = QStringLiteral("FIRMA"),
    .objectName = QStringLiteral("Form_FirmaDevir"),
    .captionMode1 = QStringLiteral("Firma Cari Devir İşlemi"),
    .captionOtherModes = QStringLiteral(" Firmaya İade Faturası"),
    .noLabel = QStringLiteral("Firma No :"),
    .codeLabel = QStringLiteral("Firma Kodu :"),
    .showsAddress = true,
};
// showsAddress keeps its default false here, so the constructor makes no ST_Adres and
// showAddress() returns at once for goods.
const OpeningPicker::Kind kGoods{
    .table = QStringLiteral("MAL"),
    .objectName = QStringLiteral("Form_MalDevir"),
    .captionMode1 = QStringLiteral(" Mal Devir İşlemi - Mal Arama"),
    .captionOtherModes = QStringLiteral(" SİPARİŞ DEVİR İŞLEMİ - MAL ARAMA"),
    .noLabel = QStringLiteral("MalNo :"),
    .codeLabel = QStringLiteral("Mal Kodu :"),
};

// RECORD_ID is the number shown to the user. The key given to picked() is RECORD_NO, which
// currentKey() reads from the model although no column shows it.
std::vector<platform::ui::GridColumn> columnsOf(const OpeningPicker::Kind& kind, int mode)
{
    if (kind.table == QLatin1String("FIRMA"))
        return {{.field = "RECORD_ID", .title = "Firma No", .width = 70},
                {.field = "ID", .title = "Kodu ", .width = 80},
                {.field = "ADI", .title = "Adı", .width = 260}};
    std::vector<platform::ui::GridColumn> c = {{.field = "RECORD_ID", .title = "Mal No", .width = 60},
                                               {.field = "ID", .title = "Kodu ", .width = 80},
                                               {.field = "ADI", .title = "Adı", .width = 200}};
    // Exactly mode 1 gets the DEVIRMIKTARI and DEVIRMALIYETI pair; any other value, 0 included,
    // gets the FATURASIZ pair. The window caption and TForm_MalDevir::picked() split the modes in
    // the same way, so the three must change together.
    if (mode == 1) {
        c.push_back({.field = "DEVIRMIKTARI", .title = "Devir Miktar", .width = 90,
                     .displayFormat = platform::text::kQuantityMask});
        c.push_back({.field = "DEVIRMALIYETI", .title = "Maliyet", .width = 90, .displayFormat = ",0.00###"});
    } else {
        c.push_back({.field = "DEVIRMIKTARIFATURASIZ", .title = "S. Devir Miktarı", .width = 100,
                     .displayFormat = platform::text::kQuantityMask});
        c.push_back({.field = "DEVIRMALIYETIFATURASIZ", .title = "S.Devir Maliyet", .width = 100,
                     .displayFormat = ",0.00###"});
    }
    return c;
}

// Enter on the numeric pad arrives with KeypadModifier set, so that flag is masked out before the
// test. Shift+Enter or Ctrl+Enter still leaves a flag over and is not taken as a plain Enter.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace devirpicker

// Builds the window and its connections without reading rows. m_kind is a copy, so later searches
// do not depend on how long the caller's Kind lives.
OpeningPicker::OpeningPicker(const Kind& kind, int mode, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_mode(mode)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(kind.objectName);
    setWindowTitle(mode == 1 ? kind.captionMode1 : kind.captionOtherModes);
    auto* top = new QVBoxLayout(this);
    auto* inputs = new QGridLayout;
    Edit_No = new QLineEdit(this);
    Edit_No->setObjectName(QStringLiteral("Edit_No"));
    Edit_Kod = new QLineEdit(this);
    Edit_Kod->setObjectName(QStringLiteral("Edit_Kod"));
    Edit_Kod->setMaxLength(8);
    Edit_Adi = new QLineEdit(this);
    Edit_Adi->setObjectName(QStringLiteral("Edit_Adi"));
    Edit_Adi->setMaxLength(48);
    inputs->addWidget(new QLabel(kind.noLabel, this), 0, 0);
    inputs->addWidget(Edit_No, 0, 1);
    inputs->addWidget(new QLabel(kind.codeLabel, this), 0, 2);
    inputs->addWidget(Edit_Kod, 0, 3);
    inputs->addWidget(new QLabel(QStringLiteral("Adı :"), this), 1, 0);
    inputs->addWidget(Edit_Adi, 1, 1, 1, 3);
    top->addLayout(inputs);

    m_model = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    DBGrid1 = new platform::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(m_model);
    DBGrid1->setColumns(devirpicker::columnsOf(kind, mode));
    top->addWidget(DBGrid1, 1);
    if (kind.showsAddress) {
        // The address lies on further lines rather than widen the window.
        ST_Adres = platform::ui::cardTextLabel(this);
        ST_Adres->setObjectName(QStringLiteral("ST_Adres"));
        top->addWidget(ST_Adres);
        // Moving through the grid changes the address too; search() calls showAddress() itself for
        // the case where no row gets selected.
        connect(DBGrid1, &platform::ui::DataGrid::currentRowChanged, this, [this] { showAddress(); });
    }
    auto* bar = new QHBoxLayout;
    BitBtn_Tamam = new QPushButton(QStringLiteral("Tamam"), this);
    BitBtn_Tamam->setObjectName(QStringLiteral("BitBtn_Tamam"));
    BitBtn_Vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    BitBtn_Vazgec->setObjectName(QStringLiteral("BitBtn_Vazgec"));
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Cik->setObjectName(QStringLiteral("BitBtn_Cik"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an input
    // could then click one. Here Enter has to walk the inputs and the grid instead.
    for (QPushButton* b : {BitBtn_Tamam, BitBtn_Vazgec, BitBtn_Cik}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    top->addLayout(bar);

    m_keys = new platform::ui::FormKeys(this);
    m_keys->setDigitsOnly(Edit_No);
    // Qt runs the event filter installed last first, so this window's eventFilter() gets an Enter
    // before any filter that watch() puts on the same input. Keep this order.
    for (QWidget* w : {static_cast<QWidget*>(Edit_No), static_cast<QWidget*>(Edit_Kod),
                       static_cast<QWidget*>(Edit_Adi)}) {
        m_keys->watch(w);
        w->installEventFilter(this);
    }
    DBGrid1->installEventFilter(this);
    // textEdited reports the user's typing but not clear() or setText(), so reset() can empty the
    // inputs without starting a search for each of them.
    connect(Edit_No, &QLineEdit::textEdited, this, [this](const QString& t) { search(PickBy::Number, t); });
    connect(Edit_Kod, &QLineEdit::textEdited, this, [this](const QString& t) { search(PickBy::Code, t); });
    connect(Edit_Adi, &QLineEdit::textEdited, this, [this](const QString& t) { search(PickBy::Name, t); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &OpeningPicker::Tamam);
    connect(BitBtn_Tamam, &QPushButton::clicked, this, &OpeningPicker::Tamam);
    connect(BitBtn_Vazgec, &QPushButton::clicked, this, &OpeningPicker::reset);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    auto* vazgec = new QAction(this);
    vazgec->setShortcut(Qt::CTRL | Qt::Key_Z);
    vazgec->setShortcutContext(Qt::WindowShortcut);
    addAction(vazgec);
    connect(vazgec, &QAction::triggered, this, &OpeningPicker::reset);
    resize(560, 460);
}

OpeningPicker::~OpeningPicker() = default;

// There is no first-time guard: a window that is shown again starts with empty inputs and a
// freshly read list.
void OpeningPicker::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::ZELPData->ProgramOptions.FOCUSEDCOLOR));
    reset();
}

// Clearing the inputs emits no textEdited, so the full list is asked for explicitly, in one search
// for all three inputs.
void OpeningPicker::reset()
{
    for (QLineEdit* e : {Edit_No, Edit_Kod, Edit_Adi})
        e->clear();
    search(PickBy::All, {});
    Edit_No->setFocus();
}

// Searches by the one input being edited; text standing in the other two is not combined with it.
// A database error is shown and the method goes on to the selection, so typing can continue.
void OpeningPicker::search(PickBy by, const QString& typed)
{
    // Deleting the last character of an input brings back the whole list. For example, emptying
    // the number lists everything even if a code is still typed beside it.
    if (typed.isEmpty())
        by = PickBy::All;
    try {
        pickStatement(m_kind.table, by, typed).applyTo(*m_model);
        m_model->open();
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    // Selecting the first hit lets Enter in the grid or "Tamam" take it without a further move.
    // With no hits the call below clears the address.
    if (hasRows())
        DBGrid1->selectRow(0);
    showAddress();
}

bool OpeningPicker::hasRows() const { return m_model->rowCount() > 0; }

// Returns the current row's RECORD_NO, falling back to the first row when the grid has no current
// one. An empty list gives row -1 and so key 0, which Tamam() ignores.
int OpeningPicker::currentKey() const
{
    const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : (hasRows() ? 0 : -1);
    return row < 0 ? 0 : m_model->value(row, QStringLiteral("RECORD_NO")).toInt();
}

void OpeningPicker::showAddress()
{
    if (!ST_Adres)
        return;
    const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    // Row 0 is just a fallback for a missing current index, so the empty list must be caught here
    // before any field is read.
    if (!hasRows()) {
        ST_Adres->clear();
        return;
    }
    ST_Adres->setText(m_model->value(row, QStringLiteral("ADRES")).toString() + QStringLiteral("  ")
                      + m_model->value(row, QStringLiteral("ILCE")).toString() + QStringLiteral(" / ")
                      + m_model->value(row, QStringLiteral("SEHIR")).toString());
}

// Keys start above 0; the 0 that currentKey() gives for an empty list leaves the window as it is.
void OpeningPicker::Tamam()
{
    const int key = currentKey();
    if (key > 0)
        picked(key);
}

// Enter in an empty number goes to the code, and in an empty code to the name. With text typed it
// goes to the grid if there are hits; otherwise number and code keep the focus, while the name
// passes it to "Çık". In the grid Enter picks the row, or goes to "Çık" when the list is empty. A
// handled Enter returns true, so neither the input nor the dialog acts on it again.
bool OpeningPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (devirpicker::isEnter(event)) {
        const auto toGridOr = [this](QWidget* otherwise) {
            if (hasRows())
                DBGrid1->setFocus();
            else
                otherwise->setFocus();
        };
        if (watched == Edit_No)
            Edit_No->text().isEmpty() ? Edit_Kod->setFocus() : toGridOr(Edit_No);
        else if (watched == Edit_Kod)
            Edit_Kod->text().isEmpty() ? Edit_Adi->setFocus() : toGridOr(Edit_Kod);
        else if (watched == Edit_Adi)
            toGridOr(BitBtn_Cik);
        else if (watched == DBGrid1)
            hasRows() ? Tamam() : BitBtn_Cik->setFocus();
        else
            return QDialog::eventFilter(watched, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

TForm_FirmaDevir::TForm_FirmaDevir(int mode, QWidget* parent) : OpeningPicker(devirpicker::kSupplier, mode, parent) {}

void TForm_FirmaDevir::picked(int firma)
{
    using devirpicker::OpenerId;
    // Mode 2 is finished after one pick, so the picker closes before the return invoice opens.
    // Deletion on close is deferred to the event loop, and the call after it uses just the local
    // key.
    if (mode() == 2) {
        close();
        shell::open(OpenerId::ShowFaturaliIade, {firma});
        return;
    }
    shell::open(OpenerId::ShowFirmaDevirIslemi, {firma});
    // The other modes keep the picker open and list everything again, ready for the next supplier.
    reset();
}

TForm_MalDevir::TForm_MalDevir(int mode, QWidget* parent) : OpeningPicker(devirpicker::kGoods, mode, parent) {}

// Both modes keep the picker open, so several articles can be entered one after another.
void TForm_MalDevir::picked(int mal)
{
    using devirpicker::OpenerId;
    const OpenerId id = mode() == 1 ? OpenerId::ShowMalDevirIslemi : OpenerId::ShowMalSDevirIslemi;
    shell::open(id, {mal});
    reset();
}

// The first argument is the mode. An empty argument list gives an invalid QVariant and therefore
// mode 0, not an error.
QWidget* makeFirmaDevir(const QVariantList& args) { return new TForm_FirmaDevir(args.value(0).toInt()); }
QWidget* makeMalDevir(const QVariantList& args) { return new TForm_MalDevir(args.value(0).toInt()); }

}  // namespace purchases
