#pragma once
// E_VORN_TXT_UPDATE's windows.  TForm1 applies one update script (its path
// given on the command line) to a database the user picks: the engine's
// copy of that database is made first (TForm_Yedekleme::GDB_YEDEKLE) and
// nothing runs when it fails; then every statement runs and is committed on
// its own, the INI commands change ZELP.INI beside the program, each step is
// written to UPDATE.LOG and the run is recorded in ZELPUPDATE.
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "service/engine/UpdateRun.h"

#include <QDialog>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace service {

// The application title of E_VORN_TXT_UPDATE, the caption of its plain boxes.
inline const QString kTxtUpdateTitle = QStringLiteral("E_VORN UPDATE ");

// "Yedekleme İşlemi": the copy made before a script runs, kept on top, its
// bar moving with the copy's steps; Esc closes it.
class TForm_Yedekleme : public QDialog {
    Q_OBJECT
public:
    TForm_Yedekleme(QString programFolder, QString adminPassword, QWidget* parent = nullptr);

    QProgressBar* ProgressBar1;

    // The engine's copy of `source` into the UPDATE folder; answers its
    // path.  Throws platform::db::DbError on any failure.
    QString GDB_YEDEKLE(const QString& source);

private:
    QString m_programFolder;
    QString m_adminPassword;
};

namespace txt_update {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds ZELP.INI, KURULUM.INI and the UPDATE folder.
    TForm1(QString scriptPath, QString programFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    QPlainTextEdit* Memo2;
    QPushButton* Button1;   // "Başlat"
    QPushButton* Button2;   // "Çıkış"
    TForm_Yedekleme* Form_Yedekleme;

    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool pickBackUpAndConnect();
    void disconnect();

    QString m_scriptPath;
    QString m_programFolder;
    QString m_adminPassword;
    QString m_backup;   // the copy made before the current run
    platform::db::Connection IBDatabase1;
    std::unique_ptr<platform::ini::IniFile> m_ini;
    UpdateLogFile m_log;
};

}  // namespace txt_update
}  // namespace service
