#pragma once
// The "Özel" commands: five menu commands, each bound by a small settings
// file OZEL_1.ZELP .. OZEL_5.ZELP in the program's folder to a program of the
// dealer's choice, and the district agriculture program ZELP_VEVAD.exe of
// the working folder.  Every program is started with the launch switch as
// its own argument.
#include <QString>

namespace shell {

constexpr int kOzelCommandCount = 5;

// One "Özel" command as its file sets it up.
struct OzelCommand {
    QString caption;   // of the command in the "Özel" menu
    QString program;   // path of the program; empty: nothing to start
    bool enabled = false;
};

// The design caption of command n (1 to 5): "Özel  1" .. "Özel  4", "Ozel  5".
QString ozelDesignCaption(int n);

// The file name of command n: "OZEL_1.ZELP" .. "OZEL_5.ZELP".
QString ozelFileName(int n);

// Reads command n from its file in the program folder.  A missing file gives
// a disabled command with its design caption and no program; a file without
// the keys gives "AA" and "AA" for the first command and empty texts for
// the others.
OzelCommand readOzelCommand(const QString& programFolder, int n);

// Starts the program of a command when a file exists at its path (relative
// paths are taken from the working folder), with the launch switch as its
// argument.  Nothing happens, and nothing is reported, when the file is
// missing or the start fails.  Answers whether a program was started.
bool startOzelProgram(const QString& program, const QString& workingFolder);

// The district agriculture program, looked up in the working folder.
inline const QString kIlceTarimProgram = QStringLiteral("ZELP_VEVAD.exe");

}  // namespace shell
