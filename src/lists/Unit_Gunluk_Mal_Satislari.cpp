/*
 * Builds two sales windows for a date range, one of single sale lines and one of totals per goods
 * item, each with a printed report. The constructors set up the dates, grid, drill-down and total
 * boxes; on a load, buildStatements turns the dates and the branch filter into the grid's
 * statement. The line window reads its sums separately, keeps them in m_sums and writes the boxes
 * in afterOpen, while the goods window ties its boxes to fields of its rows. Both reports copy
 * their totals from the text of those boxes, so a report must be built after the load that fills
 * them.
 */
#include "lists/Unit_Gunluk_Mal_Satislari.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "lists/Unit_Mal_Satis_Listeleri.h"
#include "lists/engine/DailyReportReads.h"
#include "lists/engine/ListSums.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

// These point to the window made last by the factories at the end. A QPointer doesn't own its
// window and turns null when the window is destroyed, so test it before use.
QPointer<TForm_Gunluk_Mal_Satislari> Form_Gunluk_Mal_Satislari;
QPointer<TForm_Gunluk_Mal_Toplamlari> Form_Gunluk_Mal_Toplamlari;

namespace gunluksatis {

// Money without a currency sign: the line grid and both reports use it, while the goods grid uses
// the mask with TL.
const QString kMoney = QStringLiteral(",0.00");
// A whole lira always shows, also a zero one (",50 TL" would read as fifty).
const QString kTL = QStringLiteral(",0.00 TL");
// The two-digit year keeps the date columns of the printed sale lines narrow; the titles use four
// digits.
const QString kKisaTarih = QStringLiteral("dd-mm-yy");

}  // namespace gunluksatis

// The suffixes bring their own leading space and wording, so each list can use its own phrase.
// With 1 and 5 March 2024 the result starts "01.03.2024 ile 05.03.2024" and ends in range; with 1
// March twice it is "01.03.2024" followed by single.
QString gunlukBaslik(const QDate& first, const QDate& last, const QString& range, const QString& single)
{
    // Only equality is tested: two different dates give the long form even if first is the later
    // one, and the dates are not swapped.
    const QString fmt = QStringLiteral("dd.mm.yyyy");
    if (first != last)
        return platform::text::FormatDateTime(fmt, first.startOfDay()) + QStringLiteral(" ile ")
               + platform::text::FormatDateTime(fmt, last.startOfDay()) + range;
    // Here both dates are equal, so first stands for the whole range.
    return platform::text::FormatDateTime(fmt, first.startOfDay()) + single;
}

// --- the sale lines -----------------------------------------------------------------------

