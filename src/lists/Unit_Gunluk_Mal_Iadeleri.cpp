/*
 * Holds two list windows over goods returned in a date range, one with the single return lines and
 * one with totals per article, each with its printed report. Both follow the same path: the date
 * range and branch filter go into a statement, the title goes to a label beside the total, and the
 * report copies the total from its box. A row of the totals window opens the returns list of that
 * article for the same dates.
 */
#include "lists/Unit_Gunluk_Mal_Iadeleri.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"
#include "data/Unit_ZELPData.h"
#include "lists/Unit_Gunluk_Mal_Satislari.h"
#include "lists/Unit_Mal_Satis_Listeleri.h"
#include "lists/engine/DailyReportReads.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

// Each pointer is set by its factory and becomes null by itself when the window it refers to is
// destroyed.
QPointer<TForm_Gunluk_Mal_Iadeleri> Form_Gunluk_Mal_Iadeleri;
QPointer<TForm_Gunluk_Iade_Toplamlari> Form_Gunluk_Iade_Toplamlari;

namespace gunlukiade {

// Used by both reports for prices and amounts. It fixes two decimals, so that amounts line up on
// paper, where the grids use shorter masks.
const QString kMoney = QStringLiteral(",0.00");

}  // namespace gunlukiade

// --- the return lines ------------------------------------------------------------------------

TForm_Gunluk_Mal_Iadeleri::TForm_Gunluk_Mal_Iadeleri()
    : ListWindow(QStringLiteral("TForm_Gunluk_Mal_Iadeleri"), QStringLiteral("Günlük Mal İadeleri"),
                 Lifecycle::OnDemand)
{
    Tarihler = addDateRange(false);
    ListGrid& g = addGrid({{.field = "IADEFISRECORDNO", .title = "Fiş No", .width = 55},
                           {.field = "ISLEMTARIHI", .title = "Tarih", .width = 75},
                           {.field = "F_1", .title = "Müşteri Adı Soyadı", .width = 170},
                           {.field = "ORTAK", .title = "Ortak", .width = 140},
                           {.field = "ADI", .title = "Mal Adı", .width = 150},
                           {.field = "ADET", .title = "Adet", .width = 55, .displayFormat = platform::text::kQuantityMask},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = ",.##"},
                           {.field = "TUTAR", .title = "Toplam", .width = 90, .displayFormat = ",.##"},
                           {.field = "USERADI", .title = "Kullanıcı", .width = 90}});
    Label_Baslik = new QLabel(this);
    // Position 0 places the heading in front of the total box, which is added to the same panel
    // afterwards.
    g.totalsPanel->insertWidget(0, Label_Baslik);
    Edit_Toplam = addTotal(g, QStringLiteral("İadeler Toplamı :"), QStringLiteral("TUTAR"), TotalFormat::Amount);
    setHelpContext(321);
    resize(900, 520);
}

void TForm_Gunluk_Mal_Iadeleri::buildStatements()
{
    // The range is read on each load, so changed dates take effect with the next one. The branch
    // filter comes first here, but last in the call for the return totals.
    grid().statement = dailyReturnLinesStatement(branchFilter(), Tarihler.firstDate(), Tarihler.lastDate());
}

QString TForm_Gunluk_Mal_Iadeleri::buildTitle()
{
    // The first text is the wording for a range of days, the second for a single day. The label
    // and the returned title share the result, so they cannot differ.
    const QString t = gunlukBaslik(Tarihler.firstDate(), Tarihler.lastDate(),
                                   QStringLiteral(" tarihleri arası iadelerin listesi "),
                                   QStringLiteral(" tarihli iadelerin listesi "));
    Label_Baslik->setText(t);
    return t;
}

std::optional<ListReport> TForm_Gunluk_Mal_Iadeleri::printForm() { return TForm_GunlukMalIadeQR(*this); }

// The user column of the grid is not printed. Dates are shortened to a two-digit year to fit their
// narrow column.
ListReport TForm_GunlukMalIadeQR(const TForm_Gunluk_Mal_Iadeleri& list)
{
    using gunlukiade::kMoney;
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.columns = {{"Fiş No", "IADEFISRECORDNO", 12, Align::Right},
                 {" Tarih  ", "ISLEMTARIHI", 15, Align::Left, QStringLiteral("dd-mm-yy")},
                 {.title = "Müşteri  Adı", .field = "F_1", .width = 40, .wordLength = data::kNameWordLength},
                 {.title = "Ortak", .field = "ORTAK", .width = 30, .wordLength = data::kNameWordLength},
                 {.title = "Mal Adı", .field = "ADI", .width = 35, .wordLength = data::kNameWordLength},
                 {"  Adet  ", "ADET", 14, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"Fiyat", "FIYAT", 18, Align::Right, kMoney},
                 {"Toplam", "TUTAR", 22, Align::Right, kMoney}};
    r.summaryLabel = QStringLiteral("İade Mallar Toplamı :");
    // The total is the text of the box and not a new sum, so the paper shows what the window
    // shows.
    r.totals = {{"TUTAR", list.Edit_Toplam->text()}};
    return r;
}

