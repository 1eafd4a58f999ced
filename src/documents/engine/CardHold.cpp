#include "documents/engine/CardHold.h"

#include <QThread>

#include <algorithm>

namespace documents {

using platform::db::Query;

// Another document's lock lasts from its last step to its commit: up to
// three seconds of tries.
constexpr int kCardHoldTries = 150;
constexpr int kCardHoldPauseMs = 20;

std::optional<data::Check> holdCards(platform::db::Transaction& work, std::vector<HeldCard> cards)
{
    cards.erase(std::remove_if(cards.begin(), cards.end(), [](const HeldCard& c) { return c.second <= 0; }),
                cards.end());
    std::sort(cards.begin(), cards.end());
    cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
    for (const auto& [kind, recordNo] : cards) {
        const auto [table, missingText] = namedTable(kind);
        Query q(work, QStringLiteral("SELECT RECORD_CODE FROM %1 WHERE RECORD_NO = :R WITH LOCK").arg(table));
        q.bind(QStringLiteral("R"), recordNo);
        for (int tried = 1;; ++tried) {
            try {
                q.exec();
                break;
            } catch (const platform::db::DbError& e) {
                if (!e.isLockConflict() || tried >= kCardHoldTries)
                    throw;
                q.close();
                QThread::msleep(kCardHoldPauseMs);
            }
        }
        const bool there = !q.eof() && q.asInt(QStringLiteral("RECORD_CODE")) > 0;
        q.close();
        if (!there)
            return data::Check::error(missingText);
    }
    return std::nullopt;
}

std::vector<HeldCard> goodsCards(const GoodsLines& lines)
{
    std::vector<HeldCard> cards;
    for (int n = 1; n <= lines.count(); ++n)
        if (!lines.line(n).empty())
            cards.emplace_back(Named::Goods, lines.line(n).goods.RECORD_NO);
    return cards;
}

}  // namespace documents
