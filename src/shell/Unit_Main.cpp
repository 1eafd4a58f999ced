#include "shell/Unit_Main.h"

#include "data/Rights.h"
#include "data/TotalsFold.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "shell/Unit_Background.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_Login.h"
#include "shell/Unit_Options.h"
#include "shell/Unit_Yedekleme.h"
#include "data/Backup.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace shell {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

const QString TMainForm::VersionText = QStringLiteral("V . m . 4 . 2");

QPointer<TMainForm> MainForm;

namespace {

// The height of the window's client area below its menu.
constexpr int kClientHeight = 54;
constexpr int kClientWidth = 802;

// A menu item's caption changed, its key still shown beside it.
void setMenuItemCaption(QAction* item, const QString& caption)
{
    const qsizetype tab = item->text().indexOf(u'\t');
    item->setText(tab < 0 ? caption : caption + item->text().mid(tab));
}

data::TOptions& options()
{
    static data::TOptions none;   // before the data module exists: nothing granted
    return data::ZELPData ? data::ZELPData->Options : none;
}

}  // namespace

TMainForm::TMainForm(const data::SettingsFolders& folders, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint
                      | Qt::WindowCloseButtonHint),
      m_folders(folders),
      m_login([](QWidget*) { return RunLogin(); })
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("e-vorn İşletme"));
    setProperty("helpFile", QStringLiteral("ZELP.HLP"));
    setPalette([this] {
        QPalette p = palette();
        p.setColor(QPalette::Window, platform::ui::fromWindowsColor(12639424));
        return p;
    }());
    setAutoFillBackground(true);

    buildActions();
    buildMenu();
    buildToolBar();
    m_createdOk = FormCreate();
}

bool TMainForm::FormCreate()
{
    // 1. The program needs a screen of at least 800 x 600.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->geometry().size();
        if (size.width() < 800 || size.height() < 600) {
            platform::ui::messageDlg(QStringLiteral("Ekran modunuzu 800*600 ayarlamanız gerekmektedir.!"),
                                     MsgKind::Warning, MsgButton::Abort | MsgButton::Help, 1003);
            return false;
        }
    }
    // 2. The daily payments window is still to come at an activation.
    IlkAktivasyon = true;
    // 3. The shortcuts are those of the actions (buildActions).
    // 4. The version.
    Hakknda1->setText(QStringLiteral("Hakkında (V.m.4.2)"));
    // 5. No window of the openers is held yet.
    clearWindowReferences();
    // 6. The "Özel" commands from their files.
    readOzelFiles();

    // A bar across the top of the desktop, centred on it, every title of
    // its menu in sight: those that do not fit in one row wrap into more.
    Panel1->setFixedHeight(kClientHeight);
    wrapMenuTitles(kClientWidth);
    int menuHeight = 0;
    for (const QMenuBar* row : menuRows())
        menuHeight += row->sizeHint().height();
    setFixedSize(kClientWidth, menuHeight + kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.left() + (desktop.width() - width()) / 2, desktop.top());
    }
    return true;
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first showing logs in; it runs once the window is on screen.
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        QTimer::singleShot(0, this, &TMainForm::FormShow);
    }
}

void TMainForm::FormShow()
{
    if (m_closing)
        return;
    // 1. The client area below the menu.
    Panel1->setFixedHeight(kClientHeight);
    // 2. Dates read and show as dd.MM.yy with "." throughout: the defaults
    //    of the program's formatter.
    // 3. The window takes the colour of the settings row.
    if (data::ZELPData && data::ZELPData->IBTable_ZELPAppOptions.isOpen()
        && !data::ZELPData->IBTable_ZELPAppOptions.isEmpty()) {
        auto& settings = data::ZELPData->IBTable_ZELPAppOptions;
        settings.last();
        setBackgroundColor(platform::ui::fromWindowsColor(settings.value(QStringLiteral("BACKGROUNDCOLOR")).toInt()));
    }
    // 4. The tool buttons show their glyphs only (buildToolBar).
    // 5. The login; cancelled, the program ends.
    if (!m_login || !m_login(this)) {
        close();
        return;
    }
    setWindowTitle(QStringLiteral("e-vorn (İşletme) / ( %1 ) - M").arg(data::CurrentUser));
    // 6. "Program Ayarları" or "Şifre Değiştir".
    applyUser(true);
    // 7. The items that the user's rights switch.
    applyAyarRights();
    // 8. The group editors of groups without a title.
    applyGroupTitles();
    // 9. The background picture.
    if (options().flag(QStringLiteral("ZEMINRES")) && Form_Background)
        Form_Background->show();
}

