#include "data/Outcome.h"

#include "data/RecordStamp.h"
#include "platform/db/DbErrorText.h"

#include <algorithm>

namespace data {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

Check told(const QString& text, CheckKind kind, const QString& input, int helpContext)
{
    Check c;
    c.text = text;
    c.kind = kind;
    c.input = input;
    c.helpContext = helpContext;
    return c;
}

}  // namespace

Check Check::error(const QString& text, const QString& input, int helpContext)
{
    return told(text, CheckKind::Error, input, helpContext);
}

Check Check::warning(const QString& text, const QString& input, int helpContext)
{
    return told(text, CheckKind::Warning, input, helpContext);
}

Check Check::ask(const QString& text, CheckKind kind, int helpContext)
{
    Check c = told(text, kind, {}, helpContext);
    c.question = true;
    return c;
}

Check Check::focusOnly(const QString& input)
{
    Check c;
    c.input = input;
    return c;
}

Check& Check::at(int gridLine, int gridColumn)
{
    line = gridLine;
    column = gridColumn;
    return *this;
}

Check& Check::withDetail(const QString& text)
{
    detail = text;
    return *this;
}

platform::ui::Message messageOf(const Check& check)
{
    platform::ui::Message m;
    m.text = check.text;
    m.detail = check.detail;
    switch (check.kind) {
    case CheckKind::Error: m.kind = MsgKind::Error; break;
    case CheckKind::Warning: m.kind = MsgKind::Warning; break;
    case CheckKind::Information: m.kind = MsgKind::Information; break;
    case CheckKind::Confirmation: m.kind = MsgKind::Confirmation; break;
    case CheckKind::Custom: m.kind = MsgKind::Custom; break;
    }
    m.buttons = check.question    ? MsgButton::Yes | MsgButton::No
              : check.yesButton ? unsigned(MsgButton::Yes)
                                : unsigned(MsgButton::Ok);
    if (check.helpContext != 0)
        m.buttons |= unsigned(MsgButton::Help);
    m.helpContext = check.helpContext;
    return m;
}

Outcome Outcome::writtenAs(int key)
{
    Outcome o;
    o.status = Status::Written;
    o.key = key;
    return o;
}

Outcome Outcome::unchanged()
{
    Outcome o;
    o.status = Status::Unchanged;
    return o;
}

Outcome Outcome::refused(Check check)
{
    Outcome o;
    o.status = Status::Refused;
    o.check = std::move(check);
    return o;
}

Outcome Outcome::changed(Check check)
{
    Outcome o;
    o.status = Status::Changed;
    o.check = std::move(check);
    return o;
}

Outcome Outcome::failed(std::optional<platform::db::DbError> error)
{
    Outcome o;
    if (error)
        failWith(o, *error);
    return o;
}

Outcome Outcome::failed(Check check, std::optional<platform::db::DbError> error)
{
    Outcome o = failed(std::move(error));
    if (o.status == Status::Failed)
        o.check = std::move(check);
    return o;
}

void failWith(Outcome& out, const platform::db::DbError& error)
{
    if (error.isValueRefused() || platform::db::isValueOutOfRange(error)) {
        // Refused before the engine saw it, or by the engine's range check,
        // in its own Turkish words.
        out.status = Outcome::Status::Refused;
        out.check = Check::error(platform::db::ownMessageOf(error));
        out.error.reset();
        return;
    }
    out.status = Outcome::Status::Failed;
    out.error = error;
}

Outcome changedOutcome(const std::optional<Check>& message)
{
    return Outcome::changed(message.value_or(Check{}));
}

Outcome changedOutcome(quint8 code)
{
    return changedOutcome(data::recordChangedMessage(code));
}

std::optional<Check> firstRefusal(const Checks& checks)
{
    const auto refuses = [](const Check& c) { return c.stops && !c.question; };
    for (auto it = checks.begin(); it != checks.end(); ++it) {
        if (!refuses(*it))
            continue;
        Check refusal = *it;
        // A check that only moves the focus is told by the message the
        // window shows after it; the refusal keeps its input unless that
        // message names one of its own.
        if (refusal.text.isEmpty()) {
            const auto told = std::find_if(it + 1, checks.end(),
                                           [&](const Check& c) { return refuses(c) && !c.text.isEmpty(); });
            if (told != checks.end() && !told->input.isEmpty())
                refusal = *told;
            else if (told != checks.end()) {
                refusal.text = told->text;
                refusal.detail = told->detail;
                refusal.kind = told->kind;
                refusal.helpContext = told->helpContext;
                refusal.yesButton = told->yesButton;
                refusal.closesWindow = told->closesWindow;
            }
        }
        return refusal;
    }
    return std::nullopt;
}

}  // namespace data
