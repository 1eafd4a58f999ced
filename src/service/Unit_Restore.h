#pragma once
// ZELP_RESTORE's window: lists the backups of the backup folder named in
// ZELP.INI; "Aktarma İşlemi" copies the chosen one beside the program
// folder's ZELPDATA.GDB (a backup that changed since it was made is
// refused), tells a backup older than the programs, asks (Enter answers
// "Hayır"; a backup without a checksum is told as unverified), and after
// the user confirms checks it and puts it in place (service::BackupRestore:
// the current file stays as it was on any failure).  The copy and the
// checks run on a thread of their own under a progress window whose
// "Vazgeç" (or Esc) stops them at once.
#include <QDialog>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace data {
struct Outcome;
}

namespace service {

class BackupRestore;

// The application title of ZELP_RESTORE, the caption of its plain boxes.
inline const QString kRestoreTitle = QStringLiteral("ZELP yedek Yükleme programı");

// Told in the question for a backup without a checksum beside it.
inline const QString kUnverifiedBackupText = QStringLiteral(
    "DİKKAT: Bu yedeğin yanında sağlama toplamı dosyası (.sha256) yok; alındıktan sonra değişmediği "
    "doğrulanamıyor. Yerine konulmadan önce yapısı, kayıtlı kodu ve defterin toplamları denetlenir, ama her "
    "bozulmayı bu denetimler bulamaz.");

namespace restore {

// The window over a restore's checks: a running bar and "Vazgeç", which
// asks the restore to stop (so does Esc, or a program told to end); it
// closes when the restore has ended.
class TForm_Denetim : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Denetim(BackupRestore& restore, QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QPushButton* Bt_Vazgec;   // "Vazgeç"

    // Stops the restore; the window stays until it has ended.
    void reject() override;

private:
    BackupRestore& m_restore;
};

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

    // Undoes what a restore stopped by a kill left, then fills the list;
    // answers false (after telling the user, with the folder looked in)
    // when it is empty.
    bool FillList();
    void Bt_AktarClick();
    // The chosen backup copied beside the program folder's database, the
    // bar following it; false (after telling the user) when it failed.
    bool GDB_GERIYUKLE(BackupRestore& restore);
    // The copy checked and put in place on a thread of its own, the
    // progress window shown meanwhile.
    data::Outcome installChecked(BackupRestore& restore);
    // The technician's leave for a backup whose code differs
    // (ZELP_RESTORE --farkli-kod).
    void allowDifferentCode(bool allow) { m_allowDifferentCode = allow; }

private:
    // `work` (a step of the restore) run on a thread of its own under the
    // progress window, whose "Vazgeç" or Esc stops it.
    data::Outcome underProgress(BackupRestore& restore, const std::function<data::Outcome()>& work);

    QString m_programFolder;
    QString m_folder;
    bool m_allowDifferentCode = false;
};

}  // namespace restore
}  // namespace service
