/*
 * Decides which moves a received cheque or note may make and which state follows, and does the
 * arithmetic of cashing and endorsing it. It touches no database: callers pass in the stored
 * values, ask refuseMove first and take stateAfter only for an allowed move. Amounts are compared
 * and summed as whole cents. EndorsementSelection alone keeps state, running sums that mark and
 * unmark change and average reads.
 */
#include "collections/engine/PaperStates.h"

#include "platform/text/Format.h"
#include "platform/text/Money.h"

namespace collections {

namespace {

bool isIn(int durum, PaperState s) { return durum == data::code(s); }

}  // namespace

std::optional<QString> refuseMove(int durum, PaperMove move)
{
    switch (move) {
    case PaperMove::Cash:
        if (!isIn(durum, PaperState::InHand))
            return QStringLiteral("Bu Çek / Senet elde değil. Tahsilat yapılamaz.");
        break;
    case PaperMove::Endorse:
        if (!isIn(durum, PaperState::InHand))
            return QStringLiteral("Bu Çek / Senet elde değil. Ciro edilemez.");
        break;
    case PaperMove::CancelEndorsement:
        if (!isIn(durum, PaperState::Endorsed))
            return isIn(durum, PaperState::Collected)
                       ? QStringLiteral("Bu Çek / Senet tahsil edilmiş. Cirosu iade alınamaz.")
                       : QStringLiteral("Bu Çek / Senet ciro edilmemiş. Ciro iadesi yapılamaz.");
        break;
    case PaperMove::BankPayment:
        if (!isIn(durum, PaperState::Endorsed))
            return QStringLiteral("Bu Çek / Senet bankaya ciro edilmiş değil. Banka tahsili yapılamaz.");
        break;
    case PaperMove::DeleteCashing:
        if (!isIn(durum, PaperState::InHand) && !isIn(durum, PaperState::Collected))
            return QStringLiteral("Bu Çek / Senet ciro edilmiş. Tahsilatı silinemez.");
        break;
    }
    return std::nullopt;
}

PaperState stateAfter(PaperMove move, bool paidInFull)
{
    switch (move) {
    case PaperMove::Cash:
        return paidInFull ? PaperState::Collected : PaperState::InHand;
    case PaperMove::Endorse:
        return PaperState::Endorsed;
    case PaperMove::BankPayment:
        return PaperState::Collected;
    case PaperMove::CancelEndorsement:
    case PaperMove::DeleteCashing:
        break;
    }
    return PaperState::InHand;
}

bool isCheque(int recordCode)
{
    return recordCode == data::code(data::CekSenetKind::CustomerCheque)
           || recordCode == data::code(data::CekSenetKind::AgentCheque);
}

bool isCustomerPaper(int recordCode)
{
    return recordCode == data::code(data::CekSenetKind::CustomerCheque)
           || recordCode == data::code(data::CekSenetKind::CustomerNote);
}

Cashing applyCashing(double meblag, double odenen, double amount)
{
    using platform::text::toCents;
    Cashing c;
    // Summed in whole cents so that a last instalment matches exactly: with meblag 100.00 and
    // odenen 30.00, an amount of 70.00 gives 10000 and pays in full, while 70.01 gives 10001 and
    // is refused.
    const qint64 paid = toCents(odenen) + toCents(amount);
    if (paid > toCents(meblag)) {
        // A refused result leaves odenen at 0, so callers must test refused before storing the
        // total.
        c.refused = true;
        return c;
    }
    c.odenen = double(paid) / 100.0;
    c.paidInFull = paid == toCents(meblag);
    return c;
}

qint64 EndorsementSelection::weight(const QDate& vade, const QDate& today)
{
    // The day count is widened by one away from zero: due tomorrow weighs 2, due yesterday -2.
    const qint64 d = today.daysTo(vade);
    if (d > 0)
        return d + 1;
    if (d < 0)
        return d - 1;
    return 0;
}

void EndorsementSelection::mark(double amount, const QDate& vade, const QDate& today)
{
    const qint64 cents = platform::text::toCents(amount);
    m_cents += cents;
    ++m_count;
    m_weighted += weight(vade, today) * cents;
}

void EndorsementSelection::unmark(double amount, const QDate& vade, const QDate& today)
{
    // Takes back what mark added only if amount, vade and today are the same as then; another
    // today leaves a remainder in m_weighted.
    const qint64 cents = platform::text::toCents(amount);
    m_cents -= cents;
    --m_count;
    m_weighted -= weight(vade, today) * cents;
}

void EndorsementSelection::clear()
{
    m_cents = 0;
    m_count = 0;
    m_weighted = 0;
}

EndorsementSelection::Average EndorsementSelection::average(const QDate& today) const
{
    // Also keeps the division below from a zero total.
    if (m_cents <= 0)
        return {today, 0};
    // The offset is truncated toward zero; the date then moves one day away
    // from today, as the weights counted the due day itself.
    const qint64 offset = m_weighted / m_cents;
    QDate date = today.addDays(offset);
    // Takes the extra day of the weights off again: 100.00 due in 10 days and 300.00 due in 2 give
    // (11 * 10000 + 3 * 30000) / 40000 = 5, hence today plus 4.
    date = today >= date ? date.addDays(1) : date.addDays(-1);
    return {date, today.daysTo(date)};
}

QString endorsementDescription(const QDate& vade, bool cheque)
{
    return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), vade)
           + (cheque ? QStringLiteral(" Vadeli Çek Ciro İşlemi") : QStringLiteral(" Vadeli Senet Ciro İşlemi"));
}

}  // namespace collections
