/*
 * Fills five commands of the main window from ini files in the program folder and starts the
 * programs they name. readOzelFiles sets each action's caption and enabled state and stores the
 * program name in a global, which the matching handler later passes to startOzelProgram. Until it
 * has run, those globals are empty and the handlers start nothing.
 */
#include "shell/Ozel.h"

#include "data/Unit_ZELPData.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Process.h"
#include "platform/ui/Messages.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace shell {

QString ozelDesignCaption(int n)
{
    // The fifth was written without the dotted capital in the original menu.
    return n == 5 ? QStringLiteral("Ozel  5") : QStringLiteral("Özel  %1").arg(n);
}

QString ozelFileName(int n)
{
    return QStringLiteral("OZEL_%1.ZELP").arg(n);
}

OzelCommand readOzelCommand(const QString& programFolder, int n)
{
    OzelCommand command;
    const QString file = QDir(programFolder).filePath(ozelFileName(n));
    // Without the file, the program stays empty and enabled keeps the default of OzelCommand.
    if (!QFileInfo(file).isFile()) {
        command.caption = ozelDesignCaption(n);
        return command;
    }
    // Used per key: an OZEL_1.ZELP without PROGRAM gives AA as the program, while for n = 2 to 5
    // the missing key gives an empty string.
    const QString fallback = n == 1 ? QStringLiteral("AA") : QString();
    const platform::ini::IniFile ini(file);
    command.caption = ini.readString(QStringLiteral("OZEL"), QStringLiteral("BASLIK"), fallback);
    command.program = ini.readString(QStringLiteral("OZEL"), QStringLiteral("PROGRAM"), fallback);
    command.enabled = true;
    return command;
}

bool startOzelProgram(const QString& program, const QString& workingFolder)
{
    if (program.isEmpty())
        return false;
    // A relative name is resolved against the working folder, not the program folder that holds
    // the ini files; an absolute path stays as it is.
    const QString path = QDir(workingFolder).absoluteFilePath(program);
    if (!QFileInfo(path).isFile())
        return false;
    return platform::os::startProgram(path, {platform::os::kLaunchSwitch}, workingFolder);
}

// --- the main window's Özel commands ---------------------------------------

QString OzelProgram1;
QString OzelProgram2;
QString OzelProgram3;
QString OzelProgram4;
QString OzelProgram5;

namespace {

QString* ozelProgram(int n)
{
    static QString* const programs[] = {&OzelProgram1, &OzelProgram2, &OzelProgram3, &OzelProgram4,
                                        &OzelProgram5};
    // n counts from 1 and is not checked here, so callers must keep it within 1 to 5.
    return programs[n - 1];
}

}  // namespace

void TMainForm::readOzelFiles()
{
    QAction* const actions[] = {Act_OZEL_1, Act_OZEL_2, Act_OZEL_3, Act_OZEL_4, Act_OZEL_5};
    for (int n = 1; n <= kOzelCommandCount; ++n) {
        const OzelCommand command = readOzelCommand(m_folders.program, n);
        QAction* action = actions[n - 1];
        action->setText(command.caption);
        action->setEnabled(command.enabled);
        *ozelProgram(n) = command.program;
    }
}

void TMainForm::c() { startOzelProgram(OzelProgram1, m_folders.working); }
void TMainForm::Act_OZEL_2Execute() { startOzelProgram(OzelProgram2, m_folders.working); }
void TMainForm::Act_OZEL_3Execute() { startOzelProgram(OzelProgram3, m_folders.working); }
void TMainForm::Act_OZEL_4Execute() { startOzelProgram(OzelProgram4, m_folders.working); }
void TMainForm::Act_OZEL_5Execute() { startOzelProgram(OzelProgram5, m_folders.working); }

void TMainForm::leTarmListesi21Click()
{
    // Without the right the program is not started, and the user sees the reason only when
    // MESAJ_VER is on.
    if (!rightsGranted({QStringLiteral("GENEL_ILCE_TAR")})) {
        announceRefusal(QStringLiteral("İlçe Tarım Listesini Görme Hakkınız Verilmemiştir."));
        return;
    }
    startOzelProgram(kIlceTarimProgram, m_folders.working);
}

}  // namespace shell
