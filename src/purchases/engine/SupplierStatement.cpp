/*
 * Renders a supplier account as fixed-pitch text and reads the card and balance shown beside it.
 * readSupplierStatement first has readGoods load the goods lines of the documents in the range
 * into a map keyed by movement kind and document number. It then walks the movements by date and
 * number, formats each one according to its kind, and looks its goods up in that map. Both queries
 * take their movements from CARIISLEMLER with the same account and dates, so the map covers the
 * documents the walk meets. Nothing is written to the database, and database errors pass through
 * to the caller.
 */
#include "purchases/engine/SupplierStatement.h"

#include "platform/text/Money.h"

#include "data/UndoneMovements.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"

#include <map>
#include <utility>

namespace purchases {

using platform::db::Query;
using platform::text::Format;

namespace statementtext {

using data::CariIslemKind;

// Placeholders in these formats are filled by position, so a changed order or type here must be
// matched in the Format call of readSupplierStatement. The widths keep the amounts in one column
// within a kind of line.
const QString kCash = QStringLiteral(" NAKİT    Fiş No :%6d Tarih :%10s   %-20s             Meblag :%15.2n");
const QString kTransfer = QStringLiteral(" HAVALE   Tarih :%10s  Banka :%-14s  Evrak No:%-12s    Meblag :%15.2n");
// The serial number is an integer here (%d), while the endorsed cheque below takes it as text
// (%s); the two argument lists are not interchangeable.
const QString kCheque = QStringLiteral(" ÇEK      Vade :%10s  Banka :%-14s  Seri No:%-12d       Meblag :%15.2n");
const QString kNote = QStringLiteral(" SENET    Vade :%10s                                             Meblag :%15.2n");
const QString kEndorsedCheque = QStringLiteral(" Ciro_ÇEK Vade :%10s  Banka :%-14s  Seri No:%-12s   Meblag :%15.2n");
const QString kEndorsedNote =
    QStringLiteral(" Cr_SENET Vade :%10s                                         Meblag :%15.2n");
// The six-wide label fits the longest of the four prefixes passed to it or to kWithoutVat, S_ALIŞ
// and S_İADE.
const QString kWithVat = QStringLiteral(" %-6s     Tarih :%10s  KDV : %15.2n                          Meblag :%15.2n");
const QString kWithoutVat =
    QStringLiteral(" %-6s     Tarih :%10s                                                   Meblag :%15.2n");
// The quantity and the unit price (five decimals) as wide as the widest the
// books hold, so that TUTAR stays whole on the line.
const QString kGoods = QStringLiteral("          %-26s  %13s  %16.5n    TUTAR  :%15.2n");
// Used for the opening entry and for kinds without a format of their own; a blank label keeps the
// remaining columns in place.
const QString kOther = QStringLiteral(" %-10s Tarih : %10s   %-20s                        Meblag :%15.2n");

// Gives ten characters, the width of the %10s date columns: 5 March 2024 becomes 05-03-2024.
QString day(const QDate& d)
{
    return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), d);
}

// A goods line of a document: name, quantity, unit price and the line's
// amount as its document works it.
struct GoodsRow {
    // Comes from a LEFT JOIN to MAL, so a line whose goods card is gone still has its row, without
    // a name.
    QString adi;
    double adet = 0;
    // Includes VAT for invoiced purchases and return invoices; for order purchases and order
    // returns it is the stored price unchanged.
    double fiyat = 0;
    // Kept apart from adet x fiyat, because with VAT the rounding runs in steps and the plain
    // product can differ by a cent.
    double tutar = 0;
};

