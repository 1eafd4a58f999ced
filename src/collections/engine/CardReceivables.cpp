/*
 * Reads card receivables per bank and due date, and books those due up to a day as paid. The
 * booking sums the open receivables in cents by bank and due date, posts one movement per non-zero
 * sum to the bank's current account, then runs the stored procedure that marks the receivables.
 * Sums, postings, marking and the hold on the banks and accounts share one unit of work, committed
 * at the end.
 */
#include "collections/engine/CardReceivables.h"

#include "collections/engine/BankMovements.h"
#include "data/Vocabularies.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/UnitOfWork.h"

namespace collections {

const QString kIleriTarihPost = QStringLiteral("İleri Tarihte Postları Tahsiletmiye çalışıyor sunuz? ");
const QString kPostTahsilatSorusu = QStringLiteral("Banka Postları Tahsilatı yapılsın mı? ");
const QString kPostTahsilatTamam = QStringLiteral("Tahsilat İşleminde Tamamlandı.");
const QString kPostTahsilatAksama = QStringLiteral("Tahsilat İşleminde Aksama oldu.");
const QString kPostBankaCarisiYok = QStringLiteral("Bankanın cari hesabına ulaşılamıyor. Banka No : %1");
const QString kPostTahsilatAciklama = QStringLiteral("Banka POST Tahsilatı");

using platform::db::Query;

// An unknown bank gives nullopt, not an empty record. The column GUN SAYISI has a space in its
// name, so it is quoted in the SQL and read through the alias GUN.
std::optional<CardBank> readCardBank(platform::db::ReadHandle reader, int bank)
{
    Query q(reader, QStringLiteral("SELECT RECORD_NO, RECORD_ID, ADI, POST_CIHAZ_NO, \"GUN SAYISI\" AS GUN FROM BANKA "
                                   "WHERE RECORD_NO = :B"));
    q.bind(QStringLiteral("B"), bank);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return CardBank{int(q.asInt(QStringLiteral("RECORD_NO"))), int(q.asInt(QStringLiteral("RECORD_ID"))),
                    q.asString(QStringLiteral("ADI")), q.asString(QStringLiteral("POST_CIHAZ_NO")),
                    int(q.asInt(QStringLiteral("GUN")))};
}

// Takes the bank's RECORD_ID, which readCardBank returns beside RECORD_NO; the two are separate
// columns and must not be swapped.
std::vector<DueDateTotal> readDueDateTotals(platform::db::ReadHandle reader, int bankRecordId)
{
    Query q(reader, QStringLiteral("SELECT VADE, TOPLAM, ADET FROM BANKA_POST_TOPLAM(:B)"));
    q.bind(QStringLiteral("B"), bankRecordId);
    std::vector<DueDateTotal> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({q.asDate(QStringLiteral("VADE")), q.asDouble(QStringLiteral("TOPLAM")),
                       int(q.asInt(QStringLiteral("ADET")))});
    return out;
}

std::vector<BankDueTotal> readBankDueTotals(platform::db::ReadHandle reader, const QDate& upTo)
{
    Query q(reader, QStringLiteral("SELECT BANKA_ADI, ADET, MEBLAG, BANKA_ID FROM BANKALAR_POST_LISTE(:T)"));
    q.bind(QStringLiteral("T"), upTo);
    std::vector<BankDueTotal> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({q.asString(QStringLiteral("BANKA_ADI")), int(q.asInt(QStringLiteral("ADET"))),
                       q.asDouble(QStringLiteral("MEBLAG")), int(q.asInt(QStringLiteral("BANKA_ID")))});
    return out;
}

// Builds the statement with its values bound but does not run it. DueSelection::On takes that
// single day, any other selection everything due up to and including it. The left join keeps a
// receivable whose customer row is absent.
data::Statement receivablesStatement(int bank, const QDate& date, DueSelection selection)
{
    // IX_POST_TAHSILAT_BANKA_ACIK; a walk-in buyer's receivable names the
    // walk-in customer row 0.
    return {QStringLiteral("SELECT p.POST_TAHSILAT_ID, p.ISLEM_TARIH, m.ADI || ' ' || m.SOYADI AS MUSTERI, "
                           "p.VADE_TARIHI, p.MEBLAG FROM POST_TAHSILAT p LEFT JOIN MUSTERI m ON m.RECORD_NO = "
                           "p.MUSTERI_ID WHERE p.BANKA_ID = :B AND p.RECORD_CODE = %1 AND p.VADE_TARIHI %2 :T "
                           "ORDER BY p.VADE_TARIHI, p.POST_TAHSILAT_ID")
                .arg(data::sql::code(data::kPostTahsilatOpen),
                     selection == DueSelection::On ? QStringLiteral("=") : QStringLiteral("<=")),
            {{QStringLiteral("B"), bank}, {QStringLiteral("T"), date}}};
}

data::Outcome bookCardReceivables(platform::db::Connection& connection, const QDate& upTo,
                                  const CardBookingContext& context)
{
    // A day that is no document's (none, day zero, 9999) books nothing.
    if (const auto refused = documents::refuseDocumentDate(upTo, {}))
        return data::Outcome::refused(*refused);
    // Today itself is accepted; only a later day is refused, before a transaction is opened.
    if (upTo > context.today)
        return data::Outcome::refused(data::Check::error(kIleriTarihPost));
    try {
        // One snapshot for the sums and the marking, so that the money
        // booked is that of exactly the receivables marked; a receivable
        // another user changes meanwhile stops the booking (no wait).
        platform::db::TransactionParams snapshot = platform::db::TransactionParams::noWait();
        snapshot.readCommitted = false;
        platform::db::UnitOfWork work(connection, snapshot);
        struct Due {
            int bank = 0;
            QDate vade;
            qint64 cents = 0;
        };
        std::vector<Due> dues;
        {
            // IX_POST_TAHSILAT_ACIK_VADE
            Query q(work, QStringLiteral("SELECT BANKA_ID, VADE_TARIHI, SUM(KURUS(MEBLAG)) AS KURUS_TOPLAM "
                                         "FROM POST_TAHSILAT WHERE RECORD_CODE = %1 AND VADE_TARIHI <= :T "
                                         "GROUP BY BANKA_ID, VADE_TARIHI ORDER BY BANKA_ID, VADE_TARIHI")
                              .arg(data::sql::code(data::kPostTahsilatOpen)));
            q.bind(QStringLiteral("T"), upTo);
            for (q.exec(); !q.eof(); q.next())
                dues.push_back({int(q.asInt(QStringLiteral("BANKA_ID"))), q.asDate(QStringLiteral("VADE_TARIHI")),
                                q.asInt(QStringLiteral("KURUS_TOPLAM"))});
        }
        qint64 total = 0;
        int movements = 0;
        std::vector<documents::HeldCard> cards;
        for (const Due& due : dues) {
            // A group summing to zero gets no movement, and its bank needs no current account. The
            // procedure below still runs for the same day limit.
            if (due.cents == 0)
                continue;
            // One bank without an account refuses the whole booking: the return comes before the
            // commit, even if movements for earlier banks were already posted.
            const int account = readBankCurrentAccount(work, due.bank);
            if (account <= 0)
                return data::Outcome::refused(data::Check::error(kPostBankaCarisiYok.arg(due.bank)));
            // Only the debit side is set, to the bank's current account; the bank itself is kept
            // in ref1.
            documents::CariPosting paid;
            paid.code = data::CariIslemKind::CardReceivablesPaid;
            paid.borclu = account;
            paid.ref1 = due.bank;
            // Cents become currency only here: receivables of 100.50 and 20.25 due the same day at
            // one bank sum to 12075 and post as 120.75.
            paid.meblag = double(due.cents) / 100.0;
            // The movement carries the receivables' due date, not the booking day, which is why
            // the sums are grouped by date as well as by bank.
            paid.islemTarihi = due.vade;
            paid.aciklama = kPostTahsilatAciklama;
            documents::postCariIslem(work, paid, {context.user, context.sube, context.today});
            // Adding whole cents keeps the reported total free of the rounding drift that adding
            // doubles would bring.
            total += due.cents;
            ++movements;
            // A bank with several due dates puts the same bank and account in the list once per
            // date.
            cards.insert(cards.end(), {{documents::Named::Bank, due.bank}, {documents::Named::Account, account}});
        }
        // Must get the same day as the sums above and run in the same unit of work, or the
        // receivables marked would differ from the money posted.
        Query q(work, QStringLiteral("EXECUTE PROCEDURE BANKALAR_POST_TAHSILATI(:T)"));
        q.bind(QStringLiteral("T"), upTo);
        q.execute();
        // The banks and accounts it books on, held to the commit: none
        // deleted meanwhile.
        if (const auto refused = documents::holdCards(work, std::move(cards)))
            return data::Outcome::refused(*refused);
        work.commit();
        // The result carries the number of movements, not a record number, and the total beside
        // it. Sums of 120.75 and 10.00 give 2 and 130.75; with nothing due it is still a written
        // outcome, with 0 and 0.
        data::Outcome out = data::Outcome::writtenAs(movements);
        out.amount = double(total) / 100.0;
        return out;
    } catch (const platform::db::DbError& e) {
        // A database error at any step, a lock conflict or the commit included, ends here as a
        // failed outcome instead of reaching the caller as an exception.
        return data::Outcome::failed(e);
    }
}

}  // namespace collections
