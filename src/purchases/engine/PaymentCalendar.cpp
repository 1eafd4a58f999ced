/*
 * Reads open payables and receivables from the database and arranges them for payment planning.
 * The month and year views build their empty rows first and then share addDue, which runs three
 * grouped queries and asks a callback which row a due date belongs to. The day list reads single
 * papers instead, and the supplier totals read account movements and add them up per day and per
 * month. Amounts are added through whole cents, so row figures, column totals and differences
 * agree with each other. The readers keep no state between calls and write nothing.
 */
#include "purchases/engine/PaymentCalendar.h"

#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"

#include <functional>

namespace purchases {

using platform::db::Query;
using platform::text::FormatDateTime;
using platform::text::toCents;

namespace paycalendar {

double cents(qint64 c) { return double(c) / 100.0; }

// Both amounts become whole cents before they are added, so binary fractions cannot pile up over
// many additions: 0.10 and 0.20 become 10 + 20 = 30 cents, which is 0.30.
double sum(double a, double b) { return cents(toCents(a) + toCents(b)); }

double difference(double a, double b) { return cents(toCents(a) - toCents(b)); }

// Each due amount of the range: the row's index from its due date, and the
// amount added to its column.
void addDue(platform::db::ReadHandle reader, const QDate& first, const QDate& last,
            const std::function<CalendarRow*(const QDate&)>& rowOf)
{
    // Grouping by date and RECORD_CODE keeps cheques and notes of the same day apart, because they
    // go to different columns. The state code is put into the text, while the dates are bound;
    // BETWEEN includes both ends.
    Query given(reader, QStringLiteral("SELECT VADETARIHI AS VADE, RECORD_CODE, SUM(MEBLAG - ODENENMEBLAG) AS KALAN "
                                       "FROM VERILENCEKSENET WHERE DURUMU = %1 AND VADETARIHI BETWEEN :A AND :B "
                                       "GROUP BY VADETARIHI, RECORD_CODE")
                            .arg(data::sql::code(data::VerilenCekSenetDurum::Open)));
    given.bind(QStringLiteral("A"), first).bind(QStringLiteral("B"), last);
    // A null row from the callback drops the amount, so the callback decides which dates count.
    for (given.exec(); !given.eof(); given.next())
        if (CalendarRow* row = rowOf(given.asDate(QStringLiteral("VADE")))) {
            // Only the cheque code goes to vCek; a row with another code is added to vSenet.
            double& column = given.asInt(QStringLiteral("RECORD_CODE")) ==
                                     data::code(data::VerilenCekSenetKind::Cheque)
                                 ? row->vCek
                                 : row->vSenet;
            // Added rather than assigned, because several groups can reach one row: in the year
            // view, dues of 3 March and 20 March both land in row 3.
            column = sum(column, given.asDouble(QStringLiteral("KALAN")));
        }
    // NdxCekSenetVadesi
    Query received(reader, QStringLiteral("SELECT VADESI AS VADE, SUM(MEBLAG - ODENENMEBLAG) AS KALAN FROM CEKSENET "
                                          "WHERE VADESI BETWEEN :A AND :B AND DURUMU = %1 GROUP BY VADESI")
                               .arg(data::sql::code(data::CekSenetDurum::InHand)));
    received.bind(QStringLiteral("A"), first).bind(QStringLiteral("B"), last);
    // Received papers and the card receivables below share the alacak column, so this loop and the
    // next both add to what is already there.
    for (received.exec(); !received.eof(); received.next())
        if (CalendarRow* row = rowOf(received.asDate(QStringLiteral("VADE"))))
            row->alacak = sum(row->alacak, received.asDouble(QStringLiteral("KALAN")));
    // IX_POST_TAHSILAT_ACIK_VADE
    Query cards(reader, QStringLiteral("SELECT VADE_TARIHI AS VADE, SUM(MEBLAG) AS KALAN FROM POST_TAHSILAT "
                                       "WHERE RECORD_CODE = %1 AND VADE_TARIHI BETWEEN :A AND :B GROUP BY VADE_TARIHI")
                            .arg(data::kPostTahsilatOpen));
    cards.bind(QStringLiteral("A"), first).bind(QStringLiteral("B"), last);
    for (cards.exec(); !cards.eof(); cards.next())
        if (CalendarRow* row = rowOf(cards.asDate(QStringLiteral("VADE"))))
            row->alacak = sum(row->alacak, cards.asDouble(QStringLiteral("KALAN")));
}

}  // namespace paycalendar

using namespace paycalendar;

// Going to day 1 before moving matters: 31 January plus one month would be cut to the end of
// February, while this way it gives 1 February.
QDate nextMonth(const QDate& reference)
{
    return QDate(reference.year(), reference.month(), 1).addMonths(1);
}

QDate previousMonth(const QDate& reference)
{
    return QDate(reference.year(), reference.month(), 1).addMonths(-1);
}

// The derived figures are computed on each call from the stored columns, so they cannot fall out
// of step with them. With vCek 100, vSenet 50 and alacak 120, vToplam is 150 and kalan is -30; a
// negative kalan means more is due out than in.
double CalendarRow::vToplam() const { return sum(vCek, vSenet); }
double CalendarRow::kalan() const { return difference(alacak, vToplam()); }
double CalendarTotals::vToplam() const { return sum(vCek, vSenet); }
double CalendarTotals::kalan() const { return difference(alacak, vToplam()); }

// Adds up only the three stored columns; vToplam and kalan of the result follow from those sums.
// No rows give zero totals.
CalendarTotals totalsOf(const std::vector<CalendarRow>& rows)
{
    CalendarTotals t;
    for (const CalendarRow& r : rows) {
        t.vCek = sum(t.vCek, r.vCek);
        t.vSenet = sum(t.vSenet, r.vSenet);
        t.alacak = sum(t.alacak, r.alacak);
    }
    return t;
}

// Days without dues keep their row with zero amounts. The reference must be a valid date, since
// the row count comes from its month and rows.back() needs at least one row.
std::vector<CalendarRow> readMonthCalendar(platform::db::ReadHandle reader, const QDate& reference)
{
    const QDate first(reference.year(), reference.month(), 1);
    std::vector<CalendarRow> rows(std::size_t(first.daysInMonth()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].gun = int(i) + 1;
        rows[i].date = first.addDays(qint64(i));
    }
    // Day 17 maps to index 16. The month and year check keeps the index inside the vector, and the
    // returned pointers stay valid because rows is not resized while addDue runs.
    addDue(reader, first, rows.back().date, [&](const QDate& due) -> CalendarRow* {
        return due.isValid() && due.month() == first.month() && due.year() == first.year()
                   ? &rows[std::size_t(due.day() - 1)]
                   : nullptr;
    });
    return rows;
}

// Works like the month calendar with the month as the key: a due date of 20 March goes to index 2,
// whatever its day.
std::vector<CalendarRow> readYearView(platform::db::ReadHandle reader, const QDate& reference)
{
    const int year = reference.year();
    std::vector<CalendarRow> rows(12);
    for (int m = 1; m <= 12; ++m) {
        rows[std::size_t(m - 1)].gun = m;
        rows[std::size_t(m - 1)].date = QDate(year, m, 1);
    }
    addDue(reader, QDate(year, 1, 1), QDate(year, 12, 31), [&](const QDate& due) -> CalendarRow* {
        return due.isValid() && due.year() == year ? &rows[std::size_t(due.month() - 1)] : nullptr;
    });
    return rows;
}

QString monthCalendarTitle(const QDate& reference)
{
    return QString::number(reference.year()) + QStringLiteral(" Yılı ") + data::monthName(reference.month()) +
           QStringLiteral(" Ayı Günlük Ödeme Planı ");
}

QString monthCalendarTotalsLabel(const QDate& reference)
{
    return QString::number(reference.year()) + QStringLiteral(" ") + data::monthName(reference.month()) +
           QStringLiteral(" Toplamları : ");
}

QString calendarDayText(const QDate& day)
{
    return FormatDateTime(QStringLiteral("dd-mm-yyyy (ddd)"), day);
}

// --- the day list -----------------------------------------------------------

std::vector<DuePaper> readGivenDue(platform::db::ReadHandle reader, const QDate& first, const QDate& last)
{
    // VERILENCEKDOKUM is selected from like a table and takes the state code as its argument; its
    // output columns carry a trailing underscore.
    Query q(reader, QStringLiteral("SELECT * FROM VERILENCEKDOKUM(%1) WHERE VADE_ BETWEEN :A AND :B ORDER BY VADE_")
                        .arg(data::sql::code(data::VerilenCekSenetDurum::Open)));
    q.bind(QStringLiteral("A"), first).bind(QStringLiteral("B"), last);
    std::vector<DuePaper> out;
    for (q.exec(); !q.eof(); q.next()) {
        DuePaper p;
        p.recordNo = int(q.asInt(QStringLiteral("CS_REC_")));
        p.vade = q.asDate(QStringLiteral("VADE_"));
        // The kind arrives here as text, not as a code; anything other than CEK counts as a note
        // and gets no bank name.
        p.cheque = q.asString(QStringLiteral("TUR_")) == QStringLiteral("CEK");
        p.evrak = q.asString(QStringLiteral("EVRAKNO_"));
        p.banka = p.cheque ? q.asString(QStringLiteral("BANKA_ADI")) : QString();
        p.adi = q.asString(QStringLiteral("ADI_"));
        p.meblag = q.asDouble(QStringLiteral("MEBLAG_"));
        // The open remainder is the amount less what was paid: 1,000.00 with 250.50 paid leaves
        // 749.50. The fields tahsilat and fromCustomer keep their defaults for given papers.
        p.kalan = difference(p.meblag, q.asDouble(QStringLiteral("ODENEN_")));
        out.push_back(p);
    }
    return out;
}

// REFERANS1RECORDNO points to a customer or to an agent depending on RECORD_CODE, so each join
// also tests the code; without that, an agent's number could pick up a customer with the same
// number. A blank or space-only BORCLU becomes NULL and lets the joined name step in. RECORD_NO
// fixes the order of papers due on the same day.
std::vector<DuePaper> readReceivedDue(platform::db::ReadHandle reader, const QDate& first, const QDate& last)
{
    // NdxCekSenetVadesi
    Query q(reader, QStringLiteral(
        "SELECT C.RECORD_NO, C.RECORD_CODE, C.VADESI, C.EVRAK, C.BANKA, C.MEBLAG, C.ODENENMEBLAG, C.TAHSILATRECORDNO, "
        "COALESCE(NULLIF(TRIM(C.BORCLU), ''), IIF(C.RECORD_CODE IN (%1), M.ADI || ' ' || M.SOYADI, "
        "K.ADI || ' ' || K.SOYADI)) AS ADI FROM CEKSENET C "
        "LEFT JOIN MUSTERI M ON M.RECORD_NO = C.REFERANS1RECORDNO AND C.RECORD_CODE IN (%1) "
        "LEFT JOIN KOMISYONCU K ON K.RECORD_NO = C.REFERANS1RECORDNO AND C.RECORD_CODE IN (%2) "
        "WHERE C.VADESI BETWEEN :A AND :B AND C.DURUMU = %3 ORDER BY C.VADESI, C.RECORD_NO")
        .arg(data::sql::codes(data::CekSenetKind::CustomerCheque, data::CekSenetKind::CustomerNote),
             data::sql::codes(data::CekSenetKind::AgentCheque, data::CekSenetKind::AgentNote),
             data::sql::code(data::CekSenetDurum::InHand)));
    q.bind(QStringLiteral("A"), first).bind(QStringLiteral("B"), last);
    std::vector<DuePaper> out;
    for (q.exec(); !q.eof(); q.next()) {
        DuePaper p;
        const int code = int(q.asInt(QStringLiteral("RECORD_CODE")));
        p.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
        p.vade = q.asDate(QStringLiteral("VADESI"));
        // Cheque or note and customer or agent are two separate properties packed into one code,
        // so each flag tests two of the four codes.
        p.cheque = code == data::code(data::CekSenetKind::CustomerCheque) ||
                   code == data::code(data::CekSenetKind::AgentCheque);
        p.evrak = q.asString(QStringLiteral("EVRAK"));
        p.banka = p.cheque ? q.asString(QStringLiteral("BANKA")) : QString();
        p.adi = q.asString(QStringLiteral("ADI"));
        p.meblag = q.asDouble(QStringLiteral("MEBLAG"));
        p.kalan = difference(p.meblag, q.asDouble(QStringLiteral("ODENENMEBLAG")));
        p.tahsilat = int(q.asInt(QStringLiteral("TAHSILATRECORDNO")));
        p.fromCustomer = code == data::code(data::CekSenetKind::CustomerCheque) ||
                         code == data::code(data::CekSenetKind::CustomerNote);
        out.push_back(p);
    }
    return out;
}

// There is no lower date limit, so overdue papers count too, and the given date itself is
// included. COALESCE over an ungrouped SUM yields exactly one row, with 0 when nothing matches,
// which is why the values are read without an eof test.
DueUpTo readDueUpTo(platform::db::ReadHandle reader, const QDate& last)
{
    DueUpTo out;
    Query r(reader, QStringLiteral("SELECT COALESCE(SUM(MEBLAG - ODENENMEBLAG), 0) AS K FROM CEKSENET WHERE "
                                   "VADESI <= :D AND DURUMU = %1 AND MEBLAG > ODENENMEBLAG")
                        .arg(data::sql::code(data::CekSenetDurum::InHand)));
    r.bind(QStringLiteral("D"), last);
    r.exec();
    out.alinan = r.asDouble(QStringLiteral("K"));
    Query g(reader, QStringLiteral("SELECT COALESCE(SUM(MEBLAG - ODENENMEBLAG), 0) AS K FROM VERILENCEKSENET WHERE "
                                   "DURUMU = %1 AND VADETARIHI <= :D")
                        .arg(data::sql::code(data::VerilenCekSenetDurum::Open)));
    g.bind(QStringLiteral("D"), last);
    g.exec();
    out.verilen = g.asDouble(QStringLiteral("K"));
    return out;
}

QString dayListTitle(const QDate& first, const QDate& last)
{
    const QString f = FormatDateTime(QStringLiteral("dd-mm-yyyy"), first);
    // A range of one day gets the single-date title; otherwise both dates are named.
    if (first == last)
        return f + QStringLiteral(" Tarihli Ödeme ve Alacakların Listesi");
    return f + QStringLiteral(" ile ") + FormatDateTime(QStringLiteral("dd-mm-yyyy"), last) +
           QStringLiteral(" Tarihleri Arası Ödeme ve Alacakların Listesi");
}

// --- supplier payment totals -------------------------------------------------

double PaymentDay::toplam() const { return sum(sum(nakit, cek), ciro); }
// No separate figure for notes exists here: they are already inside cek.
double SupplierPaymentTotals::toplam() const { return sum(sum(nakit, cek), ciro); }

// Fills out.days for the whole month first, then adds each movement to its day, to the month's
// totals and to the detail list in the same pass, so the three agree. Kinds that are switched off
// are left out by the query itself and show as zero.
SupplierPaymentTotals readSupplierPaymentTotals(platform::db::ReadHandle reader, int year, int month, int firmaCari,
                                                const PaidKinds& kinds)
{
    SupplierPaymentTotals out;
    const QDate first(year, month, 1);
    const QDate last(year, month, first.daysInMonth());
    // Entry d - 1 holds day d, which the lookup by day below relies on. The label has no leading
    // zeros, as in 5-3-2024.
    for (int d = 1; d <= last.day(); ++d)
        out.days.push_back({d, QStringLiteral("%1-%2-%3").arg(d).arg(month).arg(year)});
    QStringList codes;
    if (kinds.ciro)
        codes << data::sql::code(data::CariIslemKind::EndorsedToSupplier);
    if (kinds.senet)
        codes << data::sql::code(data::CariIslemKind::GivenNote);
    if (kinds.cek)
        codes << data::sql::code(data::CariIslemKind::GivenCheque);
    if (kinds.nakit)
        codes << data::sql::code(data::CariIslemKind::SupplierCash);
    // With no kind chosen the IN list would be empty, which is not valid SQL; the caller still
    // gets the month's days, all at zero.
    if (codes.isEmpty())
        return out;
    // REFERANS1RECORDNO is joined to VERILENCEKSENET only for given cheques and notes, since the
    // other kinds do not refer to such a paper. The left joins keep cash and endorsement
    // movements, with due date and bank NULL, while the inner join requires the debited account to
    // exist.
    QString text = QStringLiteral(
        "SELECT M.ISLEMTARIHI, M.RECORD_CODE, M.MEBLAG, C.ADI, V.VADETARIHI, B.ADI AS BANKA_ADI "
        "FROM CARIISLEM M JOIN CARI C ON C.RECORD_NO = M.BORCLUCARIRECORDNO "
        "LEFT JOIN VERILENCEKSENET V ON V.RECORD_NO = M.REFERANS1RECORDNO AND M.RECORD_CODE IN (%1) "
        "LEFT JOIN BANKA B ON B.RECORD_NO = V.BANKARECORDNO "
        "WHERE M.ISLEMTARIHI BETWEEN :A AND :B AND M.RECORD_CODE IN (%2)")
                       .arg(data::sql::codes(data::CariIslemKind::GivenCheque, data::CariIslemKind::GivenNote),
                            codes.join(QStringLiteral(", ")));
    // The condition and the binding of F further down depend on the same test and must change
    // together, or the text and its parameters no longer match.
    if (firmaCari > 0)
        text += QStringLiteral(" AND M.BORCLUCARIRECORDNO = :F");
    text += QStringLiteral(" ORDER BY M.ISLEMTARIHI, M.RECORD_NO");
    Query q(reader, text);
    q.bind(QStringLiteral("A"), first).bind(QStringLiteral("B"), last);
    if (firmaCari > 0)
        q.bind(QStringLiteral("F"), firmaCari);
    for (q.exec(); !q.eof(); q.next()) {
        PaymentDetail d;
        d.tarih = q.asDate(QStringLiteral("ISLEMTARIHI"));
        d.adi = q.asString(QStringLiteral("ADI"));
        d.meblag = q.asDouble(QStringLiteral("MEBLAG"));
        const int code = int(q.asInt(QStringLiteral("RECORD_CODE")));
        const QString vade = FormatDateTime(QStringLiteral("dd-mm-yyyy"), q.asDate(QStringLiteral("VADETARIHI")));
        // The index is within range because the query only returns dates from the first to the
        // last day of this month.
        PaymentDay& day = out.days[std::size_t(d.tarih.day() - 1)];
        if (code == data::code(data::CariIslemKind::GivenCheque)) {
            d.tur = QStringLiteral("Çek");
            d.aciklama = vade + QStringLiteral(" - ") + q.asString(QStringLiteral("BANKA_ADI")) +
                         QStringLiteral(" ait çek Verilmiştir.");
            day.cek = sum(day.cek, d.meblag);
            out.cek = sum(out.cek, d.meblag);
        } else if (code == data::code(data::CariIslemKind::GivenNote)) {
            d.tur = QStringLiteral("Senet");
            d.aciklama = vade + QStringLiteral(" Vadeli Senet Verilmiştir.");
            // Notes are added to the cheque column: a cheque of 1,000 and a note of 500 on one day
            // give cek 1,500. Only the detail's tur tells them apart.
            day.cek = sum(day.cek, d.meblag);
            out.cek = sum(out.cek, d.meblag);
        } else if (code == data::code(data::CariIslemKind::SupplierCash)) {
            d.tur = QStringLiteral("Nakit");
            d.aciklama = QStringLiteral("Nakit Verme İşlemi");
            day.nakit = sum(day.nakit, d.meblag);
            out.nakit = sum(out.nakit, d.meblag);
        } else {
            // The query admits four codes at most and three are handled above, so what reaches
            // this branch is an endorsed paper.
            d.tur = QStringLiteral("Ciro");
            d.aciklama = QStringLiteral("Cirolu Ödeme İşlemi");
            day.ciro = sum(day.ciro, d.meblag);
            out.ciro = sum(out.ciro, d.meblag);
        }
        out.details.push_back(d);
    }
    return out;
}

}  // namespace purchases
