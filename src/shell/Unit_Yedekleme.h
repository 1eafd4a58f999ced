#pragma once
// TForm_Yedekleme: the database backup on exit.  ShowYedekleme (main
// window) makes it after the data module has closed the database and shows
// it modally: "OTOMATİK" copies at once and closes, any other value but the
// "ALMA" spellings waits for "Yedek Al" or "Çıkış".  The copy is the
// engine's (data::backupDatabase), never a byte copy, so it is consistent
// while other workstations stay attached; a server's database streams to
// the workstation, so the folders are the workstation's; it is written under a work name
// and renamed when complete.  In the default folder the files are named by
// the time stamp and the oldest one is deleted when more than YedekSayisi
// are kept; in a chosen folder the file is ZELPDATA.GDB.
#include "data/AppSettings.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace shell {

// What the setting Yedek asks for: "ALMA", "alma", "Alma" none; "OTOMATİK",
// "Otomatik", "OTOMATIK", "otomatik" a backup at once; anything else asks.
enum class BackupMode { None, Ask, Automatic };
BackupMode backupMode(const QString& yedek);

// The backup to delete after a new one was made into the default folder,
// given the names of its backups (the new one included): the smallest name
// by character code when YedekSayisi is not 0 and is less than their count;
// otherwise none (an empty text).
QString backupToRotate(const QStringList& backupNames, int yedekSayisi);

// A database on a server is backed up through the server's administrator:
// without AdminPassword (KURULUM.INI) nothing is asked.  The embedded engine
// needs no password.
bool backupPossible(const data::TAppSettings& settings);

// Told at exit in place of the backup that cannot be made for want of the
// administrator's password: what to write where (`installationFile`, the
// KURULUM.INI beside the program).
QString backupNeedsAdminPasswordText(const QString& installationFile);

// The target in a chosen folder: the folder and "ZELPDATA.GDB", with a
// separator when the folder does not end in one.
QString chosenBackupPath(const QString& folder);

// Where the backup goes, as the window says it: the default folder of the
// time-stamped files while no folder is chosen, else the file in the chosen
// one.
QString backupPlaceText(const QString& chosenFolder, const QString& defaultFolder);
// What "Yedek Al" tells of the file it wrote.
QString backupMadeText(const QString& file);
// No backup of read-only books (nothing could be written into them), with
// the way on.
QString readOnlyBackupText(const QString& database);

class TForm_Yedekleme : public QDialog {
    Q_OBJECT
public:
    // `settings` gives Yedek, YedekSayisi, Name and AdminPassword;
    // `defaultFolder` is the folder of the time-stamped backups.
    explicit TForm_Yedekleme(const data::TAppSettings& settings,
                             const QString& defaultFolder, QWidget* parent = nullptr);

    QProgressBar* prgbar;
    QLabel* Label_Yer;           // where the backup goes (backupPlaceText)
    QLabel* Label1;              // "Seçimli Yedek için"
    QLineEdit* DirectoryEdit1;   // the chosen folder; empty: the default folder
    QToolButton* DirectoryButton;
    QPushButton* Yedekal;        // "Yedek Al"
    QPushButton* BT_Cik;         // "Çıkış"
    QAction* ActionCik;          // Esc

    // The copy: the target folder made when it is the default one, the
    // engine's copy, the rotation; closes the window when done, after
    // naming the file written when it asked ("Yedek Al").  An error is
    // shown; the window then stays open when it asked, and closes in the
    // automatic mode.  Answers whether a backup was made.
    bool MakeBackup();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void YedekalClick();
    void showPlace();
    bool ensureDefaultFolder();
    void rotate();

    data::TAppSettings m_settings;
    QString m_defaultFolder;
    BackupMode m_mode;
    bool m_started = false;
};

}  // namespace shell
