#pragma once
// The one answer of every write and the one message of every engine, the
// data module and the service programs, without widgets.
//
// A Check is one message an engine, the data module or a service program
// words for the window that called it: its text (empty: only the focus
// moves), the engine's own text beneath it for finding the cause (detail),
// its kind, its help context, whether it asks the user (Yes goes on,
// anything else stops the save), and the key of the input it concerns.  As
// one step of an engine's checks before a save, the engine names the input;
// the window's frame turns the key into a widget, and chooses the buttons
// from the kind of check.  Only the widget edge makes a box of it
// (messageOf).
//
// An Outcome is the one answer of every write, whichever engine makes it:
// written (with the new key, and what else the write came to: a second key,
// an amount, a word), unchanged (nothing to write), refused (with the check
// that refused it), changed by someone else (a stamp check failed; the check
// carries the data module's word) or failed (with the engine's error, when
// there was one, and the engine's own failure message when it words one).
// What a write's steps told on the way travels with it, in order, before
// its check.
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QString>

#include <optional>
#include <vector>

namespace data {

enum class CheckKind { Error, Warning, Information, Confirmation, Custom };   // Custom: the box of the program's title

struct Check {
    QString text;                       // empty: only the focus moves
    QString detail;                     // the engine's own text, for finding the cause; shown beneath
    CheckKind kind = CheckKind::Error;
    int helpContext = 0;                // of ZELP.HLP; 0: none, and no Help button
    bool question = false;              // Yes goes on, anything else stops the save
    bool stops = true;                  // a check that only tells lets the save go on
    bool closesWindow = false;          // after the message the window closes
    bool yesButton = false;             // a told check whose one button reads "Evet" (older boxes)
    QString input;                      // the key of the input it concerns; empty: none
    int line = 0;                       // a grid input: the line (0: the grid itself)
    int column = 0;                     // a grid input: the column of that line

    // The builders an engine writes its checks with.
    static Check error(const QString& text, const QString& input = {}, int helpContext = 0);
    static Check warning(const QString& text, const QString& input = {}, int helpContext = 0);
    static Check ask(const QString& text, CheckKind kind, int helpContext = 0);
    static Check focusOnly(const QString& input);
    Check& at(int gridLine, int gridColumn);
    Check& withDetail(const QString& text);
};
using Checks = std::vector<Check>;

// The box a check shows: Yes/No for a question, OK otherwise, with Help when
// it has a help context, and its detail beneath.
platform::ui::Message messageOf(const Check& check);

// The first check that stops a save without asking: what a write function
// refuses with when its caller did not run the checks, or ran them on other
// values.  Questions and checks that only tell are left to the window.  A
// check that only moves the focus takes the text of the first refusal
// after it that has one (the message its window shows then).
std::optional<Check> firstRefusal(const Checks& checks);

struct Outcome {
    enum class Status { Written, Unchanged, Refused, Changed, Failed };
    Status status = Status::Failed;
    int key = 0;                                  // Written: the new document's key or number, or the rows written
    int otherKey = 0;                             // Written: a second row written with it (a cash sale's collection)
    double amount = 0;                            // Written: the sum it came to (a re-distribution's amount)
    QString word;                                 // the word it came to (an update run's result word)
    Checks told;                                  // what the write's steps told, in order, before the check
    std::optional<Check> check;                   // Refused, Changed: why; Failed: the engine's failure message
    std::optional<platform::db::DbError> error;   // Failed: the engine's word, when it gave one

    bool written() const { return status == Status::Written; }

    static Outcome writtenAs(int key);
    static Outcome unchanged();
    static Outcome refused(Check check);
    static Outcome changed(Check check);
    static Outcome failed(std::optional<platform::db::DbError> error = std::nullopt);
    static Outcome failed(Check check, std::optional<platform::db::DbError> error = std::nullopt);
};

// An engine error met by a write: the outcome failed with it, or, for a
// value the database could not hold (platform::db::DbError::isValueRefused:
// text outside the code page or longer than its column, no real date, a
// number that is none), refused in its Turkish words with nothing written.
// Outcome::failed answers the same.
void failWith(Outcome& out, const platform::db::DbError& error);

// A row changed or deleted by another user: the data module's message for
// it (none: a changed outcome without a box).
Outcome changedOutcome(const std::optional<Check>& message);
// The same for a result of CheckRecordChanged (none for 254).
Outcome changedOutcome(quint8 code);

// The save-failed message of the entry windows and cards (help context 1115).
extern const QString kKayitHatasiMesaji;
constexpr int kKayitHatasiHelp = 1115;

}  // namespace data
