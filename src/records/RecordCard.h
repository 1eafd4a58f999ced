#pragma once
// RecordCard: what every record card of the system does, written once.  A
// card (customers, sub-accounts, agents, suppliers, goods, current accounts,
// banks) is a window over one master table: the user types a row into its
// inputs, finds rows by typing into the number, code or name inputs (the list
// below is searched again on every keystroke and read a page at a time),
// picks a row from the list to change or delete it, and saves with Kaydet
// (F2).
//
// The card is put together from pieces: FormKeys (Enter, focus colour, the
// entering and leaving of inputs), FieldBinder (the row's columns and their
// inputs), SearchList (search while typing) and the engine of its kind of
// record (what it does to the database).  A concrete card builds its inputs,
// describes its table in a CardDescription (columns, rights, messages,
// searches, Enter order, group and city inputs, its engine) and overrides the
// few steps in which its window differs.
//
// The row being edited is a buffer of column values, not a dataset: a new row
// starts empty (PrepareNewRecord), a picked row is read by its RECORD_NO
// through the reader (PickRecord), and the card's engine (a RecordEngine of
// src/records/engine) writes a save or a deletion as one unit of work.  No
// transaction lives between user actions.  The row has unsaved changes while
// what the inputs hold differs from what was loaded or prepared.
#include "platform/db/Database.h"
#include "records/SearchList.h"
#include "records/engine/RecordEngine.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/FormLayout.h"

#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace data {
class LookupTable;
struct TProgramOptions;
}
namespace shell {
enum class OpenerId;
}

namespace records {

enum class CardMode {
    Browse,  // no row in hand: only between steps, or after a failed deletion
    Insert,  // a new row
    Edit,    // a picked row
};

using platform::ui::CurrencyEdit;

// An input whose value is a column of the row.  Inputs: QLineEdit
// (CurrencyEdit), QPlainTextEdit, editable QComboBox, QSpinBox,
// QDoubleSpinBox, QCheckBox (1 checked, 0 not).  An empty text is NULL.
struct BoundInput {
    QString column;
    QWidget* input = nullptr;
    bool clearOnNew = true;  // false: a new row keeps what the input showed last
};

// A group, city or district input: free text with a drop-down list of the
// names of a small table.  Entering it reads the names again; leaving it with
// a name the table lacks adds the name (groups ask first; cities and
// districts do not).
struct LookupInput {
    QString column;
    QComboBox* input = nullptr;
    QLabel* label = nullptr;
    QString namesTable;     // the names listed: ADI of this table, by name
    bool liveNamesOnly = false;  // only rows whose code is above 0
    std::function<int(const QString&)> exists;
    std::function<int(const QString&)> add;
    bool askBeforeAdding = false;
    // A group level's title from the settings: the label reads it followed
    // by " : ", and the grid column `gridField` takes it.  No function: the
    // label keeps its caption.
    std::function<QString()> title;
    bool switchable = false;  // an empty title switches the level off
    QString gridField;
    data::LookupTable* table = nullptr;  // the data module's copy, refreshed after saves
};

// The inputs a card is built of: a named line input of at most `maxLength`
// characters, and an editable name list (group, city, district, unit).
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength);
QComboBox* lookupEdit(QWidget* parent, const char* name, int maxLength);
// An input's caption; with a buddy its accelerator (&) reaches the input.
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr);
// Rows the cards of people and firms share: the tax office and number; the
// address, district and city, phone and fax.
platform::ui::FormRow taxRow();
std::vector<platform::ui::FormRow> addressRows();
// The settings row the cards take their group titles from.
data::TProgramOptions& options();

// A group level over one of the data module's group tables (column GRUPn):
// a new name is added after a question, the level's title comes from the
// settings, and `switchable` levels go off without a title.
LookupInput groupLookup(QComboBox* input, QLabel* label, int level, data::LookupTable& table,
                        std::function<QString()> title, bool switchable);
// A city, district or unit input: a new name is added without a question.
LookupInput nameLookup(const QString& column, QComboBox* input, data::LookupTable& table);

struct CardDescription {
    QString table;       // MUSTERI
    QString layoutFile;  // ZELP.P01
    int helpContext = 0;
    QString helpFile;    // empty: the program's (ZELP.HLP); else the card's window names its own

