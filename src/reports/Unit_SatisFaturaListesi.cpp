/*
 * Lists sales invoices, normal ones, returns or both, within a date range, with totals below the
 * grid and a printed version. The opening mode sets the two check boxes and the window title; from
 * then on buildStatements reads the boxes and dates afresh for the query. The VIRGUL setting is
 * read once in the constructor and governs the decimals of the grid, the total boxes and the
 * print. The report copies its totals from the boxes on screen, so the list has to be loaded
 * before printing.
 */
#include "reports/Unit_SatisFaturaListesi.h"

#include "data/TextLengths.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "reports/engine/BatchLists.h"
#include "shell/Openers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>

namespace reports {

using lists::ListGrid;
using lists::TotalFormat;
using platform::report::Align;
using platform::report::ListReport;

QPointer<TForm_SatisFaturaListesi> Form_SatisFaturaListesi;

namespace faturalistesi {

// Four decimals for exactly 4, two for any other value, so an odd setting in the file still yields
// a usable mask.
QString moneyMask(int virgul) { return virgul == 4 ? QStringLiteral(",0.0000") : QStringLiteral(",0.00"); }

}  // namespace faturalistesi

TForm_SatisFaturaListesi::TForm_SatisFaturaListesi(int mode)
    : ListWindow(QStringLiteral("TForm_SatisFaturaListesi"), QStringLiteral("Satış Fatura Listesi"),
                 Lifecycle::OnDemand)
{
    // The path is relative to the process's working directory, not to the program's own folder.
    // Without the entry, two decimals apply. This must precede the columns, whose masks are built
    // from Virgul.
    const platform::ini::IniFile ini(QDir::current().filePath(QStringLiteral("PRINTER_SET.INI")));
    Virgul = ini.readInteger(QStringLiteral("FATURA"), QStringLiteral("VIRGUL"), 2);
    const QString m = faturalistesi::moneyMask(Virgul);

    // Mode 2 starts with returns ticked alone; any other value, 0 included, starts with normal
    // invoices alone. The user can change both afterwards.
    CB_Normal = addOption(QStringLiteral("Normal Faturaları"), mode != 2, true);
    CB_Iade = addOption(QStringLiteral("İade Faturaları"), mode == 2, true);
    Tarihler = addDateRange(false, QStringLiteral("İlk :"), QStringLiteral("Son :"));
    // zeroDate stands for "no date entered", the value buildTitle tests against. Signals are
    // blocked so that this initial setting isn't taken for a change by the user.
    for (QDateEdit* e : {Tarihler.first, Tarihler.last}) {
        const QSignalBlocker block(e);
        e->setDate(platform::ui::DateEdit::zeroDate());
    }
    // Captures the mask by reference, which is fine as long as the lambda is used within this
    // constructor. Titles need fromUtf8: read as Latin-1, the two bytes of "İ" would become two
    // wrong characters.
    auto money = [&m](const char* field, const char* title) {
        return platform::ui::GridColumn{.field = QString::fromLatin1(field), .title = QString::fromUtf8(title),
                                        .width = 95, .displayFormat = m, .tag = 1};
    };
    ListGrid& g = addGrid({{.field = "FATURASERINO", .title = "Fatura No", .width = 70},
                           {.field = "FATURATARIHI", .title = "Tarihi", .width = 75, .displayFormat = "dd.mm.yyyy"},
                           {.field = "MUSTERIADI", .title = "Firm Adı", .width = 200},
                           money("TOPLAM", "Toplam"), money("ISKONTOTOPLAM", "İskonto "),
                           money("TOPLAMKDV", "Toplam KDV"), money("F_1", "Yuvarlama"),
                           money("GENELTOPLAM", "Genel Toplam")});
    g.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    g.recordField = QStringLiteral("RECORD_NO");
    // Receives the row's RECORD_NO, named by recordField above. Zero or a negative number belongs
    // to no invoice and opens nothing.
    g.drillDown = [](int satisFatura) {
        if (satisFatura > 0)
            shell::open(shell::OpenerId::ShowSatisFaturasiDetay, {satisFatura});
        return 0;
    };
    // The invoice may be altered in the detail window, so the list is read again afterwards.
    g.reloadAfterDrillDown = true;
    // A Delphi-style number format: Virgul 2 gives "%0.2n", 4 gives "%0.4n".
    const QString totalMask = QStringLiteral("%0.") + QString::number(Virgul) + QStringLiteral("n");
    Edit_Adet = addTotal(g, QStringLiteral("Adet :"), QString(), TotalFormat::Count);
    Edit_Matrah = addTotal(g, QStringLiteral("Matrah :"), QStringLiteral("TOPLAM"), TotalFormat::Amount);
    Edit_Kdv = addTotal(g, QStringLiteral("Kdv :"), QStringLiteral("TOPLAMKDV"), TotalFormat::Amount);
    Edit_Iskonto = addTotal(g, QStringLiteral("Iskonto :"), QStringLiteral("ISKONTOTOPLAM"), TotalFormat::Amount);
    Edit_Toplam = addTotal(g, QStringLiteral("Toplam :"), QStringLiteral("GENELTOPLAM"), TotalFormat::Amount);
    // Starts at 1 to pass over the invoice count, added first, which must not get decimals. A new
    // total placed before Edit_Adet would break this.
    for (size_t i = 1; i < g.totals.size(); ++i)
        g.totals[i].mask = totalMask;
    Btn_Yazdir->setText(QStringLiteral("Yazici"));
    Btn_Yardim->disconnect();   // no action
    Btn_Cikis->setText(QStringLiteral("Cıkış"));
    if (mode == 2)
        setWindowTitle(QStringLiteral("Firma İade Faturalar Listesi"));
    else
        setWindowTitle(QStringLiteral("Faturalı Satışan Mallar Listesi"));
    resize(980, 520);
}

void TForm_SatisFaturaListesi::buildStatements()
{
    grid().statement = salesInvoiceListStatement(CB_Normal->isChecked(), CB_Iade->isChecked(), Tarihler.firstDate(),
                                                 Tarihler.lastDate());
}

// Either date may be missing. The dash belongs to the first date's mask, so it vanishes along with
// that date: with the last date alone the title begins with that date, and with neither just the
// fixed text remains. Both parts are also kept in the members.
QString TForm_SatisFaturaListesi::buildTitle()
{
    const QDate zero = platform::ui::DateEdit::zeroDate();
    const QDate ilk = Tarihler.firstDate(), son = Tarihler.lastDate();
    IlkTarihText = ilk > zero ? platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy - "), ilk) : QString();
    SonTarihText = son > zero ? platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy "), son) : QString();
    return IlkTarihText + SonTarihText + QStringLiteral(" Satiş faturaları Listesi ");
}

std::optional<ListReport> TForm_SatisFaturaListesi::printForm() { return TForm_SatisFaturaListesiQR(*this); }

// Builds the print layout from the window's state; the money mask is derived again from Virgul, so
// paper and grid show the same decimals.
ListReport TForm_SatisFaturaListesiQR(const TForm_SatisFaturaListesi& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.paper = platform::report::PaperSize::A4;
    const QString m = faturalistesi::moneyMask(list.Virgul);
    r.columns = {{QStringLiteral("Fatura No"), "FATURASERINO", 16, Align::Right},
                 {QStringLiteral("     Tarihi       "), "FATURATARIHI", 20, Align::Left, QStringLiteral("dd-mm-yyyy")},
                 {.title = QStringLiteral("                       Müşteri Adı                        "), .field = "MUSTERIADI", .width = 44, .wordLength = data::kNameWordLength},
                 {QStringLiteral("          Toplam         "), "TOPLAM", 24, Align::Right, m},
                 {QStringLiteral("     İskonto       "), "ISKONTOTOPLAM", 20, Align::Right, m},
                 {QStringLiteral("          KDV         "), "TOPLAMKDV", 22, Align::Right, m},
                 {QStringLiteral("Yuvarlama"), "F_1", 16, Align::Right, m},
                 {QStringLiteral("    Genel Toplam    "), "GENELTOPLAM", 24, Align::Right, m}};
    r.summaryLabel = QStringLiteral("Adet  : ") + list.Edit_Adet->text() + QStringLiteral("   TOPLAMLAR  :");
    // Each entry pairs a column's field with ready text from a total box; nothing is summed here.
    // The four amounts are split over two rows, and F_1 is printed without a total.
    r.totals = {{"TOPLAM", QStringLiteral("Matrah : ") + list.Edit_Matrah->text()},
                {"TOPLAMKDV", QStringLiteral("Kdv : ") + list.Edit_Kdv->text()}};
    r.secondTotals = {{"ISKONTOTOPLAM", QStringLiteral("Iskonto : ") + list.Edit_Iskonto->text()},
                      {"GENELTOPLAM", QStringLiteral("Toplam : ") + list.Edit_Toplam->text()}};
    return r;
}

QWidget* makeSatisFaturaListesi(const QVariantList& args)
{
    // A missing argument yields an invalid QVariant, whose toInt() is 0, so the list then opens on
    // normal invoices.
    auto* w = new TForm_SatisFaturaListesi(args.value(0).toInt());
    Form_SatisFaturaListesi = w;
    return w;
}

}  // namespace reports