// A line's amount with VAT as an invoice words it: the amount (quantity x
// unit price) rounded to cents first, its VAT worked on that and rounded,
// so that the lines add to the document's total.
double amountWithVat(double adet, double price, double kdv)
{
    const double net = platform::text::roundCents(adet * price);
    // An amount times a rate in percent is the VAT in cents, hence the division by 100. With 3 x
    // 1.11 at 18 the net is 3.33, 3.33 x 18 = 59.94 rounds to 60 cents, and the line comes to
    // 3.93.
    return net + double(platform::text::roundedProduct(net, kdv)) / 100;
}
using GoodsOfDocuments = std::map<std::pair<int, int>, std::vector<GoodsRow>>;   // (kind, document) -> lines

// The goods lines of every purchase, return and return invoice the
// statement names, in one statement; the unit price as the block shows it.
GoodsOfDocuments readGoods(platform::db::ReadHandle reader, int cari, const QVariant& ilk, const QVariant& son)
{
    // Kind codes are constants and go into the SQL text; the account and the dates are bound as
    // parameters.
    const auto code = [](CariIslemKind k) { return data::sql::code(k); };
    // Filled once per branch of the union with that branch's kind. The kind test matters because
    // REFERANS1RECORDNO points into a different table for each kind, and the same number may exist
    // in several of them.
    const QString movements = QStringLiteral(
        "FROM CARIISLEMLER(:CARI, :ILK, :SON) D JOIN CARIISLEM CI ON CI.RECORD_NO = D.FIS_NO AND CI.RECORD_CODE = %1 ");
    // The branches match by position and take their column names from the first, so a column added
    // to one must be added to all four. Kinds without a net price or a VAT rate supply 0 in those
    // places. Ordering by kind, document and line number puts the lines of a document in the order
    // they were stored.
    Query q(reader,
            QStringLiteral("SELECT %1 AS KIND, K.ALISFATURARECORDNO AS DOC, K.RECORD_NO AS LNO, M.ADI, K.ADET, "
                           "K.FIYAT, K.NETFIYAT AS NET, K.KDVORANI AS KDV ")
                    .arg(code(CariIslemKind::InvoicedPurchase))
                + movements.arg(code(CariIslemKind::InvoicedPurchase))
                + QStringLiteral("JOIN ALISKALEM K ON K.ALISFATURARECORDNO = CI.REFERANS1RECORDNO "
                                 "LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
                                 "UNION ALL SELECT %1, K.ALISGFATURARECORDNO, K.RECORD_NO, M.ADI, K.ADET, K.FIYAT, "
                                 "0, 0 ").arg(code(CariIslemKind::OrderPurchase))
                + movements.arg(code(CariIslemKind::OrderPurchase))
                + QStringLiteral("JOIN ALISGKALEM K ON K.ALISGFATURARECORDNO = CI.REFERANS1RECORDNO "
                                 "LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
                                 "UNION ALL SELECT %1, K.ALISIADERECORDNO, K.RECORD_NO, M.ADI, K.ADET, K.FIYAT, 0, 0 ")
                      .arg(code(CariIslemKind::OrderReturn))
                + movements.arg(code(CariIslemKind::OrderReturn))
                + QStringLiteral("JOIN ALISIADEKALEM K ON K.ALISIADERECORDNO = CI.REFERANS1RECORDNO "
                                 "LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
                                 "UNION ALL SELECT %1, K.SATISFATURARECORDNO, K.RECORD_NO, M.ADI, K.ADET, K.FIYAT, 0, "
                                 "K.KDVORANI ").arg(code(CariIslemKind::ReturnInvoice))
                + movements.arg(code(CariIslemKind::ReturnInvoice))
                + QStringLiteral("JOIN SATISFATURAKALEM K ON K.SATISFATURARECORDNO = CI.REFERANS1RECORDNO "
                                 "LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
                                 "ORDER BY 1, 2, 3"));
    // Null dates mean no range: every movement of the account is then covered.
    q.bind(QStringLiteral("CARI"), cari).bind(QStringLiteral("ILK"), ilk).bind(QStringLiteral("SON"), son);
    GoodsOfDocuments goods;
    for (q.exec(); !q.eof(); q.next()) {
        const int kind = int(q.asInt(QStringLiteral("KIND")));
        const double fiyat = q.asDouble(QStringLiteral("FIYAT"));
        const double kdv = q.asDouble(QStringLiteral("KDV"));
        const double adet = q.asDouble(QStringLiteral("ADET"));
        // Starting values for order purchases and order returns, which carry no VAT here; the two
        // invoice kinds replace both below.
        double price = fiyat;
        double tutar = platform::text::roundCents(adet * fiyat);
        if (kind == data::code(CariIslemKind::InvoicedPurchase)) {
            // The net price with VAT; without a net price the list price with VAT.
            const double net = q.asDouble(QStringLiteral("NET"));
            const double f1 = net + net * kdv / 100;
            // With net 10 and VAT 20 the price shown is 12; with net 0 and a list price of 15, f1
            // is 0 and the price becomes 18.
            price = f1 != 0 ? f1 : fiyat + fiyat * kdv / 100;
            // Takes the price before VAT, as amountWithVat adds the VAT itself; passing price
            // would count it twice.
            tutar = amountWithVat(adet, f1 != 0 ? net : fiyat, kdv);
        } else if (kind == data::code(CariIslemKind::ReturnInvoice)) {
            // The query supplies no net price for this kind, so the list price is the base.
            price = fiyat + fiyat * kdv / 100;
            tutar = amountWithVat(adet, fiyat, kdv);
        }
        // The kind is part of the key because documents of different kinds live in different
        // tables and can share a number. Appending keeps the order of the query.
        goods[{kind, int(q.asInt(QStringLiteral("DOC")))}].push_back(
            {q.asString(QStringLiteral("ADI")), adet, price, tutar});
    }
    return goods;
}

}  // namespace statementtext

