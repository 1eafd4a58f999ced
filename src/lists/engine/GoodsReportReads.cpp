#include "lists/engine/GoodsReportReads.h"

#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "lists/engine/ListSums.h"
#include "platform/text/Money.h"
#include "platform/text/TurkishText.h"

#include <algorithm>

namespace lists {

using platform::db::Query;
using data::sql::turkishOrder;
using platform::text::roundCents;

namespace goodsreads {

template <typename Target>
void bindFilter(Target& q, const GoodsFilter& filter)
{
    q.bind(QStringLiteral("FIRMA"), filter.firma);
    q.bind(QStringLiteral("GRUP1"), choice(filter.grup1));
    q.bind(QStringLiteral("GRUP2"), choice(filter.grup2));
}

// The goods conditions of the filter on MAL (alias M), as parameters.
QString malConditions()
{
    return QStringLiteral(" And (Cast(:FIRMA As Integer) Is Null Or M.FIRMARECORDNO = :FIRMA)"
                          " And (Cast(:GRUP1 As VarChar(24)) Is Null Or M.GRUP1 = :GRUP1)"
                          " And (Cast(:GRUP2 As VarChar(24)) Is Null Or M.GRUP2 = :GRUP2)");
}

ListStatement stockProcedure(const GoodsFilter& filter, const QString& selectList)
{
    return ListStatement::procedure(QStringLiteral("MALSTOKLISTE"),
                                    {{QStringLiteral("FIRMA"), filter.firma},
                                     {QStringLiteral("GRUP1"), choice(filter.grup1)},
                                     {QStringLiteral("GRUP2"), choice(filter.grup2)}},
                                    selectList);
}

// The unit cost of a method from a procedure row (none for an unknown one).
std::optional<double> unitCost(const Query& q, int method, const QString& prefix)
{
    switch (method) {
    case 1: return q.asDouble(prefix + QStringLiteral("ORTMALIYET"));
    case 2: return q.asDouble(prefix + QStringLiteral("FIFOMALIYET"));
    case 3: return q.asDouble(prefix + QStringLiteral("LIFOMALIYET"));
    default: return std::nullopt;
    }
}

QString methodName(int method)
{
    switch (method) {
    case 1: return QStringLiteral("ORT");
    case 2: return QStringLiteral("FIFO");
    case 3: return QStringLiteral("LIFO");
    default: return {};
    }
}

void addRow(CostList& list, CostRow row, std::optional<double> cost, double kdv, bool withVat)
{
    if (cost) {
        row.birim = costWithVat(*cost, kdv, withVat);
        row.toplam = row.stok * *row.birim;
    }
    list.total += roundCents(row.toplam);
    list.rows.push_back(std::move(row));
}

// A cost row of the goods' card columns (alias M).
CostRow goodsCostRow(const Query& q, double stok)
{
    CostRow r;
    r.malNo = int(q.asInt(QStringLiteral("RECORD_ID")));
    r.kodu = q.asString(QStringLiteral("ID"));
    r.adi = q.asString(QStringLiteral("ADI"));
    r.stok = stok;
    r.kayitNo = int(q.asInt(QStringLiteral("RECORD_NO")));
    return r;
}

}  // namespace goodsreads

using namespace goodsreads;

std::vector<FirmChoice> readGoodsFirms(platform::db::ReadHandle reader)
{
    std::vector<FirmChoice> out;
    Query q(reader, QStringLiteral("Select RECORD_NO, ADI From FIRMA Where RECORD_CODE > 0 Order By ")
                        + turkishOrder(QStringLiteral("ADI")));
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return out;
}

QStringList readGoodsGroupNames(platform::db::ReadHandle reader, int group)
{
    Query q(reader, (group == 1 ? QStringLiteral("Select ADI From MALGRUP1 Order By ")
                                : QStringLiteral("Select ADI From MALGRUP2 Order By "))
                        + turkishOrder(QStringLiteral("ADI")));
    QStringList names;
    for (q.exec(); !q.eof(); q.next())
        names << q.value(0).toString();
    return names;
}

QString readFirmName(platform::db::ReadHandle reader, int recordNo)
{
    Query q(reader, QStringLiteral("Select ADI From FIRMA Where RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), recordNo);
    return q.scalar().toString();
}

QString goodsFilterPrefix(const QString& firmName, const QString& grup1, const QString& grup2,
                          bool joinFirstGroup)
{
    QString title;
    if (!firmName.isEmpty())
        title = firmName + QStringLiteral(" Ait ");
    if (!isHepsi(grup1))
        title = title.isEmpty() || !joinFirstGroup ? title + grup1 : title + QStringLiteral(", ") + grup1;
    if (!isHepsi(grup2))
        title = title.isEmpty() ? grup2 : title + QStringLiteral(", ") + grup2;
    return title;
}

ListStatement stockListStatement(StockList kind, const GoodsFilter& filter, bool leaveOutZero, bool onlyWithLevel)
{
    if (kind == StockList::Critical) {
        ListStatement s(QStringLiteral("Select S.*, M.KRITIKSEVIYE\n"
                                       "From MALSTOKLISTE(:FIRMA, :GRUP1, :GRUP2) S\n"
                                       "Join MAL M On M.RECORD_NO = S.KAYIT_NO"));
        bindFilter(s, filter);
        s.where(QStringLiteral("M.KRITIKSEVIYE >= S.STOK_G"));
        if (onlyWithLevel)
            s.where(QStringLiteral("M.KRITIKSEVIYE > 0"));
        // The procedure's rows, each joined to its goods item by key, come in
        // the procedure's order (name, then number): no second sort.
        const SortOrder byName{{turkishOrder(QStringLiteral("S.MALADI"))}};
        s.orderBy(byName).sourceOrder(byName);
        return s;
    }
    ListStatement s = stockProcedure(filter, QStringLiteral("*"));
    if (leaveOutZero)
        s.where(kind == StockList::Stock ? QStringLiteral("STOK_R <> 0") : QStringLiteral("STOK_G <> 0"));
    // The procedure gives its rows in this order: the first page comes as
    // they come, with no second sort.
    const SortOrder byName{{turkishOrder(QStringLiteral("MALADI"))}};
    s.orderBy(byName).sourceOrder(byName);
    return s;
}

ListStatement stockOnHandStatement()
{
    ListStatement s = stockProcedure({}, QStringLiteral("*"));
    s.where(QStringLiteral("STOK_R > 0"));
    return s;
}

ListStatement warehouseSpreadStatement(int malRecordNo)
{
    return ListStatement::procedure(QStringLiteral("MALDEPOSTOK"), {{QStringLiteral("MAL"), malRecordNo}});
}

ListStatement warehouseStockStatement(int depoRecordNo, bool onlyInStock)
{
    ListStatement s(QStringLiteral("Select D.KAYIT_NO, D.NOSU, M.BARKOD, Cast(D.MALADI As VarChar(28)) As ADI,"
                                   " D.G_MIKTAR, D.C_MIKTAR, D.STOK\n"
                                   "From DEPOSTOKLISTESI(:DEPO) D\n"
                                   "Join MAL M On M.RECORD_NO = D.KAYIT_NO"));
    s.bind(QStringLiteral("DEPO"), depoRecordNo);
    if (onlyInStock)
        s.where(QStringLiteral("D.STOK <> 0"));
    s.orderBy({{turkishOrder(QStringLiteral("M.ADI"))}});
    return s;
}

std::vector<WarehouseChoice> readWarehouses(platform::db::ReadHandle reader)
{
    std::vector<WarehouseChoice> out;
    Query q(reader, QStringLiteral("Select RECORD_NO, ADI From DEPO Where RECORD_CODE > 0 Order By ")
                        + turkishOrder(QStringLiteral("ADI")));
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return out;
}

QStringList costFields()
{
    return {QStringLiteral("RXMD_MalNo"), QStringLiteral("RXMD_MalKodu"), QStringLiteral("RXMD_MalAdi"),
            QStringLiteral("RXMD_Stok"),  QStringLiteral("RXMD_BMaliyet"), QStringLiteral("RXMD_Toplam"),
            QStringLiteral("RXMD_MTuru"), QStringLiteral("RXMD_KAYITNO")};
}

std::vector<std::vector<QVariant>> costCells(const std::vector<CostRow>& rows)
{
    std::vector<std::vector<QVariant>> out;
    out.reserve(rows.size());
    for (const CostRow& r : rows)
        out.push_back({r.malNo, r.kodu, r.adi, r.stok, r.birim ? QVariant(*r.birim) : QVariant(), r.toplam, r.tur,
                       r.kayitNo});
    return out;
}

double costWithVat(double cost, double kdvOrani, bool withVat)
{
    if (!withVat)
        return cost;
    return platform::text::roundCents(cost + cost * kdvOrani / 100);
}

GrossNetCosts readStockCosts(platform::db::ReadHandle reader, const GoodsFilter& filter, bool withVat,
                             bool leaveOutNotInvoiced)
{
    // Both procedures per goods item inside one statement.
    Query q(reader, QStringLiteral("Select M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, M.MALIYETTIPI, M.KDVORANI,"
                                   " C.NOSU, C.STOKMIKTAR, C.ORTMALIYET, C.FIFOMALIYET, C.LIFOMALIYET,"
                                   " N.NOSU As N_NOSU, N.STOKMIKTAR As N_STOKMIKTAR, N.ORTMALIYET As N_ORTMALIYET,"
                                   " N.FIFOMALIYET As N_FIFOMALIYET, N.LIFOMALIYET As N_LIFOMALIYET\n"
                                   "From MAL M\n"
                                   "Left Join MALMALIYET(M.RECORD_NO) C On 1 = 1\n"
                                   "Left Join NETMALMALIYET(M.RECORD_NO) N On 1 = 1\n"
                                   "Where M.RECORD_CODE > 0"
                                   " And (Cast(:NOTINV As Integer) = 0 Or M.FATURA_SEKLI Is Distinct From ") +
                        data::sql::code(data::FaturaSekli::NeverInvoiced) + QStringLiteral(")") +
                        malConditions() + QStringLiteral("\nOrder By ") + turkishOrder(QStringLiteral("M.ADI"))
                        + QStringLiteral(", M.RECORD_NO"));
    bindFilter(q, filter);
    q.bind(QStringLiteral("NOTINV"), leaveOutNotInvoiced ? 1 : 0);
    GrossNetCosts out;
    for (q.exec(); !q.eof(); q.next()) {
        const int method = int(q.asInt(QStringLiteral("MALIYETTIPI")));
        const double kdv = q.asDouble(QStringLiteral("KDVORANI"));
        const int recordId = int(q.asInt(QStringLiteral("RECORD_ID")));
        for (const bool net : {false, true}) {
            const QString p = net ? QStringLiteral("N_") : QString();
            const double stok = q.asDouble(p + QStringLiteral("STOKMIKTAR"));
            if (stok <= 0)
                continue;
            CostRow row = goodsCostRow(q, stok);
            std::optional<double> cost;
            // A procedure row of another goods item gives no cost.
            if (q.asInt(p + QStringLiteral("NOSU")) == recordId) {
                cost = unitCost(q, method, p);
                row.tur = methodName(method);
            } else {
                row.kayitNo = 0;
            }
            addRow(net ? out.net : out.gross, std::move(row), cost, kdv, withVat);
        }
    }
    return out;
}

GrossNetCosts readNetStockCosts(platform::db::ReadHandle reader, const GoodsFilter& filter, bool withVat)
{
    Query q(reader, QStringLiteral("Select S.KAYIT_NO, S.NOSU, S.KODU, S.MALADI, S.STOK_G, M.KDVORANI,"
                                   " G.ORTMALIYET, G.NETORTMALIYET\n"
                                   "From MALSTOKLISTE(:FIRMA, :GRUP1, :GRUP2) S\n"
                                   "Join MAL M On M.RECORD_NO = S.KAYIT_NO\n"
                                   "Left Join MALGMALIYET(S.KAYIT_NO) G On 1 = 1\n"
                                   "Where S.STOK_G > 0"));
    bindFilter(q, filter);
    GrossNetCosts out;
    for (q.exec(); !q.eof(); q.next()) {
        CostRow row;
        row.malNo = int(q.asInt(QStringLiteral("NOSU")));
        row.kodu = q.asString(QStringLiteral("KODU"));
        row.adi = q.asString(QStringLiteral("MALADI"));
        row.stok = q.asDouble(QStringLiteral("STOK_G"));
        row.kayitNo = int(q.asInt(QStringLiteral("KAYIT_NO")));
        const double kdv = q.asDouble(QStringLiteral("KDVORANI"));
        addRow(out.gross, row, q.asDouble(QStringLiteral("ORTMALIYET")), kdv, withVat);
        addRow(out.net, row, q.asDouble(QStringLiteral("NETORTMALIYET")), kdv, withVat);
    }
    return out;
}

CostList readPeriodCosts(platform::db::ReadHandle reader, const GoodsFilter& filter, const QDate& end,
                         CostMethod method, bool net, bool withVat)
{
    const QString procedure = net ? QStringLiteral("MALNETMALIYETDONEMSEL") : QStringLiteral("MALMALIYETDONEMSEL");
    Query q(reader, QStringLiteral("Select M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, M.MALIYETTIPI, M.KDVORANI,"
                                   " C.NOSU, C.STOKMIKTAR, C.ORTMALIYET, C.FIFOMALIYET, C.LIFOMALIYET\n"
                                   "From MAL M\n"
                                   "Left Join ") +
                        procedure +
                        QStringLiteral("(:TARIH, M.RECORD_NO) C On 1 = 1\n"
                                       "Where M.RECORD_CODE > 0 And M.FATURA_SEKLI Is Distinct From ") +
                        data::sql::code(data::FaturaSekli::NeverInvoiced) +
                        malConditions() + QStringLiteral("\nOrder By ") + turkishOrder(QStringLiteral("M.ADI"))
                        + QStringLiteral(", M.RECORD_NO"));
    bindFilter(q, filter);
    q.bind(QStringLiteral("TARIH"), end);
    CostList out;
    for (q.exec(); !q.eof(); q.next()) {
        const double stok = q.asDouble(QStringLiteral("STOKMIKTAR"));
        if (stok <= 0)
            continue;
        const int m = method == CostMethod::OfGoods ? int(q.asInt(QStringLiteral("MALIYETTIPI"))) : int(method);
        CostRow row = goodsCostRow(q, stok);
        row.tur = methodName(m);
        addRow(out, std::move(row), unitCost(q, m, QString()), q.asDouble(QStringLiteral("KDVORANI")), withVat);
    }
    return out;
}

ListStatement priceListStatement(const GoodsFilter& filter, bool onlyInStock)
{
    ListStatement s(QStringLiteral("Select S.KAYIT_NO As RECNO, S.NOSU As NO_, S.KODU, S.MALADI As ADI,"
                                   " M.KDVORANI As KDV, M.SATISFIYATI1 As FIYAT1, M.SATISFIYATI2 As FIYAT2,"
                                   " M.SATISFIYATI3 As FIYAT3, M.SATISFIYATI4 As FIYAT4\n"
                                   "From MALSTOKLISTE(:FIRMA, :GRUP1, :GRUP2) S\n"
                                   "Join MAL M On M.RECORD_NO = S.KAYIT_NO"));
    bindFilter(s, filter);
    if (onlyInStock)
        s.where(QStringLiteral("S.STOK_G <> 0"));
    // As the critical list: the procedure's order, no second sort.
    const SortOrder byName{{turkishOrder(QStringLiteral("S.MALADI"))}};
    s.orderBy(byName).sourceOrder(byName);
    return s;
}

ListStatement goodsGroupTotalsStatement(int grouping, const QString& sube)
{
    const QString name = grouping == 0   ? QStringLiteral("MALGRUP1TOPLAM")
                         : grouping == 1 ? QStringLiteral("MALGRUP2TOPLAM")
                                         : QStringLiteral("MALFIRMATOPLAM");
    ListStatement s = ListStatement::procedure(name, {{QStringLiteral("SB"), sube}});
    s.orderBy({{turkishOrder(QStringLiteral("GRUP_ADI"))}});
    return s;
}

ListStatement goodsTotalsStatement(int level, const QString& value, const QString& sube, bool onlySold)
{
    ListStatement s = ListStatement::procedure(
        QStringLiteral("MALTOPLAM"),
        {{QStringLiteral("P1"), level == 3 ? QVariant(value.trimmed().toInt()) : QVariant()},
         {QStringLiteral("P2"), level == 1 ? QVariant(value) : QVariant()},
         {QStringLiteral("P3"), level == 2 ? QVariant(value) : QVariant()},
         {QStringLiteral("P4"), sube}});
    if (onlySold)
        s.where(QStringLiteral("T_ADET > 0"));
    s.orderBy({{turkishOrder(QStringLiteral("MALADI"))}});
    return s;
}

namespace goodsreads {
QString profitProcedure(ProfitBy by)
{
    switch (by) {
    case ProfitBy::Date: return QStringLiteral("TARIH_MAL_MALIYET");
    case ProfitBy::Customer: return QStringLiteral("MUSTERI_MAL_MALIYET");
    case ProfitBy::Goods: return QStringLiteral("MALLAR_MAL_MALIYET");
    }
    return {};
}
QList<QPair<QString, QVariant>> profitArguments(const QDate& first, const QDate& last, bool collectedOnly)
{
    const QDate none = platform::db::kZeroDate;
    return {{QStringLiteral("ILK"), first.isValid() ? first : none},
            {QStringLiteral("SON"), last.isValid() ? last : none},
            {QStringLiteral("TAHSILATLI"), collectedOnly ? 1 : 0}};
}
}  // namespace goodsreads

ListStatement profitStatement(ProfitBy by, const QDate& first, const QDate& last, bool collectedOnly)
{
    return ListStatement::procedure(profitProcedure(by), profitArguments(first, last, collectedOnly));
}

QStringList profitSumFields(ProfitBy by)
{
    const QString g = by == ProfitBy::Date ? QString() : QStringLiteral("G");
    QStringList fields;
    for (const char* f : {"TOPLAM", "VADE_FARKI", "ODENEN", "NET_MALIYET_TOPLAM", "MALIYET_TOPLAM", "ISKONTO"})
        fields << g + QLatin1String(f);
    return fields;
}

ProfitSums profitSums(ProfitBy by, const std::function<double(const QString&)>& sumOf)
{
    const QStringList f = profitSumFields(by);
    return {sumOf(QStringLiteral("SUM_") + f[0]), sumOf(QStringLiteral("SUM_") + f[1]),
            sumOf(QStringLiteral("SUM_") + f[2]), sumOf(QStringLiteral("SUM_") + f[3]),
            sumOf(QStringLiteral("SUM_") + f[4]), sumOf(QStringLiteral("SUM_") + f[5])};
}

ProfitSums readProfitDateSums(platform::db::ReadHandle reader, const QDate& first, const QDate& last,
                              bool collectedOnly)
{
    const QStringList fields = profitSumFields(ProfitBy::Date);
    const QMap<QString, double> sums = readListSums(
        reader,
        ListStatement::procedure(QStringLiteral("TARIH_MAL_MALIYET_TOPLAM"), profitArguments(first, last, collectedOnly)),
        fields, fields);
    const qsizetype prefix = QStringLiteral("SUM_").size();
    return profitSums(ProfitBy::Date, [&](const QString& sumColumn) { return sums.value(sumColumn.mid(prefix)); });
}

ListStatement profitCustomerLinesStatement(const QDate& first, const QDate& last, bool collectedOnly)
{
    // Through the sale date's index, the lines read in the order they are
    // stored; the kind is compared without its index.  The columns as they
    // are stored: the fold takes the interest off and reads no discount as 0.
    ListStatement s(QStringLiteral("Select K.MUSTERIRECORDNO As MUS, K.MALRECORDNO As MAL, K.TOPLAM As T,"
                                   " K.VADEFARKITOPLAMI As V, K.TAHSILATTOPLAMI As O, K.ADET As A, K.ISKONTO As I\n"
                                   "From SATISKALEM K"));
    const QList<QPair<QString, QVariant>> arguments = goodsreads::profitArguments(first, last, collectedOnly);
    s.where(QStringLiteral("K.ISLEMTARIHI Between :ILK And :SON"));
    s.bind(QStringLiteral("ILK"), arguments[0].second);
    s.bind(QStringLiteral("SON"), arguments[1].second);
    s.where(QStringLiteral("K.RECORD_CODE + 0 > 0"));
    if (collectedOnly)
        s.where(QStringLiteral("K.TAHSILATTOPLAMI > 0"));
    return s;
}

ProfitCustomerFold::Known ProfitCustomerFold::readKnown(platform::db::ReadHandle reader)
{
    Known known;
    {
        Query q(reader, QStringLiteral("Select MAL_REC_NO, MALIYET, NET_MALIYET From MAL_KAR_MALIYETLERI"));
        known.costs.reserve(4096);
        for (q.exec(); !q.eof(); q.next())
            known.costs[int(q.asInt(0))] = {q.asDouble(1), q.asDouble(2)};
    }
    // The two parts apart, joined here: the engine would join every
    // customer's.
    std::vector<Name>& names = known.names;
    names.reserve(32768);
    {
        Query q(reader, QStringLiteral("Select RECORD_NO, ADI, SOYADI From MUSTERI"));
        for (q.exec(); !q.eof(); q.next())
            names.push_back({int(q.asInt(0)), q.asString(1) + u' ' + q.asString(2), 0});
    }
    // By name in Turkish order as the engine sorts them (the blanks at the
    // end not counted), then by number.  Each name's places in that order
    // are worked out once and the names compared by them; names equal but
    // for their case as compareTurkish tells them apart.
    struct Entry {
        Name* name;
        size_t places;    // where its places stand in `places`
        quint64 first;    // the first three places (each + 1, 0 past the end), 21 bits each
    };
    std::vector<Entry> order;
    std::vector<int> places;
    order.reserve(names.size());
    places.reserve(names.size() * 24);
    for (Name& n : names) {
        n.key = n.text.size();
        while (n.key > 0 && n.text.at(n.key - 1) == u' ')
            --n.key;
        Entry e{&n, places.size(), 0};
        for (qsizetype i = 0; i < n.key; ++i)
            places.push_back(platform::text::turkishPlace(n.text.at(i)));
        for (qsizetype i = 0; i < 3; ++i)
            e.first = e.first << 21 | (i < n.key ? quint64(places[e.places + size_t(i)]) + 1 : 0);
        order.push_back(e);
    }
    // Names apart in their first three places are told apart at once.
    std::sort(order.begin(), order.end(), [&](const Entry& a, const Entry& b) {
        if (a.first != b.first)
            return a.first < b.first;
        const int* x = places.data() + a.places;
        const int* y = places.data() + b.places;
        const auto [at, other] = std::mismatch(x, x + a.name->key, y, y + b.name->key);
        if (at != x + a.name->key && other != y + b.name->key)
            return *at < *other;
        if (a.name->key != b.name->key)
            return a.name->key < b.name->key;
        if (const int c = platform::text::compareTurkish(QStringView(a.name->text).first(a.name->key),
                                                         QStringView(b.name->text).first(b.name->key));
            c != 0)
            return c < 0;
        return a.name->recNo < b.name->recNo;
    });
    std::vector<Name> sorted;
    sorted.reserve(names.size());
    for (const Entry& e : order)
        sorted.push_back(std::move(*e.name));
    names = std::move(sorted);
    return known;
}

void ProfitCustomerFold::start(platform::db::ReadHandle reader)
{
    m_lines.clear();
    m_lines.reserve(131072);
    m_columns.clear();
    m_sums = {};
    m_reader = reader;
}

void ProfitCustomerFold::add(const Query& q)
{
    if (m_columns.empty())
        for (const char* name : {"MUS", "MAL", "T", "V", "O", "A", "I"})
            m_columns.push_back(q.columnIndex(QLatin1String(name)));
    m_lines.push_back({int(q.asInt(m_columns[0])), int(q.asInt(m_columns[1])), q.asDouble(m_columns[2]),
                       q.asDouble(m_columns[3]), q.asDouble(m_columns[4]), q.asDouble(m_columns[5]),
                       q.asDouble(m_columns[6])});
}

void ProfitCustomerFold::finish(const std::function<void(ProfitCustomer& customer)>& take)
{
    // No line: no cost or name is needed.
    Known known;
    if (!m_lines.empty() && m_reader)
        known = readKnown(*m_reader);
    m_reader.reset();
    // The lines summed in the order they came, the interest taken off.
    struct Sum {
        ProfitCustomer customer;
        bool named = false;
    };
    std::unordered_map<int, Sum> customers;
    customers.reserve(32768);
    for (const Line& l : m_lines) {
        const auto cost = known.costs.find(l.mal);
        if (cost == known.costs.end())
            continue;
        ProfitCustomer& c = customers[l.mus].customer;
        c.musRecNo = l.mus;
        // Each line counts at its cents, its costs too, as the books count it.
        c.toplam += roundCents(l.toplam) - roundCents(l.vadeFarki);
        c.vadeFarki += roundCents(l.vadeFarki);
        c.odenen += roundCents(l.odenen);
        c.adet += l.adet;
        c.iskonto += l.iskonto;
        c.maliyetToplam += roundCents(l.adet * cost->second.maliyet);
        c.netMaliyetToplam += roundCents(l.adet * cost->second.netMaliyet);
    }
    m_lines = {};
    m_sums = {};
    const auto give = [&](ProfitCustomer& c) {
        const auto ratio = [&](double cost) {
            return cost != 0 ? std::optional<double>((c.toplam - cost) * 100 / cost) : std::nullopt;
        };
        c.maliyetYuz = ratio(c.maliyetToplam);
        c.netMaliyetYuz = ratio(c.netMaliyetToplam);
        // The sums of the rows as they show.
        m_sums.satis += roundCents(c.toplam);
        m_sums.vadeFarki += roundCents(c.vadeFarki);
        m_sums.odenen += roundCents(c.odenen);
        m_sums.netMaliyet += roundCents(c.netMaliyetToplam);
        m_sums.brutMaliyet += roundCents(c.maliyetToplam);
        m_sums.iskonto += roundCents(c.iskonto);
        take(c);
    };
    // The customers found in the names' order.  A customer whose row is
    // gone has an empty name: it comes among the empty names by number.
    std::vector<std::pair<Sum*, bool>> named;   // with whether its name is empty
    named.reserve(customers.size());
    for (Name& n : known.names)
        if (const auto found = customers.find(n.recNo); found != customers.end()) {
            found->second.named = true;
            found->second.customer.musteriAdi = std::move(n.text);
            named.emplace_back(&found->second, n.key == 0);
        }
    std::vector<ProfitCustomer*> gone;
    if (named.size() < customers.size()) {
        for (auto& [mus, s] : customers)
            if (!s.named)
                gone.push_back(&s.customer);
        std::sort(gone.begin(), gone.end(),
                  [](const ProfitCustomer* a, const ProfitCustomer* b) { return a->musRecNo < b->musRecNo; });
    }
    auto nextGone = gone.begin();
    for (const auto& [s, empty] : named) {
        for (; nextGone != gone.end() && (!empty || (*nextGone)->musRecNo < s->customer.musRecNo); ++nextGone)
            give(**nextGone);
        give(s->customer);
    }
    for (; nextGone != gone.end(); ++nextGone)
        give(**nextGone);
}

std::vector<ProfitCustomer> readProfitPerCustomer(platform::db::ReadHandle reader, const QDate& first,
                                                  const QDate& last, bool collectedOnly)
{
    ProfitCustomerFold fold;
    fold.start(reader);
    const ListStatement s = profitCustomerLinesStatement(first, last, collectedOnly);
    Query q(reader, s.text());
    const QVariantMap values = s.parameters();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    for (q.exec(); !q.eof(); q.next())
        fold.add(q);
    std::vector<ProfitCustomer> rows;
    fold.finish([&](ProfitCustomer& c) { rows.push_back(std::move(c)); });
    return rows;
}

ProfitColumn profitColumn(const ProfitSums& s, double maliyet)
{
    ProfitColumn c;
    c.maliyet = maliyet;
    c.fark = s.satis - maliyet;
    c.iskontolu = c.fark - s.iskonto;
    c.vadeFarkli = c.fark + s.vadeFarki;
    c.netFark = c.fark - s.iskonto + s.vadeFarki;
    // A cost of 0 leaves the ratio undefined: no figure.
    if (maliyet != 0) {
        c.oran = c.fark * 100 / maliyet;
        c.netOran = c.netFark * 100 / maliyet;
    }
    return c;
}

QDate monthFirstDay(int year, int month) { return QDate(year, month, 1); }

QDate monthLastDay(int year, int month)
{
    // The calendar's own month length: a year divisible by 100 but not by
    // 400 has no 29 February.
    const QDate first(year, month, 1);
    return first.addDays(first.daysInMonth() - 1);
}

ListStatement monthlySalesStatement(const QDate& first, const QDate& last, const QString& grup1,
                                    const QString& grup2, const QString& grup3, bool onlySold)
{
    // The month's sale lines of the chosen customer groups, each at the
    // cents it keeps; the average price from their exact amounts.
    const QString lines = QStringLiteral(
        "K.ISLEMTARIHI Between :ILKTARIH And :SONTARIH"
        " And (Cast(:GRUP1 As VarChar(24)) Is Null Or C.GRUP1 = :GRUP1)"
        " And (Cast(:GRUP2 As VarChar(24)) Is Null Or C.GRUP2 = :GRUP2)"
        " And (Cast(:GRUP3 As VarChar(24)) Is Null Or C.GRUP3 = :GRUP3)");
    // One grouped pass over the month's lines through the date index, joined
    // to the goods, and the goods without a line in it.  Not a left join of
    // the goods to the grouped lines: the engine would group the lines again
    // for every goods item.
    ListStatement s(QStringLiteral(
        "Select * From (\n"
        "Select M.RECORD_NO As RECNO, M.RECORD_ID As MALNO, M.ID As MALKODU, M.ADI As MALADI,"
        " Coalesce(T.ADET, 0) As SATISADET,"
        " Iif(Coalesce(T.ADET, 0) <> 0, T.TAM / T.ADET, 0) As ORTALAMAFIYAT,"
        " Coalesce(T.TOPLAM, 0) As TOPLAM\n"
        "From (Select K.MALRECORDNO + 0 As MAL, Sum(K.ADET) As ADET, Sum(K.TOPLAM_KURUS) / 100e0 As TOPLAM,"
        " Sum(K.TOPLAM) As TAM"
        " From SATISKALEM K Join MUSTERI C On C.RECORD_NO = K.MUSTERIRECORDNO + 0"
        " Where %1 Group By 1) T\n"
        "Join MAL M On M.RECORD_NO = T.MAL\n"
        "Where M.RECORD_CODE > 0\n"
        "Union All\n"
        "Select M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, Cast(0 As Double Precision),"
        " Cast(0 As Double Precision), Cast(0 As Double Precision)\n"
        "From MAL M\n"
        "Where M.RECORD_CODE > 0 And Not Exists (Select 1 From SATISKALEM K"
        " Join MUSTERI C On C.RECORD_NO = K.MUSTERIRECORDNO"
        " Where K.MALRECORDNO = M.RECORD_NO And %1)\n"
        ") R").arg(lines));
    s.bind(QStringLiteral("ILKTARIH"), first);
    s.bind(QStringLiteral("SONTARIH"), last);
    s.bind(QStringLiteral("GRUP1"), choice(grup1));
    s.bind(QStringLiteral("GRUP2"), choice(grup2));
    s.bind(QStringLiteral("GRUP3"), choice(grup3));
    if (onlySold)
        s.where(QStringLiteral("SATISADET <> 0"));
    s.orderBy({{QStringLiteral("MALNO")}});   // the goods number, by its name in the result
    return s;
}

ListStatement monthlyPurchasesStatement(int track, const QDate& first, const QDate& last)
{
    // NdxAlisKalemFaturaTarihi / NdxAlisGKalemFaturaTarihi, grouped by goods.
    const QString invoiced = QStringLiteral(
        "Select MALRECORDNO + 0 As MAL, ADET, TOPLAM From ALISKALEM"
        " Where FATURATARIHI Between :ILKTARIH And :SONTARIH");
    const QString order = QStringLiteral(
        "Select MALRECORDNO + 0 As MAL, ADET, TOPLAM From ALISGKALEM"
        " Where FATURATARIHI Between :ILKTARIH And :SONTARIH");
    const QString lines = track == 0 ? invoiced : track == 1 ? order : invoiced + QStringLiteral(" Union All ") + order;
    ListStatement s(QStringLiteral("Select M.RECORD_NO As RECNO, M.RECORD_ID As MALNO, M.ADI,"
                                   " T.ADET, Iif(T.ADET <> 0, T.TOPLAM / T.ADET, 0) As ORTALAMA, T.TOPLAM\n"
                                   "From (Select L.MAL, Sum(L.ADET) As ADET, Sum(L.TOPLAM) As TOPLAM From (") +
                    lines +
                    QStringLiteral(") L Group By L.MAL Having Sum(L.ADET) > 0) T\n"
                                   "Join MAL M On M.RECORD_NO = T.MAL"));
    s.where(QStringLiteral("M.RECORD_CODE > 0"));
    s.bind(QStringLiteral("ILKTARIH"), first);
    s.bind(QStringLiteral("SONTARIH"), last);
    s.orderBy({{QStringLiteral("MALNO")}});   // the goods number, by its name in the result
    return s;
}

ListStatement invoiceTotalsStatement(int tab, const GoodsFilter& filter, const QDate& first, const QDate& last)
{
    const bool dated = first.isValid() && last.isValid();
    using data::SatisFaturaKind;
    // Sales invoices and the cash-register lines the database makes.
    QString lines = QStringLiteral("Select MALRECORDNO + 0 As MAL, ADET, FIYAT, FATURATARIHI From ");
    if (tab == 0)
        lines += QStringLiteral("ALISKALEM");
    else
        lines += QStringLiteral("SATISFATURAKALEM Where RECORD_CODE = ") +
                 data::sql::code(tab == 1 ? SatisFaturaKind::SalesInvoice : SatisFaturaKind::CashRegister);
    if (dated)
        lines += (tab == 0 ? QStringLiteral(" Where") : QStringLiteral(" And")) +
                 QStringLiteral(" FATURATARIHI Between :ILKTARIH And :SONTARIH");
    ListStatement s(QStringLiteral("Select Row_Number() Over (Order By ") + turkishOrder(QStringLiteral("M.ADI"))
                    + QStringLiteral(", M.RECORD_NO) As SAYI,"
                                   " M.RECORD_NO As RECNO, M.BARKOD As KODU, M.ADI, M.KDVORANI As KDV,"
                                   " T.ADET, T.TOPLAM\n"
                                   "From (Select L.MAL, Sum(L.ADET) As ADET, Sum(L.ADET * L.FIYAT) As TOPLAM From (") +
                    lines +
                    QStringLiteral(") L Group By L.MAL Having Sum(L.ADET) > 0) T\n"
                                   "Join MAL M On M.RECORD_NO = T.MAL"));
    s.where(QStringLiteral("(Cast(:FIRMA As Integer) Is Null Or M.FIRMARECORDNO = :FIRMA)"), QStringLiteral("FIRMA"),
            filter.firma);
    s.where(QStringLiteral("(Cast(:GRUP1 As VarChar(24)) Is Null Or M.GRUP1 = :GRUP1)"), QStringLiteral("GRUP1"),
            choice(filter.grup1));
    s.where(QStringLiteral("(Cast(:GRUP2 As VarChar(24)) Is Null Or M.GRUP2 = :GRUP2)"), QStringLiteral("GRUP2"),
            choice(filter.grup2));
    if (dated) {
        s.bind(QStringLiteral("ILKTARIH"), first);
        s.bind(QStringLiteral("SONTARIH"), last);
    }
    s.orderBy({{turkishOrder(QStringLiteral("ADI")), QStringLiteral("RECNO")}});
    return s;
}

}  // namespace lists
