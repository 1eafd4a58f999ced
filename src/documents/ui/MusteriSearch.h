#pragma once
// The customer search that the customer and sub-account search window and
// the customer picker share: the number, code and name inputs, the customer
// list rebuilt while the user types, the title and risk of the current
// customer, and the keys of the inputs.  Also the few things both windows
// need around it: the settings they read when shown, the main window's
// openers, the window's command keys over the editing keys of its inputs.
#include "documents/engine/CustomerReads.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "shell/Openers.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>

#include <array>
#include <functional>

class QAction;
class QKeySequence;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class FormKeys;
}

namespace shell {
class TMainForm;
}

namespace documents {

// The statements of the customer list: documents/engine/CustomerReads.h.

// --- settings read when a search window is shown -------------------------------

struct SearchSettings {
    std::array<QString, 3> musteriGrupTitles;
    std::array<QString, 3> ekHesapGrupTitles;
    QColor focusColor;
};

// Refreshes the settings and users tables of the data module and reads the
// group titles and the focus colour from the settings row.
SearchSettings refreshSearchSettings();

// --- the main window's openers --------------------------------------------------

// Every opener call made through mainFormFor is reported here first, so the
// tests see the calls without the windows behind the openers.
using OpenerWatcher = std::function<void(shell::OpenerId, const QVariantList&)>;
void setOpenerWatcher(OpenerWatcher watcher);

// The main window to call the opener on, after reporting the call; nullptr
// (nothing is opened) when there is no main window.
shell::TMainForm* mainFormFor(shell::OpenerId id, const QVariantList& args);

// --- window helpers ------------------------------------------------------------

// A button that runs the command and is enabled with it.
QPushButton* commandButton(QWidget* parent, QAction* command, const char* name, const QString& hint = {});
// A button of its own.
QPushButton* plainButton(QWidget* parent, const QString& text, const char* name, const QString& hint = {});

// The window's command keys win over the editing keys of its inputs (Ctrl+Z
// is "Vazgeç" here, not an undo in the input that has the focus), and its
// inputs take only text the database can hold: every line input of the
// window not yet watched is watched, unpainted.
void giveCommandKeysPriority(QWidget* window, platform::ui::FormKeys* keys);


// --- the shared search ---------------------------------------------------------

class MusteriSearch : public QObject {
    Q_OBJECT
public:
    struct Design {
        QString soyadiCaption;      // "S&OYADI : " or "&SOYADI : "
        QString riskFormat;         // display mask of the risk
        // Enter in SOYADI with exactly one customer listed: pick it (true)
        // or go to the grid (false).
        bool soyadiEnterPicksSingle = true;
    };

    // The controls are made as children of `window`, which places them.
    MusteriSearch(QWidget* window, const Design& design);

    // The labelled inputs and the title and risk displays, in one panel.
    QWidget* inputPanel() const { return m_panel; }
    platform::ui::FormKeys* formKeys() const { return m_keys; }

    QLineEdit* Edit_MusteriNO;
    QLineEdit* Edit_MusteriKODu;
    QLineEdit* Edit_MusteriADi;
    QLineEdit* Edit_MusteriSOYADi;
    QLineEdit* DBEdit_Unvan;   // "Ünvanı : "
    QLineEdit* DBEdit_Risk;    // "Risk : "
    platform::ui::DataGrid* RxDBGrid_Musteri;
    platform::ui::QueryModel* Qry_Musteri;

    // Group titles of the grid's group columns and the focus colour of the
    // name inputs.
    void applySettings(const SearchSettings& settings);

    // Sets an input's text without a search.
    void setInputText(QLineEdit* input, const QString& text);
    void clearInputs();
    // The pick step's first part: the current customer's RECORD_ID, ID, ADI
    // and SOYADI into the inputs, without a search.
    void showCurrentInInputs();

    // Runs a statement of the list and stands on its first row.  Only the
    // first page of rows is read; the grid reads on as it scrolls, so a
    // keystroke that lists thousands of customers costs one statement and
    // one page.  DbError passes.
    void open(const CustomerQuery& query);
    // The list's statement is set but not run: the grid stays empty.
    void prepare(const CustomerQuery& query);
    void close();

    bool isOpen() const;
    // The rows read so far.
    int rowCount() const;
    bool hasCurrent() const;
    QVariant current(const QString& field) const;
    int currentRecordNo() const { return current(QStringLiteral("RECORD_NO")).toInt(); }
    int currentRecordCode() const { return current(QStringLiteral("RECORD_CODE")).toInt(); }
    // The note of the current customer, read when a reminder shows it.
    QString currentAciklama() const;

signals:
    // A typed search is about to rebuild the list.
    void searching();
    // The list was rebuilt, closed, or its current row moved.
    void listChanged();
    // Enter in the number or code input, or in a name input with exactly one
    // customer listed.
    void pickRequested();
    // Enter or space in the grid, or a double click on it.
    void gridChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void inputChanged(QLineEdit* input);
    void search(QLineEdit* input);
    void enterIn(QLineEdit* input);
    void showCurrentRow();

    QWidget* m_window;
    Design m_design;
    QWidget* m_panel;
    bool m_loading = false;
    platform::ui::FormKeys* m_keys;
};

}  // namespace documents
