/*
 * Works out late interest in two separate ways. For one sub-account, readDueDateListLines loads
 * the sale lines, computeDueDateList turns them into rows and totals in memory, and
 * applyDueDateList writes the interest back; the record number and stamp carried from line to row
 * let the write detect a line changed in between. For the whole branch,
 * readSubAccountInterestTotals reads accounts, sales, collections and unpaid lines in separate
 * statements and joins them in memory, writing nothing. The interest formulas themselves are
 * called from elsewhere; the code here chooses the rate, rounds and sums.
 */
#include "collections/engine/InterestLists.h"

#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "documents/engine/DetailWrites.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "data/SeasonGuard.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"

#include <algorithm>
#include <unordered_map>

namespace collections {

using platform::db::Query;

const QString kVadeFarkiGecersiz = QStringLiteral("Vade farkı geçerli bir sayı değil. Kayıt yapılmadı.");
const QString kListeKalemiBaskaHesabin =
    QStringLiteral("Listedeki satış kalemleri bu ek hesabın satışları değil. Kayıt yapılmadı.");

namespace interestlists {

// A statement using these columns must name the sale lines SK and the goods M. lineOf reads the
// results by column name, so a column dropped here breaks it.
const QString kLineColumns = QStringLiteral(
    "SK.RECORD_NO, SK.RECORD_DATETIME, SK.EKHESAPRECORDNO, SK.SATISFISRECORDNO, SK.ISLEMTARIHI, SK.VADETARIHI, "
    "SK.ADET, SK.FIYAT, SK.TOPLAM, SK.TAHSILATTOPLAMI, SK.VADEFARKITOPLAMI, SK.VADEFARKITARIHI, M.ADI, "
    "M.VADEFARKIORANI");

// Expects q to stand on a row selected with kLineColumns. The goods' rate goes to malOrani and not
// to line.oran, because computeDueDateList decides later between that rate and a fixed one.
DueDateListLine lineOf(const Query& q)
{
    DueDateListLine l;
    l.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
    l.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    l.satisFis = int(q.asInt(QStringLiteral("SATISFISRECORDNO")));
    l.malAdi = q.asString(QStringLiteral("ADI"));
    l.adet = q.asDouble(QStringLiteral("ADET"));
    l.fiyat = q.asDouble(QStringLiteral("FIYAT"));
    l.malOrani = q.asDouble(QStringLiteral("VADEFARKIORANI"));
    l.line.toplam = q.asDouble(QStringLiteral("TOPLAM"));
    l.line.tahsilat = q.asDouble(QStringLiteral("TAHSILATTOPLAMI"));
    l.line.vadeFarki = q.asDouble(QStringLiteral("VADEFARKITOPLAMI"));
    l.line.vadeFarkiTarihi = q.asDate(QStringLiteral("VADEFARKITARIHI"));
    l.line.islemTarihi = q.asDate(QStringLiteral("ISLEMTARIHI"));
    l.line.vadeTarihi = q.asDate(QStringLiteral("VADETARIHI"));
    return l;
}

// kDated below puts the same test into SQL. The two have to agree, or the one-account list and the
// branch totals would class the same line differently.
bool dated(const QDate& d)
{
    return interestDayNumber(d) != 0;
}

// A line with a due date, as the interest rules tell one (a date, not day
// zero), tested on every line read rather than through the due dates' index.
const QString kDated = QStringLiteral("SK.VADETARIHI + 0 IS NOT NULL AND SK.VADETARIHI + 0 <> DATE '1899-12-30'");

}  // namespace interestlists

// The inner join leaves out a line whose goods item no longer exists. Sale date and record number
// break ties, so lines with equal due dates come in the same order at each read.
std::vector<DueDateListLine> readDueDateListLines(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral("SELECT %1 FROM SATISKALEM SK JOIN MAL M ON M.RECORD_NO = SK.MALRECORDNO "
                                   "WHERE SK.EKHESAPRECORDNO = :E AND SK.RECORD_CODE > 0 "
                                   "ORDER BY SK.VADETARIHI, SK.ISLEMTARIHI, SK.RECORD_NO")
                        .arg(interestlists::kLineColumns));
    q.bind(QStringLiteral("E"), ekHesap);
    std::vector<DueDateListLine> lines;
    for (q.exec(); !q.eof(); q.next())
        lines.push_back(interestlists::lineOf(q));
    return lines;
}

