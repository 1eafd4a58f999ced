/*
 * Runs the customer search that windows embed: four inputs, a result grid and two read-only fields
 * for the selected row. Typing in an input builds a query by number, code or name, opens the
 * model, refreshes the read-only fields and emits listChanged. Enter either asks the window to
 * pick a customer or moves the focus towards the grid, depending on how many rows were found. Text
 * set by code goes through setInputText, whose flag stops it from starting a search. The remaining
 * functions load titles and the focus colour from the options and make buttons that follow an
 * action.
 */
#include "documents/ui/MusteriSearch.h"

#include "platform/text/NumberFormat.h"

#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace documents {

namespace {

using platform::ui::GridColumn;

std::vector<GridColumn> customerColumns()
{
    return {
        {.field = "RECORD_ID", .title = "NO", .width = 68},
        {.field = "ID", .title = "KOD"},
        {.field = "ADI", .title = "AD", .width = 100},
        {.field = "SOYADI", .title = "SOYAD", .width = 100},
        {.field = "UNVAN", .title = "Ünvan", .width = 140},
        {.field = "BABAADI", .title = "Baba Adı", .width = 100},
        {.field = "TELEFON", .title = "Telefon "},
        {.field = "CEPTLFN", .title = "Cep Tel."},
        {.field = "FAX", .title = "Fax "},
        {.field = "ADRES", .title = "Adres ", .width = 400},
        {.field = "CIFTCIBELGENO", .title = "Çiftci Belge No"},
        {.field = "VERGIDAIRESI", .title = "Vergi Dairesi"},
        {.field = "VERGINO", .title = "Vergi No"},
        {.field = "ILCE", .title = "İlçe"},
        {.field = "SEHIR", .title = "Şehir"},
        {.field = "GRUP1", .title = "Grup 1"},
        {.field = "RISK", .title = "Risk"},
    };
}

}  // namespace

// --- settings --------------------------------------------------------------------

SearchSettings refreshSearchSettings()
{
    // Values come from the best source at hand: defaults without a data module, then its
    // ProgramOptions, then the options table if it is open and has rows. The table replaces all
    // titles and the colour together, so the sources are never mixed.
    data::TZELPData* dm = data::ZELPData;
    const data::TProgramOptions o = dm ? dm->ProgramOptions : data::TProgramOptions{};
    SearchSettings s;
    s.musteriGrupTitles = {o.MUSTERIGRUP1TITLE, o.MUSTERIGRUP2TITLE, o.MUSTERIGRUP3TITLE};
    s.ekHesapGrupTitles = {o.EKHESAPGRUP1TITLE, o.EKHESAPGRUP2TITLE, o.EKHESAPGRUP3TITLE};
    int color = o.FOCUSEDCOLOR;
    if (dm) {
        // Refreshed before reading, so the values below come from the reloaded table.
        dm->RefreshTables({&dm->IBTable_ZELPAppOptions, &dm->IBTable_ZELPUserRights});
        const data::LookupTable& t = dm->IBTable_ZELPAppOptions;
        if (t.isOpen() && !t.isEmpty()) {
            // With several rows in the table, the last one applies.
            const int row = t.rowCount() - 1;
            auto text = [&](const char* column) { return t.value(row, QString::fromLatin1(column)).toString(); };
            s.musteriGrupTitles = {text("MUSTERIGRUP1TITLE"), text("MUSTERIGRUP2TITLE"), text("MUSTERIGRUP3TITLE")};
            s.ekHesapGrupTitles = {text("EKHESAPGRUP1TITLE"), text("EKHESAPGRUP2TITLE"), text("EKHESAPGRUP3TITLE")};
            color = t.value(row, QStringLiteral("FOCUSEDCOLOR")).toInt();
        }
    }
    // Converted after the source is settled, so the colour number from either source takes the
    // same path.
    s.focusColor = platform::ui::fromWindowsColor(color);
    return s;
}

// --- window helpers ---------------------------------------------------------------

