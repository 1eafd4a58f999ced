#include "lists/engine/OverdueListReads.h"

#include "data/SaleLineSql.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TurkishText.h"

#include <QHash>

#include <algorithm>

namespace lists {

using platform::db::Query;
using platform::text::Format;

namespace overduereads {

// A text cut or padded to exactly `width` characters, on the right.
QString left(const QString& text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

QString amount(double v) { return Format(QStringLiteral("%15.0n"), {v}); }

QString date(const QDate& d) { return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), d); }

OverdueReportLine line(const QString& text, int type, int recordNo)
{
    return {text.left(kOverdueLineWidth), type, recordNo};
}

CollectionSums readSums(platform::db::ReadHandle reader, const QString& sql, int komisyoncuRecordNo)
{
    CollectionSums sums;
    Query q(reader, sql);
    q.bind(QStringLiteral("KOMISYONCU"), komisyoncuRecordNo);
    for (q.exec(); !q.eof(); q.next()) {
        const CollectionSums::Sums s{q.asDouble(QStringLiteral("MEBLAG")), q.asDouble(QStringLiteral("ISKONTO")),
                                     q.asDouble(QStringLiteral("NET"))};
        sums.byKind[int(q.asInt(QStringLiteral("TAHSILATTURU")))] = s;
        sums.all.meblag += s.meblag;
        sums.all.iskonto += s.iskonto;
        sums.all.net += s.net;
    }
    return sums;
}

// The collection kind as the print forms name it: cash, cheque and note by
// name, any other kind by its number.
QString printedKind()
{
    using data::TahsilatTuru;
    return QStringLiteral("Cast(Case T.TAHSILATTURU When %1 Then 'Nakit' When %2 Then 'Çek' When %3 Then 'Senet'"
                          " Else T.TAHSILATTURU End As VarChar(8))")
        .arg(data::sql::code(TahsilatTuru::Cash), data::sql::code(TahsilatTuru::Cheque),
             data::sql::code(TahsilatTuru::Note));
}

}  // namespace overduereads

std::vector<LiveAgent> readLiveAgents(platform::db::ReadHandle reader)
{
    std::vector<LiveAgent> agents;
    Query q(reader, QStringLiteral("Select RECORD_NO, RECORD_ID, ADI, SOYADI, TELEFON, HALNO, SIRKETADI"
                                   " From KOMISYONCU Where RECORD_CODE > 0 And RECORD_NO > 0"
                                   " Order By %1, %2")
                        .arg(data::sql::turkishOrder(QStringLiteral("ADI")),
                             data::sql::turkishOrder(QStringLiteral("SOYADI"))));
    for (q.exec(); !q.eof(); q.next())
        agents.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), int(q.asInt(QStringLiteral("RECORD_ID"))),
                          q.asString(QStringLiteral("ADI")), q.asString(QStringLiteral("SOYADI")),
                          q.asString(QStringLiteral("TELEFON")), q.asString(QStringLiteral("SIRKETADI")),
                          int(q.asInt(QStringLiteral("HALNO")))});
    return agents;
}

