#pragma once
// What every writer of SATISFATURA shares (the sales invoice, the special
// invoice, the supplier return invoice): the newest invoice and the serial
// check, the save's checks and result, the header and a line, each by
// INSERT ... RETURNING inside the caller's unit, and the unit itself with
// its engine error kept in the result.
#include "data/Vocabularies.h"
#include "data/Outcome.h"
#include "documents/Inputs.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace documents {

// --- serial ------------------------------------------------------------------------

struct NewestInvoice {
    bool exists = false;
    QDate faturaTarihi;
    int seriNo = 0;
    // The serial box: the newest serial + 1, or 0 when there is no invoice.
    int proposedSerial() const { return exists ? seriNo + 1 : 0; }
};
// The invoice entry's newest: the highest RECORD_NO of any kind.
NewestInvoice newestInvoice(platform::db::ReadHandle reader);
// The special invoice's newest: the latest FATURATARIHI, then the highest RECORD_NO.
NewestInvoice newestInvoiceByDate(platform::db::ReadHandle reader);
// Whether an invoice of any kind has this serial.
bool serialExists(platform::db::ReadHandle reader, int seriNo);

// --- checks and result -------------------------------------------------------------

struct InvoiceContext {
    QString user;
    QString sube;
    QDate today;
    QDateTime now;
    bool dateCheck = false;   // InvoiceCheckSettings::dateCheck, for a write that runs its checks
};

// The save's checks in the order the window shows them; header checks stop
// at the first, then the first faulty line follows (except after a duplicate serial).
enum class InvoiceFocus { None, Grid, Date, DueDate, Name, Address, City, Serial, Quantity, Price, Discount, TaxOffice, TaxNumber };
struct InvoiceCheck {
    data::Check message;
    InvoiceFocus focus = InvoiceFocus::None;
    int line = 0;   // the line of Quantity and Price
};

// The inputs an invoice's checks name beside documents::kInputSlipDate and
// documents::kInputGrid; a quantity or price check names its line.
inline const QString kInputName = QStringLiteral("Adi");
inline const QString kInputAddress = QStringLiteral("Adres");
inline const QString kInputCity = QStringLiteral("Sehir");
inline const QString kInputTaxOffice = QStringLiteral("VergiDairesi");
inline const QString kInputTaxNumber = QStringLiteral("VergiNo");
inline const QString kInputSerial = QStringLiteral("SeriNo");
inline const QString kInputQuantity = QStringLiteral("Adet");
inline const QString kInputPrice = QStringLiteral("Fiyat");
inline const QString kInputDiscount = QStringLiteral("Iskonto");

// An invoice check as the entry frame presents it.
data::Check toCheck(const InvoiceCheck& check);
data::Checks toChecks(const std::vector<InvoiceCheck>& checks);

struct InvoiceCheckSettings {
    bool dateCheck = false;   // FATURATARIHKONTROL "VAR"/"Var"/"var" and the right SATISF_TARIH_KONT
    NewestInvoice newest;
};

// The refusal of a serial another invoice took: kSeriNoMevcut asked on the
// serial, as the sales invoices tell it.
data::Check serialTakenCheck();

extern const QString kKalemYokFatura;       // no lines
extern const QString kSeriNoYok;            // serial 0
extern const QString kTarihIleride;         // date after now
extern const QString kTarihGeride;          // date before the newest invoice's
extern const QString kSeriNoMevcut;         // the duplicate serial
extern const QString kAdetSifir;
extern const QString kFiyatSifir;
extern const QString kToplamUyusmuyor;      // the totals given are not the lines'
extern const QString kSatisKalemiBaskasinin;   // a pulled sale line not of the invoice's customer
extern const QString kSatisKalemiFaturalanmis; // a pulled sale line invoiced meanwhile
extern const QString kSatisKalemiIkiKez;       // one sale line pulled onto two invoice lines

// "Satiş Faturası <no> numara ile kayıt yapılmıştır. "
QString invoiceSavedText(int invoiceNo);

// --- a line's money ----------------------------------------------------------------

