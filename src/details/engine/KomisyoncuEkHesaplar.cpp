/*
 * Builds the printed list of an agent's sub-accounts in two arrangements, together with the sums
 * per customer and for the agent. The sale lines and collections are first read whole and grouped
 * by sub-account number. The sub-account query then sets the order: for each of its rows the two
 * groups are looked up and turned into fixed-width text, while the totals grow in the same pass. A
 * change of customer between two rows closes the previous customer's total, so the query's sort
 * order is part of the logic.
 */
#include "details/engine/KomisyoncuEkHesaplar.h"

#include "data/SaleLineSql.h"
#include "data/Vocabularies.h"
#include "details/engine/Figures.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/text/NumberFormat.h"

#include <QDate>

#include <unordered_map>

namespace details {

namespace {

using platform::db::Query;
using platform::text::Format;

// Sorting by customer first keeps a customer's sub-accounts together. Without it, one customer
// would get several total rows and be counted more than once.
const QString kAgentSubAccountsSql = QStringLiteral(
    "SELECT E.RECORD_NO, E.ORTAK, M.RECORD_ID AS MUSTERI_ID, M.ADI || ' ' || M.SOYADI AS F_1"
    " FROM EKHESAP E JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO"
    " WHERE E.KOMISYONCURECORDNO = :p1 AND E.RECORD_CODE + 0 IN (:Open, :OpenNoted)"
    " ORDER BY M.RECORD_ID, E.RECORD_NO");

// Every sale line of the agent's sub-accounts, through the agent's index of
// EKHESAP, the sub-account index of SATISKALEM and MAL's key; the "+ 0"s
// keep the optimizer from starting at the goods or the lines.
QString linesSql(bool unpaidOnly)
{
    // The sort keeps each sub-account's lines in date order, then by slip and line number, and
    // that is the order in which they are printed. The overdue part comes ready from the statement
    // as GECIKEN. Both markers are filled by one arg call; the second is empty unless only unpaid
    // lines are wanted.
    return QStringLiteral(
               "SELECT K.EKHESAPRECORDNO, K.SATISFISRECORDNO, K.ISLEMTARIHI, K.VADETARIHI, MA.ADI, K.ADET,"
               " K.FIYAT, K.VADEFARKITOPLAMI, K.TOPLAM, K.TAHSILATTOPLAMI, %1 AS GECIKEN"
               " FROM EKHESAP E JOIN SATISKALEM K ON K.EKHESAPRECORDNO = E.RECORD_NO + 0"
               " JOIN MAL MA ON MA.RECORD_NO = K.MALRECORDNO + 0"
               " WHERE E.KOMISYONCURECORDNO = :p1 AND E.RECORD_CODE + 0 IN (:Open, :OpenNoted) AND K.RECORD_CODE + 0 > 0%2"
               " ORDER BY K.EKHESAPRECORDNO, K.ISLEMTARIHI, K.SATISFISRECORDNO, K.RECORD_NO")
        .arg(data::sql::lineOverdueAmount(QStringLiteral("K")),
             unpaidOnly ? QStringLiteral(" AND ") + data::sql::lineUnpaid(QStringLiteral("K")) : QString());
}

// The collections likewise, from the agent's sub-accounts.
const QString kAgentSubAccountCollectionsSql = QStringLiteral(
    "SELECT T.EKHESAPRECORDNO, T.RECORD_NO, T.FISTARIHI, T.TAHSILATTURU, T.FISVADESI, T.MEBLAG, T.BANKA,"
    " T.EVRAK, T.ACIKLAMA"
    " FROM EKHESAP E JOIN EKHESAPTAHSILAT T ON T.EKHESAPRECORDNO = E.RECORD_NO + 0"
    " WHERE E.KOMISYONCURECORDNO = :p1 AND E.RECORD_CODE + 0 IN (:Open, :OpenNoted) AND T.RECORD_CODE + 0 > 0"
    " ORDER BY T.EKHESAPRECORDNO, T.FISTARIHI, T.RECORD_NO");

// The blanks centre the title over the columns: 50 + 31 + 61 makes 142 characters, under the 150
// that a row may hold.
const QString kSalesBanner =
    QString(50, u' ') + QStringLiteral("EK HESAP SATILAN MALLAR LİSTESİ") + QString(61, u' ');
// The column titles follow the widths in saleLineKlm; change the two together.
const QString kSalesHeading = QStringLiteral(
    "Fiş No -Tarihi- -Vadesi- -------Mal Adı------ -----Adet---- ------Fiyat------ --Vade Farkı-- -----TOPLAM----- "
    "-----ODENEN----- ------KALAN-----");
const QString kCollectionsBanner =
    QString(41, u' ') + QStringLiteral("EK HESAP TAHSİLAT FİŞLERİ LİSTESİ") + QString(39, u' ');
// The column titles follow the widths in collectionKlm; change the two together.
const QString kCollectionsHeading = QStringLiteral(
    "Fiş No -Tarihi- İŞLEM -Vadesi- --------MEBLAĞ------ ---BANKA--- -EVRAK  NO- "
    "----------------AÇIKLAMA----------------");

// One sale line as read, before any rounding or formatting. What remains to be paid is not stored
// but worked out as toplam less tahsilat when the line is printed.
struct SaleLine {
    qint64 fis = 0;
    QDate tarih;
    QDate vade;   // null: no due date
    QString mal;
    double adet = 0, fiyat = 0, vadeFarki = 0, toplam = 0, tahsilat = 0, geciken = 0;
};

// One collection slip as read; tur decides both its label and which total it goes to.
struct Collection {
    qint64 recordNo = 0;
    QDate tarih;
    int tur = 0;
    QDate vade;
    double meblag = 0;
    QString banka, evrak, aciklama;
};

// Eight places whatever the date: no date prints as blanks and keeps the columns.
QString shortDate(const QDate& date) { return platform::text::FormatDateTime(QStringLiteral("dd-mm-yy"), date).leftJustified(8); }


// A precision such as %.8s cuts a text while a width such as %-20s only pads it, which is why the
// goods name is cut by hand. The text for a missing due date is ten characters long and loses its
// last two blanks to %.8s, so the column stays eight wide.
QString saleLineKlm(const SaleLine& l)
{
    const QString vade = l.vade.isNull() ? QStringLiteral(" Vadesiz  ") : shortDate(l.vade);
    return Format(QStringLiteral("%.6u %.8s %.8s %-20s %13s %17.2n %14.2n %16.2n %16.2n %16.2n"),
                  {l.fis, shortDate(l.tarih), vade, l.mal.left(20), platform::text::quantity(l.adet), l.fiyat,
                   l.vadeFarki, l.toplam,
                   l.tahsilat, l.toplam - l.tahsilat});
}

// A shorter form for the second arrangement, without due date and interest. Its columns add up to
// 110 characters, within the 115 that the row's text field holds.
QString saleLineDetay(const SaleLine& l)
{
    return Format(QStringLiteral("%.6u %.8s %-20s %13s %17.2n %16.2n KALAN : %16.2n"),
                  {l.fis, shortDate(l.tarih), l.mal.left(20), platform::text::quantity(l.adet), l.fiyat, l.toplam,
                   l.toplam - l.tahsilat});
}

// Cash carries no due date; any other kind prints its date (blank
// when it has none).
QString collectionDue(const Collection& c)
{
    // The nine blanks are cut to eight by the %.8s of both callers.
    return c.tur == data::code(data::TahsilatTuru::Cash) ? QString(9, u' ') : shortDate(c.vade);
}

QString collectionKlm(const Collection& c)
{
    return Format(QStringLiteral("%.6u %.8s %.5s %.8s %20.2n %-11s %-11s %-40s"),
                  {c.recordNo, shortDate(c.tarih), collectionKindText(c.tur), collectionDue(c), c.meblag, c.banka,
                   c.evrak, c.aciklama});
}

// The description is left out here to fit the narrower field of the second arrangement; the line
// starts with a word of its own because this arrangement has no banners to tell collections from
// sales.
QString collectionDetay(const Collection& c)
{
    return Format(QStringLiteral("TAHSILAT : %.6u %.8s %.5s %.8s %20.2n %-11s %-11s"),
                  {c.recordNo, shortDate(c.tarih), collectionKindText(c.tur), collectionDue(c), c.meblag, c.banka,
                   c.evrak});
}

// The balance is derived here: sales of 500 with collections of 140 print 360.
QString customerTotal(double satis, double tahsilat)
{
    return Format(QStringLiteral("SATIŞ: %16.2n TAHSILAT: %16.2n   BAKIYE: %17.2n ---------------------------"),
                  {satis, tahsilat, satis - tahsilat});
}

// The rows as the in-memory tables hold them: each text cut to its field.
void addKlm(AgentSubAccountsText& t, const QString& yazi, int deger, int tur)
{
    t.klm.push_back({yazi.left(kKlmYaziWidth), deger, tur});
}

void addDetay(AgentSubAccountsText& t, const QString& musteri, const QString& ortak, const QString& yazi, int deger,
              int tur)
{
    t.detay.push_back(
        {musteri.left(kDetayMusteriWidth), ortak.left(kDetayOrtakWidth), yazi.left(kDetayYaziWidth), deger, tur});
}

// The three statements of this reader use the same names, so one list serves them and they select
// the same sub-accounts: the plain code and its form with a reminder.
Binds agentSubAccountBinds(int komisyoncu)
{
    return {{QStringLiteral("p1"), komisyoncu},
            {QStringLiteral("Open"), data::kPlainRecordCode},
            {QStringLiteral("OpenNoted"), data::withReminder(data::kPlainRecordCode, true)}};
}

using LinesBySubAccount = std::unordered_map<qint64, std::vector<SaleLine>>;
using CollectionsBySubAccount = std::unordered_map<qint64, std::vector<Collection>>;

// Reads the lines of the agent's sub-accounts in one statement instead of one per sub-account.
// Appending keeps the statement's order within each group; the order of the map itself does not
// matter, since groups are only looked up by number.
LinesBySubAccount readLines(platform::db::ReadHandle transaction, const Binds& b, bool unpaidOnly)
{
    LinesBySubAccount lines;
    Query q(transaction, linesSql(unpaidOnly));
    for (run(q, b); !q.eof(); q.next()) {
        SaleLine l;
        l.fis = q.asInt("SATISFISRECORDNO");
        l.tarih = q.asDate("ISLEMTARIHI");
        // A NULL due date stays a null QDate, which saleLineKlm prints as its own text instead of
        // a date.
        if (!q.isNull("VADETARIHI"))
            l.vade = q.asDate("VADETARIHI");
        l.mal = q.asString("ADI");
        l.adet = q.asDouble("ADET");
        l.fiyat = q.asDouble("FIYAT");
        l.vadeFarki = q.asDouble("VADEFARKITOPLAMI");
        l.toplam = q.asDouble("TOPLAM");
        l.tahsilat = q.asDouble("TAHSILATTOPLAMI");
        l.geciken = q.asDouble("GECIKEN");
        lines[q.asInt("EKHESAPRECORDNO")].push_back(std::move(l));
    }
    return lines;
}

// Groups the collections in the same way as readLines does the sale lines, with a NULL due date
// again left as a null date.
CollectionsBySubAccount readCollections(platform::db::ReadHandle transaction, const Binds& b)
{
    CollectionsBySubAccount collections;
    Query q(transaction, kAgentSubAccountCollectionsSql);
    for (run(q, b); !q.eof(); q.next()) {
        Collection c;
        c.recordNo = q.asInt("RECORD_NO");
        c.tarih = q.asDate("FISTARIHI");
        c.tur = int(q.asInt("TAHSILATTURU"));
        if (!q.isNull("FISVADESI"))
            c.vade = q.asDate("FISVADESI");
        c.meblag = q.asDouble("MEBLAG");
        c.banka = q.asString("BANKA");
        c.evrak = q.asString("EVRAK");
        c.aciklama = q.asString("ACIKLAMA");
        collections[q.asInt("EKHESAPRECORDNO")].push_back(std::move(c));
    }
    return collections;
}

// One sub-account of the agent, as its rows name it.
struct SubAccount {
    // Matches the key of the two maps, which is how a sub-account finds its lines and collections.
    int recordNo = 0;
    QString name;   // the customer's name
    QString ortak;
};

// The customer whose sub-accounts the second arrangement is listing.
struct CustomerTotals {
    // Changes of customer are found by this id and not by the name, as two customers may share a
    // name.
    qint64 id = 0;
    QString name;
    double sales = 0, desk = 0, agent = 0;
};

// The partner column carries the caption, since a total spans the customer's sub-accounts.
void addCustomerTotal(AgentSubAccountsText& t, const CustomerTotals& c)
{
    addDetay(t, c.name, QStringLiteral("*** T O P L A M ***"), customerTotal(c.sales, c.desk + c.agent),
             kMarkerCustomerTotal, 0);
}

// Writes one sub-account's sales to both arrangements, the banner and heading to the first alone.
// Each amount goes through roundCents before it is added, so the totals are sums of rounded lines
// and not a rounded sum. The agent's and the customer's sales must grow together, or the customer
// totals would no longer add up to the agent's.
void addSaleLines(AgentSubAccountsText& t, const SubAccount& sub, const std::vector<SaleLine>& lines,
                  CustomerTotals& customer)
{
    addKlm(t, kSalesBanner, kMarkerSales, 1);
    addKlm(t, kSalesHeading, kMarkerSales, 1);
    for (const SaleLine& l : lines) {
        t.satis += platform::text::roundCents(l.toplam);
        customer.sales += platform::text::roundCents(l.toplam);
        t.geciken += platform::text::roundCents(l.geciken);
        addKlm(t, saleLineKlm(l), sub.recordNo, 1);
        addDetay(t, sub.name, sub.ortak, saleLineDetay(l), sub.recordNo, 1);
    }
}

// Splits the money by kind: anything other than ThroughAgent, an unknown kind included, counts as
// collected at the desk. Cash of 100 and an agent collection of 40 add 100 to musteriTahsilat and
// 40 to komisyoncuTahsilat, and likewise to the customer's sums.
void addCollectionLines(AgentSubAccountsText& t, const SubAccount& sub, const std::vector<Collection>& collections,
                        CustomerTotals& customer)
{
    addKlm(t, kCollectionsBanner, kMarkerCollections, 2);
    addKlm(t, kCollectionsHeading, kMarkerCollections, 2);
    for (const Collection& c : collections) {
        if (c.tur == data::code(data::TahsilatTuru::ThroughAgent)) {
            t.komisyoncuTahsilat += c.meblag;
            customer.agent += c.meblag;
        } else {
            t.musteriTahsilat += c.meblag;
            customer.desk += c.meblag;
        }
        addDetay(t, sub.name, sub.ortak, collectionDetay(c), sub.recordNo, 2);
        addKlm(t, collectionKlm(c), sub.recordNo, 2);
    }
}

}  // namespace

// Each text is padded to five characters, and an unknown kind gives five blanks, so the columns
// after it don't shift.
QString collectionKindText(int tahsilatTuru)
{
    using data::TahsilatTuru;
    switch (tahsilatTuru) {
    case data::code(TahsilatTuru::Cash): return QStringLiteral("NAKIT");
    case data::code(TahsilatTuru::Cheque): return QStringLiteral(" ÇEK ");
    case data::code(TahsilatTuru::Note): return QStringLiteral("SENET");
    case data::code(TahsilatTuru::ThroughAgent): return QStringLiteral("KMSYN");
    case data::code(TahsilatTuru::Pos): return QStringLiteral(" POS ");
    default: return QString(5, u' ');
    }
}

// Reads the lines and collections up front, then walks the sub-accounts once. Sub-accounts of
// customers 7, 7 and 9 give ekHesapSayisi 3, musteriSayisi 2, two total rows and one dash row
// between them.
AgentSubAccountsText readAgentSubAccounts(platform::db::ReadHandle transaction, int komisyoncu, bool unpaidOnly)
{
    const Binds b = agentSubAccountBinds(komisyoncu);
    const LinesBySubAccount lines = readLines(transaction, b, unpaidOnly);
    // With only unpaid lines wanted, the empty map makes the loop skip the collection section, and
    // the collected sums stay 0.
    const CollectionsBySubAccount collections = unpaidOnly ? CollectionsBySubAccount{} : readCollections(transaction, b);

    AgentSubAccountsText t;
    Query q(transaction, kAgentSubAccountsSql);
    // An agent without sub-accounts gets empty text and zero sums. Leaving here also guards the
    // next step, which reads the first row.
    if (run(q, b).eof())
        return t;
    // Starts with the first row's customer, so that the first turn of the loop sees no change and
    // writes no empty total.
    CustomerTotals customer{q.asInt("MUSTERI_ID"), q.asString("F_1")};
    t.musteriSayisi = 1;
    for (; !q.eof(); q.next()) {
        ++t.ekHesapSayisi;
        const SubAccount sub{int(q.asInt("RECORD_NO")), q.asString("F_1"), q.asString("ORTAK")};
        const qint64 customerId = q.asInt("MUSTERI_ID");
        // The finished customer's total must be written before customer is replaced, as the new
        // value starts again from zero sums.
        if (customerId != customer.id) {
            addCustomerTotal(t, customer);
            // The dashes are longer than the fields on purpose of filling them: addDetay cuts 30,
            // 30 and 125 to 28, 20 and 115.
            addDetay(t, QString(30, u'-'), QString(30, u'-'), QString(125, u'-'), kMarkerDashes, 0);
            customer = CustomerTotals{customerId, sub.name};
            ++t.musteriSayisi;
        }
        addKlm(t,
               Format(QStringLiteral("Müşteri No : %6u Adi : %-40s ORTAK : %-20s"), {customerId, sub.name, sub.ortak}),
               kMarkerHeading, 0);
        // A sub-account without lines gets no sales banner; its heading and the blank row are
        // still written.
        if (auto found = lines.find(sub.recordNo); found != lines.end())
            addSaleLines(t, sub, found->second, customer);
        if (auto found = collections.find(sub.recordNo); found != collections.end())
            addCollectionLines(t, sub, found->second, customer);
        addKlm(t, QStringLiteral(" "), kMarkerBlank, 0);
        // Worked out anew from the running sums on each turn, so the values left after the last
        // one are final. Sales of 500 with 100 from the desk and 40 through the agent give 140
        // collected and a balance of 360.
        t.toplamTahsilat = t.musteriTahsilat + t.komisyoncuTahsilat;
        t.bakiye = t.satis - t.toplamTahsilat;
    }
    // No later row closes the last customer, so its total is written here, without dashes after
    // it.
    addCustomerTotal(t, customer);
    return t;
}

}  // namespace details