ListStatement agentSubAccountCardsStatement(int komisyoncuRecordNo, const SubAccountFilter& filter)
{
    // Those who pay for themselves are most of the book: they come from
    // EKHESAP_KOMISYONCUSUZ already in customer-number order, so the first
    // page shows at once; nothing here may lead the engine to read the
    // sub-accounts or customers through another index first.
    const bool selfPaying = komisyoncuRecordNo == 0;
    ListStatement s(QStringLiteral(
                        "Select E.*, M.RECORD_ID As MS_NO, Cast(M.ADI || ' ' || M.SOYADI As VarChar(49)) As F_1,\n"
                        "  M.TELEFON As MS_TELEFON, Cast(K.ADI || ' ' || K.SOYADI As VarChar(49)) As F_2, "
                        "D.DANISMAN_IS_ADI\n%1"
                        "Left Join KOMISYONCU K On K.RECORD_NO = E.KOMISYONCURECORDNO\n"
                        "Left Join DANISMAN D On D.RECORD_NO = E.DANISMANRECORDNO")
                        .arg(selfPaying ? QStringLiteral("From EKHESAP_KOMISYONCUSUZ(:SUBE) W\n"
                                                         "Join EKHESAP E On E.RECORD_NO = W.EH_KAYIT_NO\n"
                                                         "Join MUSTERI M On M.RECORD_NO = W.MS_KAYIT_NO\n")
                                        : QStringLiteral("From EKHESAP E\n"
                                                         "Join MUSTERI M On M.RECORD_NO = E.MUSTERIRECORDNO\n")));
    const QString noIndex = selfPaying ? QStringLiteral(" + 0") : QString();
    s.where(QStringLiteral("E.KOMISYONCURECORDNO%1 = :KOMISYONCU").arg(noIndex), QStringLiteral("KOMISYONCU"),
            komisyoncuRecordNo);
    s.where(QStringLiteral("M.RECORD_NO%1 > 0").arg(noIndex)).where(QStringLiteral("M.RECORD_CODE > 0"));
    s.where(QStringLiteral("M.SUBE = :SUBE"), QStringLiteral("SUBE"), filter.sube);
    s.whereChosen(QStringLiteral("E.GRUP1"), QStringLiteral("GRUP1"), filter.grup1);
    s.whereChosen(QStringLiteral("E.GRUP2"), QStringLiteral("GRUP2"), filter.grup2);
    s.whereChosen(QStringLiteral("E.GRUP3"), QStringLiteral("GRUP3"), filter.grup3);
    const SortOrder byNumber{{QStringLiteral("M.RECORD_ID"), QStringLiteral("E.RECORD_NO")}};
    s.orderBy(byNumber);
    if (selfPaying)
        s.sourceOrder(byNumber);
    return s;
}

namespace {

QList<QPair<QString, QVariant>> agentArguments(int komisyoncuRecordNo, const SubAccountFilter& filter)
{
    return QList<QPair<QString, QVariant>>{{QStringLiteral("KOMISYONCU"), komisyoncuRecordNo}} +
           groupAndBranchArguments(filter);
}

}  // namespace

ListStatement agentSubAccountBalancesStatement(int komisyoncuRecordNo, const SubAccountFilter& filter,
                                               bool nonZeroOnly)
{
    // Only the agent's sub-accounts are read, through the agent index; those
    // with no agent come already in customer-number order.
    ListStatement s =
        ListStatement::procedure(QStringLiteral("EKHESAPLISTE_KOMISYONCU"), agentArguments(komisyoncuRecordNo, filter));
    s.where(QStringLiteral("MS_NO > 0"));
    if (nonZeroOnly)
        s.where(QStringLiteral("BAKIYE <> 0"));
    const SortOrder byNumber{{QStringLiteral("MS_NO"), QStringLiteral("EH_KAYIT_NO")}};
    s.orderBy(byNumber);
    if (komisyoncuRecordNo == 0)
        s.sourceOrder(byNumber);
    return s;
}

ListStatement agentSubAccountBalanceTotalsStatement(int komisyoncuRecordNo, const SubAccountFilter& filter,
                                                    bool nonZeroOnly)
{
    if (nonZeroOnly)
        return {};
    return ListStatement::procedure(QStringLiteral("EKHESAPLISTE_KOMISYONCU_TOPLAM"),
                                    agentArguments(komisyoncuRecordNo, filter));
}

ListStatement agentCollectionsStatement(int komisyoncuRecordNo)
{
    ListStatement s(QStringLiteral("Select T.*, T.MEBLAG - T.ISKONTO As F_1, %1 As ISLEM_\n"
                                   "From KOMISYONCUTAHSILAT T")
                        .arg(overduereads::printedKind()));
    s.where(QStringLiteral("T.KOMISYONCURECORDNO = :KOMISYONCU"), QStringLiteral("KOMISYONCU"), komisyoncuRecordNo);
    s.where(QStringLiteral("T.RECORD_CODE = %1").arg(data::kKomisyoncuTahsilatCode));
    s.orderBy({{QStringLiteral("T.FISTARIHI"), QStringLiteral("T.RECORD_NO")}});
    return s;
}

