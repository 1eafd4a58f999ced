/*
 * Shows a small window where the user picks one update script and hands it to a separate runner
 * program. runnerPath builds the runner's file name for the platform inside a given folder, while
 * the form keeps the path it was constructed with and uses it when Manuel is clicked. That click
 * opens a file dialog, starts the runner with the chosen script and closes the window; cancelling
 * the dialog leaves the window open.
 */
#include "service/Unit_UpdateChooser.h"

#include "platform/os/Process.h"
#include "platform/ui/Messages.h"
#include "service/ServiceFolders.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace service::update_chooser {

QString runnerPath(const QString& programFolder)
{
#ifdef Q_OS_WIN
    return QDir(programFolder).filePath(QStringLiteral("E_VORN_TXT_UPDATE.exe"));
#else
    return QDir(programFolder).filePath(QStringLiteral("E_VORN_TXT_UPDATE"));
#endif
}

TForm1::TForm1(QString runnerPath, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_runnerPath(std::move(runnerPath))
{
    setWindowTitle(QStringLiteral("E_VORN_UPDATE İŞLEMİ"));
    BitBtn_Otomatik = new QPushButton(QStringLiteral("Otomatik"), this);
    BitBtn_Otomatik->setObjectName(QStringLiteral("BitBtn_Otomatik"));
    BitBtn_Otomatik->setEnabled(false);
    BitBtn_Manuel = new QPushButton(QStringLiteral("Manuel"), this);
    BitBtn_Manuel->setObjectName(QStringLiteral("BitBtn_Manuel"));
    BitBtn_Cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    BitBtn_Cikis->setObjectName(QStringLiteral("BitBtn_Cikis"));
    connect(BitBtn_Manuel, &QPushButton::clicked, this, &TForm1::BitBtn_ManuelClick);
    connect(BitBtn_Cikis, &QPushButton::clicked, this, &QWidget::close);

    // A plain QWidget, unlike a QDialog, does not close on Esc, so a window-wide shortcut does it
    // whichever button has the focus.
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WindowShortcut);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BitBtn_Otomatik);
    layout->addWidget(BitBtn_Manuel);
    layout->addWidget(BitBtn_Cikis);
    // Taken after the buttons are in the layout, since the size hint comes from it.
    setFixedSize(sizeHint());
}

void TForm1::BitBtn_ManuelClick()
{
    QFileDialog dialog(this, QStringLiteral("Yeni  Update dosyasını Seçin"),
                       QDir(zelpFolder()).filePath(QStringLiteral("UPDATE")));
    dialog.setNameFilters({QStringLiteral("*.UDP (*.UDP *.udp)"), QStringLiteral("Tüm dosyalar (*)")});
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A name typed without an extension gets this one: YENI is looked up as YENI.UDP.
    dialog.setDefaultSuffix(QStringLiteral("UDP"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString script = dialog.selectedFiles().constFirst();
    // The path travels as one argument whatever blanks it holds.
    if (!platform::os::startProgram(m_runnerPath, {script}, QFileInfo(m_runnerPath).path()))
        platform::ui::messageDlg(QStringLiteral("Update programı başlatılamadı: ") + QDir::toNativeSeparators(m_runnerPath),
                                 platform::ui::MsgKind::Error, unsigned(platform::ui::MsgButton::Ok));
    // Reached after a failed start as well, once the error has been told.
    close();
}

}  // namespace service::update_chooser
