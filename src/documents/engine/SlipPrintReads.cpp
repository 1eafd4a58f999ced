/*
 * Each reader runs one SELECT for a given record number and returns its rows in memory through
 * data::readRows. Where tables are joined, a constant column named "TABLE." precedes each table's
 * own columns, which are then addressed as TABLE.COLUMN. The header reads of sales and returns use
 * inner joins, so an absent agent, adviser or sub-account must point at the row numbered 0 for the
 * slip to be found at all. clearMissingRecords then blanks what those rows brought in, and so has
 * to run before the rows are handed out.
 */
#include "documents/engine/SlipPrintReads.h"

#include "data/QueryRows.h"

namespace documents {

using platform::db::Query;

void clearMissingRecords(VectorRowSource& rows, const std::map<QString, QStringList>& tables)
{
    for (const auto& [table, made] : tables) {
        const QString key = table + QStringLiteral(".RECORD_NO");
        // The dot belongs to the prefix: without it EKHESAP would also match the EKHESAPTAHSILAT
        // columns of a cash sale and blank the collection.
        const QString prefix = table + u'.';
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QVariant recordNo = rows.value(row, key);
            // A null QVariant converts to 0, so null needs its own test to be left alone. It also
            // makes a second pass harmless: clearing sets RECORD_NO itself to null, and values
            // written into that table's columns afterwards survive.
            if (recordNo.isNull() || recordNo.toInt() != 0)
                continue;
            // With KOMISYONCU.RECORD_NO at 0, for example, KOMISYONCU.ADI goes by the prefix and
            // F_2 by the list of made fields, since F_2 carries no table name.
            for (const QString& field : rows.fields())
                if (field.startsWith(prefix, Qt::CaseInsensitive) || made.contains(field, Qt::CaseInsensitive))
                    rows.setValue(row, field, QVariant());
        }
    }
}

VectorRowSource readSaleSlipHeader(platform::db::ReadHandle reader, int slip)
{
    // The agent is the one stored on the slip, while the adviser is reached through the
    // sub-account. Slips whose RECORD_CODE is 0 or below give no row.
    VectorRowSource rows = data::readRows(reader, QStringLiteral(
        "SELECT M.ADI || ' ' || M.SOYADI AS F_1, K.ADI || ' ' || K.SOYADI AS F_2,"
        " 0 AS \"SATISFIS.\", S.*, 0 AS \"MUSTERI.\", M.*, 0 AS \"EKHESAP.\", E.*,"
        " 0 AS \"KOMISYONCU.\", K.*, 0 AS \"DANISMAN.\", D.*"
        " FROM SATISFIS S"
        " JOIN MUSTERI M ON M.RECORD_NO = S.MUSTERIRECORDNO"
        " JOIN EKHESAP E ON E.RECORD_NO = S.EKHESAPRECORDNO"
        " JOIN KOMISYONCU K ON K.RECORD_NO = S.KOMISYONCURECORDNO"
        " JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO"
        " WHERE S.RECORD_NO = :STSFSRCRDNO AND S.RECORD_CODE > 0"), QStringLiteral("STSFSRCRDNO"), slip);
    clearMissingRecords(rows);
    return rows;
}

