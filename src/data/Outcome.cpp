#include "data/Outcome.h"

#include "data/RecordStamp.h"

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
    o.status = Status::Failed;
    o.error = std::move(error);
    return o;
}

Outcome Outcome::failed(Check check, std::optional<platform::db::DbError> error)
{
    Outcome o = failed(std::move(error));
    o.check = std::move(check);
    return o;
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
    for (const Check& c : checks)
        if (c.stops && !c.question)
            return c;
    return std::nullopt;
}

}  // namespace data
