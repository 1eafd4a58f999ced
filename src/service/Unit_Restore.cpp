/*
 * Lets the user pick a backup and drives its restore through one BackupRestore object that lives
 * for a single button click. FillList undoes what a stopped restore left and then lists the
 * folder; Bt_AktarClick copies the backup, asks the user and installs it. Both long steps go
 * through underProgress, which runs them on a worker thread while a modal TForm_Denetim can ask
 * for a stop. The copy has to succeed before the version is read or the question asked.
 */
#include "service/Unit_Restore.h"

#include "data/AppSettings.h"
#include "data/Outcome.h"
#include "data/SchemaVersion.h"
#include "platform/ui/Messages.h"
#include "service/engine/Restore.h"
#include "service/ServiceFolders.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace service::restore {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

TForm_Denetim::TForm_Denetim(BackupRestore& restore, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint), m_restore(restore)
{
    setObjectName(QStringLiteral("Form_Denetim"));
    setWindowTitle(QStringLiteral("Yedek Denetleniyor"));
    Label1 = new QLabel(QStringLiteral("Seçilen yedek denetleniyor; büyük bir veritabanında birkaç dakika "
                                       "sürebilir.\r\nVazgeçerseniz veritabanı değiştirilmez."),
                        this);
    ProgressBar1 = new QProgressBar(this);
    // Equal minimum and maximum make Qt draw a busy bar, as this window receives no amounts of
    // work done.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setTextVisible(false);
    Bt_Vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    Bt_Vazgec->setObjectName(QStringLiteral("Bt_Vazgec"));
    // A QDialog makes its push buttons auto-default, so without this Enter could press the button
    // and stop the restore.
    Bt_Vazgec->setAutoDefault(false);
    connect(Bt_Vazgec, &QPushButton::clicked, this, &TForm_Denetim::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Bt_Vazgec, 0, Qt::AlignRight);
}

// QDialog sends Esc and the window's close request here too. The base reject() is not called, so
// exec() goes on until the worker's finished signal reaches accept().
void TForm_Denetim::reject()
{
    m_restore.stop();
    Bt_Vazgec->setEnabled(false);
    Label1->setText(QStringLiteral("Denetim durduruluyor..."));
}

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

    // Read once: the list and the path of the chosen file both use this folder, so they agree even
    // if the ini file changes meanwhile.
    m_folder = restoreBackupFolder(m_programFolder);
}

bool TForm1::FillList()
{
    undoStoppedRestore(restoreDatabasePath(m_programFolder),
                       data::readAppSettings({m_programFolder, m_programFolder}).AdminPassword);
    FileListBox1->clear();
    FileListBox1->addItems(backupFolderEntries(m_folder));
    // Bracketed subfolders count as entries, so a folder that holds subfolders but no backup still
    // answers true.
    if (FileListBox1->count() > 0)
        return true;
    platform::ui::messageDlg(QStringLiteral("Yedeklenmiş kayıta rastlanmadı. ") + QStringLiteral("\r\n")
                                 + QStringLiteral("Bakılan klasör: %1 (ZELP.INI, [Z.E.L.P.] YEDEKPATH)")
                                       .arg(QDir::toNativeSeparators(m_folder)),
                             MsgKind::Confirmation, unsigned(MsgButton::Ok));
    close();
    return false;
}

