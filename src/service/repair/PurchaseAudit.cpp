#include "service/repair/PurchaseAudit.h"

#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"

namespace repair {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::text::compareCents;
using platform::text::Format;

namespace purchaseaudit {

const QString kLineColumns =
    QStringLiteral("K.RECORD_NO, K.ALISFATURARECORDNO, K.ADET, K.FIYAT, K.ISKONTO1, K.ISKONTO2, K.ISKONTO3, "
                   "K.NETFIYAT, K.KDVORANI, K.TOPLAM");

PurchaseLine readLine(const Query& q)
{
    PurchaseLine l;
    l.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
    l.adet = q.asDouble(QStringLiteral("ADET"));
    l.fiyat = q.asDouble(QStringLiteral("FIYAT"));
    l.iskonto1 = q.asDouble(QStringLiteral("ISKONTO1"));
    l.iskonto2 = q.asDouble(QStringLiteral("ISKONTO2"));
    l.iskonto3 = q.asDouble(QStringLiteral("ISKONTO3"));
    l.netFiyat = q.asDouble(QStringLiteral("NETFIYAT"));
    l.kdvOrani = q.asDouble(QStringLiteral("KDVORANI"));
    l.toplam = q.asDouble(QStringLiteral("TOPLAM"));
    return l;
}

QString invoiceReport(int invoice, const QString& message)
{
    return Format(QStringLiteral("%0.0d "), {invoice}) + message;
}

QString lineReport(int invoice, int line, const QString& message)
{
    return Format(QStringLiteral("Fatura : %5.0d  Kalem : %5.0d "), {invoice, line}) + message;
}

// An invoice's VAT agrees with its lines when it is their VAT as the
// purchase books it (each line and each cost slot in whole cents), or, for
// invoices booked before the lines were taken to the cent, their unrounded sum.
bool vatAgrees(double stored, qint64 bookedCents, double unrounded)
{
    return platform::text::toCents(stored) == bookedCents || compareCents(stored, unrounded) == 0;
}

qint64 costVatCents(double amount, double rate)
{
    return amount > 0 ? platform::text::roundedProduct(amount, rate) : 0;
}

}  // namespace purchaseaudit

using namespace purchaseaudit;

QString purchaseInvoicesSql()
{
    return QStringLiteral("SELECT RECORD_NO, FATURANO, FATURATARIHI, TOPLAM, ISKONTO, KDV, GENELTOPLAM "
                          "FROM ALISFATURA ORDER BY RECORD_NO");
}

QString purchaseInvoiceLinesSql()
{
    return QStringLiteral("SELECT RECORD_NO, ADET, FIYAT, ISKONTO1, ISKONTO2, ISKONTO3, NETFIYAT, KDVORANI, "
                          "TOPLAM FROM ALISKALEM WHERE ALISFATURARECORDNO = :R ORDER BY RECORD_NO");
}

QString purchaseInvoiceMovementsSql()
{
    return QStringLiteral("SELECT RECORD_NO, ISLEMTARIHI, MEBLAG FROM CARIISLEM "
                          "WHERE REFERANS1RECORDNO = :R AND RECORD_CODE = %1 ORDER BY RECORD_NO")
        .arg(data::sql::code(data::CariIslemKind::InvoicedPurchase));
}

PurchaseLineFigures purchaseLineFigures(const PurchaseLine& line)
{
    PurchaseLineFigures f;
    const double d1 = line.iskonto1 * line.toplam / 100;
    double net = line.toplam - d1;
    const double d2 = line.iskonto2 * net / 100;
    net -= d2;
    const double d3 = line.iskonto3 * net / 100;
    net -= d3;
    f.discount = d1 + d2 + d3;
    f.net = net;
    f.vat = line.kdvOrani * net / 100;
    f.vatCents = platform::text::roundedProduct(net, line.kdvOrani);
    f.totalWrong = compareCents(line.toplam, line.adet * line.fiyat) != 0;
    if (line.adet == 0) {
        f.netWrong = true;
    } else {
        f.netUnit = net / line.adet;
        f.netWrong = compareCents(line.netFiyat, f.netUnit) != 0;
    }
    return f;
}

PurchaseAuditReport auditPurchaseInvoices(ReadHandle reader,
                                          const std::function<void(const PurchaseAuditReport&)>& afterInvoice)
{
    PurchaseAuditReport report;
    Query inv(reader, QStringLiteral("SELECT RECORD_NO, TOPLAM, KDV, ISKONTO, GENELTOPLAM, MASRAF1MEBLAG, "
                                     "MASRAF2MEBLAG, MASRAF1KDV, MASRAF2KDV FROM ALISFATURA "
                                     "WHERE RECORD_CODE > 0 ORDER BY RECORD_NO"));
    inv.exec();
    if (inv.eof()) {
        report.noInvoices = true;
        return report;
    }
    // The lines and the movements walk beside the invoices, each in the
    // invoices' order.
    Query lines(reader, QStringLiteral("SELECT %1 FROM ALISKALEM K JOIN ALISFATURA F "
                                       "ON F.RECORD_NO = K.ALISFATURARECORDNO WHERE F.RECORD_CODE > 0 "
                                       "ORDER BY K.ALISFATURARECORDNO, K.RECORD_NO")
                            .arg(kLineColumns));
    lines.exec();
    Query moves(reader, QStringLiteral("SELECT REFERANS1RECORDNO, MEBLAG FROM CARIISLEM WHERE RECORD_CODE = %1 "
                                       "ORDER BY REFERANS1RECORDNO, RECORD_NO")
                            .arg(data::sql::code(data::CariIslemKind::InvoicedPurchase)));
    moves.exec();

    for (; !inv.eof(); inv.next()) {
        const int invoice = int(inv.asInt(QStringLiteral("RECORD_NO")));
        const size_t before = report.reports.size();
        double lineSum = 0, discountSum = 0, vatSum = 0;
        qint64 vatCents = 0;
        while (!lines.eof() && lines.asInt(QStringLiteral("ALISFATURARECORDNO")) < invoice)
            lines.next();
        bool anyLine = false;
        for (; !lines.eof() && lines.asInt(QStringLiteral("ALISFATURARECORDNO")) == invoice; lines.next()) {
            anyLine = true;
            const PurchaseLine line = readLine(lines);
            const PurchaseLineFigures f = purchaseLineFigures(line);
            lineSum += line.toplam;
            discountSum += f.discount;
            vatSum += f.vat;
            vatCents += f.vatCents;
            if (f.totalWrong)
                report.reports.push_back(lineReport(invoice, line.recordNo, QStringLiteral("Toplamla Fiyatlar Tutmuyor...")));
            if (f.netWrong)
                report.reports.push_back(lineReport(invoice, line.recordNo, QStringLiteral("Net Fiyat Yanlış Hesaplanmış...")));
        }
        if (!anyLine)
            report.reports.push_back(invoiceReport(invoice, QStringLiteral("Alis Kalemi Yok")));

        const double m1 = inv.asDouble(QStringLiteral("MASRAF1MEBLAG"));
        const double m2 = inv.asDouble(QStringLiteral("MASRAF2MEBLAG"));
        if (compareCents(inv.asDouble(QStringLiteral("TOPLAM")), m1 + lineSum + m2) != 0)
            report.reports.push_back(invoiceReport(invoice, QStringLiteral("Fatura Altı Toplamları Tutmuyor...")));
        const double r1 = inv.asDouble(QStringLiteral("MASRAF1KDV")), r2 = inv.asDouble(QStringLiteral("MASRAF2KDV"));
        const double vat = r1 * m1 / 100 + vatSum + r2 * m2 / 100;
        if (!vatAgrees(inv.asDouble(QStringLiteral("KDV")), costVatCents(m1, r1) + vatCents + costVatCents(m2, r2), vat))
            report.reports.push_back(invoiceReport(invoice, QStringLiteral("Fatura KDV Toplamları Tutmuyor...")));
        if (compareCents(inv.asDouble(QStringLiteral("ISKONTO")), discountSum) != 0)
            report.reports.push_back(invoiceReport(invoice, QStringLiteral("Fatura Iskonto Toplamları Tutmuyor...")));

        while (!moves.eof() && moves.asInt(QStringLiteral("REFERANS1RECORDNO")) < invoice)
            moves.next();
        double amount = 0;
        if (!moves.eof() && moves.asInt(QStringLiteral("REFERANS1RECORDNO")) == invoice) {
            amount = moves.asDouble(QStringLiteral("MEBLAG"));
        } else {
            report.reports.push_back(invoiceReport(invoice, QStringLiteral("Faturaya Ait Cari Kayıtına Ratlanmadı ...")));
        }
        if (compareCents(inv.asDouble(QStringLiteral("GENELTOPLAM")), amount) != 0)
            report.reports.push_back(
                invoiceReport(invoice, QStringLiteral("Fatura Meblağı ile Cari Kayıt meblağı Tumuyor ...")));

        if (report.reports.size() > before)
            ++report.faulty;
        else
            ++report.sound;
        if (afterInvoice)
            afterInvoice(report);
    }
    return report;
}

PurchaseInvoiceCheck checkPurchaseInvoice(ReadHandle reader, int invoice)
{
    PurchaseInvoiceCheck check;
    Query lines(reader, QStringLiteral("SELECT %1 FROM ALISKALEM K WHERE K.ALISFATURARECORDNO = :R ORDER BY K.RECORD_NO")
                            .arg(kLineColumns));
    lines.bind(QStringLiteral("R"), invoice);
    for (lines.exec(); !lines.eof(); lines.next()) {
        const PurchaseLine line = readLine(lines);
        const PurchaseLineFigures f = purchaseLineFigures(line);
        ++check.lineCount;
        check.discount += f.discount;
        check.vat += f.vat;
        check.vatCents += f.vatCents;
        check.total += line.toplam;
        if (f.totalWrong)
            check.errors.push_back(QString::number(line.recordNo) + QStringLiteral(" Kalemde Toplam Tutmuyor "));
        if (f.netWrong)
            check.errors.push_back(Format(QStringLiteral("%0.0d %0.0n "), {line.recordNo, f.netUnit})
                                   + QStringLiteral(" Kalemde NetFiyat Hesaplama Hatası Tutmuyor "));
    }
    if (check.lineCount == 0)
        check.errors.insert(check.errors.begin(), QStringLiteral("Kalem Kayıtları Mevcut Değil "));

    Query inv(reader, QStringLiteral("SELECT KDV, ISKONTO FROM ALISFATURA WHERE RECORD_NO = :R"));
    inv.bind(QStringLiteral("R"), invoice);
    inv.exec();
    if (!inv.eof()) {
        if (!vatAgrees(inv.asDouble(QStringLiteral("KDV")), check.vatCents, check.vat))
            check.errors.push_back(QStringLiteral("AlisFaturada KDV Tutmuyor"));
        if (compareCents(inv.asDouble(QStringLiteral("ISKONTO")), check.discount) != 0)
            check.errors.push_back(QStringLiteral("AlisFaturada ISKONTO Tutmuyor"));
    }
    return check;
}

}  // namespace repair
