#include "documents/engine/CardHold.h"

#include "data/RecordStamp.h"
#include "data/SeasonGuard.h"
#include "data/Vocabularies.h"

#include <algorithm>

namespace documents {


std::optional<int> lockCard(platform::db::Transaction& work, Named kind, int recordNo)
{
    return data::lockRow(work, namedTable(kind).first, recordNo);
}

std::optional<data::Check> holdCards(platform::db::Transaction& work, std::vector<HeldCard> cards)
{
    return holdCards(work, std::move(cards), data::Check::error(data::kSezonKapaliDegismez));
}

namespace {

// The cards held in one order (kind, then number), each once; `self` is
// locked in its place without a look at its state.
std::optional<data::Check> holdInOrder(platform::db::Transaction& work, std::vector<HeldCard> cards,
                                       const std::optional<HeldCard>& self, const data::Check& seasonClosed)
{
    if (self)
        cards.push_back(*self);
    cards.erase(std::remove_if(cards.begin(), cards.end(), [](const HeldCard& c) { return c.second <= 0; }),
                cards.end());
    std::sort(cards.begin(), cards.end());
    cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
    for (const HeldCard& card : cards) {
        const auto& [kind, recordNo] = card;
        const std::optional<int> code = lockCard(work, kind, recordNo);
        if (self && card == *self)
            continue;
        if (!code || *code <= 0)
            return data::Check::error(namedTable(kind).second);
        if (kind == Named::SubAccount && *code == data::kEkHesapClosed)
            return seasonClosed;
    }
    return std::nullopt;
}

}  // namespace

std::optional<data::Check> holdCards(platform::db::Transaction& work, std::vector<HeldCard> cards,
                                     const data::Check& seasonClosed)
{
    return holdInOrder(work, std::move(cards), std::nullopt, seasonClosed);
}

std::optional<data::Check> holdCardsWithRow(platform::db::Transaction& work, std::vector<HeldCard> cards,
                                            HeldCard self)
{
    return holdInOrder(work, std::move(cards), self, data::Check::error(data::kSezonKapaliDegismez));
}

std::optional<Named> namedKindOf(const QString& table)
{
    for (const Named kind : {Named::Account, Named::Supplier, Named::Bank, Named::Warehouse, Named::Goods,
                             Named::Customer, Named::SubAccount, Named::Agent})
        if (namedTable(kind).first.compare(table, Qt::CaseInsensitive) == 0)
            return kind;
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