VectorRowSource readCashSaleSlipHeader(platform::db::ReadHandle reader, int slip, int collection)
{
    // The buyer's name and address come from subselects, not a join: a sale without a PESIN row
    // still gives its header, and of several rows the one with the highest PESIN_ID counts. The
    // collection is joined by its own number alone, so the caller must pass the one belonging to
    // this slip.
    Query q(reader, QStringLiteral(
        "SELECT M.ADI || ' ' || M.SOYADI AS F_1, K.ADI || ' ' || K.SOYADI AS F_2, T.MEBLAG - T.ISKONTO AS F_3,"
        " (SELECT FIRST 1 P.PESIN_ADI FROM PESIN P WHERE P.PESIN_SATISFIS_NO = S.RECORD_NO ORDER BY P.PESIN_ID DESC)"
        "   AS PESIN_ADI,"
        " (SELECT FIRST 1 P.PESIN_ADRES FROM PESIN P WHERE P.PESIN_SATISFIS_NO = S.RECORD_NO ORDER BY P.PESIN_ID DESC)"
        "   AS PESIN_ADRES,"
        " 0 AS \"SATISFIS.\", S.*, 0 AS \"MUSTERI.\", M.*, 0 AS \"EKHESAP.\", E.*,"
        " 0 AS \"KOMISYONCU.\", K.*, 0 AS \"EKHESAPTAHSILAT.\", T.*"
        " FROM SATISFIS S"
        " JOIN MUSTERI M ON M.RECORD_NO = S.MUSTERIRECORDNO"
        " JOIN EKHESAP E ON E.RECORD_NO = S.EKHESAPRECORDNO"
        " JOIN KOMISYONCU K ON K.RECORD_NO = S.KOMISYONCURECORDNO"
        " JOIN EKHESAPTAHSILAT T ON T.RECORD_NO = :TAH"
        " WHERE S.RECORD_NO = :STSFSRCRDNO AND S.RECORD_CODE > 0"));
    q.bind(QStringLiteral("STSFSRCRDNO"), slip).bind(QStringLiteral("TAH"), collection);
    VectorRowSource rows = data::readRows(q);
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.value(row, QStringLiteral("MUSTERI.RECORD_NO")).toInt() != 0)
            continue;
        // The walk-in buyer as typed on the sale.
        const QString name = rows.value(row, QStringLiteral("PESIN_ADI")).toString().trimmed();
        const QVariant address = rows.value(row, QStringLiteral("PESIN_ADRES"));
        // Must come after the name test and before the two writes below: MUSTERI.ADRES lies under
        // the cleared prefix and would lose the typed address if the order were turned round.
        clearMissingRecords(rows, {{QStringLiteral("MUSTERI"), {}}});
        if (!name.isEmpty())
            rows.setValue(row, QStringLiteral("F_1"), name);
        rows.setValue(row, QStringLiteral("MUSTERI.ADRES"), address);
    }
    // The default tables do not include MUSTERI, so this pass clears the agent and sub-account
    // without touching the buyer's details just written.
    clearMissingRecords(rows);
    return rows;
}

VectorRowSource readSaleSlipLines(platform::db::ReadHandle reader, int slip)
{
    // Inner join: a line prints only when its goods row is found, unlike in readInvoiceLines.
    return data::readRows(reader, QStringLiteral(
        "SELECT 0 AS \"SATISKALEM.\", K.*, 0 AS \"MAL.\", M.*"
        " FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO"
        " WHERE K.SATISFISRECORDNO = :SATISFISRECORDNO AND K.RECORD_CODE > 0"
        " ORDER BY K.RECORD_NO"), QStringLiteral("SATISFISRECORDNO"), slip);
}

VectorRowSource readSaleSlipSum(platform::db::ReadHandle reader, int slip)
{
    // The literal 100e0 is floating point, so 12345 becomes 123.45 and is not cut to a whole
    // number. An aggregate without GROUP BY gives one row even when no line matches, with F_1
    // null.
    return data::readRows(reader, QStringLiteral(
        "SELECT SUM(TOPLAM_KURUS) / 100e0 AS F_1 FROM SATISKALEM WHERE SATISFISRECORDNO = :SATISFISRECORDNO AND RECORD_CODE > 0"),
        QStringLiteral("SATISFISRECORDNO"), slip);
}

VectorRowSource readReturnSlipHeader(platform::db::ReadHandle reader, int slip)
{
    // A return takes its agent from the sub-account (E.KOMISYONCURECORDNO), where a sale takes it
    // from the slip itself.
    VectorRowSource rows = data::readRows(reader, QStringLiteral(
        "SELECT M.ADI || ' ' || M.SOYADI AS F_1, K.ADI || ' ' || K.SOYADI AS F_2,"
        " 0 AS \"IADEFIS.\", I.*, 0 AS \"MUSTERI.\", M.*, 0 AS \"EKHESAP.\", E.*,"
        " 0 AS \"KOMISYONCU.\", K.*, 0 AS \"DANISMAN.\", D.*"
        " FROM IADEFIS I"
        " JOIN MUSTERI M ON M.RECORD_NO = I.MUSTERIRECORDNO"
        " JOIN EKHESAP E ON E.RECORD_NO = I.EKHESAPRECORDNO"
        " JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO"
        " JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO"
        " WHERE I.RECORD_NO = :IDFSRCRDNO AND I.RECORD_CODE > 0"), QStringLiteral("IDFSRCRDNO"), slip);
    clearMissingRecords(rows);
    return rows;
}

