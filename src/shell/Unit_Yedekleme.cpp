/*
 * Runs the database backup dialog, together with the small decision and text helpers it is built
 * on. The setting Yedek is turned into a mode once, in the constructor; in automatic mode the
 * first show queues MakeBackup(), otherwise the button starts it. MakeBackup() picks its target
 * from the folder field, prepares the default folder when that field is empty, refreshes the index
 * statistics and then copies. Old backups are thinned out only after a successful copy into the
 * default folder. Database errors met on the way are caught there, so the caller learns of a
 * failed copy from the result false.
 */
#include "shell/Unit_Yedekleme.h"

#include "data/Backup.h"
#include "data/IndexStatistics.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {
// Used for the fixed window size and for the room of the path line in showPlace(), so the two stay
// in step.
constexpr int kWidth = 341;
constexpr int kMargin = 4;
}  // namespace

// The comparison is exact, character by character: "Alma" gives None, but "ALMa" or an empty text
// is in neither list and falls through to Ask.
BackupMode backupMode(const QString& yedek)
{
    static const QStringList none{QStringLiteral("ALMA"), QStringLiteral("alma"), QStringLiteral("Alma")};
    static const QStringList automatic{QStringLiteral("OTOMATİK"), QStringLiteral("Otomatik"),
                                       QStringLiteral("OTOMATIK"), QStringLiteral("otomatik")};
    if (none.contains(yedek))
        return BackupMode::None;
    if (automatic.contains(yedek))
        return BackupMode::Automatic;
    return BackupMode::Ask;
}

// With three names and a limit of 2, 2 < 3 holds and the smallest name is returned; with a limit
// of 3 nothing is. A limit of 0 means that old backups are never deleted. At most one name comes
// back: of five backups with a limit of 2, one goes and four stay.
QString backupToRotate(const QStringList& backupNames, int yedekSayisi)
{
    if (backupNames.isEmpty() || yedekSayisi == 0 || yedekSayisi >= backupNames.size())
        return {};
    // Plain character codes: the oldest time stamp comes first.
    return *std::min_element(backupNames.begin(), backupNames.end(),
                             [](const QString& a, const QString& b) { return a.compare(b) < 0; });
}

bool backupPossible(const data::TAppSettings& settings)
{
    return platform::db::isLocalDatabase(settings.Name) || !settings.AdminPassword.isEmpty();
}

QString backupNeedsAdminPasswordText(const QString& installationFile)
{
    return QStringLiteral("Yedek alınamadı: veritabanı sunucuda ve sunucu yöneticisinin (SYSDBA) şifresi "
                          "verilmemiş.\r\nÇıkışta yedek alınması için bu şifreyi programın yanındaki "
                          "KURULUM.INI dosyasının [Database] bölümüne AdminPassword= satırı olarak yazınız:\r\n")
        + QDir::toNativeSeparators(installationFile);
}

// The file name is fixed, so a second backup into the same folder has the same target as the
// first.
QString chosenBackupPath(const QString& folder)
{
    return data::withFinalSeparator(folder) + QStringLiteral("ZELPDATA.GDB");
}

QString backupPlaceText(const QString& chosenFolder, const QString& defaultFolder)
{
    if (chosenFolder.isEmpty())
        return QStringLiteral("Yedek Klasörü : ") + QDir::toNativeSeparators(defaultFolder);
    return QStringLiteral("Yedek Dosyası : ") + QDir::toNativeSeparators(chosenBackupPath(chosenFolder));
}

QString readOnlyBackupText(const QString& database)
{
    return QStringLiteral("Yedek alınmadı: veritabanı salt okunur, bu oturumda ona hiçbir şey yazılamadı (elle "
                          "yerine konan yedekle aynı).\r\n")
        + platform::db::readOnlyWayOn(database);
}

QString backupMadeText(const QString& file)
{
    return QStringLiteral("Yedek alındı :\n") + QDir::toNativeSeparators(file);
}

