#include "platform/text/Format.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <stdexcept>

using platform::text::Format;

namespace {

struct FormatCase {
    const char* fmt;
    QVariantList args;
    QString expected;
};

const std::vector<FormatCase>& formatCases()
{
    static const std::vector<FormatCase> cases = {
        // amounts and quantities
        {"%0.2n", {1234.5}, "1.234,50"},
        {"%0.2n", {-1234.5}, "-1.234,50"},
        {"%0.2n", {0.0}, "0,00"},
        {"%0.2n", {-0.0}, "0,00"},
        {"%0.2n", {-0.004}, "0,00"},
        {"%0.2n", {999.999}, "1.000,00"},
        {"%0.2n", {1234567.891}, "1.234.567,89"},
        {"%0.2n", {-987654321.0}, "-987.654.321,00"},
        {"%0.2n", {1e15}, "1.000.000.000.000.000,00"},
        {"%0.2n", {0.001}, "0,00"},
        {"%0.2n", {0.005}, "0,00"},   // half a cent: to the even cent
        {"%0.2n", {123.0}, "123,00"},
        {"%0.2n", {12}, "12,00"},
        {"%0.2n TL", {1500.75}, "1.500,75 TL"},
        {"%0.0n", {1234.5}, "1.235"},
        {"%0.0n", {2.5}, "3"},
        {"%0.0n", {-2.5}, "-3"},
        {"%0.0n", {0.4}, "0"},
        {"%0.0n", {18.0}, "18"},
        {"%0.4n", {1.23456}, "1,2346"},
        {"%0.2n", {1.5e-7}, "0,00"},
        // two decimals show the amount's cents as every total counts them
        // (Money.h): the product with 100, a tie to the even cent
        {"%0.2n", {0.125}, "0,12"},
        {"%0.2n", {163.625}, "163,62"},
        {"%0.2n", {20.51875}, "20,52"},
        {"%0.2n", {2.675}, "2,68"},
        {"%0.2n", {1.005}, "1,00"},
        {"%0.2n", {-1.005}, "-1,00"},
        {"%0.2n", {0.1 + 0.2}, "0,30"},
        {"%0.2n", {1e9 + 0.005}, "1.000.000.000,00"},
        // other decimals: half away from zero on the decimal text the amount reads as
        {"%0.3n", {4.5675}, "4,568"},
        {"%0.1n", {0.25}, "0,3"},
        // widths: right-justified, wider values are not cut
        {"%16.2n", {1234.5}, "        1.234,50"},
        {"%16.2n", {-0.5}, "           -0,50"},
        {"%6.0n", {1234567.0}, "1.234.567"},
        {"%6.1n", {2.25}, "   2,3"},
        {"(%10.2n)", {42.0}, "(     42,00)"},
        {"%% %2.0n = %6.2n ", {18.0, 100.0}, "% 18 = 100,00 "},
        {"%% %2.0n %%= %6.4n ", {8.0, 1.5}, "%  8 %= 1,5000 "},
        // fixed point: decimal comma, no thousands
        {"%f", {1234.5}, "1234,50"},
        {"%.3f", {-0.0625}, "-0,063"},
        {"%.0f", {7.5}, "8"},
        // integers
        {"%d", {42}, "42"},
        {"%d", {-42}, "-42"},
        {"%5d", {-42}, "  -42"},
        {"%-5d|", {42}, "42   |"},
        {"%.5d", {-42}, "-00042"},
        {"%d", {qint64(9876543210)}, "9876543210"},
        {"%d", {std::numeric_limits<qint64>::min()},
         QString::number(std::numeric_limits<qint64>::min())},
        {"%d : %d", {3, 120}, "3 : 120"},
        {"%d : %d   |   %d : %d", {1, 2, 3, 4}, "1 : 2   |   3 : 4"},
        {"%.8u", {12}, "00000012"},
        {"%.8u", {123456789}, "123456789"},
        {"%.7u", {42}, "0000042"},
        {"%.6u", {0}, "000000"},
        {"K%.7u", {42}, "K0000042"},
        {"F%.7u", {10000000}, "F10000000"},
        {"BM%.6u", {7}, "BM000007"},
        {"BT%.6u", {1000000}, "BT1000000"},
        {"%.16u", {qint64(12345678901)}, "0000012345678901"},
        {" %.2u ", {5}, " 05 "},
        {"%.4u-%.2u", {2026, 3}, "2026-03"},
        {"Müşteri No : %6u Adi : %-10s", {42, QString("Ali")}, "Müşteri No :     42 Adi : Ali       "},
        {"%u", {-1}, "4294967295"},
        {"%u", {qint64(-1)}, "18446744073709551615"},
        {"%u", {quint64(18446744073709551615ULL)}, "18446744073709551615"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        // text
        {"%s", {QString("Çiğdem Şahin")}, "Çiğdem Şahin"},
        {"%-40s|", {QString("Gübre")}, QString("Gübre") + QString(35, u' ') + "|"},
        {"%8s", {QString("abc")}, "     abc"},
        {"%.8s", {QString("30-12-1899 ekstra")}, "30-12-18"},
        {"%.5s", {QString("NAKIT")}, "NAKIT"},
        {"%-11s|", {QString("uzun bir banka adı")}, "uzun bir banka adı|"},
        {"%s", {QChar(u'Ş')}, "Ş"},
        {"Yeni Müşteri NO : %s.\r\nYeni Müşteri KODU : %s.",
         {QString("42"), QString("00000042")},
         "Yeni Müşteri NO : 42.\r\nYeni Müşteri KODU : 00000042."},
        // literal percent, extra arguments ignored, no specifier at all
        {"100%%", {}, "100%"},
        {"%d", {1, 2}, "1"},
        {"düz metin", {}, "düz metin"},
    };
    return cases;
}

void checkAllCases()
{
    for (const auto& c : formatCases())
        EXPECT_EQ(Format(QString::fromUtf8(c.fmt), c.args), c.expected)
            << "format \"" << c.fmt << "\"";
}

}  // namespace

TEST(Format, SpecifiersFlagsWidthsAndPrecisions)
{
    checkAllCases();
}

TEST(Format, DoesNotDependOnTheMachineLocale)
{
    const QLocale saved;
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    for (auto language : {QLocale::English, QLocale::German, QLocale::Turkish}) {
        QLocale::setDefault(QLocale(language));
        std::setlocale(LC_ALL, language == QLocale::German ? "de_DE.UTF-8" : "C");
        checkAllCases();
    }
    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(saved);
}

TEST(Format, WrongOrMissingArgumentsThrow)
{
    const std::vector<std::pair<const char*, QVariantList>> bad = {
        {"%d", {}},                      // too few
        {"%s %s", {QString("a")}},       // too few
        {"%d", {1.5}},                   // float for an integer
        {"%u", {QString("12")}},         // text for an integer
        {"%d", {true}},                  // a flag is no number
        {"%s", {42}},                    // number for text
        {"%0.2n", {QString("1,5")}},     // text for a float
        {"%f", {QVariant()}},            // null
        {"%q", {1}},                     // unknown specifier
        {"50%", {}},                     // lone percent at the end
        {"%.8", {1}},                    // no specifier after the precision
    };
    for (const auto& [fmt, args] : bad)
        EXPECT_THROW(Format(QString::fromUtf8(fmt), args), std::invalid_argument) << fmt;
}
