/*
 * Runs up to five queries over one sub-account and appends their rows, already formatted as
 * fixed-width text, to two lists, while adding up sales, collections and the overdue part. Each
 * block works alike: bind and run the query, write headings only if there is a first row, then one
 * line per row. Sales are read twice, as goods for one list and as slips for the other;
 * collections go into both, and returns come last. The sums come from the sale lines and the
 * collections alone. Headings and row formats share one column layout, so they have to be changed
 * together.
 */
#include "collections/engine/SlipListing.h"

#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/text/NumberFormat.h"

namespace collections {

using platform::db::Query;
using platform::text::Format;

namespace sliplisting {

// Treats 30 December 1899, day zero of the serial date count, as no date, so that day and an
// invalid date both come back as a null QDate. Callers then need only isValid().
QDate real(const QDate& d)
{
    return d.isValid() && d != QDate(1899, 12, 30) ? d : QDate();
}

// Padded to eight characters, the length of dd-mm-yy, so the columns after it keep their place if
// the text comes out shorter.
QString shortDate(const QDate& d)
{
    return platform::text::FormatDateTime(QStringLiteral("dd-mm-yy"), d, u'-').leftJustified(8);
}

// With its spaces the word is ten characters long; the callers print it with %.8s, which leaves "
// Vadesiz", exactly the width of a short date.
QString dueDate(const QDate& d)
{
    return real(d).isValid() ? shortDate(d) : QStringLiteral(" Vadesiz  ");
}

// A quantity as kept, right in a field that holds the widest whole.
QString quantity(double adet)
{
    return platform::text::quantity(adet).rightJustified(platform::text::kQuantityFieldWidth);
}

QString centred(const QString& text, int width)
{
    // Pads on the left only. A title of 31 characters in a width of 150 gets 119 / 2 = 59 spaces;
    // a text wider than the field would give a negative count, which max turns into no padding.
    const int pad = std::max(0, (width - int(text.size())) / 2);
    return QString(pad, u' ') + text;
}

void add(std::vector<SlipListingLine>& to, const QString& text, int value, SlipLineKind kind)
{
    to.push_back({text, value, kind});
}

// A code outside 1 to 5 gives an empty word, not an error. readSlipListing tests codes 1 and 4 by
// number as well, so a renumbering has to reach both places.
QString kindWord(int k)
{
    switch (k) {
    case 1: return QStringLiteral("NAKIT");
    case 2: return QStringLiteral(" ÇEK ");
    case 3: return QStringLiteral("SENET");
    case 4: return QStringLiteral("KMSYN");
    case 5: return QStringLiteral("POS");
    default: return {};
    }
}

}  // namespace sliplisting

// Nothing is caught here: an exception from a query leaves the function and no partial listing is
// returned. An account without any rows still gives one blank line in each list and totals of
// zero.
SlipListing readSlipListing(platform::db::ReadHandle reader, int ekHesap, bool withReturns,
                            const QString& interestWord, const QDateTime& now)
{
    using namespace sliplisting;
    SlipListing out;
    const QDate today = now.date();

    // Sale lines.
    Query lines(reader, QStringLiteral(
        "SELECT K.SATISFISRECORDNO, K.ISLEMTARIHI, K.VADETARIHI, K.ADET, K.FIYAT, K.VADEFARKITOPLAMI, K.TOPLAM, "
        "K.TAHSILATTOPLAMI, M.ADI FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE K.EKHESAPRECORDNO = :E AND K.RECORD_CODE > 0 ORDER BY K.ISLEMTARIHI, K.SATISFISRECORDNO"));
    lines.bind(QStringLiteral("E"), ekHesap);
    lines.exec();
    if (!lines.eof()) {
        add(out.lines, centred(QStringLiteral("EK HESAP SATILAN MALLAR LİSTESİ"), 150), -1, SlipLineKind::Sale);
        // interestWord is set right in 14 characters, the width of the %14.2n that prints
        // VADEFARKITOPLAMI under it.
        add(out.lines,
            Format(QStringLiteral("Fiş No -Tarihi- -Vadesi- -------Mal Adı------ -----Adet---- ------Fiyat------ "
                                  "%14s -----TOPLAM----- -----ODENEN----- ------KALAN-----"),
                   {interestWord}),
            -1, SlipLineKind::Sale);
    }
    for (; !lines.eof(); lines.next()) {
        // The number of the slip, not of the line: goods sold on one slip share it, so each of
        // their lines leads to the same document.
        const int fis = int(lines.asInt(QStringLiteral("SATISFISRECORDNO")));
        // At cents: the listing's sums are those of the figures it shows.
        const double t = platform::text::roundCents(lines.asDouble(QStringLiteral("TOPLAM")));
        const double c = platform::text::roundCents(lines.asDouble(QStringLiteral("TAHSILATTOPLAMI")));
        const QDate vade = real(lines.asDate(QStringLiteral("VADETARIHI")));
        const double adet = lines.asDouble(QStringLiteral("ADET"));
        // left(20) is needed because %-20s only pads: a longer name would push all the figures to
        // the right. The quantity stands between two Format calls since it arrives as text already
        // padded to its own width.
        add(out.lines,
            Format(QStringLiteral("%.6u %.8s %.8s %-20s "), {fis, shortDate(lines.asDate(QStringLiteral("ISLEMTARIHI"))),
                                                            dueDate(vade), lines.asString(QStringLiteral("ADI")).left(20)})
                + quantity(adet)
                + Format(QStringLiteral(" %15.2n %14.2n %14.2n %14.2n %14.2n"),
                         {lines.asDouble(QStringLiteral("FIYAT")), lines.asDouble(QStringLiteral("VADEFARKITOPLAMI")), t,
                          c, t - c}),
            fis, SlipLineKind::Sale);
        out.satis += t;
        // Overdue means a real due date before today and an unpaid rest of at least a cent. A line
        // of 100.00 with 40.00 paid adds 60.00 if it was due yesterday and nothing if it is due
        // today or has no due date. An overpaid line is left out, so it does not lessen the
        // overdue sum of the others.
        if (vade.isValid() && vade < today && platform::text::compareCents(t, c) > 0)
            out.geciken += t - c;
    }

    // Sale slips.
    Query slips(reader, QStringLiteral("SELECT * FROM EKHESAPSATISFISLERI(:E) ORDER BY FISTARIH, NOSU"));
    slips.bind(QStringLiteral("E"), ekHesap);
    slips.exec();
    if (!slips.eof()) {
        add(out.slips, centred(QStringLiteral("EK HESAP SATIŞ FİŞLERİ LİSTESİ"), 200), -1, SlipLineKind::Sale);
        add(out.slips,
            QStringLiteral("Fiş No -Tarihi- -Vadesi- -------TOPLAM------- -------ODENEN-------  -------KALAN-------- "
                           "----------------AÇIKLAMA----------------"),
            -1, SlipLineKind::Sale);
    }
    // These amounts are only shown. satis already holds the sales from the goods query, and adding
    // the slips here would count them a second time.
    for (; !slips.eof(); slips.next()) {
        const int no = int(slips.asInt(QStringLiteral("NOSU")));
        const double t = slips.asDouble(QStringLiteral("TOPLAM"));
        const double c = slips.asDouble(QStringLiteral("TAHSILAT"));
        add(out.slips,
            Format(QStringLiteral("%.6u %.8s %.8s %18.2n %18.2n %18.2n %-40s "),
                   {no, shortDate(slips.asDate(QStringLiteral("FISTARIH"))), dueDate(slips.asDate(QStringLiteral("VADE"))),
                    t, c, t - c, slips.asString(QStringLiteral("ACIKLAMA"))}),
            no, SlipLineKind::Sale);
    }

    // Collections, the same in both tabs.
    add(out.slips, {}, 0, SlipLineKind::Blank);
    // Both separators are written before the query runs, so they stand even when no collection
    // follows.
    add(out.lines, {}, 0, SlipLineKind::Blank);
    Query col(reader, QStringLiteral(
        "SELECT RECORD_NO, FISTARIHI, TAHSILATTURU, FISVADESI, MEBLAG, BANKA, EVRAK, ACIKLAMA FROM EKHESAPTAHSILAT "
        "WHERE EKHESAPRECORDNO = :E AND RECORD_CODE > 0 ORDER BY FISTARIHI, RECORD_NO"));
    col.bind(QStringLiteral("E"), ekHesap);
    col.exec();
    if (!col.eof()) {
        // One loop writes the headings to both lists, which keeps them identical.
        for (auto* tab : {&out.slips, &out.lines}) {
            add(*tab, centred(QStringLiteral("EK HESAP TAHSİLAT FİŞLERİ LİSTESİ"), 150), -2, SlipLineKind::Collection);
            add(*tab,
                QStringLiteral("Fiş No -Tarihi- İŞLEM -Vadesi- --------MEBLAĞ------ ---BANKA--- -EVRAK  NO- "
                               "----------------AÇIKLAMA----------------"),
                -2, SlipLineKind::Collection);
        }
    }
    for (; !col.eof(); col.next()) {
        const int no = int(col.asInt(QStringLiteral("RECORD_NO")));
        const int kind = int(col.asInt(QStringLiteral("TAHSILATTURU")));
        const double meblag = col.asDouble(QStringLiteral("MEBLAG"));
        const QDate vade = real(col.asDate(QStringLiteral("FISVADESI")));
        // Eight blanks hold the due column open for kind 1, even if a date is stored with it, and
        // for any other kind without a real due date.
        const QString text = Format(QStringLiteral("%.6u %.8s %.5s %.8s %18.2n %-11s %-11s %-40s"),
                                    {no, shortDate(col.asDate(QStringLiteral("FISTARIHI"))), kindWord(kind),
                                     kind == 1 || !vade.isValid() ? QStringLiteral("        ") : shortDate(vade), meblag,
                                     col.asString(QStringLiteral("BANKA")), col.asString(QStringLiteral("EVRAK")),
                                     col.asString(QStringLiteral("ACIKLAMA"))});
        // Both lists get the same text and number, but the amount is added once: to
        // komisyoncuTahsilat for kind 4 and to musteriTahsilat for every other code, unknown ones
        // included.
        add(out.slips, text, no, SlipLineKind::Collection);
        add(out.lines, text, no, SlipLineKind::Collection);
        (kind == 4 ? out.komisyoncuTahsilat : out.musteriTahsilat) += meblag;
    }

    // Returns do not enter the totals, so bakiye() is the same with or without them. When they are
    // not asked for, their two queries are not run.
    if (!withReturns)
        return out;

    // Return slips with the sum of their lines, and the returned goods.
    Query ret(reader, QStringLiteral(
        "SELECT F.RECORD_NO, F.FISTARIHI, F.ACIKLAMA, (SELECT COALESCE(SUM(K.TUTAR), 0) FROM IADEKALEM K "
        "WHERE K.IADEFISRECORDNO = F.RECORD_NO) AS TUTAR FROM IADEFIS F WHERE F.EKHESAPRECORDNO = :E "
        "AND F.RECORD_CODE > 0 ORDER BY F.FISTARIHI, F.RECORD_NO"));
    ret.bind(QStringLiteral("E"), ekHesap);
    ret.exec();
    // Unlike the separator before the collections, this one belongs to the heading and is left out
    // when there are no returns.
    if (!ret.eof()) {
        add(out.slips, {}, 0, SlipLineKind::Blank);
        add(out.slips, centred(QStringLiteral("EK HESAP İADE FİŞLERİ LİSTESİ"), 150), -3, SlipLineKind::Return);
        add(out.slips,
            QStringLiteral("Fiş No -Tarihi- -------TOPLAM------- ----------------AÇIKLAMA----------------"), -3,
            SlipLineKind::Return);
    }
    // TUTAR is the subquery's sum; COALESCE makes it 0 instead of NULL for a slip without lines,
    // and such a slip is still listed.
    for (; !ret.eof(); ret.next()) {
        const int no = int(ret.asInt(QStringLiteral("RECORD_NO")));
        add(out.slips,
            Format(QStringLiteral("%.6u %.8s %18.2n %-20s"),
                   {no, shortDate(ret.asDate(QStringLiteral("FISTARIHI"))), ret.asDouble(QStringLiteral("TUTAR")),
                    ret.asString(QStringLiteral("ACIKLAMA"))}),
            no, SlipLineKind::Return);
    }
    // The inner joins keep a returned line only if both its goods record and its slip exist. The
    // note is the slip's, so goods returned on one slip repeat it.
    Query goods(reader, QStringLiteral(
        "SELECT K.IADEFISRECORDNO, K.ISLEMTARIHI, K.ADET, K.FIYAT, K.TUTAR, M.ADI, F.ACIKLAMA FROM IADEKALEM K "
        "JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO JOIN IADEFIS F ON F.RECORD_NO = K.IADEFISRECORDNO "
        "WHERE K.EKHESAPRECORDNO = :E AND K.RECORD_CODE > 0 ORDER BY K.ISLEMTARIHI, K.IADEFISRECORDNO"));
    goods.bind(QStringLiteral("E"), ekHesap);
    goods.exec();
    if (!goods.eof()) {
        add(out.lines, {}, 0, SlipLineKind::Blank);
        add(out.lines, centred(QStringLiteral("EK HESAP İADE ALINAN MALLAR LİSTESİ"), 150), -3, SlipLineKind::Return);
        add(out.lines,
            QStringLiteral("Fiş No -Tarihi- -------Mal Adı------ -----Adet---- -------Fiyat-------- -------TOPLAM------- "
                           "----------------AÇIKLAMA----------------"),
            -3, SlipLineKind::Return);
    }
    for (; !goods.eof(); goods.next()) {
        // Again the slip's number, shared by the goods of one return.
        const int no = int(goods.asInt(QStringLiteral("IADEFISRECORDNO")));
        add(out.lines,
            Format(QStringLiteral("%.6u %.8s %-20s "), {no, shortDate(goods.asDate(QStringLiteral("ISLEMTARIHI"))),
                                                       goods.asString(QStringLiteral("ADI")).left(20)})
                + quantity(goods.asDouble(QStringLiteral("ADET")))
                + Format(QStringLiteral(" %18.2n %18.2n %-40s"),
                         {goods.asDouble(QStringLiteral("FIYAT")), goods.asDouble(QStringLiteral("TUTAR")),
                          goods.asString(QStringLiteral("ACIKLAMA"))}),
            no, SlipLineKind::Return);
    }
    return out;
}

}  // namespace collections