TForm_Gunluk_Mal_Satislari::TForm_Gunluk_Mal_Satislari()
    : ListWindow(QStringLiteral("TForm_Gunluk_Mal_Satislari"), QStringLiteral("Günlük Mal Satışları"),
                 Lifecycle::OnDemand)
{
    using gunluksatis::kMoney;
    // The statement, the sums and the title all take their dates from this one range, which keeps
    // them on the same days.
    Tarihler = addDateRange(false);
    // The field names tie the columns to what the statement returns, and the report names many of
    // them again, so a renamed field has to change in each place. BARKODU and BARKOD are two
    // different fields under the same title.
    ListGrid& g = addGrid({{.field = "SATISFISRECORDNO", .title = "Fiş No", .width = 55},
                           {.field = "ISLEMTARIHI", .title = "Tarih", .width = 75},
                           {.field = "VADETARIHI", .title = "Vade", .width = 75},
                           {.field = "F_1", .title = "Müşteri Adı Soyadı", .width = 170},
                           {.field = "BARKODU", .title = "Barkod", .width = 80},
                           {.field = "ORTAK", .title = "Ortak", .width = 120},
                           {.field = "DANISMAN_IS_ADI", .title = "Danışman Adı", .width = 130},
                           {.field = "GRUP11", .title = "Ürün", .width = 90},
                           {.field = "BARKOD", .title = "Barkod", .width = 90},
                           {.field = "ADI", .title = "Mal Adı", .width = 150},
                           {.field = "GRUP1", .title = "Grup", .width = 90},
                           {.field = "ADET", .title = "Adet", .width = 55, .displayFormat = platform::text::kQuantityMask, .tag = 2},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = ",0.######", .tag = 2},
                           {.field = "VADEFARKITOPLAMI", .title = "Vade Farkı", .width = 80, .displayFormat = kMoney},
                           {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = kMoney, .tag = 1},
                           {.field = "ZARARLI", .title = "Zararlı", .width = 90},
                           {.field = "SARZNUMARASI", .title = "Şarz Numarası", .width = 90},
                           {.field = "IMALTARIHI", .title = "İmal Tarihi", .width = 75},
                           {.field = "SONKULLANIMTARIHI", .title = "Son Kullanım Tarihi", .width = 75},
                           {.field = "RECETE_NO", .title = "Recete No", .width = 80},
                           {.field = "RECETE_TARIH", .title = "Reçete Tarihi", .width = 75},
                           {.field = "RECETE_MUHENDIS", .title = "Danışman - Mühendis", .width = 130}});
    // A sale without a due date says so in words instead of leaving an empty cell.
    g.model->setNullDateText(QStringLiteral("VADETARIHI"), QStringLiteral("Vadesiz"));
    // Goods without batch dates show an empty date pattern, so the gap reads as a date not given.
    for (const char* f : {"IMALTARIHI", "SONKULLANIMTARIHI"})
        g.model->setNullDateText(QString::fromLatin1(f), QStringLiteral(" / / "));
    // MUSTERIRECORDNO is read from the model though no column shows it, so the statement has to
    // keep returning it. A slip number that is null or not a number becomes 0 through toInt, and
    // the test below then opens nothing.
    g.rowDrillDown = [this](int row) {
        const ListModel& m = *grid().model;
        const int fis = m.value(row, QStringLiteral("SATISFISRECORDNO")).toInt();
        if (fis > 0)
            openSlipDetail(fis, m.value(row, QStringLiteral("MUSTERIRECORDNO")).toInt());
    };
    useLayoutFile(g, 33);
    // The label starts empty; buildTitle writes its text. Position 0 puts it ahead of the total
    // boxes added next.
    Label_Baslik = new QLabel(this);
    g.totalsPanel->insertWidget(0, Label_Baslik);
    // These are plain boxes with no field behind them: their text comes from afterOpen, and a new
    // box stays blank until it is set there too.
    Edit_SatisToplami = addTotalBox(g, QStringLiteral("Satış Toplamları"));
    Edit_VadeFarki = addTotalBox(g, QStringLiteral("Vade Farkı Top."));
    Edit_GenelToplam = addTotalBox(g, QStringLiteral("Genel Toplam"));
    Edit_Sayisi = addTotalBox(g, QStringLiteral("Sayısı"));
    Edit_Adet = addTotalBox(g, QStringLiteral("Adet"));
    Edit_Pesin = addTotalBox(g, QStringLiteral("Peşin Satış"));
    Edit_Veresiye = addTotalBox(g, QStringLiteral("Veresiye Satış "));
    setHelpContext(313);
    resize(1000, 560);
}

// Both reads below must get the same branch and dates, or the boxes would total other lines than
// the grid lists.
void TForm_Gunluk_Mal_Satislari::buildStatements()
{
    // The sums first: the lines alone, once; they bound the slips the list walks.
    const QString sube = branchFilter();
    // This has to run before the next line, which passes m_sums into the statement. afterOpen uses
    // the same values again, so the sums are not read twice.
    m_sums = readDailySaleLineSums(data::reader(), sube, Tarihler.firstDate(), Tarihler.lastDate());
    grid().statement = dailySaleLinesStatement(sube, Tarihler.firstDate(), Tarihler.lastDate(), m_sums);
}

