/*
 * Builds the common frame of the list windows and runs their exports, leaving the list command,
 * the title and the grid to the derived class. Each button only triggers its action, so a click
 * and a triggered action take the same path. An export goes from the action to ExportGrid(), which
 * asks for a path, has the grid or its table written and reports failures itself. The file chooser
 * is one slot shared by all windows of the process, while the status labels are handed in by the
 * creator.
 */
#include "companions/CompanionListWindow.h"

#include "data/AppOptions.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TitledBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace companions {

namespace list_window {

// Created on first use and empty until setFileChooser() fills it. ExportGrid() takes an empty
// function as the sign to show the save dialog.
CompanionListWindow::FileChooser& chooser()
{
    static CompanionListWindow::FileChooser f;
    return f;
}

// An empty answer stands for a cancelled dialog, which is how ExportGrid() reads it.
QString dialogChoice(const QString& initial, const QString& filter, const QString& suffix, const QString& title)
{
    QFileDialog dialog(QApplication::activeWindow(), title, initial, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace list_window

CompanionListWindow::CompanionListWindow(const QString& caption, platform::db::Connection& database,
                                         StatusLabels status, QWidget* parent)
    : QWidget(parent), m_db(database), m_status(std::move(status))
{
    // Qt deletes the object once a close is accepted, so no plain pointer to the window may be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);

    auto* root = new QHBoxLayout(this);
    auto* side = new QWidget(this);
    side->setFixedWidth(230);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);

    auto* secimler = new QGroupBox(QStringLiteral("Seçimler"), side);
    auto* secimlerLayout = new QVBoxLayout(secimler);
    // A layout of its own above the "Listele" button: boxes that addSelection() adds later stay
    // over the button without having to know its position.
    m_selections = new QVBoxLayout;
    secimlerLayout->addLayout(m_selections);
    Act_LIST = new QAction(QStringLiteral("Listele"), this);
    BT_Listele = new QPushButton(Act_LIST->text(), secimler);
    connect(BT_Listele, &QPushButton::clicked, Act_LIST, &QAction::trigger);
    // The pure virtual is called from the lambda when the action fires, by which time the derived
    // class exists. Calling it directly in this constructor would not reach the derived version.
    connect(Act_LIST, &QAction::triggered, this, [this] { Act_LISTExecute(); });
    // A button does not follow its action by itself, so disabling Act_LIST has to be passed on
    // here.
    connect(Act_LIST, &QAction::changed, BT_Listele, [this] { BT_Listele->setEnabled(Act_LIST->isEnabled()); });
    secimlerLayout->addWidget(BT_Listele);
    sideLayout->addWidget(secimler);

    auto* bilgi = new QGroupBox(QStringLiteral("Bilgi Çıkar"), side);
    // exportAction() puts its buttons into this layout, so it must be set before the four calls
    // below.
    m_exports = new QVBoxLayout(bilgi);
    sideLayout->addWidget(bilgi);
    sideLayout->addStretch(1);

    Act_XLS = new QAction(QStringLiteral("Microsoft EXCEL dosyası"), this);
    Act_TXT = new QAction(QStringLiteral("Txt Dosyası"), this);
    Act_HTML = new QAction(QStringLiteral("html Dosyası"), this);
    Act_XML = new QAction(QStringLiteral("Xml Dosyası"), this);
    exportAction(Act_XLS, ExportKind::etXLS, QStringLiteral("Excel dosyası oluşturuluyor.."));
    exportAction(Act_TXT, ExportKind::etTXT, QStringLiteral("TEXT dosyası oluşturuluyor.."));
    exportAction(Act_HTML, ExportKind::etHTML, QStringLiteral("html dosyası oluşturuluyor.."));
    exportAction(Act_XML, ExportKind::etXML, QStringLiteral("XML dosyası oluşturuluyor.."));

    Act_Cikis = new QAction(QStringLiteral("Çıkış"), this);
    // A child of the main window goes with its frame.
    connect(Act_Cikis, &QAction::triggered, this, [this] {
        // The parent is looked up at the moment of closing, since the window can be put into a
        // frame after it was constructed.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    BT_Cikis = new QPushButton(Act_Cikis->text(), side);
    connect(BT_Cikis, &QPushButton::clicked, Act_Cikis, &QAction::trigger);
    auto* exitRow = new QHBoxLayout;
    exitRow->addStretch(1);
    exitRow->addWidget(BT_Cikis);
    sideLayout->addLayout(exitRow);

    // The side panel scrolls where the window is shorter than its choices.
    auto* sideScroll = new platform::ui::ScrollBody(this);
    sideScroll->setWidget(side);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width of the scroll bar is added to the panel's 230, so a bar that appears does not
    // cover controls that cannot be scrolled sideways.
    sideScroll->setFixedWidth(side->width() + sideScroll->verticalScrollBar()->sizeHint().width());
    root->addWidget(sideScroll);
    m_body = new QVBoxLayout;
    root->addLayout(m_body, 1);
}

// Ties a button, its action and one export together. The lambda copies kind and statusText because
// the reference ends with this call, while exportTitle() is asked at each export and so may follow
// the window's current state.
void CompanionListWindow::exportAction(QAction* action, ExportKind kind, const QString& statusText)
{
    auto* button = new QPushButton(action->text(), this);
    button->setObjectName(action->text());
    m_exports->addWidget(button);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    connect(action, &QAction::triggered, this, [this, kind, statusText] {
        setStatus(statusText);
        ExportGrid(kind, exportTitle());
    });
}

// Swaps in one step and hands back the previous chooser, so a test can restore it afterwards; an
// empty function brings the dialog back.
CompanionListWindow::FileChooser CompanionListWindow::setFileChooser(FileChooser chooser)
{
    return std::exchange(list_window::chooser(), std::move(chooser));
}

QString CompanionListWindow::initialExportPath(const QString& title)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        return title;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + title;
}

// Ignores the kind and takes the grid as it is shown. tableOfGrid() fills no detail rows, so a
// window that wants them nested in its HTML or XML has to override this.
ExportTable CompanionListWindow::exportTable(ExportKind)
{
    return tableOfGrid(exportGrid());
}

// True means only that a path was chosen. A failed write is shown to the user here and is not
// passed on to the caller.
bool CompanionListWindow::ExportGrid(ExportKind kind, const QString& title)
{
    const QString initial = initialExportPath(title);
    const QString filter = exportFilter(kind);
    const QString suffix = exportSuffix(kind);
    QString path = list_window::chooser() ? list_window::chooser()(initial, filter, suffix, title)
                                          : list_window::dialogChoice(initial, filter, suffix, title);
    // exportAction() has already set a progress text, which must not stay after a cancel.
    if (path.isEmpty()) {
        setStatus(QString());
        return false;
    }
    // An installed chooser may answer a bare name: for a workbook "liste" becomes "liste.xlsx",
    // while "liste.dat" keeps the ending it has.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    QString error;
    try {
        // A list kept off screen for the export reads again, so the file
        // holds what the grids on screen show since the last save.
        platform::ui::DataGrid* grid = exportGrid();
        // A grid that is merely covered by another window does not count as hidden and is not read
        // again; a model that is not open stays closed.
        if (grid && grid->isHidden() && grid->queryModel() && grid->queryModel()->isOpen())
            grid->queryModel()->refresh();
        switch (kind) {
        case ExportKind::etXLS: {
            if (!m_spreadsheetStatus.isEmpty())
                setStatus(m_spreadsheetStatus);
            // The braces of this case give the transaction its scope: it stays open while the
            // workbook is written and ends with the break.
            platform::db::Transaction reader(m_db, platform::db::TransactionParams::reader());
            const QString dealer = data::readDealerName(reader);
            error = writeWorkbook(exportGrid(), dealer, path);
            break;
        }
        case ExportKind::etTXT:
            setStatus(QStringLiteral("TEXT dosyası oluşturuluyor.. (BEKLEYİNİZ)"));
            error = writeText(exportTable(kind), path);
            break;
        case ExportKind::etXML:
            setStatus(QStringLiteral("XML dosyası oluşturuluyor.. (BEKLEYİNİZ)"));
            error = writeXml(exportTable(kind), path);
            break;
        case ExportKind::etHTML:
            setStatus(QStringLiteral("Html dosyası oluşturuluyor.. (BEKLEYİNİZ)"));
            error = writeHtml(exportTable(kind), title, path);
            break;
        case ExportKind::etPDF:
        case ExportKind::etDOC:
            break;
        }
    } catch (const platform::db::DbError& e) {
        // Writers report file trouble as text in error, database trouble arrives as an exception.
        // After an exception error is still empty, so one box is shown and not two, and the status
        // is cleared either way.
        showError(e);
    }
    if (!error.isEmpty())
        platform::ui::showMessage(platform::ui::technicalFailure(
            QStringLiteral("Dosya yazılamadı:\r\n") + QDir::toNativeSeparators(path), error));
    setStatus(QString());
    return true;
}

void CompanionListWindow::setStatus(const QString& text)
{
    // The pointer becomes null by itself when the label is destroyed, so a window that outlives
    // the status bar writes nothing.
    if (m_status.Statuss)
        m_status.Statuss->setText(text);
}

void CompanionListWindow::showError(const platform::db::DbError& error)
{
    platform::ui::showDbError(error);
}

// The kind given and a single OK button replace whatever messageOf() chose for them.
void CompanionListWindow::showCheck(const data::Check& message, platform::ui::MsgKind kind)
{
    platform::ui::Message m = data::messageOf(message);
    m.kind = kind;
    m.buttons = unsigned(platform::ui::MsgButton::Ok);
    platform::ui::showMessage(m);
}

QGroupBox* CompanionListWindow::addSelection(const QString& caption, QWidget* control)
{
    // " Üretici ": the dots of its capital stay whole.
    auto* box = new platform::ui::TitledBox(caption, this);
    // Boxes appear in the order of the calls. The layouts take over both the control and the box
    // as children of their widgets, so the caller need not delete them.
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(control);
    m_selections->addWidget(box);
    return box;
}

}  // namespace companions