// The settings are copied into the dialog, so the caller's object may change or go away while it
// is open. The mode is worked out here once and does not follow later changes.
TForm_Yedekleme::TForm_Yedekleme(const data::TAppSettings& settings, const QString& defaultFolder,
                                 QWidget* parent)
    : QDialog(parent), m_settings(settings), m_defaultFolder(defaultFolder), m_mode(backupMode(settings.Yedek))
{
    setObjectName(QStringLiteral("Form_Yedekleme"));
    setWindowTitle(QStringLiteral("Yedekleme İşlemi"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);

    prgbar = new QProgressBar(this);
    prgbar->setObjectName(QStringLiteral("prgbar"));
    prgbar->setTextVisible(false);
    // QProgressBar ignores values outside its range, so a step reported during the copy shows only
    // when it lies between 0 and 2.
    prgbar->setRange(0, 2);
    prgbar->setValue(0);
    Label_Yer = new QLabel(this);
    Label_Yer->setObjectName(QStringLiteral("Label_Yer"));
    Label1 = new QLabel(QStringLiteral("Seçimli Yedek için"), this);
    DirectoryEdit1 = new QLineEdit(this);
    DirectoryEdit1->setObjectName(QStringLiteral("DirectoryEdit1"));
    DirectoryButton = new QToolButton(this);
    DirectoryButton->setText(QStringLiteral("..."));
    Yedekal = new QPushButton(QStringLiteral("Yedek Al"), this);
    Yedekal->setObjectName(QStringLiteral("Yedekal"));
    BT_Cik = new QPushButton(QStringLiteral("Çıkış"), this);
    BT_Cik->setObjectName(QStringLiteral("BT_Cik"));
    // QDialog makes its push buttons auto-default. Without this, Enter in the folder field would
    // press one of them and could start a backup or close the window.
    for (QPushButton* b : {Yedekal, BT_Cik})
        b->setAutoDefault(false);
    ActionCik = platform::ui::addCommand(this, "ActionCik", QStringLiteral("Çıkış"), QKeySequence(Qt::Key_Escape));

    connect(ActionCik, &QAction::triggered, this, &QDialog::reject);
    // The button goes through the action, so that it and Esc share one way out.
    connect(BT_Cik, &QPushButton::clicked, ActionCik, &QAction::trigger);
    connect(Yedekal, &QPushButton::clicked, this, &TForm_Yedekleme::YedekalClick);
    connect(DirectoryEdit1, &QLineEdit::textChanged, this, &TForm_Yedekleme::showPlace);
    connect(DirectoryButton, &QToolButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), DirectoryEdit1->text());
        if (!folder.isEmpty())
            DirectoryEdit1->setText(QDir::toNativeSeparators(folder));
    });

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(Label1);
    folderRow->addWidget(DirectoryEdit1, 1);
    folderRow->addWidget(DirectoryButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BT_Cik);
    buttons->addStretch(1);
    buttons->addWidget(Yedekal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(3);
    layout->addWidget(prgbar);
    layout->addWidget(Label_Yer);
    layout->addLayout(folderRow);
    layout->addLayout(buttons);
    // The window's width; its height holds the line that says where the
    // backup goes.
    showPlace();
    // The label has its text by now, so the size hint counts its line. The height is at least 93:
    // a hint of 80 gives 93, a hint of 110 gives 110.
    setFixedSize(kWidth, std::max(93, layout->sizeHint().height()));

    if (m_mode == BackupMode::Automatic) {
        Yedekal->hide();
        // The left margin is 4, so 83 - 4 = 79 pixels go in front of "Çıkış" and its left edge
        // stands at 83 from the window's edge.
        buttons->insertSpacing(0, 83 - layout->contentsMargins().left());
        setWindowTitle(QStringLiteral("Ototmatik Yedekleme "));
    }
}

void TForm_Yedekleme::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mode != BackupMode::Automatic || m_started)
        return;
    // A window can get more than one show event, for instance when it is restored after being
    // minimized. The flag, set before the copy is queued, keeps it to one copy.
    m_started = true;
    // The copy runs once the window is on screen; it closes the window.
    QTimer::singleShot(0, this, [this] {
        // MakeBackup() closes the window, but WA_DeleteOnClose does not delete it until control
        // has left this function, so prgbar can still be used on the next line.
        MakeBackup();
        prgbar->setValue(prgbar->maximum());
    });
}

void TForm_Yedekleme::YedekalClick()
{
    MakeBackup();
}