double readCollectedSum(platform::db::ReadHandle reader, int ekHesap)
{
    // A sum without GROUP BY yields exactly one row even when nothing matches, so the value is
    // read without an eof test.
    Query q(reader, QStringLiteral("SELECT SUM(MEBLAG) AS F_1 FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :E "
                                   "AND RECORD_NO > 0"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    return q.asDouble(QStringLiteral("F_1"));
}

// Changes nothing in the database: the rows show what applyDueDateList would store. The
// collections figure is passed in and used only for the list's overall balance; each row's balance
// uses the payments recorded on its own line.
DueDateList computeDueDateList(const std::vector<DueDateListLine>& lines, double collections,
                               const DueDateListChoice& choice)
{
    DueDateList list;
    list.collections = collections;
    for (const DueDateListLine& l : lines) {
        // A copy, because the chosen rate must be set on it while the lines read stay as they
        // were; the list can then be computed again with another choice.
        ListInterestLine line = l.line;
        line.oran = choice.fixedRate ? choice.rate : l.malOrani;
        const DueDateListInterest i = dueDateListInterest(line, choice.base, choice.options);

        DueDateListRow r;
        r.Fisno = l.satisFis;
        r.Tarih = line.islemTarihi;
        // A day-zero date becomes an invalid QDate here, so the test below and the grid need to
        // know only one form of "no due date".
        r.Vade = interestlists::dated(line.vadeTarihi) ? line.vadeTarihi : QDate();
        r.VadeTarihi = r.Vade.isValid() ? platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), r.Vade, u'-')
                                        : QStringLiteral("Vadesiz");
        r.MalAdi = l.malAdi;
        r.Adet = l.adet;
        r.Fiyat = l.fiyat;
        // TOPLAM already contains the stored interest, so it is taken out first. With TOPLAM 110,
        // stored interest 10, interest after this list 15 and 30 paid, Tutar is 100 and Kalan is
        // 100 + 15 - 30 = 85.
        r.Tutar = line.toplam - line.vadeFarki;
        r.VadeFarki = i.total();
        r.interest = i.interest;
        r.Odenen = line.tahsilat;
        r.Kalan = r.Tutar + r.VadeFarki - r.Odenen;
        r.RecNo = l.recordNo;
        r.stamp = l.stamp;
        list.rows.push_back(r);

        // Rounded line by line, so the total equals the sum of the amounts at their cents.
        list.goods += platform::text::roundCents(r.Tutar);
        list.previous += i.stored;
        list.computed += i.interest;
        // Feeds averageDays, which weights days by the open amount: 100 open for 10 days and 300
        // open for 30 days give 10000 / 400 = 25 days. Lines with no days counted stay out of both
        // sums, or they would pull the average down.
        if (i.days > 0) {
            list.weightedDays += (line.toplam - line.tahsilat) * i.days;
            list.remaining += platform::text::roundCents(line.toplam - line.tahsilat);
        }
    }
    return list;
}

