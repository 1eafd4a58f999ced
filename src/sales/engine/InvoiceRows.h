#pragma once
// The rows every writer of SATISFATURA shares (the sales invoice, the
// special invoice, the supplier return invoice): the header and a line,
// each by INSERT ... RETURNING inside the caller's unit, and the unit
// itself with its engine error kept in the result.
#include "platform/db/UnitOfWork.h"
#include "sales/engine/SalesInvoice.h"

#include <QVariant>

#include <vector>

namespace sales {

struct HeaderRow {
    int code = 3;
    int musteri = 0;
    QString adi, adres, ilce, sehir, vergiDairesi, vergiNo, ciftciBelgeNo, babaAdi, aciklama;
    QDate faturaTarihi;
    QVariant vadeTarihi;
    int seriNo = 0;
    double toplam = 0, iskonto = 0, kdv = 0, genelToplam = 0;
    int yuvarlama = 0;
};

struct LineRow {
    int code = 3;
    int mal = 0;
    double adet = 0, iskonto = 0, fiyat = 0, kdvOrani = 0;
    QString adi;
    QVariant satisKalem;
};

// The new SATISFATURA row's RECORD_NO.
int insertHeader(platform::db::Transaction& work, const HeaderRow& h, const InvoiceContext& context);
// The new SATISFATURAKALEM row's RECORD_NO; its TOPLAM is FIYAT x ADET, unrounded.
int insertLine(platform::db::Transaction& work, int invoiceNo, int musteri, const QDate& faturaTarihi,
               const LineRow& l, const InvoiceContext& context);

// The line checks of an invoice's save: the first line with goods and
// quantity 0, or else with price 0, gives its message (made by `error`)
// with the line; lines are 1..count.
template <class Lines, class Error>
void checkInvoiceLines(const Lines& lines, int count, std::vector<InvoiceCheck>& checks, Error error)
{
    for (int n = 1; n <= count; ++n) {
        const auto& line = lines[size_t(n)];
        if (!line.hasGoods())
            continue;
        if (line.adet == 0) {
            checks.push_back({error(kAdetSifir), InvoiceFocus::Quantity, n});
            return;
        }
        if (line.fiyat == 0) {
            checks.push_back({error(kFiyatSifir), InvoiceFocus::Price, n});
            return;
        }
    }
}

// The database refused the header because another invoice holds its
// serial: one saved by another workstation after this one's check.
bool isSerialTaken(const platform::db::DbError& error);

// Runs one write in a unit of work; a serial taken meanwhile is a duplicate
// serial, any other engine error is kept in the result.
template <class Write>
InvoiceWriteResult invoiceUnit(platform::db::Connection& connection, Write write)
{
    InvoiceWriteResult r;
    try {
        platform::db::UnitOfWork work(connection);
        if (!write(work.transaction(), r))
            return r;
        work.commit();
        r.ok = true;
    } catch (const platform::db::DbError& e) {
        if (isSerialTaken(e))
            r.duplicateSerial = true;
        else
            r.error = e;
        r.invoiceNo = 0;
    }
    return r;
}

}  // namespace sales