// Writes the boxes from m_sums, not from the grid's rows. With toplam 1250, vadeFarki 50 and pesin
// 400 the sales and grand totals both show 1250, the interest 50, cash 400 and credit 850; the 50
// is not added again.
void TForm_Gunluk_Mal_Satislari::afterOpen()
{
    // A line's total holds its interest already: the grand total is the
    // lines' totals.
    const DailySaleLineSums& s = m_sums;
    Edit_SatisToplami->setText(formatTotal(TotalFormat::Money, s.toplam));
    Edit_VadeFarki->setText(formatTotal(TotalFormat::Money, s.vadeFarki));
    Edit_GenelToplam->setText(formatTotal(TotalFormat::Money, s.toplam));
    // formatTotal is given a double here, hence the cast of the count.
    Edit_Sayisi->setText(formatTotal(TotalFormat::Count, double(s.count)));
    Edit_Adet->setText(formatTotal(TotalFormat::Quantity, s.adet));
    Edit_Pesin->setText(formatTotal(TotalFormat::Amount, s.pesin));
    // Credit is not summed on its own but is what remains after cash, so the two always make up
    // the grand total.
    Edit_Veresiye->setText(formatTotal(TotalFormat::Amount, s.toplam - s.pesin));
}

// Besides returning the title it writes the same text into the label above the grid, so the two
// can't differ.
QString TForm_Gunluk_Mal_Satislari::buildTitle()
{
    const QString t = gunlukBaslik(Tarihler.firstDate(), Tarihler.lastDate(),
                                   QStringLiteral(" tarihleri arası satışların listesi "),
                                   QStringLiteral(" tarihli satışların listesi "));
    Label_Baslik->setText(t);
    return t;
}

std::optional<ListReport> TForm_Gunluk_Mal_Satislari::printForm() { return TForm_GunlukMalSatisQR(*this); }

// Describes the report only: columns by field name, plus totals as finished text. The numbers are
// not computed again, so paper and window show the same formatted totals.
ListReport TForm_GunlukMalSatisQR(const TForm_Gunluk_Mal_Satislari& list)
{
    using gunluksatis::kKisaTarih;
    using gunluksatis::kMoney;
    ListReport r;
    r.heading = QStringLiteral("Günlük Satılan Mallar Listesi");
    r.jobTitle = list.windowTitle();
    r.columns = {{"Fiş No", "SATISFISRECORDNO", 12, Align::Right},
                 {" Tarih  ", "ISLEMTARIHI", 15, Align::Left, kKisaTarih},
                 {"  Vade  ", "VADETARIHI", 15, Align::Left, kKisaTarih},
                 {.title = "Müşteri  Adı", .field = "F_1", .width = 38, .wordLength = data::kNameWordLength},
                 {.title = "Ortak", .field = "ORTAK", .width = 25, .wordLength = data::kNameWordLength},
                 {.title = "Mal Adı", .field = "ADI", .width = 32, .wordLength = data::kNameWordLength},
                 {" Adet ", "ADET", 11, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"Fiyat", "FIYAT", 15, Align::Right, kMoney},
                 {"Toplam", "TOPLAM", 18, Align::Right, kMoney},
                 {"Zararlı", "ZARARLI", 16}};
    // Batch and prescription details go into a second set of columns, as the first is already
    // filled by customer, goods and amounts.
    r.secondLine = {{.title = "Sarj Numarası ", .field = "SARZNUMARASI", .width = 25, .codeLength = data::kSarzNoLength},
                    {" İmal Tarihi ", "IMALTARIHI", 22, Align::Left, kKisaTarih},
                    {"Son Kul. Tarihi ", "SONKULLANIMTARIHI", 25, Align::Left, kKisaTarih},
                    {.title = "Reçete No", .field = "RECETE_NO", .width = 25, .codeLength = data::kReceteNoLength},
                    {"REçete Tarih", "RECETE_TARIH", 22, Align::Left, kKisaTarih},
                    {.title = "Reçete Danışman", .field = "RECETE_MUHENDIS", .width = 50, .wordLength = data::kNameWordLength}};
    // Cash and credit have no column of their own to stand under, so they are joined with the
    // count into the summary label.
    r.summaryLabel = QStringLiteral("Sayı : ") + list.Edit_Sayisi->text() + QStringLiteral("   Veresiye : ")
                     + list.Edit_Veresiye->text() + QStringLiteral("   Peşin : ") + list.Edit_Pesin->text();
    // The total names the field TOPLAM, the same as the column it belongs to; keep the two names
    // equal.
    r.totals = {{"TOPLAM", QStringLiteral("Satılan Mallar Toplamı : ") + list.Edit_SatisToplami->text()}};
    return r;
}