ListStatement agentSubAccountCollectionsStatement(int komisyoncuRecordNo)
{
    ListStatement s(QStringLiteral(
        "Select T.*, Cast(M.ADI || ' ' || M.SOYADI As VarChar(49)) As F_1, E.ORTAK, T.MEBLAG - T.ISKONTO As F_2,\n"
        "  %1 As ISLEM_\n"
        "From EKHESAPTAHSILAT T\n"
        "Left Join MUSTERI M On M.RECORD_NO = T.MUSTERIRECORDNO\n"
        "Left Join EKHESAP E On E.RECORD_NO = T.EKHESAPRECORDNO").arg(overduereads::printedKind()));
    s.where(QStringLiteral("T.KOMISYONCURECORDNO = :KOMISYONCU"), QStringLiteral("KOMISYONCU"), komisyoncuRecordNo);
    s.where(QStringLiteral("T.RECORD_CODE = %1").arg(data::sql::code(data::EkHesapTahsilatKind::Desk)));
    s.orderBy({{QStringLiteral("T.FISTARIHI"), QStringLiteral("T.RECORD_NO")}});
    return s;
}

CollectionSums::Sums CollectionSums::kind(int tahsilatTuru) const
{
    const auto it = byKind.find(tahsilatTuru);
    return it == byKind.end() ? Sums{} : it->second;
}

CollectionSums readAgentCollectionSums(platform::db::ReadHandle reader, int komisyoncuRecordNo)
{
    return overduereads::readSums(
        reader,
        QStringLiteral("Select TAHSILATTURU, Sum(MEBLAG) As MEBLAG, Sum(ISKONTO) As ISKONTO,"
                       " Sum(MEBLAG - ISKONTO) As NET From KOMISYONCUTAHSILAT"
                       " Where KOMISYONCURECORDNO = :KOMISYONCU And RECORD_CODE = %1 Group By TAHSILATTURU")
            .arg(data::kKomisyoncuTahsilatCode),
        komisyoncuRecordNo);
}

CollectionSums readAgentSubAccountCollectionSums(platform::db::ReadHandle reader, int komisyoncuRecordNo)
{
    return overduereads::readSums(
        reader,
        QStringLiteral("Select TAHSILATTURU, Sum(MEBLAG) As MEBLAG, Sum(ISKONTO) As ISKONTO,"
                       " Sum(MEBLAG - ISKONTO) As NET From EKHESAPTAHSILAT"
                       " Where KOMISYONCURECORDNO = :KOMISYONCU And RECORD_CODE = %1 Group By TAHSILATTURU")
            .arg(data::sql::code(data::EkHesapTahsilatKind::Desk)),
        komisyoncuRecordNo);
}

namespace overduereads {

QString four(double a, double b, double c, double d)
{
    return u' ' + amount(a) + u' ' + amount(b) + u' ' + amount(c) + u' ' + amount(d);
}

QString twelve() { return QString(12, u' '); }

// The totals line of a sub-account or a customer at the sale-line depth.
OverdueReportLine totalsLine(const QString& caption, double satis, double tahsilat, double bakiye, double geciken,
                             int type, int recordNo)
{
    return line(caption + QStringLiteral("    Satış : ") + amount(satis) + QStringLiteral(" Tahsilat : ")
                    + amount(tahsilat) + QStringLiteral(" Bakiye : ") + amount(bakiye)
                    + QStringLiteral(" Geciken : ") + amount(geciken),
                type, recordNo);
}

}  // namespace overduereads

