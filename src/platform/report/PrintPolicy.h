#pragma once
// The print settings of one document kind (a section of PRINTER_SET.INI)
// and what a print entry does with them.
//
//   SECIM  "YOK" (default): ask with the print dialog; no other key is read
//   KOPYA  copies (default "1"), YAZICI printer index (default "-1", the
//          default printer): whole numbers, else the entry prints nothing
//   SORGU  "SOR": ask; "SORMA": print at once on YAZICI, SAYFA, KOPYA;
//          anything else (the default "sor" too): print at once on the
//          default printer, portrait, one copy
//   SAYFA  "poPortrait" (default) portrait, anything else landscape
#include <QPageLayout>
#include <QString>
#include <QStringList>

namespace platform::report {

struct PrinterSection {
    QString SECIM = QStringLiteral("YOK");
    QString KOPYA = QStringLiteral("1");
    QString YAZICI = QStringLiteral("-1");
    QString SORGU = QStringLiteral("sor");
    QString SAYFA = QStringLiteral("poPortrait");
};

// The section's keys with their defaults (a missing file gives them all).
PrinterSection readPrinterSection(const QString& iniPath, const QString& section);

struct PrintPlan {
    enum class Question { Ask, Stored, Default };
    Question question = Question::Ask;
    int printerIndex = -1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;          // for Ask: the dialog's starting value
    QString error;           // KOPYA or YAZICI not a whole number: nothing prints
};

PrintPlan planPrint(const PrinterSection& section);

// The off switch: the value is one of the spellings the entry counts as off
// (compared exactly; an entry that compares upper case passes "YAZMA" and
// upper-cases the value itself).
bool printingOff(const QString& yaziciYaz, const QStringList& offSpellings);

}  // namespace platform::report