VectorRowSource readReturnSlipLines(platform::db::ReadHandle reader, int slip)
{
    // NdxIadeKalemIadeFis
    return data::readRows(reader, QStringLiteral(
        "SELECT 0 AS \"IADEKALEM.\", K.*, 0 AS \"MAL.\", M.*"
        " FROM IADEKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO"
        " WHERE K.IADEFISRECORDNO = :IADEFISRECORDNO AND K.RECORD_CODE > 0"
        " ORDER BY K.RECORD_NO"), QStringLiteral("IADEFISRECORDNO"), slip);
}

VectorRowSource readReturnSlipSum(platform::db::ReadHandle reader, int slip)
{
    // KURUS is applied to each line before adding, not to the finished sum, so the total agrees
    // with the lines as converted one by one.
    return data::readRows(reader, QStringLiteral(
        "SELECT SUM(KURUS(TUTAR)) / 100e0 AS F_1 FROM IADEKALEM WHERE IADEFISRECORDNO = :IADEFISRECORDNO AND RECORD_CODE > 0"),
        QStringLiteral("IADEFISRECORDNO"), slip);
}

VectorRowSource readSubAccountTotalRows(platform::db::ReadHandle reader, int ekHesap)
{
    return data::readRows(reader, QStringLiteral("SELECT * FROM PRCDREKHESAPTOPLAMLARI(:EKHESAPNO)"),
                  QStringLiteral("EKHESAPNO"), ekHesap);
}

VectorRowSource readInvoiceHeader(platform::db::ReadHandle reader, const QVariant& invoice)
{
    // No test of RECORD_CODE here: an invoice that readInvoiceSum leaves out is still returned by
    // this read.
    return data::readRows(reader, QStringLiteral("SELECT * FROM SATISFATURA WHERE RECORD_NO = :FATURANO"),
                  QStringLiteral("FATURANO"), invoice);
}

VectorRowSource readInvoiceLines(platform::db::ReadHandle reader, const QVariant& invoice)
{
    return data::readRows(reader, QStringLiteral(
        "SELECT 0 AS \"SATISFATURAKALEM.\", K.*, 0 AS \"MAL.\", M.*"
        " FROM SATISFATURAKALEM K LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO"
        " WHERE K.SATISFATURARECORDNO = :FATURANO AND K.RECORD_CODE > 0"
        " ORDER BY K.RECORD_NO"), QStringLiteral("FATURANO"), invoice);
}

VectorRowSource readInvoiceSum(platform::db::ReadHandle reader, const QVariant& invoice)
{
    // YUVARLAMA is divided by 100, so a stored 5 comes out as 0.05 in YUVARLAMA2; the original
    // columns stay available through F.*.
    return data::readRows(reader, QStringLiteral(
        "SELECT F.*, F.GENELTOPLAM AS GENELTOPLAM1, F.YUVARLAMA / 100E0 AS YUVARLAMA2"
        " FROM SATISFATURA F WHERE F.RECORD_NO = :FATURANO AND F.RECORD_CODE > 0"),
        QStringLiteral("FATURANO"), invoice);
}

VectorRowSource readCustomerAccountRows(platform::db::ReadHandle reader, int musteri)
{
    // EKHESAP_DURUM takes a sub-account and a customer; the null in first place asks for the
    // customer's figures, the reverse of readSubAccountState.
    return data::readRows(reader, QStringLiteral("SELECT SATIS, T_TAHSILAT, BAKIYE, GECIKEN FROM EKHESAP_DURUM(NULL, :MUSTERINO)"),
                  QStringLiteral("MUSTERINO"), musteri);
}

}  // namespace documents