// --- the goods totals -----------------------------------------------------------------------

TForm_Gunluk_Mal_Toplamlari::TForm_Gunluk_Mal_Toplamlari()
    : ListWindow(QStringLiteral("TForm_Gunluk_Mal_Toplamlari"), QStringLiteral("Günlük Mal Toplamları"),
                 Lifecycle::OnDemand)
{
    using gunluksatis::kTL;
    // Used for the statement and the title, and again when a row leads to the item's sales.
    Tarihler = addDateRange(false);
    ListGrid& g = addGrid({{.field = "MAL_NO", .title = "Mal No", .width = 45},
                           {.field = "MAL_KODU", .title = "Mal Kodu", .width = 60},
                           {.field = "MAL_ADI", .title = "Mal Adı", .width = 140},
                           {.field = "SATIS_FIS", .title = "Fiş Sayısı", .width = 40, .tag = 2},
                           {.field = "SATIS_ADET", .title = "Satış Adet", .width = 50, .displayFormat = platform::text::kQuantityMask, .tag = 2},
                           {.field = "SATIS_ORTALA", .title = "Ortlama Fiyat", .width = 70,
                            .displayFormat = ",0.###### TL", .tag = 3},
                           {.field = "SATIS_VFARKI", .title = "Vade Farkları", .width = 60, .displayFormat = kTL, .tag = 1},
                           {.field = "SATIS_TOPLAM", .title = "Toplam", .width = 70, .displayFormat = kTL, .tag = 1},
                           {.field = "SATIS_ODENEN", .title = "Odenmiş", .width = 70, .displayFormat = kTL, .tag = 1},
                           {.field = "SATIS_KALAN", .title = "Kalan", .width = 70, .displayFormat = kTL, .tag = 1},
                           {.field = "SATIS_GECIKEN", .title = "Geciken", .width = 70, .displayFormat = kTL, .tag = 1}});
    g.grid->setFixedWidth(726);
    // The procedure runs once per load: its sums come with the rows.
    g.totalsWithRows = true;
    // The dates are asked for when the row is opened, not kept from the load. The item's sales are
    // thus listed for the range the window holds at that moment.
    g.rowDrillDown = [this](int row) {
        const int malNo = grid().model->value(row, QStringLiteral("MAL_NO")).toInt();
        openMalSatisListeleri(malNo, 0, Tarihler.firstDate(), Tarihler.lastDate());
    };
    // A placeholder until buildTitle puts in the real dates.
    Label_Baslik = new QLabel(QStringLiteral("../../.... Tarihli Satışların Mal Toplamları"), this);
    g.totalsPanel->insertWidget(0, Label_Baslik);
    // Unlike addTotalBox in the line window, each addTotal names the field it sums, so this class
    // needs no afterOpen to fill its boxes.
    Edit_SatisToplami = addTotal(g, QStringLiteral("Satış Toplamı :"), QStringLiteral("SATIS_TOPLAM"), TotalFormat::Money);
    Edit_VadeFarki = addTotal(g, QStringLiteral("Vade Farkları :"), QStringLiteral("SATIS_VFARKI"), TotalFormat::Money);
    Edit_Odemeler = addTotal(g, QStringLiteral("Ödemeler :"), QStringLiteral("SATIS_ODENEN"), TotalFormat::Money);
    // The caption label is handed back through the last argument because buildTitle has to hide it
    // together with its box.
    Edit_Geciken =
        addTotal(g, QStringLiteral("Geciken :"), QStringLiteral("SATIS_GECIKEN"), TotalFormat::Money, &Label_Geciken);
    Edit_Bakiye = addTotal(g, QStringLiteral("Bakiye :"), QStringLiteral("SATIS_KALAN"), TotalFormat::Money);
    setHelpContext(314);
    resize(760, 520);
}

