/*
 * Assembles what the sold-goods list of one sub-account shows: the statement for its sale lines,
 * the names and phone numbers for the header, and the quantity returned. soldGoodsStatement packs
 * the filter's kind and detail into one number, which soldGoodsConditions unpacks into SQL
 * conditions; the date range is added separately. The header and the returned quantity are read at
 * once and do not depend on the filter.
 */
#include "lists/engine/SatilanMallarReads.h"

#include "data/SaleLineSql.h"
#include "data/Vocabularies.h"

namespace lists {

using platform::db::Query;

namespace {

// The due date set: neither empty nor the null date.
const QString kVadeli = QStringLiteral("SK.VADETARIHI Is Not Null And SK.VADETARIHI <> DATE '1899-12-30'");
// The exact opposite of kVadeli: no date at all, or the null date. The parentheses keep the Or
// together when other conditions are joined to it with And.
const QString kVadesizSql = QStringLiteral("(SK.VADETARIHI Is Null Or SK.VADETARIHI = DATE '1899-12-30')");

// The line, its goods name, what it still owes, its slip's description and
// prescription, the line number when something was collected on it (the
// payments open only then), and the due date as the forms print it.
const QString kSoldGoodsLines = QStringLiteral(
    "Select SK.*, M.ADI, %1 As F_1, SF.ACIKLAMA, SF.RECETE_TARIH, SF.RECETE_NO, SF.RECETE_MUHENDIS,\n"
    "  Case When SK.TAHSILATTOPLAMI > 0 Then SK.RECORD_NO Else -1 End As ODEME_NO,\n"
    "  Case When SK.VADETARIHI Is Null Or SK.VADETARIHI = DATE '1899-12-30' Then '%2'\n"
    "    Else LPad(Cast(Extract(Day From SK.VADETARIHI) As VarChar(2)), 2, '0') || '-' ||\n"
    "         LPad(Cast(Extract(Month From SK.VADETARIHI) As VarChar(2)), 2, '0') || '-' ||\n"
    "         LPad(Cast(Mod(Extract(Year From SK.VADETARIHI), 100) As VarChar(2)), 2, '0') End As F_VADE\n"
    "From SATISKALEM SK\n"
    "Left Join SATISFIS SF On SF.RECORD_NO = SK.SATISFISRECORDNO\n"
    "Left Join MAL M On M.RECORD_NO = SK.MALRECORDNO");

}  // namespace

QStringList soldGoodsConditions(int combination)
{
    // With four details to a kind, 11 unpacks to kind 2 (Vadeli) and detail 3 (VadeFarkli), which
    // gives two conditions. 0 gives an empty list, so nothing is narrowed, and 4 to 7 all give the
    // single overdue condition.
    const int tur = combination / 4, detay = combination % 4;
    const QString unpaid = data::sql::lineOpen(QStringLiteral("SK"));
    QStringList c;
    switch (tur) {
    case VadesiGecen:
        // Open lines whose due date (a real one) has passed, whatever the detail.
        return {data::sql::lineOverdue(QStringLiteral("SK"))};
    case Vadeli:
        c << kVadeli;
        break;
    case Vadesiz:
        c << kVadesizSql;
        break;
    default:
        break;
    }
    switch (detay) {
    case Odenmemis:
        c << unpaid;
        break;
    case Odenmis:
        c << QStringLiteral("SK.TAHSILATTOPLAMI > 0.0");
        break;
    case VadeFarkli:
        c << QStringLiteral("SK.VADEFARKITOPLAMI > 0.0");
        break;
    default:
        break;
    }
    return c;
}

ListStatement soldGoodsStatement(int ekHesapRecordNo, const SoldGoodsFilter& filter)
{
    // Both texts go in with one arg call, so a percent sign inside the first cannot be taken for a
    // marker. kVadesiz lands between single quotes in the SQL and must not contain one itself. A
    // due date of 5 March 2024 comes out as 05-03-24.
    ListStatement s(kSoldGoodsLines.arg(data::sql::lineRemaining(QStringLiteral("SK")), kVadesiz));
    // Adding 0 keeps Firebird from using an index on RECORD_CODE for this condition.
    s.where(QStringLiteral("SK.RECORD_CODE + 0 > 0"));
    s.where(QStringLiteral("SK.EKHESAPRECORDNO = :EKHESAP"), QStringLiteral("EKHESAP"), ekHesapRecordNo);
    for (const QString& c : soldGoodsConditions(filter.tur * 4 + filter.detay))
        s.where(c);
    if (filter.dated)
        s.whereDates(QStringLiteral("SK.ISLEMTARIHI"), filter.first, filter.last);
    s.orderBy({{QStringLiteral("SK.SATISFISRECORDNO"), QStringLiteral("SK.RECORD_NO")}});
    return s;
}

SoldGoodsHeader readSoldGoodsHeader(platform::db::ReadHandle reader, int ekHesapRecordNo)
{
    // Both reads take live rows only. The agent and the adviser are inner joins, so a sub-account
    // lacking either row returns the empty header too.
    SoldGoodsHeader h;
    Query eh(reader, QStringLiteral("Select EH.*, K.ADI || ' ' || K.SOYADI As F_1, D.DANISMAN_IS_ADI\n"
                                    "From EKHESAP EH\n"
                                    "Join KOMISYONCU K On K.RECORD_NO = EH.KOMISYONCURECORDNO\n"
                                    "Join DANISMAN D On D.RECORD_NO = EH.DANISMANRECORDNO\n"
                                    "Where EH.RECORD_NO = :EKHESAP And EH.RECORD_CODE > 0"));
    eh.bind(QStringLiteral("EKHESAP"), ekHesapRecordNo).exec();
    if (eh.eof())
        return h;
    h.musteriRecordNo = int(eh.asInt(QStringLiteral("MUSTERIRECORDNO")));
    h.ortak = eh.asString(QStringLiteral("ORTAK"));
    h.komisyoncu = eh.asString(QStringLiteral("F_1"));
    h.danisman = eh.asString(QStringLiteral("DANISMAN_IS_ADI"));
    h.barkod = eh.asString(QStringLiteral("BARKODU"));
    h.grup1 = eh.asString(QStringLiteral("GRUP1"));
    Query ms(reader, QStringLiteral("Select RECORD_ID, ID, ADI, SOYADI, TELEFON, CEPTLFN From MUSTERI\n"
                                    "Where RECORD_NO = :MUSTERI And RECORD_CODE > 0"));
    ms.bind(QStringLiteral("MUSTERI"), h.musteriRecordNo).exec();
    // A customer who is not found leaves the name and phone fields empty; the agent, the adviser
    // and musteriRecordNo set above stay.
    if (!ms.eof()) {
        h.musteriNo = ms.asString(QStringLiteral("RECORD_ID"));
        h.musteriKodu = ms.asString(QStringLiteral("ID"));
        h.adi = ms.asString(QStringLiteral("ADI"));
        h.soyadi = ms.asString(QStringLiteral("SOYADI"));
        h.telefon = ms.asString(QStringLiteral("TELEFON"));
        h.cep = ms.asString(QStringLiteral("CEPTLFN"));
    }
    return h;
}

double returnedQuantity(platform::db::ReadHandle reader, int ekHesapRecordNo)
{
    Query q(reader,
            QStringLiteral("Select Sum(ADET) From IADEKALEM Where EKHESAPRECORDNO = :EKHESAP And RECORD_CODE In (%1)")
                .arg(data::sql::codes(data::kIadeFisShownOnly, data::kIadeFisCode)));
    q.bind(QStringLiteral("EKHESAP"), ekHesapRecordNo);
    return q.scalar().toDouble();
}

}  // namespace lists