void GeneralOverdueWriter::customer(const OverdueCustomer& c, std::vector<OverdueReportLine>& out)
{
    using overduereads::left;
    using overduereads::line;
    if (!(c.geciken > 0))
        return;
    closeCustomer(out);
    m_totals.satis += c.satis;
    m_totals.tahsilat += c.tahsilat;
    m_totals.bakiye += c.bakiye;
    m_totals.geciken += c.geciken;
    if (m_depth == OverdueDepth::Customers) {
        if (!m_headingDone)
            out.push_back(line(QStringLiteral("  No          Adı Soyadı                  Telefonu     E.S      "
                                              "Satis        Tahsilat           Bakiye        Geciken     "),
                               kCustomerHeading, 0));
        m_headingDone = true;
        out.push_back(line(Format(QStringLiteral("%6u"), {c.no}) + u' ' + left(c.adi, 30) + u' '
                               + left(c.telefon, 16) + u' ' + Format(QStringLiteral("%3.0u"), {c.ekHesapSayisi})
                               + overduereads::four(c.satis, c.tahsilat, c.bakiye, c.geciken),
                           kCustomerLine, c.recordNo));
        return;
    }
    out.push_back(line(QStringLiteral("Müşteri No: ") + Format(QStringLiteral("%6u"), {c.no}) + u' '
                           + QStringLiteral("Adı : ") + left(c.adi, 30) + u' ' + QStringLiteral("Telefon : ")
                           + left(c.telefon, 16),
                       kCustomerLine, c.recordNo));
    out.push_back({});
    m_customer = c;
    m_subAccountHeadingDone = false;
}

void GeneralOverdueWriter::subAccount(const OverdueSubAccount& e, std::vector<OverdueReportLine>& out)
{
    using overduereads::left;
    using overduereads::line;
    if (!(e.geciken > 0) || !m_customer || m_depth == OverdueDepth::Customers)
        return;
    closeSubAccount(out);
    if (m_depth == OverdueDepth::SubAccounts) {
        if (!m_subAccountHeadingDone)
            out.push_back(line(QStringLiteral("                         Ortak                 Satis      "
                                              "    Tahsilat         Bakiye         Geciken     "),
                               kSubAccountHeading, 0));
        m_subAccountHeadingDone = true;
        out.push_back(line(overduereads::twelve() + left(e.ortak, 30)
                               + overduereads::four(e.satis, e.tahsilat, e.bakiye, e.geciken),
                           kSubAccountLine, e.recordNo));
        return;
    }
    out.push_back(line(QStringLiteral("ORTAK  : ") + left(e.ortak, 24) + QStringLiteral(" Komisyoncu : ")
                           + left(e.komisyoncu, 28) + u' ' + left(e.grup1, 16) + u' ' + left(e.grup2, 16) + u' '
                           + left(e.grup3, 16),
                       kSubAccountLine, e.recordNo));
    m_subAccount = e;
    m_lineHeadingDone = false;
}

void GeneralOverdueWriter::saleLine(const OverdueSaleLine& l, std::vector<OverdueReportLine>& out)
{
    using overduereads::amount;
    using overduereads::left;
    using overduereads::line;
    if (!m_subAccount || m_subAccount->recordNo != l.ekHesapRecordNo)
        return;
    if (!m_lineHeadingDone)
        out.push_back(line(QStringLiteral("FişNo    Tarih    Vade Tarih        Mal Adı        Adet    "
                                          "   Fiyat        V.Farkı       Toplam         Tahsilat    "
                                          "     Kalan     "),
                           kSaleLineHeading, 0));
    m_lineHeadingDone = true;
    // Six places for the slip number, so that the columns stay put once the
    // numbers reach 100000 (the line is then 132).
    out.push_back(line(Format(QStringLiteral("%6u"), {l.satisFisRecordNo}) + u' ' + overduereads::date(l.tarih)
                           + u' ' + overduereads::date(l.vade) + u' ' + left(l.malAdi, 20) + u' '
                           + platform::text::quantity(l.adet).rightJustified(6) + u' '
                           + Format(QStringLiteral("%15.0n"), {l.fiyat}) + u' '
                           + Format(QStringLiteral("%11.0n"), {l.vadeFarki}) + u' ' + amount(l.toplam) + u' '
                           + amount(l.tahsilat) + u' ' + amount(l.kalan),
                       kSaleLine, l.ekHesapRecordNo));
}

