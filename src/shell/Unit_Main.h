#pragma once
// TMainForm: E_VORN's main window, a bar across the top of the desktop with
// the main menu, a tool bar of frequent commands and the drop-down button of
// the district agriculture lists.  Its first showing runs the login; closing
// it closes the database and offers the backup.  Every other window is
// opened by a row of one table (Openers.h): its commands' actions are made
// from their rows, and the other windows open theirs with shell::open, which
// runs the row here.
#include "data/AppSettings.h"
#include "shell/Openers.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace data {
class TotalsFolder;
}

namespace shell {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // `folders`: the working folder (grid layout files, ZELP_VEVAD.exe,
    // relative program paths) and the program folder (the "Özel" files).
    explicit TMainForm(const data::SettingsFolders& folders, QWidget* parent = nullptr);

    // The program's version as the background window and the about box show it.
    static const QString VersionText;

    // False when FormCreate ended the program (a screen below 800 x 600).
    bool createdOk() const { return m_createdOk; }

    // True until the daily payments window has been opened at an activation.
    bool IlkAktivasyon = true;
    // Folds the running totals in steps while the program runs.
    data::TotalsFolder* m_toplamKatlayici = nullptr;

    // The login run at first show and at a user change: true when a user has
    // logged in (CurrentUser and Options set), false when it was cancelled.
    using LoginRunner = std::function<bool(QWidget* parent)>;
    void setLoginRunner(LoginRunner runner) { m_login = std::move(runner); }

    // Runs a row of the opener table with its arguments (a command's row
    // without arguments takes its fixed ones), each made the type the row
    // gives it: the routine behind shell::open and the commands' actions.
    // Answers the modal result of a window shown modally, else 0.
    int open(OpenerId id, const QVariantList& args = {});
    int open(const OpenerRow& row, const QVariantList& args);

    // The period of the daily payments window: today to today plus the day
    // count of the user's GUNLUK_SAY (one digit).
    static std::pair<QDate, QDate> gunlukOdemelerDonemi(const QDate& today, const QString& gunlukSay);
    // True unless the setting Yedek is exactly "ALMA", "alma" or "Alma".
    static bool backupOffered(const QString& yedek);
    // The folder of the time-stamped backups on exit; empty (the default):
    // data::defaultBackupFolder().
    void setBackupFolder(const QString& folder) { m_backupFolder = folder; }
    // The program ends on a signal (logout, shutdown): the backup on exit is
    // made only when it needs no answer ("OTOMATİK").
    void setUnattendedExit() { m_unattendedExit = true; }

    // The window's background (the settings row's BACKGROUNDCOLOR, or the
    // colour just chosen in the settings window).
    void setBackgroundColor(const QColor& colour);
    // The caption that names the logged-in user: "e-vorn / ( name )" and
    // the suffix.
    void showUserInCaption(const QString& suffix = QString());

    // --- ActionList_Main -----------------------------------------------------
    // The commands of the opener table are actions of the list named by their
    // rows (command(id)); these are the shell's own.
    QObject* ActionList_Main;
    QAction* Action_Options;
    QAction* Action_Kullanici;
    QAction* Act_OZEL_1;
    QAction* Act_OZEL_2;
    QAction* Act_OZEL_3;
    QAction* Act_OZEL_4;
    QAction* Act_OZEL_5;

    // The action of a command of the opener table (no opener: nullptr).
    QAction* command(OpenerId id) const;

    // --- menu items the main window changes ----------------------------------
    QAction* ProgramAyarlar1;        // "&1 Program Ayarları" / "Şifre Değiştir"
    QAction* Hakknda1;               // "Hakkında (V.m.4.2)"
    QAction* BayiTanm1;
    QAction* MteriGruplar2;          // submenu "Müşteri Grupları"
    QAction* EkHesapGruplar2;        // submenu "EkHesap Grupları"
    QAction* MalGruplar2;            // submenu "Mal Grupları"
    QAction* CariGruplar2;           // submenu "CariGrupları"
    QAction* FirmaGruplar1;
    QAction* KomisyoncuGrupDzenle1;
    QAction* lemSaylar2;
    QAction* MusteriGrup2Dzenle1;
    QAction* MusteriGrup3Dzenle1;
    QAction* EkHesapGrup2Dzenle1;
    QAction* EkHesapGrup3Dzenle1;
    QAction* MalGrup2Dzenle1;
    QAction* CariGrup2Dzenle1;

    QMenu* MainMenu1Ozel;            // the "Özel" menu
    // The main menu's rows: the menu bar, then the rows its titles wrap
    // into where the window is narrower than all of them.
    const std::vector<QMenuBar*>& menuRows() const { return m_menuRows; }
    // Every title of the main menu, row after row.
    QList<QAction*> menuTitles() const;
    QWidget* Panel1;                 // the tool bar and the drop-down below the menu
    QToolBar* ToolBar1;
    QToolButton* IlceTarimButton;    // drop-down "İlçe Tarım Listesi"
    QMenu* PopupMenu1;

public slots:
    // --- the window's own events -------------------------------------------
    // First show: colour, login, caption, menu items by user and rights,
    // the background window.
    void FormShow();
    // Each activation: hides the please-wait window; at the first one after a
    // login of a user with GUNLUK_OD, the daily payments window.
    void FormActivate();

    // --- shell commands -----------------------------------------------------
    void Action_OptionsExecute();
    void Action_KullaniciExecute();
    void RxSpeedButton_CikisClick();
    void ShowYedekleme();
    void ShowKullaniciSifre();
    void GridSfrla1Click();

    // --- Özel commands and the district program ------------------------------
    void c();   // Act_OZEL_1
    void Act_OZEL_2Execute();
    void Act_OZEL_3Execute();
    void Act_OZEL_4Execute();
    void Act_OZEL_5Execute();
    void leTarmListesi21Click();

signals:
    // The main window has closed: the program ends.
    void programEnds();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // FormCreate: screen size, shortcuts, version, references, Özel files.
    bool FormCreate();
    // FormClose: the database closed, the backup offered.
    void FormClose();

    void buildActions();
    void buildMenu();
    void buildToolBar();
    // Titles that do not fit beside the others in `width` go to a row of
    // their own below, as a menu bar wraps on a narrow window.
    void wrapMenuTitles(int width);
    void readOzelFiles();
    // The eight items that the AYAR_* flags switch at every login.
    void applyAyarRights();
    // The group editor items whose group has no title in the settings row.
    void applyGroupTitles();
    // "Program Ayarları" / "Şifre Değiştir" and the window caption after a
    // login at first show ("- M") or at a user change ("- P").
    void applyUser(bool firstLogin);
    void showOptionsWindow();

    std::vector<QAction*> m_commands;   // by OpenerId
    std::vector<QMenuBar*> m_menuRows;
    QVBoxLayout* m_client = nullptr;     // the wrapped menu rows, then Panel1
    data::SettingsFolders m_folders;
    LoginRunner m_login;
    bool m_createdOk = false;
    bool m_shown = false;
    bool m_closing = false;
    QString m_backupFolder;
    bool m_unattendedExit = false;
};

extern QPointer<TMainForm> MainForm;

// The program paths of the five "Özel" commands.
extern QString OzelProgram1;
extern QString OzelProgram2;
extern QString OzelProgram3;
extern QString OzelProgram4;
extern QString OzelProgram5;

}  // namespace shell
