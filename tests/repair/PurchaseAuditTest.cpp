/*
 * Checks the purchase invoice audit against small hand-made invoices, some sound and some with a
 * known fault. addInvoice and addLine put the figures straight into the tables and books::movement
 * adds the account movement, so a figure can disagree with the others at will. One audit then runs
 * over them all, and reportsOf with mentions picks out what it said of an invoice. Some of the
 * same invoices also go through checkPurchaseInvoice, which takes one invoice and words its
 * findings differently.
 */
#include "Books.h"

#include "service/repair/PurchaseAudit.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestDatabase;
using platform::db::Transaction;
using platform::db::TransactionParams;

// The figures of one ALISKALEM row, filled by position, so the order of the fields matters: {3,
// 10.10, 30.30, 10, 9.09, 18} is 3 pieces at 10.10, total 30.30, 10 % off, 9.09 net a piece, 18 %
// VAT.
struct LineRow {
    double adet, fiyat, toplam, isk1, netFiyat, kdvOrani;
};

// Nothing is worked out from lines here: the caller gives the four totals, and the returned number
// is what addLine and the movement refer to.
int addInvoice(TestDatabase& db, double toplam, double iskonto, double kdv, double genelToplam)
{
    return books::filledRow(db, QStringLiteral("ALISFATURA"), {{QStringLiteral("TOPLAM"), toplam},
                            {QStringLiteral("ISKONTO"), iskonto},
                            {QStringLiteral("KDV"), kdv},
                            {QStringLiteral("GENELTOPLAM"), genelToplam}});
}

int addLine(TestDatabase& db, int invoice, const LineRow& l)
{
    return books::filledRow(db, QStringLiteral("ALISKALEM"), {{QStringLiteral("ALISFATURARECORDNO"), invoice},
                            {QStringLiteral("ADET"), l.adet},
                            {QStringLiteral("FIYAT"), l.fiyat},
                            {QStringLiteral("TOPLAM"), l.toplam},
                            {QStringLiteral("ISKONTO1"), l.isk1},
                            {QStringLiteral("NETFIYAT"), l.netFiyat},
                            {QStringLiteral("KDVORANI"), l.kdvOrani}});
}

// The reports of one invoice: its own ("<no> ...") and its lines'
// ("Fatura : <no>  Kalem : ...").
std::vector<QString> reportsOf(const repair::PurchaseAuditReport& r, int invoice)
{
    std::vector<QString> found;
    // The space after the number keeps invoice 1 from matching the reports of invoice 12. In the
    // line reports the number is right-aligned to 5 places, so the pattern pads it the same way.
    for (const QString& s : r.reports)
        if (s.startsWith(QStringLiteral("%1 ").arg(invoice))
            || s.startsWith(QStringLiteral("Fatura : %1  Kalem : ").arg(invoice, 5)))
            found.push_back(s);
    return found;
}

// Compares only the end of a report, since the message stands after the invoice or line number.
bool mentions(const std::vector<QString>& reports, const QString& message)
{
    for (const QString& s : reports)
        if (s.endsWith(message))
            return true;
    return false;
}

