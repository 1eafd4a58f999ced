#include "data/Vocabularies.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace data;

namespace {

TEST(Vocabularies, ReminderSwitchTouchesOnlyTheBitOfValueTwo)
{
    const struct {
        int code;
        bool on;
        int result;
    } cases[] = {
        {kPlainRecordCode, true, 3}, {3, false, 1}, {1, false, 1}, {3, true, 3},
        {5, true, 7},                {7, false, 5}, {6, false, 4}, {4, true, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withReminder(c.code, c.on), c.result) << c.code << (c.on ? " on" : " off");
        EXPECT_EQ(hasReminder(withReminder(c.code, c.on)), c.on) << c.code;
    }
    EXPECT_FALSE(hasReminder(5));
    EXPECT_TRUE(hasReminder(6));
}

TEST(Vocabularies, SubAccountIsOpenBelowFive)
{
    EXPECT_TRUE(isOpenEkHesap(1));
    EXPECT_TRUE(isOpenEkHesap(3));
    EXPECT_FALSE(isOpenEkHesap(kEkHesapClosed));
    EXPECT_FALSE(isOpenEkHesap(0));
    EXPECT_FALSE(isOpenEkHesap(-1));
}

// Looked up by the values the database stores, so that a wrong value in the
// code shows as well as a wrong text.
TEST(Vocabularies, CurrentAccountIdHasTheFormOfItsKind)
{
    const struct {
        int kind;
        int n;
        const char* id;
    } cases[] = {
        {3, 12, "00000012"},
        {5, 5, "M0000005"},
        {9, 12, "K0000012"},
        {17, 1234567, "F1234567"},
        {33, 7, "BM000007"},
        {65, 7, "BK000007"},
        {129, 7, "BT000007"},
        // The digit count is a minimum, never a cut.
        {9, 12345678, "K12345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cariIdFor(static_cast<CariKind>(c.kind), c.n), QString::fromUtf8(c.id)) << c.kind;
}

TEST(Vocabularies, StockMovementKindsByTheirStoredValues)
{
    const struct {
        int value;
        bool in;
        bool out;
        const char* label;
    } required[] = {
        {3, true, false, "(R) Mal Alış İşlemi"},
        {5, true, false, "(G) Mal Alış İşlemi"},
        {9, false, true, "Satış İşlemi"},
        {17, true, false, "Müşteri Mal İade İşlemi"},
        {33, true, true, "Depodan Transfer İşlemi"},
        {85, true, false, "R Mal Devir"},
        {86, true, false, "S MAL DEVİR"},
        {90, false, true, "MAL İADE İŞLEMİ "},
        {91, false, true, "MAL SİPARİŞ İADE İŞLEMİ "},
    };
    QSet<int> requiredValues;
    for (const auto& c : required) {
        const auto kind = static_cast<DepoIslemKind>(c.value);
        EXPECT_EQ(caption(kind), QString::fromUtf8(c.label)) << c.value;
        EXPECT_EQ(hasDirection(kind, GirisCikis::In), c.in) << c.value;
        EXPECT_EQ(hasDirection(kind, GirisCikis::Out), c.out) << c.value;
        requiredValues.insert(c.value);
    }
    // The table holds those kinds only, each once, each with a direction.
    QSet<int> values;
    for (const DepoIslemInfo& info : kDepoIslemKinds) {
        EXPECT_FALSE(values.contains(code(info.kind))) << code(info.kind);
        values.insert(code(info.kind));
        EXPECT_TRUE(info.in || info.out) << code(info.kind);
    }
    EXPECT_EQ(values, requiredValues);
}

namespace {

// A caption table lists each value once, each with a text of its own.
template <typename E, std::size_t N>
void expectOneTextPerValue(const std::array<Caption<E>, N>& table, const char* name)
{
    QSet<int> values;
    QSet<QString> texts;
    for (const Caption<E>& entry : table) {
        EXPECT_FALSE(values.contains(code(entry.value))) << name << " " << code(entry.value);
        EXPECT_FALSE(entry.text.isEmpty()) << name << " " << code(entry.value);
        EXPECT_FALSE(texts.contains(entry.text.toString())) << name << " " << code(entry.value);
        values.insert(code(entry.value));
        texts.insert(entry.text.toString());
    }
}

}  // namespace

TEST(Vocabularies, CaptionsOfTheStoredValues)
{
    expectOneTextPerValue(kBorcDegerlendirmeTipiCaptions, "BORCDEGERLENDIRMETIPI");
    expectOneTextPerValue(kAcikAlanCaptions, "ACIK_ALAN");
    expectOneTextPerValue(kMaliyetTipiCaptions, "MALIYETTIPI");
    expectOneTextPerValue(kCariIslemKindCaptions, "CARIISLEM");
    expectOneTextPerValue(kTahsilatTuruCaptions, "TAHSILATTURU");

    const struct {
        QString got;
        const char* want;
    } cases[] = {
        {caption(static_cast<BorcDegerlendirmeTipi>(1)), "Vadesi Geçen Tüm Satışlar"},
        {caption(static_cast<BorcDegerlendirmeTipi>(2)), "Vadeli Satışları Değerlendirmeye Alma"},
        {caption(static_cast<BorcDegerlendirmeTipi>(3)), "Yeniden Değerlendirme YAPMA"},
        {caption(static_cast<AcikAlan>(0)), "Kapalı Sera"},
        {caption(static_cast<AcikAlan>(1)), "Açık Tarla"},
        {caption(static_cast<AcikAlan>(2)), "Açık Ağaç"},
        {caption(static_cast<AcikAlan>(3)), "Kapalı Depo"},
        {caption(static_cast<MaliyetTipi>(1)), "Ortalama Maliyet"},
        {caption(static_cast<MaliyetTipi>(2)), "İlk Giren İlk Çıkar (FİFO)"},
        {caption(static_cast<MaliyetTipi>(3)), "Son Giren İlk Çıkar (LİFO)"},
        {caption(static_cast<CariIslemKind>(9)), "Tahsilat"},
        {caption(static_cast<CariIslemKind>(17)), "Tediyat"},
        {caption(static_cast<CariIslemKind>(18)), "Para Yatırma"},
        {caption(static_cast<CariIslemKind>(19)), "Para Çekme"},
        {caption(static_cast<CariIslemKind>(301)), "Çek"},
        {caption(static_cast<CariIslemKind>(302)), "Senet"},
        {caption(static_cast<CariIslemKind>(303)), "Nakit"},
        {caption(static_cast<CariIslemKind>(304)), "Havale EFT"},
        {caption(static_cast<TahsilatTuru>(1)), "Nakit"},
        {caption(static_cast<TahsilatTuru>(2)), "Çek"},
        {caption(static_cast<TahsilatTuru>(3)), "Senet"},
        {caption(static_cast<TahsilatTuru>(4)), "Kmsync"},
        {caption(static_cast<TahsilatTuru>(5)), "POS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.want));
}

TEST(Vocabularies, CaptionOfAnUnlistedValueIsEmpty)
{
    EXPECT_TRUE(caption(CariIslemKind::CashCollection).isEmpty());
    EXPECT_TRUE(caption(static_cast<DepoIslemKind>(4)).isEmpty());
    EXPECT_FALSE(hasDirection(static_cast<DepoIslemKind>(4), GirisCikis::In));
    EXPECT_TRUE(caption(static_cast<TahsilatTuru>(6)).isEmpty());
    EXPECT_TRUE(caption(static_cast<AcikAlan>(4)).isEmpty());
}

}  // namespace
