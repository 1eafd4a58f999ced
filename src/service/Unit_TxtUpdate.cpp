/*
 * Applies a text update script to a database the user picks. Button1Click runs the whole job:
 * pickBackUpAndConnect makes the backup and only then opens IBDatabase1, the script is read, and
 * runUpdateScript works through a ScriptHost whose callbacks lead to the connection, the memo, the
 * log and the user. The outcome is then logged, recorded in the database where recordsRun asks for
 * it, and told. Connection, log and ini object are members shared by these steps, and closeEvent
 * releases them.
 */
#include "service/Unit_TxtUpdate.h"

#include "data/AppSettings.h"
#include "platform/db/DbErrorText.h"
#include "platform/ui/Messages.h"
#include "service/engine/Restore.h"
#include "service/ServiceFolders.h"
#include "service/engine/UpdateScript.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace service {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

TForm_Yedekleme::TForm_Yedekleme(QString programFolder, QString adminPassword, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      m_programFolder(std::move(programFolder)),
      m_adminPassword(std::move(adminPassword))
{
    setWindowTitle(QStringLiteral("Yedekleme İşlemi"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar shows the step numbers backupBeforeUpdate reports. Qt ignores a value outside the
    // range, so the range has to grow if steps above 2 are ever reported.
    ProgressBar1->setRange(0, 2);
    ProgressBar1->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
    resize(360, 60);
}

QString TForm_Yedekleme::GDB_YEDEKLE(const QString& source)
{
    show();
    ProgressBar1->setValue(0);
    // Puts the bar back at zero on a throw as well. The hide() below is skipped then, so the
    // caller has to hide the window.
    struct ResetBar {
        QProgressBar* bar;
        ~ResetBar() { bar->setValue(0); }
    } reset{ProgressBar1};
    const QString target = backupBeforeUpdate(m_programFolder, source, m_adminPassword,
                                              QDateTime::currentDateTime(), [this](int step) {
                                                  ProgressBar1->setValue(step);
                                              });
    hide();
    return target;
}

namespace txt_update {

TForm1::TForm1(QString scriptPath, QString programFolder, QWidget* parent)
    : QWidget(parent), m_scriptPath(std::move(scriptPath)), m_programFolder(std::move(programFolder))
{
    setWindowTitle(QStringLiteral("E_VORN TXT update işlemi"));
    // Closing keeps the object alive for its owner: pickBackUpAndConnect calls close() and still
    // returns into Button1Click.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The administrator's password is the installation's (KURULUM.INI).
    m_adminPassword = data::readAppSettings({m_programFolder, m_programFolder}).AdminPassword;

    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setPlainText(QStringLiteral("UNUTULMASIN ...!\nÖzellikle update işlemlerinden önce mutlaka "
                                       "(ZELPDATA.GDBnin) yedeklerin alınması gerekir."));
    Button1 = new QPushButton(QStringLiteral("Başlat"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Çıkış"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo2);
    layout->addLayout(buttons);
    resize(520, 320);

    Form_Yedekleme = new TForm_Yedekleme(m_programFolder, m_adminPassword, this);
}

TForm1::~TForm1() = default;

void TForm1::showEvent(QShowEvent* event)
{
    setWindowTitle(QStringLiteral("E_VORN UPDATE (") + m_scriptPath + u')');
    QWidget::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    m_ini.reset();
    m_log.close();
    disconnect();
    QWidget::closeEvent(event);
}

// Hides QObject::disconnect within the class: a plain disconnect() here closes the database and
// leaves signals connected. A failing close is swallowed so that closing the window or starting
// another run goes on.
void TForm1::disconnect()
{
    if (IBDatabase1.isOpen()) {
        try {
            IBDatabase1.close();
        } catch (const platform::db::DbError&) {
        }
    }
}

bool TForm1::pickBackUpAndConnect()
{
    QFileDialog dialog(this, QStringLiteral("ZELPDATA.GDB dosyanısı seçiniz."), zelpFolder(),
                       QStringLiteral("ZELPDATA.GDB (*.GDB *.gdb)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("gdb"));
    // Cancelling returns before the disconnect() below, so it changes nothing and the window
    // stays.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString database = dialog.selectedFiles().constFirst();
    // A run that failed can leave its connection open, so it is closed before another database is
    // backed up and opened.
    disconnect();
    try {
        // The backup comes first and shares the try block: if it throws, the database is not
        // opened and no statement runs. m_backup is kept for the message about a cut run.
        m_backup = Form_Yedekleme->GDB_YEDEKLE(database);
        IBDatabase1.open(updateConnection(database, m_adminPassword));
    } catch (const platform::db::DbError& e) {
        Form_Yedekleme->hide();
        // Read-only books take no update (and need no backup before one).
        if (platform::db::isReadOnlyDatabase(e))
            tell(this,
                 QStringLiteral("Seçilen veritabanı salt okunur: güncelleme ona uygulanamaz; hiçbir şey "
                                "değiştirilmedi.\r\n")
                     + platform::db::readOnlyWayOn(database),
                 MsgKind::Error, QString());
        else
            tell(this, QStringLiteral("İlgili dosyaya ulaşılamadı... yada GDB dosyası değil."), MsgKind::Error, e.message());
        close();
        return false;
    }
    m_ini = std::make_unique<platform::ini::IniFile>(QDir(m_programFolder).filePath(QStringLiteral("ZELP.INI")));
    return true;
}

void TForm1::Button1Click()
{
    if (!pickBackUpAndConnect() || !IBDatabase1.isOpen())
        return;
    Memo2->clear();

    QString readError;
    const auto script = readUpdateScript(m_scriptPath, &readError);
    if (!script) {
        tell(this, QStringLiteral("Update dosyası okunamadı: ") + m_scriptPath, MsgKind::Error, readError);
        disconnect();
        return;
    }

    ScriptHost host;
    host.execute = [this](const QString& statement) { runScriptStatement(IBDatabase1, statement); };
    host.ask = [this](const QString& question) {
        return tell(this, question, MsgKind::Confirmation, {}, {}, MsgButton::Yes | MsgButton::No) == MsgButton::Yes;
    };
    host.showLabel = [this](const QString& label) { Memo2->appendPlainText(label); };
    host.log = [this](const QString& line) { m_log.writeLine(line); };
    // Borrowed: m_ini has to stay alive until runUpdateScript returns.
    host.ini = m_ini.get();
    // Handed to runUpdateScript to call. A log that cannot be opened is told to the user, but the
    // lambda returns nothing, so it does not report the failure to the run.
    const auto openLog = [this] {
        if (!m_log.open(updateLogPath(m_programFolder)))
            tell(this, QStringLiteral("Log Dosyası oluşturulamadı."), MsgKind::Custom, {}, kTxtUpdateTitle);
    };

    const data::Outcome outcome = runUpdateScript(*script, host, QDateTime::currentDateTime(), openLog);
    // An unchanged outcome is not logged, recorded or told here; the window stays for another
    // start.
    if (outcome.status == data::Outcome::Status::Unchanged) {
        disconnect();
        return;
    }
    // Two separate signs describe the end: the word, and a check that marks a cut run. With a
    // check the user gets the cut-run message whatever the word; success is told only without a
    // check and with a word other than kResultFailure.
    const bool linesRead = outcome.word != kResultFailure;
    if (!linesRead)
        platform::ui::messageDlg(QStringLiteral("Datanın update işleminde aksama oldu lütfen. Kontrol Ediniz."),
                                 MsgKind::Error, unsigned(MsgButton::Ok));
    const QString& word = outcome.word;
    for (const QString& line : updateLogFooter(script->name, word))
        m_log.writeLine(line);
    // Closed before the run is recorded, so a failure to record shows in a box and not in the log;
    // it does not change the messages below.
    m_log.close();

    if (recordsRun(script->name, word)) {
        try {
            recordUpdateRun(IBDatabase1, script->name, word);
        } catch (const platform::db::DbError& e) {
            tell(this, QStringLiteral("Güncellemenin kaydı veritabanına yazılamadı."), MsgKind::Error, e.message());
        }
    }

    if (outcome.check) {
        // A cut run is no success: the user is told where it stopped and
        // how to go back to the backup.
        platform::ui::messageDlg(cutRunMessage(outcome.check->detail, m_backup, restoreBackupFolder(m_programFolder)),
                                 MsgKind::Error, unsigned(MsgButton::Ok));
        if (linesRead)
            close();
    } else if (linesRead) {
        platform::ui::messageDlg(QStringLiteral("UPDATE İŞLEMİ TAMAMLANDI ...."), MsgKind::Information,
                                 unsigned(MsgButton::Ok));
        close();
    } else {
        // The window stays open here, and the connection with it, until the next pick or
        // closeEvent closes it.
        platform::ui::messageDlg(QStringLiteral("İşlem başarısız oldu"), MsgKind::Error, unsigned(MsgButton::Ok));
    }
}

}  // namespace txt_update
}  // namespace service
