/*
 * Draws an invoiced quantity from the open purchase lines of an item, and gives it back. Each draw
 * is kept twice: as an ALISSATISKALEM row that ties the invoice line to the purchase line, and as
 * part of that purchase line's FATURALANANMIKTAR. Both functions change the two together, so they
 * must run in one transaction or the total drifts from its rows. Undoing relies on the stored rows
 * alone and needs no memory of how the quantity was split.
 */
#include "documents/engine/PurchaseAllocation.h"
#include "data/Vocabularies.h"

#include <vector>

namespace documents {

using platform::db::Query;

const QString kAlisKalemiBaskaFaturada = QStringLiteral(
    "Faturadaki malların alış kalemleri bu arada başka bir faturaya alınmış.\r\n"
    "Fatura kaydedilmedi; yeniden kaydediniz.");

// Takes from the lines in order of SONKULLANMATARIHI, then of key. With free quantities 6 and 5, a
// request for 8 takes 6 and 2 and answers 0; a request for 15 takes 6 and 5 and answers 4, the
// part no line could cover. No value at all means a line was drawn on in the meantime: rows are
// already inserted by then, so the caller must roll back.
std::optional<double> allocateToPurchaseLines(platform::db::Transaction& work, int mal, double quantity, int code,
                               const AllocationTarget& target)
{
    struct Open {
        int no;
        double free;
        QString sarj;
        QDate imal, son;
    };
    // Quantities carry three decimals; a sum of doubles may pass the
    // stored quantity by a rounding error.
    constexpr double kEpsilon = 1e-7;
    // The lines are read in full before the first write, so the updates below do not run while the
    // query over the same table is still being stepped through.
    std::vector<Open> open;
    {
        Query q(work, QStringLiteral(
            "SELECT RECORD_NO, ADET - COALESCE(FATURALANANMIKTAR, 0) AS SERBEST, SARZNUMARASI, IMALTARIHI,"
            " SONKULLANMATARIHI FROM ALISKALEM WHERE MALRECORDNO = :M AND RECORD_CODE = %1"
            " AND COALESCE(FATURALANANMIKTAR, 0) < ADET ORDER BY SONKULLANMATARIHI, RECORD_NO")   // NdxAlisKalemMal
            .arg(data::sql::code(data::kAlisKalemCode)));
        q.bind(QStringLiteral("M"), mal);
        for (q.exec(); !q.eof(); q.next())
            open.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asDouble(QStringLiteral("SERBEST")),
                            q.asString(QStringLiteral("SARZNUMARASI")), q.asDate(QStringLiteral("IMALTARIHI")),
                            q.asDate(QStringLiteral("SONKULLANMATARIHI"))});
    }
    double rest = quantity;
    for (const Open& p : open) {
        if (rest <= 0)
            break;
        // Never more than the line has free, so rest cannot fall below zero here.
        const double take = rest > p.free ? p.free : rest;
        rest -= take;
        Query row(work, QStringLiteral(
            "INSERT INTO ALISSATISKALEM (RECORD_CODE, USERADI, SATISKALEMRECORDNO, ALISKALEMRECORDNO, MALRECORDNO,"
            " FATURATARIHI, ADET, SARZNUMARASI, IMALTARIHI, SONKULLANMATARIHI, ONAY) VALUES (:CODE, :U, :SK, :AK,"
            " :M, :T, :ADET, :SARJ, :IMAL, :SON, 0)"));
        // Batch number and dates are copied from the purchase line into the draw, so the draw row
        // carries them itself.
        row.bind(QStringLiteral("CODE"), code)
            .bind(QStringLiteral("U"), target.user)
            .bind(QStringLiteral("SK"), target.invoiceLine)
            .bind(QStringLiteral("AK"), p.no)
            .bind(QStringLiteral("M"), mal)
            .bind(QStringLiteral("T"), target.faturaTarihi)
            .bind(QStringLiteral("ADET"), take)
            .bind(QStringLiteral("SARJ"), p.sarj)
            .bind(QStringLiteral("IMAL"), p.imal)
            .bind(QStringLiteral("SON"), p.son);
        row.execute();
        // Raised only while the line, as stored now, still has the free
        // quantity read above: another invoice that drew on it and
        // committed since leaves no row changed (one still pending is a
        // lock conflict).
        Query line(work, QStringLiteral(
            "UPDATE ALISKALEM SET FATURALANANMIKTAR = COALESCE(FATURALANANMIKTAR, 0) + :TAKE WHERE RECORD_NO = :NO"
            " AND COALESCE(FATURALANANMIKTAR, 0) + :TAKE <= ADET + :EPS"));
        // The tolerance is far below the smallest step of 0.001, so it absorbs rounding without
        // letting a real excess through: 0.1 + 0.2 passes a stored 0.3, while 0.301 does not.
        line.bind(QStringLiteral("TAKE"), take).bind(QStringLiteral("NO"), p.no).bind(QStringLiteral("EPS"), kEpsilon);
        if (line.execute() != 1)
            return std::nullopt;
    }
    return rest > 0 ? rest : 0;
}

// The code must be the one the allocation was made with, as draws of the same invoice line under
// another code are left alone. Answers the number of draws undone, 0 when there were none.
int undoPurchaseAllocations(platform::db::Transaction& work, int invoiceLine, int code)
{
    struct Draw {
        int no;
        int alisKalem;
        double adet;
    };
    std::vector<Draw> draws;
    {
        Query q(work, QStringLiteral(
            "SELECT RECORD_NO, ALISKALEMRECORDNO, ADET FROM ALISSATISKALEM WHERE SATISKALEMRECORDNO = :L"
            " AND RECORD_CODE = :CODE"));   // NdxAlisSatisKalemSatisKlmRec
        q.bind(QStringLiteral("L"), invoiceLine).bind(QStringLiteral("CODE"), code);
        for (q.exec(); !q.eof(); q.next())
            draws.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), int(q.asInt(QStringLiteral("ALISKALEMRECORDNO"))),
                             q.asDouble(QStringLiteral("ADET"))});
    }
    for (const Draw& d : draws) {
        // The subtraction stops at zero: 10 invoiced less a draw of 4 leaves 6, but 4 less a draw
        // of 6 leaves 0. An empty total counts as 0 and becomes 0.
        Query line(work, QStringLiteral(
            "UPDATE ALISKALEM SET FATURALANANMIKTAR = IIF(:ADET >= COALESCE(FATURALANANMIKTAR, 0), 0,"
            " FATURALANANMIKTAR - :ADET) WHERE RECORD_NO = :NO"));
        line.bind(QStringLiteral("ADET"), d.adet).bind(QStringLiteral("NO"), d.alisKalem);
        line.execute();
        // The draw goes together with its share of the total, so a second call finds no row and
        // cannot give the quantity back twice.
        Query row(work, QStringLiteral("DELETE FROM ALISSATISKALEM WHERE RECORD_NO = :NO"));
        row.bind(QStringLiteral("NO"), d.no);
        row.execute();
    }
    return int(draws.size());
}

}  // namespace documents
