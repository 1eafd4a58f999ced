#pragma once
// How the small editors (groups, cities and districts, quick prices, quick
// VAT) show what their engines answer.
#include "data/Outcome.h"

#include <functional>

class QAction;
class QDialog;
class QWidget;

namespace records {

// The question before unsaved changes are dropped.
inline const QString kLoseChanges = QStringLiteral("Değişikleri kaybedeceksiniz! Emin misiniz?");

// The box of a write that did not take: its check's box (OK, and Help when
// the check names a help context), a failure's engine error text beneath;
// nothing for a written outcome or a check without a text.
void showOutcome(const data::Outcome& outcome, QWidget* parent = nullptr);

// A yes/no confirmation; true for Yes.
bool confirmYesNo(const QString& text, int helpContext = 0);

// Runs an editor's write: written, the lookup tables are refreshed and the
// editor is accepted; otherwise the outcome is shown; a database error is
// shown, never thrown.
void applyEdit(QDialog* editor, const std::function<data::Outcome()>& write,
               const std::function<void()>& refresh);

// The editor's Esc command "Action_Cik", for the whole window.
QAction* addEscapeCommand(QWidget* editor);

// An editor made for one opening, shown when its list reads (FormShow true);
// freed and null when it does not or a database error (shown) stops it.
QWidget* shownOrFreed(QDialog* editor, const std::function<bool()>& formShow);

}  // namespace records
