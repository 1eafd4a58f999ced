#pragma once
// Update scripts (*.UDP) of E_VORN_TXT_UPDATE: the file, its run item by item
// and the lines the run writes to UPDATE.LOG.  No widget: the window gives
// the statement runner, the questions and the log as functions.
//
// Line 1 is the update's name, line 4 the question asked before anything is
// applied, items follow one a line: SQL lines gather into a statement (its
// first line is its label), "T*****" runs it (a failure goes on), "K*****"
// runs it (a failure makes the run "KISMI" and asks whether to go on), and
// "INIYAZ"/"INIDEG"/"INISIL" are followed by TYPE, SECTION, KEY and VALUE.
#include "data/Outcome.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform::ini {
class IniFile;
}

namespace service {

inline const QString kResultPartial = QStringLiteral("KISMI");
inline const QString kResultSuccess = QStringLiteral("BAŞARILI");
inline const QString kResultFailure = QStringLiteral("BAŞARISIZ");
// A run of this name that fails leaves no row in ZELPUPDATE.
inline const QString kUnrecordedFailure = QStringLiteral("P_TO_PS.TXT");

struct UpdateScript {
    QString name;       // line 1
    QString question;   // line 4
    QStringList items;  // line 5 onward
};

// Reads a script file (ANSI text, code page 1254; CRLF or LF lines).
// Answers nothing and sets `error` when the file cannot be read.
std::optional<UpdateScript> readUpdateScript(const QString& path, QString* error);

// What a run needs from the window.
struct ScriptHost {
    // Runs one statement and commits it; throws platform::db::DbError.
    std::function<void(const QString& statement)> execute;
    // A question with Yes and No; true for Yes.
    std::function<bool(const QString& question)> ask;
    // The label of the statement about to run (the window's memo).
    std::function<void(const QString& label)> showLabel;
    // One line of UPDATE.LOG.
    std::function<void(const QString& line)> log;
    // ZELP.INI; null when it could not be opened (INI commands then fail).
    platform::ini::IniFile* ini = nullptr;
};

// The question asked before the run: line 4, "\n\r", "İşlemi Onaylıyormusunuz".
QString confirmationQuestion(const UpdateScript& script);

// Runs the items.  Asks the confirmation first (refused: nothing is logged,
// and the run is unchanged); `openLog` is called after it, then the header
// is logged with `when`.  A run that went through answers its result word
// (`word`): "BAŞARISIZ" when no line other than an INI command followed the
// header, else "KISMI" when a K statement failed, or "BAŞARILI".  It is
// written when it read a line and went to its end; it failed when it read
// none, or when the user stopped it at a failed item: then its check says
// "İŞLEM KESİLDİ." with the failed item (a statement's label, or an INI
// command with its values) as detail; the items before it stay applied,
// those after it did not run.
data::Outcome runUpdateScript(const UpdateScript& script, ScriptHost& host, const QDateTime& when,
                              const std::function<void()>& openLog = {});

// The log's header (an empty line, two rows of stars around the name and
// the moment, an empty line) and footer.
QStringList updateLogHeader(const QString& name, const QDateTime& when);
QStringList updateLogFooter(const QString& name, const QString& resultWord);

// True when a run with this name and result is recorded in ZELPUPDATE.
bool recordsRun(const QString& name, const QString& resultWord);

}  // namespace service
