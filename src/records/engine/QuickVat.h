#pragma once
// The quick VAT change without widgets: the rates the goods use, the checks
// of a change and the replacement of one rate by another on every live
// goods row in one unit of work.
#include "platform/db/Database.h"
#include "data/Outcome.h"

#include <QString>

#include <vector>

namespace records {

// The distinct VAT rates of every goods row, live or not, ascending: one
// query through the reader.
std::vector<double> readVatRates(platform::db::ReadHandle reader);

// The first check of a change that fails, in order: a negative new rate, a
// new rate of 0 (a question, unless already answered), equal rates, an old
// rate no goods row has; none when the change may go on.
std::optional<data::Check> checkVatRates(int oldRate, int newRate, const std::vector<double>& rates, bool zeroConfirmed);

// " Kdv 18 olanları 8 ..." : the question before the change.
QString vatQuestion(int oldRate, int newRate);

extern const QString kVatDone;
extern const QString kVatFailed;

// In a fresh read-committed unit of work: every live goods row with the old
// rate, read there with its stamp, gets the new one while its stamp stands.
// Changed answers the row's message (its name, "\n\r" and the changed
// text); a failure the database error with its text (or its own message) as
// the check.  All or nothing.
data::Outcome replaceVatRate(platform::db::Connection& connection, int oldRate, int newRate);

}  // namespace records
