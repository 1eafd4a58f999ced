#include "platform/text/AmountInWords.h"

#include <array>

namespace platform::text {

namespace {

const std::array<const char*, 10> kUnits = {"", "Bir", "Iki", "Üc", "Dört", "Bes", "Alti", "Yedi", "Sekiz", "Dokuz"};
const std::array<const char*, 10> kTens = {"", "On", "Yirmi", "Otuz", "Kirk", "Elli", "Altmis", "Yetmis", "Seksen",
                                           "Doksan"};
// The scale word of a group with that many groups after it.
const std::array<const char*, 7> kScales = {"", "Bin", "Milyon", "Milyar", "Trilyon", "Katrilyon", "Kentilyon"};

}  // namespace

QString HundredsInWords(int value)
{
    if (value < 0 || value > 999)
        return {};
    const int h = value / 100;
    const int t = value / 10 % 10;
    const int u = value % 10;
    QString words;
    if (h == 1)
        words += QStringLiteral("Yüz");
    else if (h > 1)
        words += QString::fromUtf8(kUnits[h]) + QStringLiteral("Yüz");
    words += QString::fromUtf8(kTens[t]);
    words += QString::fromUtf8(kUnits[u]);
    return words;
}

QString AmountInWords(qint64 value)
{
    if (value == 0)
        return QStringLiteral("Sifir");
    // The magnitude as unsigned, so the lowest qint64 has one too.
    quint64 rest = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    std::array<int, kScales.size()> groups{};
    for (int& g : groups) {
        g = int(rest % 1000);
        rest /= 1000;
    }
    QString words = value < 0 ? QStringLiteral("Eksi") : QString();
    for (int d = int(groups.size()) - 1; d >= 0; --d) {
        const int g = groups[size_t(d)];
        if (g == 1 && d == 1)
            words += QStringLiteral("Bin");
        else if (g != 0)
            words += HundredsInWords(g) + QString::fromUtf8(kScales[size_t(d)]);
    }
    return words;
}

}  // namespace platform::text