TEST(PurchaseAudit, ComparesInCentsAndTakesQuantityZeroAsAFinding)
{
    TestDatabase db;
    Transaction empty(db.connection(), TransactionParams::reader());
    // Comes before the first addInvoice: the flag is expected only while there are no purchase
    // invoices.
    EXPECT_TRUE(repair::auditPurchaseInvoices(empty).noInvoices);
    empty.commit();

    // 3 × 10.10 is 30.299999... in doubles: equal to the cent.  10 % off
    // leaves 27.27, 9.09 a piece, 18 % VAT 4.9086 (4.91).
    const int sound = addInvoice(db, 30.30, 3.03, 4.91, 32.18);
    addLine(db, sound, {3, 10.10, 30.30, 10, 9.09, 18});
    // REFERANS1RECORDNO ties the movement to its invoice, and MEBLAG equals the amount due: 30.30
    // - 3.03 + 4.91 = 32.18.
    books::movement(db, {{"RECORD_CODE", data::code(data::CariIslemKind::InvoicedPurchase)}, {"BORCLUCARIRECORDNO", 0}, {"REFERANS1RECORDNO", sound}, {"MEBLAG", 32.18}});
    // The same with its VAT one cent off.
    const int vatOff = addInvoice(db, 30.30, 3.03, 4.92, 32.18);
    addLine(db, vatOff, {3, 10.10, 30.30, 10, 9.09, 18});
    books::movement(db, {{"RECORD_CODE", data::code(data::CariIslemKind::InvoicedPurchase)}, {"BORCLUCARIRECORDNO", 0}, {"REFERANS1RECORDNO", vatOff}, {"MEBLAG", 32.18}});
    // A line of quantity 0: its net price is a finding, nothing divides.
    const int zero = addInvoice(db, 0, 0, 0, 0);
    addLine(db, zero, {0, 5, 0, 0, 0, 18});
    books::movement(db, {{"RECORD_CODE", data::code(data::CariIslemKind::InvoicedPurchase)}, {"BORCLUCARIRECORDNO", 0}, {"REFERANS1RECORDNO", zero}, {"MEBLAG", 0.0}});
    // Six lines of 10,80 at 18 %: booked line by line to the cent the VAT is
    // 11,64; booked unrounded, as books kept before, 11,664.  Both agree
    // with their lines.
    std::vector<int> six;
    for (const double kdv : {11.64, 11.664}) {
        // The amount due follows the VAT, 76.44 and then 76.464, and the movement below takes the
        // same sum, so the two invoices differ only in how the VAT was rounded.
        six.push_back(addInvoice(db, 64.80, 0, kdv, 64.80 + kdv));
        for (int i = 0; i < 6; ++i)
            addLine(db, six.back(), {1, 10.80, 10.80, 0, 10.80, 18});
        books::movement(db, {{"RECORD_CODE", data::code(data::CariIslemKind::InvoicedPurchase)}, {"BORCLUCARIRECORDNO", 0}, {"REFERANS1RECORDNO", six.back()}, {"MEBLAG", 64.80 + kdv}});
    }
    // No lines, no movement, nothing due: only those two are told.
    const int bare = addInvoice(db, 0, 0, 0, 0);
    // No movement with an amount due: both account messages.
    const int unbooked = addInvoice(db, 10, 0, 1.8, 11.8);
    addLine(db, unbooked, {1, 10, 10, 0, 10, 18});

    Transaction reader(db.connection(), TransactionParams::reader());
    int calls = 0;
    const repair::PurchaseAuditReport r =
        repair::auditPurchaseInvoices(reader, [&](const repair::PurchaseAuditReport&) { ++calls; });
    // One call for each invoice: sound, vatOff, zero, the two of six, bare and unbooked. The first
    // and the two of six are sound, which leaves 4 faulty.
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(r.sound, 3);
    EXPECT_EQ(r.faulty, 4);

    EXPECT_TRUE(reportsOf(r, sound).empty());
    for (const int invoice : six) {
        EXPECT_TRUE(reportsOf(r, invoice).empty()) << invoice;
        EXPECT_TRUE(repair::checkPurchaseInvoice(reader, invoice).errors.empty()) << invoice;
    }
    // The whole list is compared, so the cent in the VAT must give this report and no second one.
    EXPECT_EQ(reportsOf(r, vatOff), std::vector<QString>{QStringLiteral("%1 Fatura KDV Toplamları Tutmuyor...").arg(vatOff)});
    const auto zeroReports = reportsOf(r, zero);
    EXPECT_TRUE(mentions(zeroReports, QStringLiteral("Net Fiyat Yanlış Hesaplanmış...")));
    // 0 × 5 is 0, the stored total, so the total is no finding.
    EXPECT_FALSE(mentions(zeroReports, QStringLiteral("Toplamla Fiyatlar Tutmuyor...")));
    const auto bareReports = reportsOf(r, bare);
    EXPECT_TRUE(mentions(bareReports, QStringLiteral("Alis Kalemi Yok")));
    EXPECT_TRUE(mentions(bareReports, QStringLiteral("Faturaya Ait Cari Kayıtına Ratlanmadı ...")));
    // With 0 due, a missing movement makes no difference in amount; unbooked, with 11.8 due, gets
    // both messages.
    EXPECT_FALSE(mentions(bareReports, QStringLiteral("Fatura Meblağı ile Cari Kayıt meblağı Tumuyor ...")));
    const auto unbookedReports = reportsOf(r, unbooked);
    EXPECT_TRUE(mentions(unbookedReports, QStringLiteral("Faturaya Ait Cari Kayıtına Ratlanmadı ...")));
    EXPECT_TRUE(mentions(unbookedReports, QStringLiteral("Fatura Meblağı ile Cari Kayıt meblağı Tumuyor ...")));

    // The single-invoice check of the zero line: its net price, and the
    // figures of the sound one.
    const repair::PurchaseInvoiceCheck z = repair::checkPurchaseInvoice(reader, zero);
    ASSERT_EQ(z.errors.size(), 1u);
    EXPECT_TRUE(z.errors[0].endsWith(QStringLiteral(" Kalemde NetFiyat Hesaplama Hatası Tutmuyor ")));
    const repair::PurchaseInvoiceCheck s = repair::checkPurchaseInvoice(reader, sound);
    EXPECT_TRUE(s.errors.empty());
    EXPECT_EQ(s.lineCount, 1);
    EXPECT_NEAR(s.discount, 3.03, 1e-9);
    EXPECT_NEAR(s.total, 30.30, 1e-9);
    const repair::PurchaseInvoiceCheck b = repair::checkPurchaseInvoice(reader, bare);
    ASSERT_FALSE(b.errors.empty());
    EXPECT_EQ(b.errors[0], QStringLiteral("Kalem Kayıtları Mevcut Değil "));
}

}  // namespace
