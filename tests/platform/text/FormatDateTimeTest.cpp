#include "platform/text/Format.h"

#include <gtest/gtest.h>

using platform::text::FormatDateTime;
using platform::text::monthName;

namespace {

// Thursday, 5 March 2026, 14:07:09.
const QDateTime kMoment(QDate(2026, 3, 5), QTime(14, 7, 9));

}  // namespace

TEST(FormatDateTime, SystemFormatsAndTokens)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"dd.MM.yy", "05.03.26"},
        {"dd-mm-yyyy", "05-03-2026"},
        {"dd-mm-yyyy hh:nn", "05-03-2026 14:07"},
        {"dd-mm-yy", "05-03-26"},
        {"yyyy-mm-dd", "2026-03-05"},
        {"mm-dd-yyyy", "03-05-2026"},
        {"dd/mm/yyyy", "05.03.2026"},
        {"dd/mm/yyyy hh:nn:ss", "05.03.2026 14:07:09"},
        {"dd.mm.yyyy (ddd)", "05.03.2026 (Per)"},
        {"dd-mmmm-yyyy (ddd)", "05-Mart-2026 (Per)"},
        {"dd-mm-yyy", "05-03-2026"},
        {"dd-mm-yyyy ", "05-03-2026 "},
        {"yyyy-mm", "2026-03"},
        {"yyyymm", "202603"},
        {"hh:nn:ss", "14:07:09"},
        {"d.m.yy h:n:s", "5.3.26 14:7:9"},
        {"dddd, d mmmm yyyy", "Perşembe, 5 Mart 2026"},
        {"ddd mmm", "Per Mar"},
        {"DD.MM.YYYY HH:NN", "05.03.2026 14:07"},
        // m and mm right after an hour are minutes, elsewhere months
        {"hh:mm", "14:07"},
        {"h:m", "14:7"},
        {"hh:mm dd.mm", "14:07 05.03"},
        {"mm hh", "03 14"},
        // quoted text passes through untouched
        {"yyyy 'Yılı' mmmm", "2026 Yılı Mart"},
        {"\"dd-mm\" dd", "dd-mm 05"},
        {"'açık", "açık"},
    };
    for (const auto& [fmt, expected] : cases)
        EXPECT_EQ(FormatDateTime(fmt, kMoment), expected) << fmt.toStdString();
}

TEST(FormatDateTime, DateSeparatorAndDateOverload)
{
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", kMoment, u'/'), "05/03/2026");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", kMoment, u'-'), "05-03-2026");
    // The dotted formats do not use the separator.
    EXPECT_EQ(FormatDateTime("dd.MM.yy", kMoment, u'/'), "05.03.26");
    EXPECT_EQ(FormatDateTime("dd-mm-yyyy hh:nn", QDate(2026, 12, 31)), "31-12-2026 00:00");
}

TEST(FormatDateTime, NoDateShowsNothing)
{
    // The zero date, a date before it and a null date show no date; the day
    // after shows; a time alone still shows.
    const struct {
        const char* fmt;
        QDate date;
        const char* text;
    } cases[] = {
        {"dd-mm-yyyy", {1899, 12, 30}, ""},
        {"dd.MM.yy", {1899, 12, 30}, ""},
        {"yyyymm", {1899, 12, 30}, ""},
        {"'Vade: 'dd.mm.yy", {1899, 12, 30}, ""},
        {"dd.MM.yyyy", {1899, 1, 1}, ""},
        {"dd-mm-yyyy hh:nn", {}, ""},
        {"dd.MM.yyyy", {1899, 12, 31}, "31.12.1899"},
        {"hh:nn", {1899, 12, 30}, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.fmt, c.date), c.text) << c.fmt;
    EXPECT_EQ(FormatDateTime("dd.MM.yy", QDateTime()), "");
    EXPECT_EQ(FormatDateTime("hh:nn:ss", QDateTime(QDate(1899, 12, 30), QTime(14, 5, 9))), "14:05:09");
}

TEST(FormatDateTime, MonthAndDayNames)
{
    const QStringList longMonths = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                    "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    const QStringList shortMonths = {"Oca", "Şub", "Mar", "Nis", "May", "Haz",
                                     "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
    for (int m = 1; m <= 12; ++m) {
        const QDate date(2025, m, 15);
        EXPECT_EQ(monthName(m), longMonths[m - 1]);
        EXPECT_EQ(FormatDateTime("mmmm", date), longMonths[m - 1]);
        EXPECT_EQ(FormatDateTime("mmm", date), shortMonths[m - 1]);
    }
    EXPECT_EQ(monthName(0), QString());
    EXPECT_EQ(monthName(13), QString());

    // 2 March 2025 was a Sunday.
    const QStringList longDays = {"Pazar", "Pazartesi", "Salı", "Çarşamba",
                                  "Perşembe", "Cuma", "Cumartesi"};
    const QStringList shortDays = {"Paz", "Pzt", "Sal", "Çar", "Per", "Cum", "Cmt"};
    for (int i = 0; i < 7; ++i) {
        const QDate date = QDate(2025, 3, 2).addDays(i);
        EXPECT_EQ(FormatDateTime("dddd", date), longDays[i]);
        EXPECT_EQ(FormatDateTime("ddd", date), shortDays[i]);
    }
}