// One statement gives both rows and totals, so no separate sums are read here.
void TForm_Gunluk_Mal_Toplamlari::buildStatements()
{
    grid().statement = dailyGoodsTotalsStatement(Tarihler.firstDate(), Tarihler.lastDate(), branchFilter());
}

// Also decides what is visible, so it depends on the totals of the current load and on
// Label_Geciken, which the constructor has set.
QString TForm_Gunluk_Mal_Toplamlari::buildTitle()
{
    // The totals are in: the overdue caption, total and column show only
    // when something is overdue.
    const auto overdue = std::find_if(grid().totals.begin(), grid().totals.end(),
                                      [](const ListTotal& t) { return t.field == QLatin1String("SATIS_GECIKEN"); });
    // A missing total counts as nothing overdue, and so does 0 or a negative sum. With 0 the three
    // parts are hidden, with 0.01 they show.
    const bool any = overdue != grid().totals.end() && overdue->value > 0;
    Label_Geciken->setVisible(any);
    Edit_Geciken->setVisible(any);
    // Visibility is set in both directions, so a later load with overdue sales brings the column
    // back after it was hidden.
    grid().grid->setColumnVisible(QStringLiteral("SATIS_GECIKEN"), any);
    const QString t = gunlukBaslik(Tarihler.firstDate(), Tarihler.lastDate(),
                                   QStringLiteral(" Tarihleri Arası Satışların Mal Toplamları Listesi "),
                                   QStringLiteral(" Tarihli Satışların Mal Toplamları Listesi "));
    Label_Baslik->setText(t);
    return t;
}

std::optional<ListReport> TForm_Gunluk_Mal_Toplamlari::printForm() { return TForm_GunlukMalToplamQR(*this); }

// The columns are a fixed set: overdue is listed here whether or not the window shows it at the
// moment.
ListReport TForm_GunlukMalToplamQR(const TForm_Gunluk_Mal_Toplamlari& list)
{
    using gunluksatis::kMoney;
    ListReport r;
    r.heading = QStringLiteral("GORVEN Günlük Mal Toplamları");
    r.jobTitle = list.windowTitle();
    r.columns = {{"Mal No", "MAL_NO", 12, Align::Right},
                 {.title = "Mal Adı", .field = "MAL_ADI", .width = 40, .wordLength = data::kNameWordLength},
                 {" S.Adet ", "SATIS_ADET", 14, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"Ort. Fiyat", "SATIS_ORTALA", 18, Align::Right, kMoney},
                 {"Toplam", "SATIS_TOPLAM", 20, Align::Right, kMoney},
                 {"Vade  Farkı", "SATIS_VFARKI", 18, Align::Right, kMoney},
                 {"Ödenen", "SATIS_ODENEN", 20, Align::Right, kMoney},
                 {"Kalan", "SATIS_KALAN", 20, Align::Right, kMoney},
                 {"Geciken", "SATIS_GECIKEN", 20, Align::Right, kMoney}};
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // Each total carries the field of its column and text that is already formatted. The boxes
    // exist from the constructor on, so the pointers are valid even when a box is hidden.
    r.totals = {{"SATIS_TOPLAM", list.Edit_SatisToplami->text()},
                {"SATIS_VFARKI", list.Edit_VadeFarki->text()},
                {"SATIS_ODENEN", list.Edit_Odemeler->text()},
                {"SATIS_KALAN", list.Edit_Bakiye->text()},
                {"SATIS_GECIKEN", list.Edit_Geciken->text()}};
    return r;
}

// The arguments are not used: the window starts with the dates of its own range. It is created
// without a parent and handed to the caller, while the global only observes it.
QWidget* makeGunlukMalSatislari(const QVariantList&)
{
    auto* w = new TForm_Gunluk_Mal_Satislari;
    Form_Gunluk_Mal_Satislari = w;
    return w;
}

// Works as the factory above; a second call points the global at the new window and leaves the
// earlier one alone.
QWidget* makeGunlukMalToplamlari(const QVariantList&)
{
    auto* w = new TForm_Gunluk_Mal_Toplamlari;
    Form_Gunluk_Mal_Toplamlari = w;
    return w;
}

}  // namespace lists
