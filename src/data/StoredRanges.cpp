#include "data/StoredRanges.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace data {

const std::vector<StoredRange>& storedRanges()
{
    static const std::vector<StoredRange> ranges{
        // The settings row, as the settings window takes it.
        {"ZELPAPPOPTIONS", "INDIRIM", kPercentage},
        {"ZELPAPPOPTIONS", "KDV", kPercentage},
        {"ZELPAPPOPTIONS", "KAR", {0, 999}},
        {"ZELPAPPOPTIONS", "VADEFARKIORANI", {0, 999.9}},
        // The goods card.
        {"MAL", "KDVORANI", kPercentage},
        {"MAL", "VADEFARKIORANI", kPercentage},
        {"MAL", "KARORANI", kPercentage},
        {"MAL", "KRITIKSEVIYE", {0, 65535}},
        // The sub-account card: the days a sale is due in.
        {"EKHESAP", "VADEGUN", {0, 240}},
        // The lines of a sales invoice and of an invoiced purchase.
        {"SATISFATURAKALEM", "ISKONTO1", kPercentage},
        {"SATISFATURAKALEM", "ISKONTO2", kPercentage},
        {"SATISFATURAKALEM", "KDVORANI", kPercentage},
        {"ALISKALEM", "ISKONTO1", kPercentage},
        {"ALISKALEM", "ISKONTO2", kPercentage},
        {"ALISKALEM", "ISKONTO3", kPercentage},
        {"ALISKALEM", "KDVORANI", kPercentage},
    };
    return ranges;
}

FigureRange storedRange(const char* table, const char* column)
{
    for (const StoredRange& r : storedRanges())
        if (std::strcmp(r.table, table) == 0 && std::strcmp(r.column, column) == 0)
            return r.range;
    throw std::logic_error(std::string("no stored range for ") + table + '.' + column);
}

}  // namespace data