void GeneralOverdueWriter::closeSubAccount(std::vector<OverdueReportLine>& out)
{
    if (!m_subAccount)
        return;
    const OverdueSubAccount& e = *m_subAccount;
    out.push_back(overduereads::totalsLine(QStringLiteral(" EKHESAP TOPLAMLARI"), e.satis, e.tahsilat, e.bakiye,
                                           e.geciken, kSubAccountLine, e.recordNo));
    m_subAccount.reset();
}

void GeneralOverdueWriter::closeCustomer(std::vector<OverdueReportLine>& out)
{
    using overduereads::line;
    closeSubAccount(out);
    if (!m_customer)
        return;
    const OverdueCustomer& c = *m_customer;
    if (m_depth == OverdueDepth::SaleLines)
        out.push_back(overduereads::totalsLine(QStringLiteral(" MÜŞTERİ TOPLAMLARI"), c.satis, c.tahsilat, c.bakiye,
                                               c.geciken, kCustomerLine, c.recordNo));
    else
        out.push_back(line(overduereads::twelve() + overduereads::left(QStringLiteral("Müşteri Toplam :"), 30)
                               + overduereads::four(c.satis, c.tahsilat, c.bakiye, c.geciken),
                           kCustomerLine, c.recordNo));
    out.push_back(line(QString(kOverdueLineWidth, u'='), kSeparator, 0));
    out.push_back({});
    m_customer.reset();
}

void GeneralOverdueWriter::finish(std::vector<OverdueReportLine>& out) { closeCustomer(out); }

void GeneralOverdueWriter::row(const Query& q, std::vector<OverdueReportLine>& out)
{
    const int kayit = int(q.asInt(QStringLiteral("KAYIT_NO")));
    const double satis = q.asDouble(QStringLiteral("SATIS")), tahsilat = q.asDouble(QStringLiteral("TAHSILAT")),
                 bakiye = q.asDouble(QStringLiteral("BAKIYE")), geciken = q.asDouble(QStringLiteral("GECIKEN"));
    switch (q.asInt(QStringLiteral("TUR"))) {
    case kCustomerLine:
        customer({kayit, int(q.asInt(QStringLiteral("NO_"))), q.asString(QStringLiteral("ADI")),
                  q.asString(QStringLiteral("TELEFON")), int(q.asInt(QStringLiteral("EKHESAPSAYISI"))), satis,
                  tahsilat, bakiye, geciken},
                 out);
        break;
    case kSubAccountLine:
        subAccount({kayit, m_customer ? m_customer->recordNo : 0, q.asString(QStringLiteral("ORTAK")),
                    q.asString(QStringLiteral("KOMISYONCU")), q.asString(QStringLiteral("GRUP1")),
                    q.asString(QStringLiteral("GRUP2")), q.asString(QStringLiteral("GRUP3")), satis, tahsilat,
                    bakiye, geciken},
                   out);
        break;
    case kSaleLine:
        saleLine({kayit, int(q.asInt(QStringLiteral("SATISFISRECORDNO"))), q.asDate(QStringLiteral("ISLEMTARIHI")),
                  q.asDate(QStringLiteral("VADETARIHI")), q.asString(QStringLiteral("MAL_ADI")),
                  q.asDouble(QStringLiteral("ADET")), q.asDouble(QStringLiteral("FIYAT")),
                  q.asDouble(QStringLiteral("VADEFARKITOPLAMI")), q.asDouble(QStringLiteral("TOPLAM")),
                  q.asDouble(QStringLiteral("TAHSILATTOPLAMI")), q.asDouble(QStringLiteral("KALAN"))},
                 out);
        break;
    default:
        break;
    }
}

