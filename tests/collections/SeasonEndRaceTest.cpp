// A season end and a document on the same sub-account, two clerks on
// connections of their own: whichever comes second waits for the first and
// sees what it committed.  A document saved while the season end closes the
// sub-account is refused, nothing of it stays live on the closed
// sub-account; a season end run while a document is saved waits for it and
// stops when the figures the clerk decided on changed.
#include "CollectionBooks.h"
#include "HeldCards.h"

#include "collections/engine/Collection.h"
#include "collections/engine/SeasonEnd.h"
#include "data/SeasonGuard.h"
#include "documents/engine/CardHold.h"
#include "sales/engine/CashSale.h"
#include "sales/engine/CreditSale.h"
#include "sales/engine/Return.h"
#include "sales/engine/SaleSlipDetail.h"

#include <functional>

using namespace collections;

namespace {

class SeasonEndRaceTest : public CollectionBooks {
protected:
    void SetUp() override
    {
        CollectionBooks::SetUp();
        kasa = books::account(db, {{"RECORD_CODE", data::code(data::CariKind::General)}, {"ADI", "VEZNE KASASI"}});
    }

    // A sub-account that sold 150 on one slip and collected 150: ready for
    // its season end.
    int settled()
    {
        const int e = ekHesap(musteri);
        slipNo = books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", e},
                                      {"FISTARIHI", QDate(2026, 1, 10)}, {"ACIKLAMA", "İlk"}});
        lineNo = line(150, 150, 0, {}, QDate(2026, 1, 10), {}, 1, 1, e);
        books::set(db, "SATISKALEM", lineNo, {{"SATISFISRECORDNO", slipNo}});
        share(collectionRow(150, 3, 0, 0, e), lineNo, 150);
        returnSlipNo = books::returnSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", e},
                                              {"ACIKLAMA", "İlk"}});
        return e;
    }

    documents::GoodsLines goodsLines() const
    {
        documents::GoodsItem g;
        g.RECORD_NO = mal;
        g.SATISFIYATI = {50, 50, 50, 50};
        documents::GoodsLines lines;
        lines.setGoods(1, g, 1);
        lines.line(1).batch = "B1";
        return lines;
    }

    sales::SlipHeader header(int e) const
    {
        sales::SlipHeader h;
        h.musteri = musteri;
        h.ekHesap = e;
        h.fisTarihi = QDate::currentDate();
        h.urun = "DOMATES";
        h.tarlaTur = 0;
        h.alan = 4;
        return h;
    }

    // The sub-account's rows a season end leaves live: none once closed.
    int liveRows(int e)
    {
        return count(QStringLiteral("SELECT (SELECT COUNT(*) FROM SATISKALEM WHERE EKHESAPRECORDNO = %1 AND "
                                    "RECORD_CODE = 1) + (SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE "
                                    "EKHESAPRECORDNO = %1 AND RECORD_CODE IN (3, 5)) FROM RDB$DATABASE").arg(e));
    }
    int codeOf(int e) { return count(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1").arg(e)); }

    int kasa = 0;
    int slipNo = 0;
    int lineNo = 0;
    int returnSlipNo = 0;
};

}  // namespace