QString statementSeparator()
{
    // One blank and 102 signs make 103 characters, within kStatementLineWidth, so the separator
    // needs no cutting.
    return QStringLiteral(" ") + QString(102, u'=');
}

std::optional<StatementHeader> readStatementHeader(platform::db::ReadHandle reader, int cari)
{
    // The card and the balance are LEFT JOINed, so an account lacking either still yields a
    // header. CARIBAKIYE already receives the account as its argument, which is why its join
    // condition is simply true.
    Query q(reader, QStringLiteral(
        "SELECT C.RECORD_NO, C.REFERANSRECORDNO, F.RECORD_ID, F.ADI, F.ADRES, F.ILCE, F.SEHIR, F.TELEFON, F.FAX, "
        "F.CEPTLFN, B.C_BORC, B.C_ALACAK, B.C_BAKIYE, B.C_B_A FROM CARI C "
        "LEFT JOIN FIRMA F ON F.RECORD_NO = C.REFERANSRECORDNO LEFT JOIN CARIBAKIYE(C.RECORD_NO) B ON 1 = 1 "
        "WHERE C.RECORD_NO = :C"));
    q.bind(QStringLiteral("C"), cari);
    q.exec();
    if (q.eof())
        return std::nullopt;
    StatementHeader h;
    h.cari = cari;
    h.firma = int(q.asInt(QStringLiteral("REFERANSRECORDNO")));
    // Held as a QVariant so that a missing card's null is not turned into a number.
    h.firmaNo = q.value(QStringLiteral("RECORD_ID"));
    h.adi = q.asString(QStringLiteral("ADI"));
    h.adres = q.asString(QStringLiteral("ADRES"));
    h.ilce = q.asString(QStringLiteral("ILCE"));
    h.sehir = q.asString(QStringLiteral("SEHIR"));
    h.tel = q.asString(QStringLiteral("TELEFON"));
    h.fax = q.asString(QStringLiteral("FAX"));
    h.cep = q.asString(QStringLiteral("CEPTLFN"));
    h.C_BORC = q.asDouble(QStringLiteral("C_BORC"));
    h.C_ALACAK = q.asDouble(QStringLiteral("C_ALACAK"));
    h.C_BAKIYE = q.asDouble(QStringLiteral("C_BAKIYE"));
    // Blanks around the value would otherwise count when it is shown or compared.
    h.C_B_A = q.asString(QStringLiteral("C_B_A")).trimmed();
    return h;
}