void TForm1::Bt_AktarClick()
{
    QListWidgetItem* item = FileListBox1->currentItem();
    // A list can have a current item that is not selected, so both are asked for. A leading
    // bracket marks a subfolder, which cannot be restored.
    if (!item || !item->isSelected() || item->text().startsWith(u'[')) {
        platform::ui::messageDlg(QStringLiteral("Geri yüklemesi yapılacak yedek GDB dosyasını seçmemişiniz."),
                                 MsgKind::Confirmation, unsigned(MsgButton::Ok));
        return;
    }
    const QString source = QDir(m_folder).filePath(item->text());
    // The backup is copied beside the database first: a backup older than
    // the programs is told before the question.
    const QString database = restoreDatabasePath(m_programFolder);
    BackupRestore restore(source, database, data::readAppSettings({m_programFolder, m_programFolder}).AdminPassword);
    restore.allowDifferentCode(m_allowDifferentCode);
    if (!GDB_GERIYUKLE(restore))
        return;
    // The version is known because the copy step opened the backup. An older one is a warning, not
    // a refusal: the question still follows.
    if (restore.version() < data::programSchemaVersion())
        platform::ui::messageDlg(olderBackupMessage(restore.version(), database), MsgKind::Warning,
                                 unsigned(MsgButton::Ok));
    // The question names the database the backup replaces, and a backup
    // nothing vouches for is told so.  Enter answers "Hayır".
    platform::ui::Message question;
    question.text = QDir::toNativeSeparators(source) + QStringLiteral("\n\r")
        + QStringLiteral("Dosyasını geri yüklemek istediğinizden eminmisiniz ?") + QStringLiteral("\n\r")
        + QStringLiteral("Yerine konulacağı veritabanı: %1 (şimdiki hali yanında \"eski\" ve tarih adıyla saklanır)")
              .arg(QDir::toNativeSeparators(database));
    if (!restore.verified())
        question.text += QStringLiteral("\n\r") + kUnverifiedBackupText;
    question.kind = restore.verified() ? MsgKind::Information : MsgKind::Warning;
    question.buttons = MsgButton::Yes | MsgButton::No;
    question.defaultAnswer = MsgButton::No;
    if (platform::ui::showMessage(question, this) != MsgButton::Yes)
        return;
    const data::Outcome result = installChecked(restore);
    // Unchanged is sorted out before written(), so that it shows as information and not as an
    // error. The window stays open after both, and another backup can be chosen.
    if (result.status == data::Outcome::Status::Unchanged) {
        tell(this, result.check->text, MsgKind::Information);
        return;
    }
    if (!result.written()) {
        tell(this, result.check->text, MsgKind::Error, result.check->detail);
        return;
    }
    for (const data::Check& told : result.told)
        tell(this, told.text, MsgKind::Warning, told.detail);
    platform::ui::messageDlg(QStringLiteral("İşlem başarı ile yapıldı. "), MsgKind::Confirmation,
                             unsigned(MsgButton::Ok));
    close();
}

data::Outcome TForm1::underProgress(BackupRestore& restore, const std::function<data::Outcome()>& work)
{
    data::Outcome result;
    TForm_Denetim progress(restore, this);
    std::unique_ptr<QThread> worker(QThread::create([&work, &result] { result = work(); }));
    // Connected before start(), so a very short run cannot end unseen. The signal comes from the
    // worker thread and accept() is queued to this one, so it closes the window even if the worker
    // ends before exec() begins.
    connect(worker.get(), &QThread::finished, &progress, &QDialog::accept);
    worker->start();
    progress.exec();
    // The window's loop may end early (the program told to end): the
    // restore is stopped and waited for, never left running.
    if (!worker->isFinished()) {
        restore.stop();
        // The worker refers to work and result on this stack, and Qt aborts when a running QThread
        // is destroyed, so the return has to wait.
        worker->wait();
    }
    return result;
}

data::Outcome TForm1::installChecked(BackupRestore& restore)
{
    return underProgress(restore, [&restore] { return restore.install(QDateTime::currentDateTime()); });
}

bool TForm1::GDB_GERIYUKLE(BackupRestore& restore)
{
    ProgressBar1->setValue(0);
    // The copy and the first opening of the backup (its version read) run
    // off the window's thread: a damaged file may keep the engine busy,
    // and "Vazgeç", Esc or a signal stop it at once.
    QPointer<QProgressBar> bar = ProgressBar1;
    const data::Outcome result = underProgress(restore, [&restore, bar] {
        // The callback runs on the worker, where widgets must not be touched, so each report is
        // posted to the bar's thread and the pointer is tested again there.
        return restore.copy([bar](qint64 done, qint64 total) {
            // The bar counts in KiB, so that large files fit its range.
            QMetaObject::invokeMethod(bar.data(), [bar, done, total] {
                if (bar) {
                    // For 3 GiB, 3221225472 bytes exceed the int limit of 2147483647, while
                    // 3221225472 / 1024 = 3145728 fits.
                    bar->setRange(0, int(total / 1024));
                    bar->setValue(int(done / 1024));
                }
            });
        });
    });
    ProgressBar1->setValue(0);
    if (result.status == data::Outcome::Status::Unchanged) {
        tell(this, result.check->text, MsgKind::Information);
        return false;
    }
    if (!result.written()) {
        tell(this, result.check->text, MsgKind::Error, result.check->detail);
        return false;
    }
    return true;
}

}  // namespace service::restore
