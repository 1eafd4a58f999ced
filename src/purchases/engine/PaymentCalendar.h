#pragma once
// What is to be paid against what is to come in, by due date, without
// widgets: the month calendar (one row per day), the year view (one row
// per month), and what was paid to suppliers in one month (per day and
// movement by movement).
// Months have their Gregorian length and years are written in full.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <vector>

namespace purchases {

// The first day of the next or the previous month (December to January of
// the next year and back).
QDate nextMonth(const QDate& reference);
QDate previousMonth(const QDate& reference);

// One day of the month calendar or one month of the year view.
struct CalendarRow {
    int gun = 0;                // day of the month, or month 1 to 12
    QDate date;                 // the day, or the month's first day
    double vCek = 0;            // open remainder of given cheques due
    double vSenet = 0;          // open remainder of given notes due
    double alacak = 0;          // received papers' remainders and card receivables due
    double vToplam() const;
    double kalan() const;       // alacak - vToplam
};
struct CalendarTotals {
    double vCek = 0, vSenet = 0, alacak = 0;
    double vToplam() const;
    double kalan() const;
};
CalendarTotals totalsOf(const std::vector<CalendarRow>& rows);

// One row per day of the month of the reference date.
std::vector<CalendarRow> readMonthCalendar(platform::db::ReadHandle reader, const QDate& reference);
// Twelve rows for the year of the reference date.
std::vector<CalendarRow> readYearView(platform::db::ReadHandle reader, const QDate& reference);

// "2024 Yılı Şubat Ayı Günlük Ödeme Planı " and "2024 Şubat Toplamları : ".
QString monthCalendarTitle(const QDate& reference);
QString monthCalendarTotalsLabel(const QDate& reference);
// "dd-mm-yyyy (ddd)" with the Turkish short day name.
QString calendarDayText(const QDate& day);

// --- the day list -----------------------------------------------------------

// A paper due in the day list's range: a given one (upper grid) or a
// received one (lower grid).
struct DuePaper {
    int recordNo = 0;           // the paper
    QDate vade;
    bool cheque = false;
    QString evrak;
    QString banka;              // a cheque's bank
    QString adi;                // payee, or the received paper's debtor
    double meblag = 0;
    double kalan = 0;           // what is still open
    int tahsilat = 0;           // received: its collection
    bool fromCustomer = false;  // received: from a customer (else an agent)
};
// The open given papers due between the dates (VERILENCEKDOKUM of state 1).
std::vector<DuePaper> readGivenDue(platform::db::ReadHandle reader, const QDate& first, const QDate& last);
// The received papers in hand due between the dates; a paper without a
// debtor's name takes its customer's or agent's.
std::vector<DuePaper> readReceivedDue(platform::db::ReadHandle reader, const QDate& first, const QDate& last);
// What is open of received and of given papers due up to the date.
struct DueUpTo {
    double alinan = 0;
    double verilen = 0;
};
DueUpTo readDueUpTo(platform::db::ReadHandle reader, const QDate& last);
// The day list's title for the range.
QString dayListTitle(const QDate& first, const QDate& last);

// --- supplier payment totals -------------------------------------------------

struct PaidKinds {
    bool nakit = true, cek = true, senet = true, ciro = true;
};
struct PaymentDay {
    int sira = 0;
    QString tarih;              // "5-3-2024"
    double nakit = 0, cek = 0, ciro = 0;
    double toplam() const;
};
struct PaymentDetail {
    QDate tarih;
    QString tur;
    QString adi;
    QString aciklama;
    double meblag = 0;
};
struct SupplierPaymentTotals {
    std::vector<PaymentDay> days;
    std::vector<PaymentDetail> details;
    double nakit = 0, cek = 0, ciro = 0;
    double toplam() const;
};
// The month of the year; firmaCari 0 for every supplier.
SupplierPaymentTotals readSupplierPaymentTotals(platform::db::ReadHandle reader, int year, int month, int firmaCari,
                                                const PaidKinds& kinds);

}  // namespace purchases
