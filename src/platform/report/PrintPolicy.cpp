/*
 * Turns a printer section of an ini file into a decision on how to print: readPrinterSection
 * fetches the raw texts, and planPrint checks and interprets them. Whether printing is switched
 * off altogether is a separate test, printingOff.
 */
#include "platform/report/PrintPolicy.h"

#include "platform/ini/IniFile.h"
#include "platform/report/SlipLayout.h"
#include "platform/text/ErrorText.h"

namespace platform::report {

PrinterSection readPrinterSection(const QString& iniPath, const QString& section)
{
    const platform::ini::IniFile ini(iniPath);
    PrinterSection s;
    // A key the file lacks keeps the value the section starts with, passed here as the fallback.
    s.SECIM = ini.readString(section, QStringLiteral("SECIM"), s.SECIM);
    s.KOPYA = ini.readString(section, QStringLiteral("KOPYA"), s.KOPYA);
    s.YAZICI = ini.readString(section, QStringLiteral("YAZICI"), s.YAZICI);
    s.SORGU = ini.readString(section, QStringLiteral("SORGU"), s.SORGU);
    s.SAYFA = ini.readString(section, QStringLiteral("SAYFA"), s.SAYFA);
    return s;
}

// The order decides: YOK returns before the numbers are read, so a bad KOPYA or YAZICI goes
// unnoticed there, while under SOR both must be whole numbers although neither is used. The texts
// are compared with case.
PrintPlan planPrint(const PrinterSection& section)
{
    PrintPlan plan;
    if (section.SECIM == QLatin1String("YOK"))
        return plan;
    const auto copies = parseWholeNumber(section.KOPYA);
    if (!copies) {
        plan.error = platform::text::notAWholeNumberText(section.KOPYA);
        return plan;
    }
    const auto printer = parseWholeNumber(section.YAZICI);
    if (!printer) {
        plan.error = platform::text::notAWholeNumberText(section.YAZICI);
        return plan;
    }
    if (section.SORGU == QLatin1String("SOR"))
        return plan;
    // SORMA with YAZICI 0, KOPYA 2 and SAYFA poPortrait gives printer 0, two copies, portrait; any
    // other SAYFA, even an empty one, gives landscape.
    if (section.SORGU == QLatin1String("SORMA")) {
        plan.question = PrintPlan::Question::Stored;
        plan.printerIndex = *printer;
        plan.copies = *copies;
        plan.orientation = section.SAYFA == QLatin1String("poPortrait") ? QPageLayout::Portrait
                                                                        : QPageLayout::Landscape;
        return plan;
    }
    // Any other SORGU ends here, and the stored printer and copies are left out of the plan.
    plan.question = PrintPlan::Question::Default;
    return plan;
}

bool printingOff(const QString& yaziciYaz, const QStringList& offSpellings)
{
    // Only a whole, exact match counts: with "H" in the list, "h" leaves printing on.
    return offSpellings.contains(yaziciYaz, Qt::CaseSensitive);
}

}  // namespace platform::report