// The base date and the interest figures are checked before the unit of work opens. Inside it,
// each line is checked and then updated in turn, so a refusal can come after earlier lines were
// updated; those updates do not stay, because commit is reached only when every row has passed.
data::Outcome applyDueDateList(platform::db::Connection& connection, const DueDateList& list, const QDate& base)
{
    if (auto refused = documents::refuseDocumentDate(base, {}))
        return data::Outcome::refused(*refused);
    for (const DueDateListRow& r : list.rows)
        if (!documents::finiteAmount(r.VadeFarki))
            return data::Outcome::refused(data::Check::error(kVadeFarkiGecersiz));
    try {
        platform::db::UnitOfWork work(connection);
        // Taking out the stored interest before adding the new keeps a repeated run from piling
        // interest on interest: TOPLAM 110 with 10 stored and 15 new becomes 115. Dividing by
        // 100e0 forces a floating-point division, which keeps the cents.
        Query up(work, QStringLiteral(
            "UPDATE SATISKALEM SET TOPLAM = KURUS(TOPLAM - VADEFARKITOPLAMI + :VF) / 100e0, VADEFARKITOPLAMI = :VF, "
            "VADEFARKITARIHI = :B WHERE RECORD_NO = :R"));
        Query line(work, QStringLiteral("SELECT EKHESAPRECORDNO, RECORD_CODE FROM SATISKALEM WHERE RECORD_NO = :R"));
        // Zero until the first row has set the owner; every later row is compared with it.
        int ekHesap = 0;
        for (const DueDateListRow& r : list.rows) {
            data::Outcome out;
            // Must come before the update of the same row: it compares the stamp taken when the
            // list was read with the row as it is now.
            if (!documents::detail::unchanged(work, QStringLiteral("SATISKALEM"), r.RecNo, r.stamp, out))
                return documents::detail::changedWithCheck(out);
            // The lines as stored: live lines of one sub-account, whose
            // season is open (what the season end closed stays as it is).
            line.bind(QStringLiteral("R"), r.RecNo);
            line.exec();
            const int owner = int(line.asInt(QStringLiteral("EKHESAPRECORDNO")));
            const bool live = line.asInt(QStringLiteral("RECORD_CODE")) > 0;
            // The statement is used again for the next row, so its result is closed before the
            // next bind.
            line.close();
            if (!live || (ekHesap != 0 && owner != ekHesap))
                return data::Outcome::refused(data::Check::error(kListeKalemiBaskaHesabin));
            // Asked for the first line only, since the test above holds the later lines to the
            // same sub-account.
            if (ekHesap == 0 && data::subAccountClosed(work.transaction(), owner))
                return data::Outcome::refused(data::Check::error(data::kSezonKapaliDegismez));
            ekHesap = owner;
            // A negative interest is stored as 0, and the rest is rounded to cents first, so
            // 12.344 is stored as 12.34 and TOPLAM is built from that same figure.
            up.bind(QStringLiteral("VF"), platform::text::roundCents(std::max(r.VadeFarki, 0.0)))
                .bind(QStringLiteral("B"), base)
                .bind(QStringLiteral("R"), r.RecNo);
            up.execute();
        }
        // The last step: the sub-account not closed by a season end meanwhile.
        if (data::Outcome closed; !data::holdSeasonOpen(work, ekHesap, closed))
            return closed;
        work.commit();
        return data::Outcome::writtenAs(int(list.rows.size()));
    } catch (const platform::db::DbError& e) {
        // A database error becomes a failed outcome here, so callers handle it like a refusal,
        // through the return value.
        return data::Outcome::failed(e);
    }
}

// --- the totals of every sub-account ----------------------------------------------

namespace interestlists {

// The filter's conditions on sub-account Eh and customer Ms, with their
// parameters.
QString filterSql(const SubAccountInterestFilter& f)
{
    // The sub-accounts read whole (their code's index would pick nearly
    // every row), each customer by its key.
    QString w = QStringLiteral("Eh.RECORD_CODE + 0 <> %1 AND Eh.RECORD_CODE + 0 > 0 AND Ms.SUBE = :SUBE")
                    .arg(data::kEkHesapClosed);
    // Group names enter the statement as parameters, not as text. A condition added here needs its
    // bind in bindFilter under the same test.
    if (!f.grup1.isEmpty())
        w += QStringLiteral(" AND Eh.GRUP1 = :G1");
    if (!f.grup2.isEmpty())
        w += QStringLiteral(" AND Eh.GRUP2 = :G2");
    if (!f.grup3.isEmpty())
        w += QStringLiteral(" AND Eh.GRUP3 = :G3");
    return w;
}

// Mirrors filterSql condition by condition: a parameter is bound only when the statement contains
// it, so both must be given the same filter.
void bindFilter(Query& q, const SubAccountInterestFilter& f)
{
    q.bind(QStringLiteral("SUBE"), f.sube);
    if (!f.grup1.isEmpty())
        q.bind(QStringLiteral("G1"), f.grup1);
    if (!f.grup2.isEmpty())
        q.bind(QStringLiteral("G2"), f.grup2);
    if (!f.grup3.isEmpty())
        q.bind(QStringLiteral("G3"), f.grup3);
}

}  // namespace interestlists

// The result is meant for SubAccountInterestFilter::rateValue, where a negative value switches the
// interest off altogether.
double subAccountTotalsRate(const InterestOptions& o)
{
    return o.oranBelirleme == 1 ? o.oran : 0;
}