std::vector<StatementLine> readSupplierStatement(platform::db::ReadHandle reader, int cari,
                                                 const std::optional<std::pair<QDate, QDate>>& range)
{
    using namespace statementtext;
    // Without a range both dates stay null variants, which the procedure takes as the whole
    // account.
    const QVariant ilk = range ? QVariant(range->first) : QVariant();
    const QVariant son = range ? QVariant(range->second) : QVariant();
    // Loaded before the walk, so that a long statement does not need a query per document.
    const GoodsOfDocuments goods = readGoods(reader, cari, ilk, son);

    // The movements with the document each one names, by primary keys.
    const auto code = [](CariIslemKind k) { return data::sql::code(k); };
    // Each document table is joined on the movement's kind as well as on the number, since
    // REFERANS1RECORDNO means a different table for each kind. These tests stand in ON and not in
    // WHERE: a movement of another kind, or one whose document is gone, keeps its row with nulls
    // in those columns. The IPTAL column turns the condition from movementFixed into 1 or 0.
    Query q(reader, QStringLiteral(
        "SELECT D.FIS_NO, D.TARIH, D.EVRAK_NO, D.CARI_ADI, CI.RECORD_CODE AS KIND, CI.ACIKLAMA, CI.MEBLAG, "
        "CI.REFERANS1RECORDNO AS REF, CI.ISLEMTARIHI, "
        "VC.RECORD_CODE AS VC_KOD, VC.VADETARIHI AS VC_VADE, VC.EVRAKNO AS VC_EVRAK, VC.MEBLAG AS VC_MEBLAG, "
        "BN.ADI AS VC_BANKA, "
        "RAF.FATURATARIHI AS RAF_TARIH, RAF.KDV AS RAF_KDV, RAF.GENELTOPLAM AS RAF_GENEL, "
        "GAF.FATURATARIHI AS GAF_TARIH, GAF.GENELTOPLAM AS GAF_GENEL, "
        "AIF.ISLEMTARIHI AS AIF_TARIH, AIF.TOPLAM AS AIF_TOPLAM, "
        "RIF.FATURATARIHI AS RIF_TARIH, RIF.TOPLAMKDV AS RIF_KDV, RIF.GENELTOPLAM AS RIF_GENEL, "
        "CS.RECORD_CODE AS CS_KOD, CS.VADESI AS CS_VADE, CS.BANKA AS CS_BANKA, CS.EVRAK AS CS_EVRAK, "
        "CS.MEBLAG AS CS_MEBLAG, IIF(%8, 1, 0) AS IPTAL "
        "FROM CARIISLEMLER(:CARI, :ILK, :SON) D "
        "LEFT JOIN CARIISLEM CI ON CI.RECORD_NO = D.FIS_NO "
        "LEFT JOIN VERILENCEKSENET VC ON CI.RECORD_CODE IN (%1, %2) AND VC.RECORD_NO = CI.REFERANS1RECORDNO "
        "LEFT JOIN BANKA BN ON BN.RECORD_NO = VC.BANKARECORDNO "
        "LEFT JOIN ALISFATURA RAF ON CI.RECORD_CODE = %3 AND RAF.RECORD_NO = CI.REFERANS1RECORDNO "
        "LEFT JOIN ALISGFATURA GAF ON CI.RECORD_CODE = %4 AND GAF.RECORD_NO = CI.REFERANS1RECORDNO "
        "LEFT JOIN ALISIADE AIF ON CI.RECORD_CODE = %5 AND AIF.RECORD_NO = CI.REFERANS1RECORDNO "
        "LEFT JOIN SATISFATURA RIF ON CI.RECORD_CODE = %6 AND RIF.RECORD_NO = CI.REFERANS1RECORDNO "
        "LEFT JOIN CEKSENET CS ON CI.RECORD_CODE = %7 AND CS.RECORD_NO = CI.REFERANS1RECORDNO "
        "ORDER BY D.TARIH, D.FIS_NO")
        .arg(code(CariIslemKind::GivenCheque), code(CariIslemKind::GivenNote),
             code(CariIslemKind::InvoicedPurchase), code(CariIslemKind::OrderPurchase),
             code(CariIslemKind::OrderReturn), code(CariIslemKind::ReturnInvoice),
             code(CariIslemKind::EndorsedToSupplier), data::sql::movementFixed(QStringLiteral("CI"))));
    // Must stay the same three values that readGoods received; with other dates, documents would
    // appear without their goods.
    q.bind(QStringLiteral("CARI"), cari).bind(QStringLiteral("ILK"), ilk).bind(QStringLiteral("SON"), son);

    std::vector<StatementLine> out;
    for (q.exec(); !q.eof(); q.next()) {
        const int fisNo = int(q.asInt(QStringLiteral("FIS_NO")));
        const int kind = int(q.asInt(QStringLiteral("KIND")));
        const int ref = int(q.asInt(QStringLiteral("REF")));
        const double meblag = q.asDouble(QStringLiteral("MEBLAG"));
        const QString tarih = day(q.asDate(QStringLiteral("TARIH")));
        // The default is the number of the referenced document. Cash and transfer movements
        // replace it with their own movement number.
        int deger = ref;
        StatementTur tur = StatementTur::None;
        QStringList text;
        // Writes a document's heading and then its goods lines. The column names must be aliases
        // of the query above; a null vatColumn selects the heading without VAT.
        const auto document = [&](const QString& prefix, const char* dateColumn,
                                  const char* vatColumn, const char* totalColumn) {
            const QString d = day(q.asDate(QString::fromLatin1(dateColumn)));
            const double total = q.asDouble(QString::fromLatin1(totalColumn));
            text << (vatColumn ? Format(kWithVat, {prefix, d, q.asDouble(QString::fromLatin1(vatColumn)), total})
                               : Format(kWithoutVat, {prefix, d, total}));
            // A document without goods lines has no entry and keeps just its heading. The map is
            // const, so find is used, as operator[] would insert.
            const auto it = goods.find({kind, ref});
            if (it == goods.end())
                return;
            for (const GoodsRow& g : it->second)
                text << Format(kGoods, {g.adi, platform::text::quantity(g.adet), g.fiyat, g.tutar});
        };
        // A code without a case of its own ends in default, so each movement gets a block.
        switch (static_cast<CariIslemKind>(kind)) {
        case CariIslemKind::CashOut:
        case CariIslemKind::SupplierCash:
            text << Format(kCash, {fisNo, tarih, q.asString(QStringLiteral("ACIKLAMA")), meblag});
            deger = fisNo;
            // Both cash kinds print alike; they differ in where the double click leads.
            tur = kind == data::code(CariIslemKind::CashOut) ? StatementTur::CariIslem : StatementTur::SupplierCash;
            break;
        case CariIslemKind::SupplierTransfer:
            // The Banka column is filled from the CARI_ADI that the procedure returns for the
            // movement.
            text << Format(kTransfer, {tarih, q.asString(QStringLiteral("CARI_ADI")),
                                       q.asString(QStringLiteral("EVRAK_NO")), meblag});
            deger = fisNo;
            tur = StatementTur::Transfer;
            break;
        case CariIslemKind::GivenCheque:
            // The bank is named if the given paper itself is coded as a cheque; otherwise dots
            // fill the column. The date and the amount come from the paper, not from the movement.
            text << Format(kCheque, {day(q.asDate(QStringLiteral("VC_VADE"))),
                                     q.asInt(QStringLiteral("VC_KOD")) == data::code(data::VerilenCekSenetKind::Cheque)
                                         ? q.asString(QStringLiteral("VC_BANKA"))
                                         : QStringLiteral("..."),
                                     int(q.asInt(QStringLiteral("VC_EVRAK"))), q.asDouble(QStringLiteral("VC_MEBLAG"))});
            tur = StatementTur::GivenCheque;
            break;
        case CariIslemKind::GivenNote:
            text << Format(kNote, {day(q.asDate(QStringLiteral("VC_VADE"))), q.asDouble(QStringLiteral("VC_MEBLAG"))});
            tur = StatementTur::GivenNote;
            break;
        case CariIslemKind::InvoicedPurchase:
            document(QStringLiteral("ALIŞ"), "RAF_TARIH", "RAF_KDV", "RAF_GENEL");
            tur = StatementTur::InvoicedPurchase;
            break;
        case CariIslemKind::OrderPurchase:
            // This kind has no VAT column in the query, hence the null pointer.
            document(QStringLiteral("S_ALIŞ"), "GAF_TARIH", nullptr, "GAF_GENEL");
            tur = StatementTur::OrderPurchase;
            break;
        case CariIslemKind::OrderReturn:
            document(QStringLiteral("S_İADE"), "AIF_TARIH", nullptr, "AIF_TOPLAM");
            tur = StatementTur::OrderReturn;
            break;
        case CariIslemKind::ReturnInvoice:
            document(QStringLiteral("İADE"), "RIF_TARIH", "RIF_KDV", "RIF_GENEL");
            tur = StatementTur::ReturnInvoice;
            break;
        case CariIslemKind::EndorsedToSupplier: {
            // Customer and agent papers share a format; what counts is whether the paper is a
            // cheque or a note.
            const auto paper = static_cast<data::CekSenetKind>(q.asInt(QStringLiteral("CS_KOD")));
            const QString vade = day(q.asDate(QStringLiteral("CS_VADE")));
            const double tutar = q.asDouble(QStringLiteral("CS_MEBLAG"));
            if (paper == data::CekSenetKind::CustomerCheque || paper == data::CekSenetKind::AgentCheque)
                text << Format(kEndorsedCheque, {vade, q.asString(QStringLiteral("CS_BANKA")),
                                                 q.asString(QStringLiteral("CS_EVRAK")), tutar});
            else if (paper == data::CekSenetKind::CustomerNote || paper == data::CekSenetKind::AgentNote)
                text << Format(kEndorsedNote, {vade, tutar});
            else
                text << QString();
            // Reached with an empty line too when the paper is of another kind or gone, so the
            // movement still has a line that carries its target.
            tur = StatementTur::Endorsed;
            break;
        }
        default: {
            // The opening is told apart here because it shares its format with the unknown kinds;
            // those get a blank label and no target.
            const bool opening = kind == data::code(CariIslemKind::SupplierOpening);
            text << Format(kOther, {opening ? QStringLiteral("Devir") : QStringLiteral(" "),
                                    day(q.asDate(QStringLiteral("ISLEMTARIHI"))),
                                    q.asString(QStringLiteral("ACIKLAMA")), meblag});
            tur = opening ? StatementTur::Opening : StatementTur::None;
            break;
        }
        }
        // An undone movement and its counter-entry, marked alike.
        if (q.asInt(QStringLiteral("IPTAL")) != 0 && !text.isEmpty())
            text.front().prepend(QStringLiteral("(") + data::kIptalEdilmis + QLatin1Char(')'));
        // Cut after the mark for undone movements was put in front, so the mark survives and the
        // end of the line is lost: 15 characters before a line of 120 make 135, and the last 5 go.
        // All lines of a block carry the same target.
        for (const QString& t : text)
            out.push_back({t.left(kStatementLineWidth), deger, tur});
        // Belongs to no document, so a double click on it leads nowhere.
        out.push_back({statementSeparator(), 0, StatementTur::None});
    }
    return out;
}

}  // namespace purchases
