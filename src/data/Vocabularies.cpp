#include "data/Vocabularies.h"

namespace data {
namespace {

template <typename E, std::size_t N>
QString lookup(const std::array<Caption<E>, N>& table, E value)
{
    for (const Caption<E>& entry : table)
        if (entry.value == value)
            return entry.text.toString();
    return {};
}

const DepoIslemInfo* depoIslemInfo(DepoIslemKind kind)
{
    for (const DepoIslemInfo& info : kDepoIslemKinds)
        if (info.kind == kind)
            return &info;
    return nullptr;
}

}  // namespace

CariIdForm cariIdForm(CariKind kind)
{
    switch (kind) {
    case CariKind::General: return {u"", 8};
    case CariKind::Customer: return {u"M", 7};
    case CariKind::Agent: return {u"K", 7};
    case CariKind::Supplier: return {u"F", 7};
    case CariKind::BankAccount: return {u"BM", 6};
    case CariKind::BankGivenPapers: return {u"BK", 6};
    case CariKind::BankEndorsed: return {u"BT", 6};
    }
    return {u"", 0};
}

QString cariIdFor(CariKind kind, int n)
{
    // "%.7u" and its kin: at least that many digits, the number read unsigned.
    const CariIdForm form = cariIdForm(kind);
    return form.prefix.toString()
        + QString::number(static_cast<quint32>(n)).rightJustified(form.digits, u'0');
}

bool hasDirection(DepoIslemKind kind, GirisCikis direction)
{
    const DepoIslemInfo* info = depoIslemInfo(kind);
    if (!info)
        return false;
    return direction == GirisCikis::In ? info->in : info->out;
}

QString caption(BorcDegerlendirmeTipi value) { return lookup(kBorcDegerlendirmeTipiCaptions, value); }
QString caption(AcikAlan value) { return lookup(kAcikAlanCaptions, value); }
QString caption(MaliyetTipi value) { return lookup(kMaliyetTipiCaptions, value); }
QString caption(CariIslemKind value) { return lookup(kCariIslemKindCaptions, value); }
QString caption(TahsilatTuru value) { return lookup(kTahsilatTuruCaptions, value); }

QString caption(DepoIslemKind value)
{
    const DepoIslemInfo* info = depoIslemInfo(value);
    return info ? info->label.toString() : QString();
}

}  // namespace data