GeneralOverdueReport buildGeneralOverdueReport(OverdueDepth depth, const std::vector<OverdueCustomer>& customers,
                                               const std::vector<OverdueSubAccount>& subAccounts,
                                               const std::vector<OverdueSaleLine>& saleLines)
{
    QHash<int, std::vector<const OverdueSubAccount*>> byCustomer;
    for (const OverdueSubAccount& e : subAccounts)
        byCustomer[e.musteriRecordNo].push_back(&e);
    QHash<int, std::vector<const OverdueSaleLine*>> bySubAccount;
    for (const OverdueSaleLine& l : saleLines)
        bySubAccount[l.ekHesapRecordNo].push_back(&l);
    GeneralOverdueReport r;
    GeneralOverdueWriter w(depth);
    for (const OverdueCustomer& c : customers) {
        w.customer(c, r.lines);
        if (!(c.geciken > 0))
            continue;
        for (const OverdueSubAccount* e : byCustomer.value(c.recordNo)) {
            w.subAccount(*e, r.lines);
            if (e->geciken > 0)
                for (const OverdueSaleLine* l : bySubAccount.value(e->recordNo))
                    w.saleLine(*l, r.lines);
        }
    }
    w.finish(r.lines);
    static_cast<OverdueTotals&>(r) = w.totals();
    return r;
}

ListStatement generalOverdueStatement(const QString& sube, OverdueDepth depth)
{
    return ListStatement::procedure(QStringLiteral("GENEL_GECIKENLER"),
                                    {{QStringLiteral("SUBE"), sube}, {QStringLiteral("DERINLIK"), int(depth)}});
}

OverdueTotals readGeneralOverdueTotals(platform::db::ReadHandle reader, const QString& sube)
{
    Query q(reader, QStringLiteral("Select * From GENEL_GECIKEN_TOPLAM(:SUBE)"));
    q.bind(QStringLiteral("SUBE"), sube);
    q.exec();
    return {q.asDouble(QStringLiteral("SATIS")), q.asDouble(QStringLiteral("TAHSILAT")),
            q.asDouble(QStringLiteral("BAKIYE")), q.asDouble(QStringLiteral("GECIKEN"))};
}

GeneralOverduePages::GeneralOverduePages(platform::db::ReadHandle reader, const QString& sube, OverdueDepth depth)
    : m_writer(depth)
{
    const ListStatement s = generalOverdueStatement(sube, depth);
    m_query = std::make_unique<Query>(reader, s.text());
    for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
        m_query->bind(it.key(), it.value());
    m_query->exec();
}

GeneralOverduePages::~GeneralOverduePages() = default;

std::vector<OverdueReportLine> GeneralOverduePages::next(int count)
{
    std::vector<OverdueReportLine> page;
    while (!m_finished && int(page.size()) < count) {
        if (m_query->eof()) {
            m_writer.finish(page);
            m_finished = true;
            m_query.reset();
            break;
        }
        m_writer.row(*m_query, page);
        m_query->next();
    }
    return page;
}