    // Rights (flags of Options); an empty name is not tested.
    QString openRight;      // without it the card refuses to open
    QString openRefusal;
    QString changeRight;    // Kaydet after a pick
    QString deleteRight;    // Sil
    QString deleteRefusal;
    QString detailRight;    // Detay after a pick

    // What the card writes: the engine of its kind of record (owned by the
    // concrete card).
    RecordEngine* engine = nullptr;

    // Number (RECORD_ID) and code (ID): searched, and numbered by the engine
    // when left empty.
    QLineEdit* numberInput = nullptr;
    QLineEdit* codeInput = nullptr;
    // The question before a deletion: "%s" filled with the stored row's
    // columns, in order.
    QString deleteQuestionText;
    QStringList deleteQuestionColumns;
    QString savedText;        // "%s" RECORD_ID, "%s" ID
    QString newSavedText;

    std::vector<BoundInput> inputs;
    std::vector<LookupInput> lookups;
    // The reminder box sets bit value 2 of RECORD_CODE; a new row is written
    // newRecordCode with the bit as the box says.  Without a box a new row is
    // written newRecordCode and a picked row's code is left alone.
    QCheckBox* reminderBox = nullptr;
    int newRecordCode = 1;

    // Required inputs in the order they are checked, their message and help.
    std::vector<QWidget*> requiredInputs;
    std::function<QString()> requiredText;  // built when shown (group titles change)
    int requiredHelp = 0;                   // 0: 1101

    // The search list: the select list, the rows listed, the searches.
    // ("+ 0" keeps the engine off the index of the few row codes, which
    // would cost a walk over every row; the search's own index leads.)
    QString listColumns;
    QString listCondition = QStringLiteral("RECORD_CODE + 0 > 0");
    std::vector<SearchGroup> searches;
    std::vector<platform::ui::GridColumn> gridColumns;
    bool closeListAfterDrop = true;
    bool closeListAfterDeleteQuestion = true;
    // A change that failed at the rows saved with it (an owner's missing
    // account) shows the stored row again, browsing until the next pick,
    // drop or close; Kaydet writes nothing meanwhile.
    bool browseAfterFailedChange = false;

    // Enter moves the focus along this chain (disabled inputs are skipped);
    // its first input is the card's first input.
    std::vector<QWidget*> enterOrder;
};

class RecordCard : public QWidget {
    Q_OBJECT
public:
    ~RecordCard() override;

    // False when the user may not open the card: it refused and must go.
    bool createdOk() const { return m_createdOk; }

    CardMode mode() const { return m_mode; }
    // RECORD_NO of the picked row; 0 for a new row.
    int recordNo() const { return m_recordNo; }
    // The picked row as it was read.
    const RecordValues& storedRow() const { return m_row; }
    // The row as the inputs hold it now.
    RecordValues currentValues() const;
    bool hasUnsavedChanges() const;

    const CardDescription& description() const { return m_d; }
    platform::ui::DataGrid* grid() const { return m_grid; }
    platform::ui::QueryModel* searchList() const { return m_search->model(); }

    // --- commands ------------------------------------------------------------
    QAction* Action_Kaydet;   // F2
    QAction* Action_Sil;      // Ctrl+T
    QAction* Action_Detay;    // Ctrl+F5
    QAction* Action_Vazgec;   // Ctrl+Z
    QAction* Action_Cik;      // Esc

    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Sil;
    QPushButton* BitBtn_Islemler;  // "İşlemler": the pop-up menu
    QPushButton* BitBtn_Yardim;
    QPushButton* BitBtn_Vazgec;
    QPushButton* BitBtn_Cik;
    QMenu* PopupMenu_Islemler;
    QLabel* StatusBar_Panel1;
    QLabel* StatusBar_Panel2;  // "%d : %d": the list's current row and row count
    QLabel* StatusBar_Panel3;

    // Starts a new row (only while no row is in hand).
    void PrepareNewRecord();
    // Loads the list's current row for a change (Enter or space in the
    // grid, or a double click on it).
    void PickRecord();
    void Action_KaydetExecute();
    void Action_SilExecute();
    virtual void Action_DetayExecute() {}
    void Action_VazgecExecute();
    void Action_CikExecute();
    void BitBtn_YardimClick();

