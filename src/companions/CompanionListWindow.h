#pragma once
// The frame of the list windows of ZELP_OZEL1 and ZELP_OZEL2: a child window
// of the main window, maximised, freed when closed.  A side panel on the
// left holds the group "Seçimler" (the window's filters and "Listele"), the
// group "Bilgi Çıkar" (the four exports) and "Çıkış"; the body on the right
// holds the grids.
//
// Each export writes its status text into the main window's `Statuss`, asks
// for a file (initial folder: the user's documents folder followed by the
// export title) and writes the window's grid there; `Statuss` is cleared
// afterwards, whatever happened.
#include "companions/GridExport.h"
#include "data/Outcome.h"
#include "platform/ui/Messages.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace platform::db {
class Connection;
class DbError;
}
namespace platform::ui {
class DataGrid;
}

namespace companions {

// The labels of the main window's status bar the list windows write into.
struct StatusLabels {
    QPointer<QLabel> Statuss;    // progress texts
    QPointer<QLabel> Programs;   // the active list window's name
};

class CompanionListWindow : public QWidget {
    Q_OBJECT
public:
    CompanionListWindow(const QString& caption, platform::db::Connection& database, StatusLabels status,
                        QWidget* parent = nullptr);

    // What the window writes into `Programs` when it becomes active; empty
    // writes nothing.
    virtual QString programsText() const { return {}; }
    // The export title ("Stok liste", ...).
    virtual QString exportTitle() const = 0;

    // The export command of a kind: status text, file, grid, status cleared.
    // Answers whether a file was chosen.
    bool ExportGrid(ExportKind kind, const QString& title);

    // How the file is chosen: by default the save dialog.  Tests install a
    // chooser that answers a path (empty: cancelled); the one before is
    // answered.  Arguments: initial path, filter, default suffix, title.
    using FileChooser = std::function<QString(const QString&, const QString&, const QString&, const QString&)>;
    static FileChooser setFileChooser(FileChooser chooser);

    // The initial path of the save dialog: the documents folder with a
    // final separator, then the title; the bare title when there is none.
    static QString initialExportPath(const QString& title);

    QAction* Act_LIST = nullptr;     // "Listele"
    QAction* Act_Cikis = nullptr;    // "Çıkış"
    QAction* Act_XLS = nullptr;      // "Microsoft EXCEL dosyası"
    QAction* Act_TXT = nullptr;      // "Txt Dosyası"
    QAction* Act_HTML = nullptr;     // "html Dosyası"
    QAction* Act_XML = nullptr;      // "Xml Dosyası"
    QPushButton* BT_Listele = nullptr;
    QPushButton* BT_Cikis = nullptr;

protected:
    // "Listele".
    virtual void Act_LISTExecute() = 0;
    // The grid an export writes (text and workbook); for HTML and XML the
    // table of exportTable().
    virtual platform::ui::DataGrid* exportGrid() = 0;
    virtual ExportTable exportTable(ExportKind kind);

    void setStatus(const QString& text);
    void showError(const platform::db::DbError& error);
    // A message an engine answered, in a box of the kind given.
    static void showCheck(const data::Check& message, platform::ui::MsgKind kind);
    // The body right of the side panel.
    QVBoxLayout* body() const { return m_body; }
    // A filter box of "Seçimler" with a caption, holding one control.
    QGroupBox* addSelection(const QString& caption, QWidget* control);

    platform::db::Connection& m_db;
    StatusLabels m_status;
    // A wait text shown before a workbook is written; empty: none.
    QString m_spreadsheetStatus;

private:
    void exportAction(QAction* action, ExportKind kind, const QString& statusText);

    QVBoxLayout* m_selections = nullptr;
    QVBoxLayout* m_body = nullptr;
    QVBoxLayout* m_exports = nullptr;
};

}  // namespace companions