void TForm_Yedekleme::showPlace()
{
    // A long path loses its middle on the line; the whole is its tip.
    const QString text = backupPlaceText(DirectoryEdit1->text(), m_defaultFolder);
    // 341 - 2 * 4 = 333 pixels, the width between the two margins.
    const int room = kWidth - 2 * kMargin;
    Label_Yer->setText(Label_Yer->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
    Label_Yer->setToolTip(text);
}

bool TForm_Yedekleme::ensureDefaultFolder()
{
    // QDir::mkdir makes a single level only, so the parent is made before the folder itself; a
    // path with more levels missing ends in the first message. cleanPath drops a final separator,
    // without which "C:/A/B/" would yield "C:/A/B" as its own parent instead of "C:/A".
    const QString parentFolder = QFileInfo(QDir::cleanPath(m_defaultFolder)).path();
    if (!QDir(parentFolder).exists() && !QDir().mkdir(parentFolder)) {
        platform::ui::messageDlg(QDir::toNativeSeparators(parentFolder) + QStringLiteral(" Klasörü açılamadı"),
                                 MsgKind::Error, unsigned(MsgButton::Ok));
        return false;
    }
    if (!QDir(m_defaultFolder).exists() && !QDir().mkdir(m_defaultFolder)) {
        platform::ui::messageDlg(QDir::toNativeSeparators(m_defaultFolder) + QStringLiteral(" Dosya Oluşturulamadı"),
                                 MsgKind::Error, unsigned(MsgButton::Ok));
        return false;
    }
    return true;
}

bool TForm_Yedekleme::MakeBackup()
{
    const QString chosen = DirectoryEdit1->text();
    // Decided once, before the copy: it selects the file name, whether a folder may be created,
    // and whether old backups are rotated.
    const bool intoDefault = chosen.isEmpty();
    bool made = false;
    QString written;
    // When the default folder cannot be made, its message has been shown and the copy is skipped.
    // The code below then still runs with made false, which closes the window in automatic mode.
    if (!intoDefault || ensureDefaultFolder()) {
        if (const QScreen* screen = this->screen())
            move(x(), screen->availableGeometry().top());
        const QString target = intoDefault
            ? QDir(m_defaultFolder).filePath(data::backupFileName(QDateTime::currentDateTime()))
            : chosenBackupPath(chosen);
        // The indexes measured afresh first, so that the engine's own
        // choices follow the books as they grew (and the copy carries the
        // measures); a failure there takes nothing from the backup.
        try {
            data::refreshIndexStatistics(m_settings.Name, m_settings.AdminPassword);
        } catch (const platform::db::DbError&) {
        }
        try {
            data::backupDatabase(m_settings.Name, m_settings.AdminPassword, target,
                                 [this](int step) { prgbar->setValue(step); });
            // Set only once backupDatabase has returned without throwing; rotation, the closing
            // message and the result depend on it.
            made = true;
            written = target;
        } catch (const platform::db::DbError& e) {
            // The causes are tested from the most specific to the general one, so read-only books
            // get their own advice and a full disk is told apart only in the last branch.
            prgbar->setValue(0);
            if (platform::db::isReadOnlyDatabase(e))
                platform::ui::messageDlg(readOnlyBackupText(m_settings.Name), MsgKind::Warning, unsigned(MsgButton::Ok));
            else if (platform::db::pathTakenForServer(m_settings.Name) || platform::db::pathTakenForServer(target))
                // A path the engine cannot take, told as such (in Turkish):
                // no engine's text beneath it.
                platform::ui::messageDlg(e.message(), MsgKind::Warning, unsigned(MsgButton::Ok));
            else
                platform::ui::showMessage(platform::ui::technicalFailure(
                    e.isDiskFull() ? data::kBackupDiskFullText
                                   : QStringLiteral("Yedek alınamadı; veritabanı değiştirilmedi."),
                    e.message()));
        }
        prgbar->setValue(0);
    }
    // Rotation waits for a complete copy, so a failed one never costs an older backup. In a chosen
    // folder nothing is deleted by it.
    if (made && intoDefault)
        rotate();
    // Asked for, the backup names the file it wrote before the program ends.
    if (made && m_mode == BackupMode::Ask)
        platform::ui::messageDlg(backupMadeText(written), MsgKind::Information, unsigned(MsgButton::Ok));
    // After an error the user leaves with "Çıkış"; the automatic mode ends.
    if (made || m_mode == BackupMode::Automatic)
        close();
    return made;
}

void TForm_Yedekleme::rotate()
{
    QStringList names;
    const QDir folder(m_defaultFolder);
    // Hidden and system files are listed too, or such backups would be missing from the count. The
    // name test keeps foreign files in the folder from being counted or picked for deletion.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (data::isBackupName(name))
            names << name;
    const QString oldest = backupToRotate(names, m_settings.YedekSayisi);
    // A file that cannot be deleted stays; the next exit tries again.
    if (!oldest.isEmpty())
        data::removeBackup(folder.filePath(oldest));
}

}  // namespace shell
