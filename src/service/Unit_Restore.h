#pragma once
// ZELP_RESTORE's window: lists the backups of the backup folder named in
// ZELP.INI; "Aktarma İşlemi" copies the chosen one beside the program
// folder's ZELPDATA.GDB, tells a backup older than the programs, and after
// the user confirms puts it in place (service::BackupRestore: the current
// file stays as it was on any failure).
#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace service {

class BackupRestore;

// The application title of ZELP_RESTORE, the caption of its plain boxes.
inline const QString kRestoreTitle = QStringLiteral("ZELP yedek Yükleme programı");

namespace restore {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds ZELP.INI, KURULUM.INI and the database.
    explicit TForm1(QString programFolder, QWidget* parent = nullptr);

    QLabel* Label1;                 // "Yedek Geri Alma İşlemi"
    QListWidget* FileListBox1;
    QPushButton* Bt_Aktar;          // "Aktarma İşlemi"
    QPushButton* Bt_Cikis;          // "Çıkış"
    QProgressBar* ProgressBar1;

    // Fills the list; answers false (after telling the user) when it is empty.
    bool FillList();
    void Bt_AktarClick();
    // The chosen backup copied beside the program folder's database, the
    // bar following it; false (after telling the user) when it failed.
    bool GDB_GERIYUKLE(BackupRestore& restore);

private:
    QString m_programFolder;
    QString m_folder;
};

}  // namespace restore
}  // namespace service