QPushButton* commandButton(QWidget* parent, QAction* command, const char* name, const QString& hint)
{
    // The action's text is copied once, when the button is made; a later change of that text
    // doesn't reach the button.
    auto* button = plainButton(parent, command->text(), name, hint);
    QObject::connect(button, &QPushButton::clicked, command, &QAction::trigger);
    QObject::connect(command, &QAction::enabledChanged, button, &QWidget::setEnabled);
    // enabledChanged reports only later changes, so the state at this moment has to be copied by
    // hand.
    button->setEnabled(command->isEnabled());
    return button;
}

QPushButton* plainButton(QWidget* parent, const QString& text, const char* name, const QString& hint)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog a push button is auto-default, and Enter could press it while the user is typing
    // in an input.
    button->setAutoDefault(false);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

// Covers only the line edits that exist when it is called, so it belongs after the window has
// built its inputs. Those already watched are skipped and keep the settings they were given.
void giveCommandKeysPriority(QWidget* window, platform::ui::FormKeys* keys)
{
    for (QLineEdit* input : window->findChildren<QLineEdit*>())
        if (!keys->isWatched(input))
            keys->watch(input, false);
}

// --- the shared search -------------------------------------------------------------

MusteriSearch::MusteriSearch(QWidget* window, const Design& design)
    : QObject(window), m_window(window), m_design(design)
{
    // The window owns the panel and the grid, but neither is put in a layout of the window here;
    // the window places them.
    m_panel = new QWidget(window);
    m_panel->setObjectName(QStringLiteral("Panel_MusteriArama"));
    m_keys = new platform::ui::FormKeys(window);

    auto makeInput = [&](const char* name, int maxLength) {
        auto* input = new QLineEdit(m_panel);
        input->setObjectName(QString::fromLatin1(name));
        input->setMaxLength(maxLength);
        // The filter brings Enter to enterIn, while textChanged starts the search. Both are
        // attached to all four inputs, and the handlers tell them apart by pointer.
        input->installEventFilter(this);
        connect(input, &QLineEdit::textChanged, this, [this, input] { inputChanged(input); });
        return input;
    };
    Edit_MusteriNO = makeInput("Edit_MusteriNO", 8);
    Edit_MusteriKODu = makeInput("Edit_MusteriKODu", 8);
    Edit_MusteriADi = makeInput("Edit_MusteriADi", 24);
    Edit_MusteriSOYADi = makeInput("Edit_MusteriSOYADi", 24);
    // The number and code inputs are reached by mouse or by their labels'
    // accelerators; Tab passes them by.
    Edit_MusteriNO->setFocusPolicy(Qt::ClickFocus);
    Edit_MusteriKODu->setFocusPolicy(Qt::ClickFocus);
    // Only the name inputs take the focus colour; the number takes digits.
    m_keys->watch(Edit_MusteriADi);
    m_keys->watch(Edit_MusteriSOYADi);
    m_keys->watch(Edit_MusteriKODu, false);
    m_keys->watch(Edit_MusteriNO, false);
    m_keys->setDigitsOnly(Edit_MusteriNO);

    auto makeDisplay = [&](const char* name) {
        auto* display = new QLineEdit(m_panel);
        display->setObjectName(QString::fromLatin1(name));
        display->setReadOnly(true);
        // Without focus, Tab and clicks pass these fields by; they only mirror the selected row.
        display->setFocusPolicy(Qt::NoFocus);
        return display;
    };
    DBEdit_Unvan = makeDisplay("DBEdit_Unvan");
    DBEdit_Risk = makeDisplay("DBEdit_Risk");

    auto* layout = new QGridLayout(m_panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto addLabelled = [&](int row, int column, const QString& caption, QWidget* input) {
        auto* label = new QLabel(caption, m_panel);
        // The buddy link makes the "&" letter in a caption move the focus to its input. The number
        // and code inputs depend on it for keyboard access.
        label->setBuddy(input);
        layout->addWidget(label, row, column, Qt::AlignRight);
        layout->addWidget(input, row, column + 1);
    };
    addLabelled(0, 0, QStringLiteral("&NO : "), Edit_MusteriNO);
    addLabelled(0, 2, QStringLiteral("&KODU : "), Edit_MusteriKODu);
    addLabelled(0, 4, QStringLiteral("Ünvanı : "), DBEdit_Unvan);
    addLabelled(1, 0, QStringLiteral("&ADI : "), Edit_MusteriADi);
    addLabelled(1, 2, design.soyadiCaption, Edit_MusteriSOYADi);
    addLabelled(1, 4, QStringLiteral("Risk : "), DBEdit_Risk);
    layout->setColumnStretch(5, 1);

    RxDBGrid_Musteri = new platform::ui::DataGrid(window);
    RxDBGrid_Musteri->setObjectName(QStringLiteral("RxDBGrid_Musteri"));
    RxDBGrid_Musteri->setColumns(customerColumns());
    // Needs a data module: unlike refreshSearchSettings, the constructor uses data::ZELPData
    // without a fallback.
    Qry_Musteri = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    Qry_Musteri->setObjectName(QStringLiteral("Qry_Musteri"));
    // Rows are identified by RECORD_NO, which is not among the grid's columns; the "NO" the user
    // sees is RECORD_ID.
    Qry_Musteri->setKeyField(QStringLiteral("RECORD_NO"));
    RxDBGrid_Musteri->setQueryModel(Qry_Musteri);
    RxDBGrid_Musteri->installEventFilter(this);
    connect(RxDBGrid_Musteri, &QAbstractItemView::doubleClicked, this, &MusteriSearch::gridChosen);
    // The read-only fields are updated before the signal goes out, so a listener finds them
    // already matching the new row.
    connect(RxDBGrid_Musteri, &platform::ui::DataGrid::currentRowChanged, this, [this] {
        showCurrentRow();
        emit listChanged();
    });
    // Both search windows keep this grid's layout in the same file.
    platform::ui::bindLayoutFile(RxDBGrid_Musteri, window, QStringLiteral("ZELP.P09"));
}

// Index 0 of the titles belongs to GRUP1, index 1 to GRUP2 and index 2 to GRUP3. It can be called
// again whenever the settings are reloaded.
void MusteriSearch::applySettings(const SearchSettings& settings)
{
    for (int i = 0; i < 3; ++i)
        RxDBGrid_Musteri->setColumnTitle(QStringLiteral("GRUP%1").arg(i + 1), settings.musteriGrupTitles[size_t(i)]);
    m_keys->setFocusColor(settings.focusColor);
}

// setText emits textChanged before it returns, so the flag is up exactly while inputChanged would
// react. Code that calls setText directly on an input loses this protection.
void MusteriSearch::setInputText(QLineEdit* input, const QString& text)
{
    m_loading = true;
    input->setText(text);
    m_loading = false;
}

// Only the texts are emptied; the result list stays as it is until close() or another search.
void MusteriSearch::clearInputs()
{
    for (QLineEdit* input : {Edit_MusteriNO, Edit_MusteriKODu, Edit_MusteriADi, Edit_MusteriSOYADi})
        setInputText(input, QString());
}

// Copies the selected customer into the inputs without searching again. With no row selected, the
// typed texts stay.
void MusteriSearch::showCurrentInInputs()
{
    if (!hasCurrent())
        return;
    setInputText(Edit_MusteriNO, current(QStringLiteral("RECORD_ID")).toString());
    setInputText(Edit_MusteriKODu, current(QStringLiteral("ID")).toString());
    setInputText(Edit_MusteriADi, current(QStringLiteral("ADI")).toString());
    setInputText(Edit_MusteriSOYADi, current(QStringLiteral("SOYADI")).toString());
}

// A database error passes through to the caller, and then neither the fields are refreshed nor the
// signal sent. search() catches it for typed searches; other callers must do so themselves.
void MusteriSearch::open(const CustomerQuery& query)
{
    prepare(query);
    Qry_Musteri->open();
    showCurrentRow();
    emit listChanged();
}

// Sets the statement without running it, so a caller can have the query ready before any rows are
// read.
void MusteriSearch::prepare(const CustomerQuery& query)
{
    data::applyStatement(*Qry_Musteri, query);
}

// With the model closed there is no current row, so showCurrentRow empties both fields before
// listeners are told.
void MusteriSearch::close()
{
    Qry_Musteri->close();
    showCurrentRow();
    emit listChanged();
}

bool MusteriSearch::isOpen() const { return Qry_Musteri->isOpen(); }

int MusteriSearch::rowCount() const { return Qry_Musteri->rowCount(); }

// Both tests are needed by callers that read fields: the grid must have a selected row and the
// model must hold data.
bool MusteriSearch::hasCurrent() const { return RxDBGrid_Musteri->currentRow() >= 0 && rowCount() > 0; }

QVariant MusteriSearch::current(const QString& field) const
{
    return hasCurrent() ? RxDBGrid_Musteri->currentValue(field) : QVariant();
}

// The note is read from the database at each call, since it isn't taken from the result rows. A
// failed read shows its error and gives the same empty text as no selection.
QString MusteriSearch::currentAciklama() const
{
    if (!hasCurrent())
        return {};
    try {
        return readCustomerNote(data::ZELPData->ReadTransaction(), currentRecordNo());
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
        return {};
    }
}

bool MusteriSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RxDBGrid_Musteri) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Space chooses a row just as Enter does. Returning true keeps the key from the grid's
            // own handling, and the signal goes out even with no row selected, so the receiver
            // should check hasCurrent().
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                emit gridChosen();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

    auto* input = qobject_cast<QLineEdit*>(watched);
    if (input && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterIn(input);
            // Enter ends here, so it can't also reach the input or the window behind it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MusteriSearch::inputChanged(QLineEdit* input)
{
    // Typing only: not a row shown in the inputs, not a change made while
    // the window is in the background.
    if (m_loading || !m_window->isVisible() || !m_window->isActiveWindow() || !input->hasFocus())
        return;
    search(input);
}

void MusteriSearch::search(QLineEdit* input)
{
    // Sent before the query runs, so listeners can react while the previous list is still in
    // place.
    emit searching();
    try {
        if (input == Edit_MusteriNO)
            open(customerQueryByNumber(input->text()));
        else if (input == Edit_MusteriKODu)
            open(customerQueryByCode(input->text()));
        else
            open(customerQueryByName(Edit_MusteriADi->text(), Edit_MusteriSOYADi->text()));
    } catch (const platform::db::DbError& e) {
        // Closed on failure, so rows from the previous search don't remain as if they matched the
        // new text.
        Qry_Musteri->close();
        platform::ui::showDbError(e);
    }
}

void MusteriSearch::enterIn(QLineEdit* input)
{
    // The count belongs to the last search, which typing has already run by the time Enter
    // arrives.
    const int rows = rowCount();
    if (input == Edit_MusteriNO || input == Edit_MusteriKODu) {
        // Number and code ask for a pick whatever the row count, even 0, so the receiver has to
        // handle an empty list.
        emit pickRequested();
    } else if (input == Edit_MusteriADi) {
        // With five matches the surname input takes over to narrow them; a single match is picked
        // at once, and with none Enter does nothing.
        if (rows >= 2)
            Edit_MusteriSOYADi->setFocus();
        else if (rows == 1)
            emit pickRequested();
    } else if (input == Edit_MusteriSOYADi) {
        // A single match is picked only if the window's design allows it; otherwise one or more
        // rows move the focus to the grid, where Enter chooses.
        if (rows == 1 && m_design.soyadiEnterPicksSingle)
            emit pickRequested();
        else if (rows >= 1)
            RxDBGrid_Musteri->setFocus();
    }
}

void MusteriSearch::showCurrentRow()
{
    // Without a row both fields are emptied, so the last customer's title and risk don't linger
    // beside an empty list.
    if (!hasCurrent()) {
        DBEdit_Unvan->clear();
        DBEdit_Risk->clear();
        return;
    }
    DBEdit_Unvan->setText(current(QStringLiteral("UNVAN")).toString());
    DBEdit_Risk->setText(platform::text::formatFloat(m_design.riskFormat, current(QStringLiteral("RISK")).toDouble()));
}

}  // namespace documents