GeneralOverdueReport readGeneralOverdueReport(platform::db::ReadHandle reader, const QString& sube,
                                              OverdueDepth depth)
{
    GeneralOverdueReport r;
    GeneralOverduePages pages(reader, sube, depth);
    while (!pages.atEnd()) {
        std::vector<OverdueReportLine> page = pages.next(1000);
        r.lines.insert(r.lines.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    }
    static_cast<OverdueTotals&>(r) = pages.totals();
    return r;
}

std::vector<AgentOverdueLine> readAgentOverdueLines(platform::db::ReadHandle reader, int komisyoncuRecordNo)
{
    Query q(reader, QStringLiteral("Select M.RECORD_ID As MUSTERINO, M.ADI || ' ' || M.SOYADI As MUSTERIADI,"
                                   " E.ORTAK, SK.EKHESAPRECORDNO, SK.SATISFISRECORDNO, SK.ISLEMTARIHI,"
                                   " SK.VADETARIHI, ML.ADI As MALADI, SK.ADET, SK.FIYAT, SK.VADEFARKITOPLAMI,"
                                   " SK.TOPLAM, SK.TAHSILATTOPLAMI, %1 As KALAN\n"
                                   "From SATISKALEM SK\n"
                                   "Join MUSTERI M On M.RECORD_NO = SK.MUSTERIRECORDNO\n"
                                   "Left Join EKHESAP E On E.RECORD_NO = SK.EKHESAPRECORDNO\n"
                                   "Left Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO\n"
                                   "Where SK.KOMISYONCURECORDNO = :KOMISYONCU And %2\n"
                                   "Order By M.RECORD_ID, %3")
                        .arg(data::sql::lineRemaining(QStringLiteral("SK")),
                             data::sql::lineOverdue(QStringLiteral("SK")),
                             data::sql::turkishOrder(QStringLiteral("E.ORTAK"))));
    q.bind(QStringLiteral("KOMISYONCU"), komisyoncuRecordNo);
    std::vector<AgentOverdueLine> lines;
    for (q.exec(); !q.eof(); q.next())
        lines.push_back({int(q.asInt(QStringLiteral("MUSTERINO"))), q.asString(QStringLiteral("MUSTERIADI")),
                         q.asString(QStringLiteral("ORTAK")), int(q.asInt(QStringLiteral("EKHESAPRECORDNO"))),
                         int(q.asInt(QStringLiteral("SATISFISRECORDNO"))), q.asDate(QStringLiteral("ISLEMTARIHI")),
                         q.asDate(QStringLiteral("VADETARIHI")), q.asString(QStringLiteral("MALADI")),
                         q.asDouble(QStringLiteral("ADET")), q.asDouble(QStringLiteral("FIYAT")),
                         q.asDouble(QStringLiteral("VADEFARKITOPLAMI")), q.asDouble(QStringLiteral("TOPLAM")),
                         q.asDouble(QStringLiteral("TAHSILATTOPLAMI")), q.asDouble(QStringLiteral("KALAN"))});
    return lines;
}

namespace {

// The open live sale lines due in the range: the due-date index reads only
// the range.  The kind is compared without its index, which would only
// widen the read to every line of the books.
QString termSaleCondition()
{
    return QStringLiteral("Where SK.VADETARIHI Between :ILK And :SON And SK.RECORD_CODE + 0 = %1 And %2")
        .arg(data::kSatisFisCode)
        .arg(data::sql::lineOpen(QStringLiteral("SK")));
}

ListStatement termSaleStatement(const QString& text, const QDate& first, const QDate& last)
{
    ListStatement s(text);
    s.bind(QStringLiteral("ILK"), first);
    s.bind(QStringLiteral("SON"), last);
    return s;
}

}  // namespace

ListStatement termSaleLinesStatement(const QDate& first, const QDate& last)
{
    // The procedure gives the lines in their order (a long range customer by
    // customer, its first page at once): nothing is sorted here.
    return ListStatement::procedure(QStringLiteral("VADELI_SATIS_SATIRLARI"),
                                    {{QStringLiteral("ILK"), first}, {QStringLiteral("SON"), last}});
}

ListStatement termSaleGroupsStatement(const QDate& first, const QDate& last)
{
    // Only the lines' numbers are sorted (per sub-account); the second sum
    // per customer number and partner, its order and the totals cost less
    // in TermSaleGroupFold than in the engine.
    return termSaleStatement(
        QStringLiteral("Select M.RECORD_ID As MUSTERINO, M.ADI || ' ' || M.SOYADI As MUSTERIADI, M.TELEFON,"
                       " E.ORTAK, S.EKHESAPRECORDNO, S.ILK, S.SAYI, S.SATIS, S.VADEFARKI, S.TAHSILAT\n"
                       "From (Select SK.MUSTERIRECORDNO, SK.EKHESAPRECORDNO, Count(*) As SAYI,"
                       " Sum(SK.TOPLAM) As SATIS, Sum(SK.VADEFARKITOPLAMI) As VADEFARKI,"
                       " Sum(SK.TAHSILATTOPLAMI) As TAHSILAT, Min(SK.VADETARIHI) As ILK\n"
                       "From SATISKALEM SK\n")
            + termSaleCondition()
            + QStringLiteral("\nGroup By 1, 2) S\n"
                             "Join MUSTERI M On M.RECORD_NO = S.MUSTERIRECORDNO\n"
                             "Left Join EKHESAP E On E.RECORD_NO = S.EKHESAPRECORDNO"),
        first, last);
}

void TermSaleGroupFold::add(const Query& q)
{
    static const char* const kColumns[] = {"MUSTERINO", "MUSTERIADI", "TELEFON", "ORTAK", "EKHESAPRECORDNO",
                                           "ILK",       "SAYI",       "SATIS",   "VADEFARKI", "TAHSILAT"};
    if (m_columns.empty()) {
        for (const char* name : kColumns)
            m_columns.push_back(q.columnIndex(QLatin1String(name)));
        m_rows.reserve(1024);
    }
    const auto value = [&](int i) { return q.value(m_columns[size_t(i)]); };
    Row r;
    r.musteriNo = value(0).toInt();
    r.ekHesapRecordNo = value(4).toInt();
    r.ilk = value(5).toDate();
    r.sayi = value(6).toLongLong();
    r.satis = value(7).toDouble();
    r.vadeFarki = value(8).toDouble();
    r.tahsilat = value(9).toDouble();
    const QString adi = value(1).toString();
    const QString telefon = value(2).toString();
    const QString ortak = value(3).toString();
    r.textAt = m_texts.size();
    r.adiSize = int(adi.size());
    r.telefonSize = int(telefon.size());
    r.ortakSize = int(ortak.size());
    m_texts.append(adi).append(telefon).append(ortak);
    // The partner as the engine groups it: without the blanks at the end
    // (none counts as empty).
    qsizetype n = ortak.size();
    while (n > 0 && ortak.at(n - 1) == u' ')
        --n;
    r.keySize = int(n);
    m_rows.push_back(r);
}

// Turkish order, as the engine's PXW_TURK gives it; a partner before the
// longer ones it begins.
int TermSaleGroupFold::comparePartners(const Row& a, const Row& b) const
{
    const auto partner = [this](const Row& r) {
        return QStringView(m_texts).sliced(r.textAt + r.adiSize + r.telefonSize, r.keySize);
    };
    return platform::text::compareTurkish(partner(a), partner(b));
}

void TermSaleGroupFold::finish(const std::function<void(TermSaleGroup& group)>& take)
{
    std::vector<unsigned> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = unsigned(i);
    std::sort(order.begin(), order.end(), [&](unsigned x, unsigned y) {
        const Row& a = m_rows[x];
        const Row& b = m_rows[y];
        if (a.musteriNo != b.musteriNo)
            return a.musteriNo < b.musteriNo;
        if (const int c = comparePartners(a, b); c != 0)
            return c < 0;
        // Within a group: the earliest due date, then the lowest sub-account.
        if (a.ilk != b.ilk)
            return a.ilk < b.ilk;
        return a.ekHesapRecordNo < b.ekHesapRecordNo;
    });

    // Each group begins with its first sub-account: that of its first line.
    m_totals = {};
    TermSaleGroup g;
    const auto give = [&] {
        m_totals.lines += int(g.sayi);
        m_totals.satis += g.satis;
        m_totals.vadeFarki += g.vadeFarki;
        m_totals.tahsilat += g.tahsilat;
        ++m_totals.groups;
        take(g);
    };
    for (size_t at = 0; at < order.size(); ++at) {
        const Row& r = m_rows[order[at]];
        if (at == 0 || r.musteriNo != g.musteriNo || comparePartners(r, m_rows[order[at - 1]]) != 0) {
            if (at > 0)
                give();
            g = {};
            g.musteriNo = r.musteriNo;
            g.musteriAdi = text(r.textAt, r.adiSize);
            g.telefon = text(r.textAt + r.adiSize, r.telefonSize);
            g.ortak = text(r.textAt + r.adiSize + r.telefonSize, r.ortakSize);
            g.ekHesapRecordNo = r.ekHesapRecordNo;
        }
        g.sayi += r.sayi;
        g.satis += r.satis;
        g.vadeFarki += r.vadeFarki;
        g.tahsilat += r.tahsilat;
    }
    if (!order.empty())
        give();
    m_totals.kalan = m_totals.satis - m_totals.tahsilat;
    m_rows = {};
    m_texts = {};
    m_columns.clear();
}

}  // namespace lists