    // Rebuilds the search list for a search input's text, as typing does.
    void rebuildSearchList(QLineEdit* input);
    void closeSearchList();

protected:
    explicit RecordCard(QWidget* parent = nullptr);

    // Called at the end of the concrete card's constructor: takes the
    // description, puts the input panel above the grid, opens the own
    // transaction and tests the right to open.
    void setUp(CardDescription description, QWidget* inputPanel);

    // --- steps a card may change -----------------------------------------------
    // At show: group titles into labels and grid titles, levels switched off.
    virtual void applyTitles();
    // After a new row has been started: the row commands go off.
    virtual void preparedNewRecord();
    // A picked row was loaded: the row commands go on.
    virtual void pickedRecord(const RecordValues& row);
    // Whether Sil is offered for the row about to be picked: the delete
    // right and the engine's word.
    virtual bool deleteAllowed(int recordNo);
    // The required inputs (and questions before a save); false after the
    // message.
    virtual bool CheckRequired();
    // After the saved message of a new row (before the next new row).
    virtual void newRecordSaved(int recordNo, const RecordValues& values) {}
    // The question before a deletion (the description's, unless a card
    // builds its own).
    virtual QString deleteQuestion() const;

    // --- for the steps ---------------------------------------------------------
    // RECORD_NO of the search list's current row; 0 when there is none.
    int listedRecordNo() const;
    // Hands the list's current row to an opener of the main window; nothing
    // without a row or a main window.
    void openListed(shell::OpenerId opener);
    // Hands the picked row's number to an opener of the main window; nothing
    // before a pick or without a main window.
    void openPicked(shell::OpenerId opener);
    // The commands that concern the picked row: off after a new row has been
    // started, on once a row is picked.
    void setRowCommands(std::initializer_list<QAction*> commands) { m_rowCommands = commands; }
    RecordEngine& engine() const { return *m_d.engine; }
    // Runs a step that reads or writes the database: an engine error is
    // shown (a lost connection as one Turkish message) and answers false;
    // nothing escapes to the event loop.
    bool guarded(const std::function<void()>& step);
    // True when the flag is granted (or when no flag is named).
    static bool granted(const QString& right);
    // Moves the focus on from an input, as Enter does.
    void focusNext(QWidget* from);
    // Enter order, focus colour and the entering and leaving of the inputs.
    platform::ui::FormKeys* keys() const { return m_keys; }
    // The row's columns and their inputs: the description's inputs, lookups,
    // number, code and row code are bound by setUp; a card binds its other
    // inputs (keyed lists, dates, choices) here.
    platform::ui::FieldBinder& binder() { return m_binder; }
    QWidget* firstInput() const;
    // The engine's message, as the class library shows an unhandled error;
    // a lost connection as one Turkish message with the engine's text.
    static void showDbError(const platform::db::DbError& error);
    // The data module's tables behind the card's lookup inputs.
    void refreshLookupTables();
    // Reads the names of every lookup input again.
    void reloadLookupLists();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DeleteRecord();
    // Shows why a save or deletion did not take; true when it did.
    bool accepted(const data::Outcome& outcome);
    void bindInputs();
    void takeSnapshot();
    void loadLookupList(const LookupInput& lookup);
    void enterInput(QWidget* input);
    void leaveLookup();
    void onSearchEdited(QLineEdit* input);
    void updateStatus();

    CardDescription m_d;
    std::vector<QAction*> m_rowCommands;
    platform::ui::FormKeys* m_keys = nullptr;
    platform::ui::FieldBinder m_binder;
    platform::ui::DataGrid* m_grid = nullptr;
    SearchList* m_search = nullptr;
    platform::ui::QueryModel* m_list = nullptr;  // m_search's

    bool m_createdOk = true;
    CardMode m_mode = CardMode::Browse;
    int m_recordNo = 0;
    RecordValues m_row;       // the picked row as read
    RecordValues m_snapshot;  // the inputs right after the row was loaded or started

    // The lookup input the focus is in, and its text when it was entered.
    QPointer<QComboBox> m_lookupIn;
    QString m_lookupEntryText;
    bool m_leaving = false;
};

}  // namespace records