bool TMainForm::event(QEvent* event)
{
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TMainForm::FormActivate()
{
    if (Form_Bekleyiniz)
        Form_Bekleyiniz->hide();
    if (!m_toplamKatlayici && data::ZELPData && data::ZELPData->isConnected()) {
        // The rows of differences the documents add to the running totals
        // are folded in short steps whenever they pass a bound, for as
        // long as the program runs.  A failure is told once; the lists
        // still sum the rows, only slower.
        m_toplamKatlayici = new data::TotalsFolder(data::ZELPData->IBDatabase_ZELP, this);
        m_toplamKatlayici->failed = [](const platform::db::DbError& e) {
            platform::ui::showSaveFailure(
                platform::ui::technicalFailure(data::kToplamlarBirlestirilemediMesaji, QString()), &e);
        };
        m_toplamKatlayici->start();
    }
    if (!options().flag(QStringLiteral("GUNLUK_OD")) || !IlkAktivasyon)
        return;
    IlkAktivasyon = false;
    // The daily payments window comes with the payments of the suppliers;
    // until it is there, the activation opens nothing.
    if (windowReady(openerRow(OpenerId::ShowGunlukOdemeler))) {
        const auto [first, last] = gunlukOdemelerDonemi(QDate::currentDate(), options().GUNLUK_SAY);
        open(OpenerId::ShowGunlukOdemeler, {first, last});
    }
}

std::pair<QDate, QDate> TMainForm::gunlukOdemelerDonemi(const QDate& today, const QString& gunlukSay)
{
    // One digit; anything else counts no days.
    const QChar digit = gunlukSay.isEmpty() ? QChar(u'0') : gunlukSay.at(0);
    const int days = digit.isDigit() ? digit.digitValue() : 0;
    return {today, today.addDays(days)};
}

void TMainForm::setBackgroundColor(const QColor& colour)
{
    if (!colour.isValid())
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    update();
}

void TMainForm::showUserInCaption(const QString& suffix)
{
    setWindowTitle(QStringLiteral("e-vorn / ( %1 )").arg(data::CurrentUser) + suffix);
}

void TMainForm::applyUser(bool firstLogin)
{
    const QString user = data::CurrentUser;
    if (!data::isMainUser(user)) {
        setMenuItemCaption(ProgramAyarlar1, QStringLiteral("Şifre Değiştir"));
        if (!firstLogin)
            showUserInCaption(QStringLiteral(" - P"));
        return;
    }
    ProgramAyarlar1->setEnabled(true);
    setMenuItemCaption(ProgramAyarlar1, QStringLiteral("Program Ayarları"));
    setWindowTitle(firstLogin ? QStringLiteral("e-vorn (işletme) - M") : QStringLiteral("e-vorn - P"));
}

void TMainForm::applyAyarRights()
{
    const data::TOptions& o = options();
    BayiTanm1->setEnabled(o.flag(QStringLiteral("AYAR_BAYI")));
    MteriGruplar2->setEnabled(o.flag(QStringLiteral("AYAR_MUSTERI")));
    EkHesapGruplar2->setEnabled(o.flag(QStringLiteral("AYAR_EKHESAP")));
    MalGruplar2->setEnabled(o.flag(QStringLiteral("AYAR_MAL")));
    CariGruplar2->setEnabled(o.flag(QStringLiteral("AYAR_CARI")));
    FirmaGruplar1->setEnabled(o.flag(QStringLiteral("AYAR_FIRMA")));
    KomisyoncuGrupDzenle1->setEnabled(o.flag(QStringLiteral("AYAR_KOMIS")));
    lemSaylar2->setEnabled(o.flag(QStringLiteral("AYAR_ISLEM")));
}

void TMainForm::applyGroupTitles()
{
    if (!data::ZELPData || !data::ZELPData->IBTable_ZELPAppOptions.isOpen()
        || data::ZELPData->IBTable_ZELPAppOptions.isEmpty())
        return;
    auto& settings = data::ZELPData->IBTable_ZELPAppOptions;
    settings.last();
    const auto titled = [&](const char* column) {
        return !settings.value(QString::fromLatin1(column)).toString().isEmpty();
    };
    // Only switched off here: a title given later counts from the next start.
    const std::pair<QAction*, const char*> items[] = {
        {MusteriGrup2Dzenle1, "MUSTERIGRUP2TITLE"}, {MusteriGrup3Dzenle1, "MUSTERIGRUP3TITLE"},
        {EkHesapGrup2Dzenle1, "EKHESAPGRUP2TITLE"}, {EkHesapGrup3Dzenle1, "EKHESAPGRUP3TITLE"},
        {MalGrup2Dzenle1, "MALGRUP2TITLE"},         {CariGrup2Dzenle1, "CARIGRUP2TITLE"},
    };
    for (const auto& [item, column] : items)
        if (!titled(column))
            item->setEnabled(false);
}

// --- shell commands ------------------------------------------------------------

void TMainForm::Action_OptionsExecute()
{
    if (data::isMainUser(data::CurrentUser))
        showOptionsWindow();
    else
        ShowKullaniciSifre();
}

void TMainForm::showOptionsWindow()
{
    // Made at start-up; a main window without the start-up makes its own.
    if (!Form_Options)
        Form_Options = new TForm_Options(this);
    Form_Options->setWindowState(Qt::WindowNoState);
    Form_Options->exec();
    // Whoever is logged in stays so, and the caption says what it said.
}

void TMainForm::ShowKullaniciSifre()
{
    // A changed password is used at once: the user logs in again.
    if (open(OpenerId::ShowKullaniciSifre) == QDialog::Accepted)
        Action_KullaniciExecute();
}

void TMainForm::Action_KullaniciExecute()
{
    if (!m_login || !m_login(this)) {
        close();
        return;
    }
    // The rights of the new user switch the same items as at first show.
    applyAyarRights();
    applyUser(false);
}

void TMainForm::RxSpeedButton_CikisClick()
{
    if (platform::ui::messageDlg(QStringLiteral("Programdan Çıkmak İstediğinizden Emin misiniz ?"),
                                 MsgKind::Warning, MsgButton::Yes | MsgButton::No)
        == MsgButton::Yes)
        close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Closing needs no confirmation of its own.
    event->accept();
    if (m_closing)
        return;
    m_closing = true;
    FormClose();
}

void TMainForm::FormClose()
{
    if (data::ZELPData)
        data::ZELPData->CloseDatabase();
    ShowYedekleme();
    emit programEnds();
}

bool TMainForm::backupOffered(const QString& yedek)
{
    return backupMode(yedek) != BackupMode::None;
}

void TMainForm::ShowYedekleme()
{
    if (!data::ZELPData || !backupOffered(data::ZELPData->AppSettings.Yedek))
        return;
    // The daily copy never ends without a word: a backup that cannot be
    // made says why, to the user or, with nobody there, on the error output.
    if (!backupPossible(data::ZELPData->AppSettings)) {
        const QString text =
            backupNeedsAdminPasswordText(QDir(m_folders.program).filePath(QStringLiteral("KURULUM.INI")));
        if (m_unattendedExit)
            std::fprintf(stderr, "%s\n",
                         QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toLocal8Bit().constData());
        else
            platform::ui::messageDlg(text, MsgKind::Warning, unsigned(MsgButton::Ok));
        return;
    }
    if (m_unattendedExit && backupMode(data::ZELPData->AppSettings.Yedek) != BackupMode::Automatic)
        return;
    auto* form = new TForm_Yedekleme(data::ZELPData->AppSettings,
                                     m_backupFolder.isEmpty() ? data::defaultBackupFolder() : m_backupFolder, this);
    form->exec();
}

}  // namespace shell