// One invoice line's money in whole units of the invoice's decimals (cents;
// ten-thousandths for an invoice kept to four): its amount (quantity x unit
// price rounded once), its discount and its VAT, both worked on that rounded
// amount as the invoice shows it: the discount Round(amount x discount), the
// VAT Round((amount - amount x discount) x rate), so that a reader of the
// invoice finds each line's VAT as its printed net times its rate.  An
// invoice's net, discount and VAT are the sums of its lines', its total
// net - discount + VAT: in the invoice and its window, its print, the
// customer's figures and the VAT report alike.
struct InvoiceLineMoney {
    qint64 tutar = 0;     // the amount
    qint64 iskonto = 0;   // its discounts
    qint64 kdv = 0;       // the VAT of the amount less its discounts
    qint64 matrah() const { return tutar - iskonto; }
};
// `amount` is the line's quantity times its unit price as the line holds it
// (SATISFATURAKALEM.TOPLAM), unrounded; the discounts are percentages, the
// second taken off what the first leaves; `decimals` 4 counts in
// ten-thousandths, anything else in cents.
InvoiceLineMoney invoiceLineMoney(double amount, double iskonto1, double iskonto2, double kdvOrani, int decimals = 2);
// The amount less the two discounts.
double invoiceLineBase(double amount, double iskonto1, double iskonto2);
// Units of `decimals` as an amount.
double invoiceAmount(qint64 units, int decimals = 2);

// --- rows --------------------------------------------------------------------------

struct HeaderRow {
    int code = data::code(data::SatisFaturaKind::SalesInvoice);
    int musteri = 0;
    QString adi, adres, ilce, sehir, vergiDairesi, vergiNo, ciftciBelgeNo, babaAdi, aciklama;
    QDate faturaTarihi;
    QVariant vadeTarihi;
    int seriNo = 0;
    double toplam = 0, iskonto = 0, kdv = 0, genelToplam = 0;
    int yuvarlama = 0;
};

struct LineRow {
    int code = data::code(data::SatisFaturaKind::SalesInvoice);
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

// The first fault of one line's figures: a quantity, price, discount or
// VAT rate that is not a figure the line may hold (kAdetGecersiz,
// kAdetSifir, kMeblagGecersiz, kFiyatSifir, kIskontoAraligi,
// kKdvOraniAraligi), with the input at fault; none when it may be saved.
struct LineFault {
    QString text;
    InvoiceFocus focus = InvoiceFocus::Grid;
};
std::optional<LineFault> invoiceLineFault(double adet, double fiyat, double iskonto, double kdvOrani);

// Whether an invoice's lines 1..count name no goods: only then is a total
// of 0 told as no lines entered. A line of goods at quantity or price 0
// also leaves the total at 0; the line checks tell that one by its line.
template <class Lines>
bool noGoodsLines(const Lines& lines, int count)
{
    for (int n = 1; n <= count; ++n)
        if (lines[size_t(n)].hasGoods())
            return false;
    return true;
}

// The line checks of an invoice's save: the first line with goods whose
// figures are at fault (invoiceLineFault; a line without a discount counts
// 0) gives its message (made by `error`) with the line; lines are 1..count.
template <class Lines, class Error>
void checkInvoiceLines(const Lines& lines, int count, std::vector<InvoiceCheck>& checks, Error error)
{
    for (int n = 1; n <= count; ++n) {
        const auto& line = lines[size_t(n)];
        if (!line.hasGoods())
            continue;
        double iskonto = 0;
        if constexpr (requires { line.iskonto; })
            iskonto = line.iskonto;
        if (const auto fault = invoiceLineFault(line.adet, line.fiyat, iskonto, line.goods.KDVORANI)) {
            checks.push_back({error(fault->text), fault->focus, n});
            return;
        }
    }
}

// The database refused the header because another invoice holds its
// serial: one saved by another workstation after this one's check.
bool isSerialTaken(const platform::db::DbError& error);

// Runs one write in a unit of work: written with the key the write set,
// stopped with the outcome the write made (failed unless it says
// otherwise, the key cleared); a serial taken meanwhile refuses it with
// `serialTaken`, any other engine error fails it with the error.
template <class Write>
data::Outcome invoiceUnit(platform::db::Connection& connection, Write write,
                          const data::Check& serialTaken = serialTakenCheck())
{
    data::Outcome r;
    try {
        platform::db::UnitOfWork work(connection);
        if (!write(work.transaction(), r)) {
            r.key = 0;
            return r;
        }
        work.commit();
        r.status = data::Outcome::Status::Written;
    } catch (const platform::db::DbError& e) {
        if (isSerialTaken(e))
            return data::Outcome::refused(serialTaken);
        return data::Outcome::failed(e);
    }
    return r;
}

}  // namespace documents
