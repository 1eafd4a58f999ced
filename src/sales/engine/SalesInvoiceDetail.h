#pragma once
// A saved invoice as its detail window shows it, read without widgets: the
// header with its change stamp and the lines with theirs.
#include "platform/db/Database.h"
#include "sales/engine/SalesInvoice.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace sales {

// The invoice as the detail shows it.
struct InvoiceDetailLine {
    int recordNo = 0;
    QDateTime stamp;
    QVariant malRecordId;   // MAL.RECORD_ID; null when the line has no goods row
    QString malKodu;        // MAL.ID
    QString kalemAdi;
    double adet = 0, kdvOrani = 0, iskonto = 0, fiyat = 0, toplam = 0;
};
struct InvoiceDetail {
    int recordNo = 0;
    int kind = 0;   // RECORD_CODE: 3 sale, 5 supplier return
    QDateTime stamp;
    QString adi, adres, ilce, sehir, vergiDairesi, vergiNo, ciftciBelgeNo, babaAdi, user, aciklama;
    int seriNo = 0;
    QDate faturaTarihi, vadeTarihi, insertDate;
    double toplam = 0, kdv = 0, genelToplam = 0, iskonto = 0;
    int yuvarlama = 0;   // hundredths
    std::vector<InvoiceDetailLine> lines;

    // What the delete checks against.
    ShownInvoice shown() const;
};

// The header by its key and the lines of any code with an outer join to
// their goods, so a line without goods (the special invoice's) is shown
// and deleted; none when the invoice is gone.
std::optional<InvoiceDetail> readInvoiceDetail(platform::db::ReadHandle reader, int satisFatura);

}  // namespace sales