// A table name cannot be a bound parameter, hence one statement per group. Any value other than 1
// or 2 reads group 3.
QStringList readSubAccountGroupNames(platform::db::ReadHandle reader, int group)
{
    Query q(reader, (group == 1 ? QStringLiteral("SELECT ADI FROM EKHESAPGRUP1 WHERE RECORD_CODE > 0 ORDER BY ")
                     : group == 2 ? QStringLiteral("SELECT ADI FROM EKHESAPGRUP2 ORDER BY ")
                                  : QStringLiteral("SELECT ADI FROM EKHESAPGRUP3 ORDER BY "))
                        + data::sql::turkishOrder(QStringLiteral("ADI")));
    QStringList names;
    for (q.exec(); !q.eof(); q.next())
        names << q.asString(QStringLiteral("ADI"));
    return names;
}

QString subAccountInterestHeading(const SubAccountInterestFilter& f)
{
    if (f.grup1.isEmpty() && f.grup2.isEmpty() && f.grup3.isEmpty())
        return QStringLiteral(" Tüm Ek Hesapların Vade Farklı Toplamlar Listesi ");
    QString h;
    if (!f.grup1.isEmpty())
        h += f.grup1 + QLatin1Char(',');
    if (!f.grup2.isEmpty())
        h += f.grup2;
    if (!f.grup3.isEmpty())
        h += f.grup3 + QLatin1Char(',');
    return h + QStringLiteral(" Ait Ek Hesapların Vade Farklı Toplamlar Listesi ");
}