// Clerk A's season end holds the sub-account closed, not yet committed,
// while clerk B saves on it; A commits a moment later.  B's save waits at
// its last step, finds the sub-account closed and writes nothing.
TEST_F(SeasonEndRaceTest, ADocumentSavedWhileTheSeasonEndClosesItsSubAccountIsRefused)
{
    struct Case {
        const char* name;
        std::function<data::Outcome(int e)> save;
        QString refusal;
        std::function<QString(int e)> stored;   // what the save would have changed, as stored
    };
    const auto none = [](int) { return QString(); };
    const std::vector<Case> cases = {
        {"a credit sale",
         [&](int e) {
             return sales::writeSlip(dm->IBDatabase_ZELP, header(e), goodsLines(),
                                     {"TEST", "MERKEZ", 1, sales::InvoiceMode::None});
         },
         sales::kSezonSonu, none},
        {"a cash sale of the customer",
         [&](int e) {
             sales::CashSale s;
             s.walkIn = false;
             s.header = header(e);
             s.payment = {sales::PaymentKind::Nakit, 50};
             return sales::writeCashSale(dm->IBDatabase_ZELP, s, goodsLines(), {"TEST", "MERKEZ", 1, kasa});
         },
         sales::kSezonSonu, none},
        {"a desk collection",
         [&](int e) {
             CollectionSlip slip;
             slip.musteri = musteri;
             slip.ekHesap = e;
             slip.kind = CollectionPayment::Nakit;
             slip.fisTarihi = QDate::currentDate();
             slip.amount = 50;
             return writeCollection(dm->IBDatabase_ZELP, slip, CollectionLines(), {"VEZNE", "MERKEZ", kasa});
         },
         kSezonSonuYapilmis, none},
        {"a sale slip's note changed",
         [&](int) {
             const sales::SavedSlip slip = *sales::readSavedSlip(reader(), slipNo);
             documents::SavedSlipHeader edited = slip.header;
             edited.ACIKLAMA = QStringLiteral("Sonra");
             return sales::saveSlipHeader(dm->IBDatabase_ZELP, slip, edited);
         },
         data::kSezonKapaliDegismez,
         [&](int) {
             return db.scalar(QStringLiteral("SELECT ACIKLAMA FROM SATISFIS WHERE RECORD_NO = %1").arg(slipNo))
                 .toString();
         }},
        {"a return slip's note changed",
         [&](int) {
             const sales::SavedReturn slip = sales::readSavedReturn(reader(), returnSlipNo);
             return sales::saveReturnSlipEdit(dm->IBDatabase_ZELP, slip, slip.FISTARIHI, QStringLiteral("Sonra"));
         },
         data::kSezonKapaliDegismez,
         [&](int) {
             return db.scalar(QStringLiteral("SELECT ACIKLAMA FROM IADEFIS WHERE RECORD_NO = %1").arg(returnSlipNo))
                 .toString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int e = settled();
        const int slips = count("SELECT COUNT(*) FROM SATISFIS");
        data::Outcome out;
        {
            testsupport::SeasonClosedMeanwhile closing(db.params(), e);
            out = c.save(e);
        }
        EXPECT_EQ(out.status, data::Outcome::Status::Refused);
        EXPECT_EQ(out.check ? out.check->text : QString(), c.refusal);
        EXPECT_EQ(codeOf(e), data::kEkHesapClosed);
        EXPECT_EQ(liveRows(e), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM SATISFIS"), slips);
        if (const QString now = c.stored(e); !now.isEmpty()) {
            EXPECT_EQ(now, QStringLiteral("İlk"));
        }
    }
}

// Clerk B's document holds the sub-account at its last step, not yet
// committed (the line's price corrected from 150 to 200), while clerk A
// closes the season on the figures he read before: A waits for B, sees
// what B committed and stops, the sub-account open.  Run again on the new
// figures the season end counts B's line.
TEST_F(SeasonEndRaceTest, ASeasonEndWaitsForADocumentAndStopsOnFiguresChangedMeanwhile)
{
    const int e = settled();
    const SeasonFigures shown = readSeasonFigures(reader(), e);
    const QDateTime stamp =
        db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM EKHESAP WHERE RECORD_NO = %1").arg(e)).toDateTime();
    data::Outcome out;
    {
        testsupport::CommittedMeanwhile correcting(db.params(), [&](platform::db::Transaction& tr) {
            platform::db::Query q(tr, "UPDATE SATISKALEM SET FIYAT = 200, TOPLAM = 200 WHERE RECORD_NO = :R");
            q.bind("R", lineNo).execute();
            EXPECT_FALSE(documents::holdCards(tr, {{documents::Named::SubAccount, e}}));
        });
        out = closeSeason(dm->IBDatabase_ZELP, e, stamp, shown, false);
    }
    EXPECT_EQ(out.status, data::Outcome::Status::Changed);
    EXPECT_EQ(out.check ? out.check->text : QString(), kSezonEkHesapDegismis);
    EXPECT_EQ(codeOf(e), 1);
    EXPECT_EQ(liveRows(e), 2);

    const SeasonFigures now = readSeasonFigures(reader(), e);
    EXPECT_DOUBLE_EQ(now.S, 200);
    ASSERT_TRUE(closeSeason(dm->IBDatabase_ZELP, e, stamp, now, false).written());
    EXPECT_EQ(codeOf(e), data::kEkHesapClosed);
    EXPECT_EQ(liveRows(e), 0);
}
