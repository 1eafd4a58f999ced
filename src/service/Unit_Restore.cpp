#include "service/Unit_Restore.h"

#include "data/AppSettings.h"
#include "data/SchemaVersion.h"
#include "platform/ui/Messages.h"
#include "service/engine/Restore.h"
#include "service/ServiceFolders.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace service::restore {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

TForm1::TForm1(QString programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_programFolder(std::move(programFolder))
{
    setWindowTitle(QStringLiteral("Yedek Geri Alma İşlemi"));
    Label1 = new QLabel(QStringLiteral("Yedek Geri Alma İşlemi"), this);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    Bt_Aktar = new QPushButton(QStringLiteral("Aktarma İşlemi"), this);
    Bt_Aktar->setObjectName(QStringLiteral("Bt_Aktar"));
    Bt_Cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    Bt_Cikis->setObjectName(QStringLiteral("Bt_Cikis"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    connect(Bt_Aktar, &QPushButton::clicked, this, &TForm1::Bt_AktarClick);
    connect(Bt_Cikis, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Bt_Aktar);
    buttons->addWidget(Bt_Cikis);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FileListBox1);
    layout->addLayout(buttons);
    layout->addWidget(ProgressBar1);
    resize(420, 360);

    m_folder = restoreBackupFolder(m_programFolder);
}

bool TForm1::FillList()
{
    FileListBox1->clear();
    FileListBox1->addItems(backupFolderEntries(m_folder));
    if (FileListBox1->count() > 0)
        return true;
    platform::ui::messageDlg(QStringLiteral("Yedeklenmiş kayıta rastlanmadı. "), MsgKind::Confirmation,
                             unsigned(MsgButton::Ok));
    close();
    return false;
}

void TForm1::Bt_AktarClick()
{
    QListWidgetItem* item = FileListBox1->currentItem();
    if (!item || !item->isSelected() || item->text().startsWith(u'[')) {
        platform::ui::messageDlg(QStringLiteral("Geri yüklemesi yapılacak yedek GDB dosyasını seçmemişiniz."),
                                 MsgKind::Confirmation, unsigned(MsgButton::Ok));
        return;
    }
    const QString source = QDir(m_folder).filePath(item->text());
    // The backup is copied beside the database first: a backup older than
    // the programs is told before the question.
    BackupRestore restore(source, data::defaultDatabasePath(m_programFolder),
                          data::readAppSettings({m_programFolder, m_programFolder}).AdminPassword);
    if (!GDB_GERIYUKLE(restore))
        return;
    if (restore.version() < data::programSchemaVersion())
        platform::ui::messageDlg(olderBackupMessage(restore.version(), data::defaultDatabasePath(m_programFolder)),
                                 MsgKind::Warning, unsigned(MsgButton::Ok));
    if (platform::ui::messageDlg(QDir::toNativeSeparators(source) + QStringLiteral("\n\r")
                                     + QStringLiteral("Dosyasını geri yüklemek istediğinizden eminmisiniz ?"),
                                 MsgKind::Information, MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes)
        return;
    const data::Outcome result = restore.install(QDateTime::currentDateTime());
    if (!result.written()) {
        tell(this, result.check->text, MsgKind::Error, result.check->detail);
        return;
    }
    platform::ui::messageDlg(QStringLiteral("İşlem başarı ile yapıldı. "), MsgKind::Confirmation,
                             unsigned(MsgButton::Ok));
    close();
}

bool TForm1::GDB_GERIYUKLE(BackupRestore& restore)
{
    ProgressBar1->setValue(0);
    const data::Outcome result = restore.copy([this](qint64 done, qint64 total) {
        // The bar counts in KiB, so that large files fit its range.
        ProgressBar1->setRange(0, int(total / 1024));
        ProgressBar1->setValue(int(done / 1024));
    });
    ProgressBar1->setValue(0);
    if (!result.written()) {
        tell(this, result.check->text, MsgKind::Error, result.check->detail);
        return false;
    }
    return true;
}

}  // namespace service::restore