// The accounts passing the filter fix the rows and their order. The later statements run over all
// sub-accounts without the filter, and their results are matched through rowOf; figures of
// accounts not in it are dropped.
std::vector<SubAccountInterestRow> readSubAccountInterestTotals(platform::db::ReadHandle reader,
                                                                const SubAccountInterestFilter& f)
{
    // The sub-accounts in the list's order.
    Query accounts(reader, QStringLiteral("SELECT Eh.RECORD_NO, Eh.ORTAK, Ms.ADI, Ms.SOYADI, Ms.TELEFON, Ms.RECORD_ID "
                                          "FROM EKHESAP Eh JOIN MUSTERI Ms ON Ms.RECORD_NO = Eh.MUSTERIRECORDNO "
                                          "WHERE %1 ORDER BY Ms.RECORD_ID, Eh.RECORD_NO")
                               .arg(interestlists::filterSql(f)));
    interestlists::bindFilter(accounts, f);
    std::vector<SubAccountInterestRow> rows;
    // Maps a sub-account's record number to its position in rows. Positions stay valid while the
    // vector grows, but rows must not be reordered until the figures and the interest have been
    // added.
    std::unordered_map<int, size_t> rowOf;
    for (accounts.exec(); !accounts.eof(); accounts.next()) {
        SubAccountInterestRow r;
        // Columns are read by position, so these numbers follow the SELECT list above.
        r.EkHesap_Rec = int(accounts.asInt(0));
        r.Ortak = accounts.asString(1);
        r.Adi = accounts.asString(2) + QLatin1Char(' ') + accounts.asString(3);
        r.Telefon = accounts.asString(4);
        r.Mus_No = int(accounts.asInt(5));
        rowOf.emplace(r.EkHesap_Rec, rows.size());
        rows.push_back(std::move(r));
    }
    // With no account to show, the reads over whole tables below are spared.
    if (rows.empty())
        return rows;
    // Each sub-account's figure of a grouped statement over every
    // sub-account, added to its row.
    const auto addUp = [&](const QString& sql, double SubAccountInterestRow::*figure) {
        Query q(reader, sql);
        for (q.exec(); !q.eof(); q.next())
            if (const auto at = rowOf.find(int(q.asInt(0))); at != rowOf.end())
                rows[at->second].*figure += q.asDouble(1);
    };
    // The sales from the running totals (the live lines' TOPLAM at their
    // cents), in the order of their index; the collections, every row, read
    // whole and grouped.
    addUp(QStringLiteral("SELECT EKHESAPRECORDNO, SUM(SATIS) FROM EKHESAPTOPLAM GROUP BY 1"),
          &SubAccountInterestRow::Satis);
    addUp(QStringLiteral("SELECT EKHESAPRECORDNO + 0, SUM(MEBLAG) FROM EKHESAPTAHSILAT GROUP BY 1"),
          &SubAccountInterestRow::Tahsilat);

    // The interest of every line the options charge, worked once in one pass
    // over the unpaid lines, summed in cents; each goods item's rate read
    // once (a line whose goods item is gone is charged nothing).
    std::vector<qint64> interest(rows.size(), 0);
    // With a negative rate, or with both dated and undated sales switched off, no line is charged
    // and each interest sum stays 0. subAccountInterestLinesSql relies on this test, as it has no
    // form for both switched off.
    if (f.rateValue >= 0 && (f.options.vadeliSatislar || f.options.vadesizSatislar)) {
        std::unordered_map<int, double> rateOf;
        Query goods(reader, QStringLiteral("SELECT RECORD_NO, VADEFARKIORANI FROM MAL"));
        for (goods.exec(); !goods.eof(); goods.next())
            rateOf.emplace(int(goods.asInt(0)), goods.asDouble(1));
        Query lines(reader, subAccountInterestLinesSql(f.options));
        for (lines.exec(); !lines.eof(); lines.next()) {
            const auto at = rowOf.find(int(lines.asInt(0)));
            const auto rate = rateOf.find(int(lines.asInt(1)));
            if (at == rowOf.end() || rate == rateOf.end())
                continue;
            ListInterestLine line;
            // Positions 2 to 7 follow the SELECT list of subAccountInterestLinesSql; the two must
            // be changed together.
            line.toplam = lines.asDouble(2);
            line.tahsilat = lines.asDouble(3);
            line.vadeFarki = lines.asDouble(4);
            line.vadeFarkiTarihi = lines.asDate(5);
            line.islemTarihi = lines.asDate(6);
            line.vadeTarihi = lines.asDate(7);
            line.oran = rate->second;
            // Each line is rounded before it is added: two lines of 1.234 make 123 + 123 = 246
            // cents, that is 2.46, where rounding the sum would give 2.47. Whole numbers also keep
            // the sum free of floating-point drift.
            interest[at->second] += platform::text::toCents(subAccountTotalsInterest(line, f.today, f.options, f.rateValue));
        }
    }

    std::vector<SubAccountInterestRow> listed;
    listed.reserve(rows.size());
    // interest runs parallel to rows, so both are read with the same index.
    for (size_t i = 0; i < rows.size(); ++i) {
        SubAccountInterestRow& r = rows[i];
        r.VadeFarki = double(interest[i]) / 100;
        r.Toplam = r.Satis + r.VadeFarki;
        r.Bakiye = r.Satis + r.VadeFarki - r.Tahsilat;
        // A balance from -0.01 to 0.01 counts as settled. A balance of -0.02 stays in the list, so
        // overpaid accounts are shown too.
        if (f.onlyWithBalance && platform::text::toCents(r.Bakiye) >= -1 && platform::text::toCents(r.Bakiye) <= 1)
            continue;
        listed.push_back(std::move(r));
    }
    return listed;
}

// Selects lines whose total and payments differ in cents, narrowed by the dated and undated
// options. With both options on, no date condition is added.
QString subAccountInterestLinesSql(const InterestOptions& o)
{
    // Every line read once in the order of the books, by no index: the
    // lines of a sub-account lie apart.
    QString sql = QStringLiteral(
        "SELECT SK.EKHESAPRECORDNO, SK.MALRECORDNO, SK.TOPLAM, SK.TAHSILATTOPLAMI, SK.VADEFARKITOPLAMI, "
        "SK.VADEFARKITARIHI, SK.ISLEMTARIHI, SK.VADETARIHI FROM SATISKALEM SK "
        "WHERE SK.RECORD_CODE + 0 > 0 AND SK.TOPLAM_KURUS <> SK.TAHSILAT_KURUS");
    // The explicit NOT NULL test inside kDated matters here: for a missing date it makes the
    // condition false rather than unknown, so its negation is true and the undated line is found.
    if (!o.vadeliSatislar)
        sql += QStringLiteral(" AND NOT (%1)").arg(interestlists::kDated);
    else if (!o.vadesizSatislar)
        sql += QStringLiteral(" AND %1").arg(interestlists::kDated);
    return sql;
}

}  // namespace collections