// --- the return totals -----------------------------------------------------------------------

TForm_Gunluk_Iade_Toplamlari::TForm_Gunluk_Iade_Toplamlari()
    : ListWindow(QStringLiteral("TForm_Gunluk_Iade_Toplamlari"), QStringLiteral("Günlük İade Malların Toplamları"),
                 Lifecycle::OnDemand)
{
    Tarihler = addDateRange(false);
    ListGrid& g = addGrid({{.field = "MAL_NO", .title = "Mal No", .width = 50},
                           {.field = "MAL_KODU", .title = "Mal Kodu", .width = 70},
                           {.field = "MAL_ADI", .title = "Mal Adı", .width = 170},
                           {.field = "IADE_ADET", .title = "İade Adet", .width = 70, .displayFormat = platform::text::kQuantityMask},
                           {.field = "IADE_ORTALA", .title = "Ortlama Fiyat", .width = 90, .displayFormat = ",.##"},
                           {.field = "IADE_TOPLAM", .title = "Toplam", .width = 90, .displayFormat = ",0"}});
    // The procedure runs once per load: its sum comes with the rows.
    g.totalsWithRows = true;
    // The dates are read when a row is opened and not when the window is built, so the handler
    // follows the range chosen at that time. The article number comes from MAL_NO, which therefore
    // has to remain a field of the statement.
    g.rowDrillDown = [this](int row) {
        openMalIadeListeleri(grid().model->value(row, QStringLiteral("MAL_NO")).toInt(), Tarihler.firstDate(),
                             Tarihler.lastDate());
    };
    Label_Baslik = new QLabel(this);
    g.totalsPanel->insertWidget(0, Label_Baslik);
    Edit_Toplam = addTotal(g, QStringLiteral("İadeler Toplamı :"), QStringLiteral("IADE_TOPLAM"), TotalFormat::Amount);
    setHelpContext(322);
    resize(640, 480);
}

void TForm_Gunluk_Iade_Toplamlari::buildStatements()
{
    // Takes the dates first and the branch filter last, the reverse of the statement for the
    // return lines.
    grid().statement = dailyReturnTotalsStatement(Tarihler.firstDate(), Tarihler.lastDate(), branchFilter());
}

QString TForm_Gunluk_Iade_Toplamlari::buildTitle()
{
    const QString t = gunlukBaslik(Tarihler.firstDate(), Tarihler.lastDate(),
                                   QStringLiteral(" Tarihleri Arası İade Mal Toplamları Listesi "),
                                   QStringLiteral(" Tarihli İade Mal Toplamları Listesi "));
    Label_Baslik->setText(t);
    return t;
}

std::optional<ListReport> TForm_Gunluk_Iade_Toplamlari::printForm() { return TForm_GunlukIadeToplamQR(*this); }

// The article code is left out of the report. IADE_TOPLAM is printed with two decimals, although
// the grid shows it in whole units.
ListReport TForm_GunlukIadeToplamQR(const TForm_Gunluk_Iade_Toplamlari& list)
{
    using gunlukiade::kMoney;
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.columns = {{"Mal No", "MAL_NO", 14, Align::Right},
                 {.title = "Mal Adı", .field = "MAL_ADI", .width = 50, .wordLength = data::kNameWordLength},
                 {" S.Adet ", "IADE_ADET", 18, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"Ort. Fiyat", "IADE_ORTALA", 22, Align::Right, kMoney},
                 {"Toplam", "IADE_TOPLAM", 25, Align::Right, kMoney}};
    r.summaryLabel = QStringLiteral("İade Toplamı  : ");
    r.totals = {{"IADE_TOPLAM", list.Edit_Toplam->text()}};
    return r;
}

QWidget* makeGunlukMalIadeleri(const QVariantList&)
{
    auto* w = new TForm_Gunluk_Mal_Iadeleri;
    Form_Gunluk_Mal_Iadeleri = w;
    return w;
}

// Setting the pointer to null only forgets the other window; it stays open. This is done before
// the new window exists, so no drill-down can come first.
QWidget* makeGunlukIadeToplamlari(const QVariantList&)
{
    // Its first drill-down closes no returns list opened elsewhere.
    Form_Mal_Iade_Listeleri = nullptr;
    auto* w = new TForm_Gunluk_Iade_Toplamlari;
    Form_Gunluk_Iade_Toplamlari = w;
    return w;
}

}  // namespace lists
