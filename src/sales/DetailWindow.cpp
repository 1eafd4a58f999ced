/*
 * Small helpers around date edits and message boxes for the detail windows. An empty date is held
 * as kZeroDate, the edits' minimum: setValue writes it for an invalid date and valueOf turns it
 * back into a null QDate.
 */
#include "sales/DetailWindow.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/DbErrors.h"
#include "shell/Openers.h"

#include <QDateEdit>

namespace sales::detailwindow {

namespace {

const QDate kZeroDate(1899, 12, 30);

}  // namespace

using platform::ui::MsgButton;
using platform::ui::MsgKind;

QDateEdit* dateEdit(QWidget* parent)
{
    auto* e = new QDateEdit(parent);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setMinimumDate(kZeroDate);
    // Qt shows this text in place of the minimum date; it is a blank because an empty string would
    // switch the feature off.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDate(kZeroDate);
    return e;
}

QDate valueOf(const QDateEdit* e) { return e->date() == e->minimumDate() ? QDate() : e->date(); }

void setValue(QDateEdit* e, const QDate& d) { e->setDate(d.isValid() ? d : kZeroDate); }

bool granted(const char* flag, const QString& refusal)
{
    if (data::ZELPData->Options.flag(QLatin1String(flag)))
        return true;
    shell::announceRefusal(refusal);
    return false;
}

bool yes(const QString& text, MsgKind kind)
{
    return platform::ui::messageDlg(text, kind, MsgButton::Yes | MsgButton::No) == MsgButton::Yes;
}

void tell(const QString& text, MsgKind kind)
{
    platform::ui::messageDlg(text, kind, unsigned(MsgButton::Ok));
}

bool showOutcome(const DetailOutcome& outcome, QWidget* parent)
{
    for (const auto& m : outcome.messages)
        platform::ui::showMessage(m, parent);
    // Messages already shown stand in for the error, except that a lost connection is reported as
    // well.
    if (outcome.error && (outcome.messages.empty() || outcome.error->isConnectionLost()))
        platform::ui::showDbError(*outcome.error);
    return outcome.ok;
}

}  // namespace sales::detailwindow
