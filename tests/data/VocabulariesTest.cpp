#include "data/Vocabularies.h"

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

TEST(Vocabularies, CurrentAccountIdHasTheFormOfItsKind)
{
    const struct {
        CariKind kind;
        int n;
        const char* id;
    } cases[] = {
        {CariKind::General, 12, "00000012"},
        {CariKind::Customer, 5, "M0000005"},
        {CariKind::Agent, 12, "K0000012"},
        {CariKind::Supplier, 1234567, "F1234567"},
        {CariKind::BankAccount, 7, "BM000007"},
        {CariKind::BankGivenPapers, 7, "BK000007"},
        {CariKind::BankEndorsed, 7, "BT000007"},
        // The digit count is a minimum, never a cut.
        {CariKind::Agent, 12345678, "K12345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cariIdFor(c.kind, c.n), QString::fromUtf8(c.id)) << code(c.kind);
}

TEST(Vocabularies, StockMovementLabelsAndDirections)
{
    const struct {
        DepoIslemKind kind;
        bool in;
        bool out;
        const char* label;
    } cases[] = {
        {DepoIslemKind::InvoicedPurchase, true, false, "(R) Mal Alış İşlemi"},
        {DepoIslemKind::OrderPurchase, true, false, "(G) Mal Alış İşlemi"},
        {DepoIslemKind::Sale, false, true, "Satış İşlemi"},
        {DepoIslemKind::CustomerReturn, true, false, "Müşteri Mal İade İşlemi"},
        {DepoIslemKind::Transfer, true, true, "Depodan Transfer İşlemi"},
        {DepoIslemKind::InvoicedOpening, true, false, "R Mal Devir"},
        {DepoIslemKind::OrderOpening, true, false, "S MAL DEVİR"},
        {DepoIslemKind::InvoicedSupplierReturn, false, true, "MAL İADE İŞLEMİ "},
        {DepoIslemKind::OrderSupplierReturn, false, true, "MAL SİPARİŞ İADE İŞLEMİ "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(caption(c.kind), QString::fromUtf8(c.label)) << code(c.kind);
        EXPECT_EQ(hasDirection(c.kind, GirisCikis::In), c.in) << code(c.kind);
        EXPECT_EQ(hasDirection(c.kind, GirisCikis::Out), c.out) << code(c.kind);
    }
    EXPECT_EQ(std::size(cases), kDepoIslemKinds.size());
}

TEST(Vocabularies, CaptionOfAnUnlistedValueIsEmpty)
{
    EXPECT_EQ(caption(CariIslemKind::CashIn), "Tahsilat");
    EXPECT_EQ(caption(CariIslemKind::SupplierTransfer), "Havale EFT");
    EXPECT_TRUE(caption(CariIslemKind::CashCollection).isEmpty());
    EXPECT_TRUE(caption(static_cast<DepoIslemKind>(4)).isEmpty());
    EXPECT_FALSE(hasDirection(static_cast<DepoIslemKind>(4), GirisCikis::In));
    EXPECT_TRUE(caption(static_cast<TahsilatTuru>(6)).isEmpty());
    EXPECT_EQ(caption(TahsilatTuru::ThroughAgent), "Kmsync");
    EXPECT_EQ(caption(MaliyetTipi::Lifo), "Son Giren İlk Çıkar (LİFO)");
    EXPECT_EQ(caption(AcikAlan::ClosedGreenhouse), "Kapalı Sera");
}

}  // namespace
