/*
 * Turns one collected payment into the row that stands behind it: an account movement for cash, a
 * CEKSENET row for a cheque or note, a POST_TAHSILAT row otherwise. The writer works inside the
 * caller's unit and leaves its end to the caller. The bank check and the bank list share one test,
 * POST_VAR equal to kBankaPostVar, so a bank the list offers passes the check as long as its row
 * stays the same. The check belongs before the write, because the writer itself answers only true
 * or false.
 */
#include "documents/engine/PaymentRows.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"

namespace documents {

using platform::db::Query;

// Adds plain calendar days, with no skipping of weekends: with 30 in the bank's row, 1 March gives
// 31 March. The quoted column name holds a space, so the query renames it GUN for the read by
// name.
std::optional<QDate> cardTerminalDueDate(platform::db::Transaction& tr, int bank, const QDate& date)
{
    Query b(tr, QStringLiteral("SELECT \"GUN SAYISI\" AS GUN FROM BANKA WHERE RECORD_NO = :B"));
    b.bind(QStringLiteral("B"), bank);
    b.exec();
    if (b.eof())
        return std::nullopt;
    return date.addDays(b.asInt(QStringLiteral("GUN")));
}

// The kind picks the table, and whatever is not cash, cheque or note falls through to the card
// terminal branch. The context serves the cash branch alone. That branch posts through
// postCariIslem, so the call can also end in a thrown PostingRefused, not just in false.
bool writePaymentRow(platform::db::UnitOfWork& work, const PaymentRow& p, const PaymentRowContext& ctx)
{
    using data::TahsilatTuru;
    if (p.kind == data::code(TahsilatTuru::Cash)) {
        documents::CariPosting cash;
        cash.code = p.throughAgent ? data::CariIslemKind::AgentCashCollection : data::CariIslemKind::CashCollection;
        // Only the debtor side is named and alacakli stays 0; the posting rules accept this
        // because neither cash collection kind is listed in twoSided.
        cash.borclu = p.kasaCari;
        cash.ref1 = p.collectionNo;
        cash.ref2 = p.musteri;
        cash.meblag = p.amount;
        cash.islemTarihi = p.fisTarihi;
        cash.aciklama = p.cashAciklama.isNull() ? QVariant() : QVariant(p.cashAciklama);
        documents::postCariIslem(work, cash, {ctx.user, ctx.sube, QDate::currentDate()});
        return true;
    }
    if (p.kind == data::code(TahsilatTuru::Cheque) || p.kind == data::code(TahsilatTuru::Note)) {
        Query cs(work, QStringLiteral(
            "INSERT INTO CEKSENET (RECORD_CODE, RECORD_DATETIME, DURUMU, TAHSILATRECORDNO, REFERANS1RECORDNO, "
            "REFERANS2RECORDNO, VADESI, MEBLAG, ODENENMEBLAG, EVRAK, BANKA, BORCLU, ACIKLAMA, DEVIRKODU) "
            "VALUES (:CODE, CURRENT_TIMESTAMP, %1, :T, :M, 0, :VADESI, :MEBLAG, 0, :EVRAK, :BANKA, :BORCLU, "
            ":ACIKLAMA, %2)")
            .arg(data::sql::code(data::CekSenetDurum::InHand), data::sql::code(data::DevirKodu::Normal)));
        const bool cheque = p.kind == data::code(TahsilatTuru::Cheque);
        const auto paper = p.throughAgent ? (cheque ? data::CekSenetKind::AgentCheque : data::CekSenetKind::AgentNote)
                                          : (cheque ? data::CekSenetKind::CustomerCheque
                                                    : data::CekSenetKind::CustomerNote);
        cs.bind(QStringLiteral("CODE"), data::code(paper))
            .bind(QStringLiteral("T"), p.collectionNo)
            .bind(QStringLiteral("M"), p.musteri)
            .bind(QStringLiteral("VADESI"), p.vade)
            .bind(QStringLiteral("MEBLAG"), p.amount)
            .bind(QStringLiteral("EVRAK"), p.evrak)
            .bind(QStringLiteral("BANKA"), p.banka)
            .bind(QStringLiteral("BORCLU"), p.borclu)
            .bind(QStringLiteral("ACIKLAMA"), p.paperAciklama);
        cs.execute();
        return true;
    }
    // This read doubles as the test that the bank exists, which is why it comes before the insert.
    const auto vade = cardTerminalDueDate(work, p.postBanka, p.fisTarihi);
    if (!vade)
        return false;
    Query post(work, QStringLiteral(
        "INSERT INTO POST_TAHSILAT (RECORD_CODE, ISLEM_TARIH, VADE_TARIHI, BANKA_ID, TAHSILAT_ID, MUSTERI_ID, "
        "MEBLAG) VALUES (%1, :ISLEM, :VADE, :B, :T, :M, :MEBLAG)").arg(data::sql::code(data::kPostTahsilatOpen)));
    post.bind(QStringLiteral("ISLEM"), p.fisTarihi)
        .bind(QStringLiteral("VADE"), *vade)
        .bind(QStringLiteral("B"), p.postBanka)
        .bind(QStringLiteral("T"), p.collectionNo)
        .bind(QStringLiteral("M"), p.musteri)
        .bind(QStringLiteral("MEBLAG"), p.amount);
    post.execute();
    return true;
}

std::optional<data::Check> refusePostBank(platform::db::ReadHandle reader, int bank, const QString& input)
{
    // Existence is tested first so that an unknown bank gets its own refusal; the query below
    // would answer it with kPostBankasiYok, the same as a bank without a terminal.
    if (auto refused = missing(reader, Named::Bank, bank, input))
        return refused;
    // PK_BANKA
    platform::db::Query q(reader, QStringLiteral("SELECT POST_VAR FROM BANKA WHERE RECORD_NO = :B"));
    q.bind(QStringLiteral("B"), bank);
    q.exec();
    if (q.eof() || q.asInt(QStringLiteral("POST_VAR")) != data::kBankaPostVar)
        return data::Check::error(kPostBankasiYok, input);
    return std::nullopt;
}

std::vector<PostBank> readPostBanks(platform::db::ReadHandle reader)
{
    platform::db::Query q(reader, QStringLiteral("SELECT RECORD_NO, ADI FROM BANKA WHERE POST_VAR = :ON ORDER BY ")
                                      + data::sql::turkishOrder(QStringLiteral("ADI")));
    q.bind(QStringLiteral("ON"), data::kBankaPostVar);
    std::vector<PostBank> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return out;
}

}  // namespace documents
