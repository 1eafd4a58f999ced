/*
 * Shows goods totals for one month of the current year, as a sales window and a three-page
 * purchase window. Both take the month from the combo box of their common base class, turn it into
 * a first and last day and put these into the statements of their grids. Titles and prints are
 * built from the same controls and total boxes, so they follow what is chosen on screen.
 */
#include "lists/Unit_Aylik_Mal_Toplamlari.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/GoodsReportReads.h"
#include "lists/engine/MusteriListReads.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

namespace monthly {

const QString kAylikPara = QStringLiteral(",0.00");

// Builds the print layout for both windows. The number and total fields have the same names in
// both grids and are fixed here; the quantity, name and average fields differ and come from the
// caller, who has to pass the names used in its grid.
ListReport monthlyPrint(const QString& qtyField, const QString& nameField, const QString& avgField,
                        const QString& total)
{
    ListReport r;
    r.heading = QString();
    r.jobTitle = QStringLiteral("Aylık Mal Toplamları");
    r.columns = {{" Mal No ", "MALNO", 16, Align::Right},
                 {.title = " Mal Adı ", .field = nameField, .width = 60, .wordLength = data::kNameWordLength},
                 {" Adet ", qtyField, 22, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {" TOPLAM ", "TOPLAM", 30, Align::Right, kAylikPara},
                 {" ORTALAMA FİYAT ", avgField, 34, Align::Right, QStringLiteral(",0.####")}};
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // The total is the finished text of the box on screen and is not added up again.
    r.totals = {{QStringLiteral("TOPLAM"), total}};
    return r;
}

}  // namespace monthly

using namespace monthly;

const QStringList& monthNames()
{
    // Built once, at the first call. The order matters, as month() derives the month number from
    // the position.
    static const QStringList names{QStringLiteral("Ocak"),    QStringLiteral("Şubat"),  QStringLiteral("Mart"),
                                   QStringLiteral("Nisan"),   QStringLiteral("Mayıs"),  QStringLiteral("Haziran"),
                                   QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                                   QStringLiteral("Ekim"),    QStringLiteral("Kasım"),  QStringLiteral("Aralık")};
    return names;
}

MonthlyList::MonthlyList(const QString& windowClass, const QString& caption)
    : ListWindow(windowClass, caption, Lifecycle::OnDemand)
{
    setHelpContext(314);
    CB_Aylar = new QComboBox(this);
    CB_Aylar->addItems(monthNames());
    // Rows count from 0, so March, month 3, is row 2. The row is set before the signal is
    // connected, so this first choice starts no reload.
    CB_Aylar->setCurrentIndex(QDate::currentDate().month() - 1);
    filterPanel()->addWidget(new QLabel(QStringLiteral("Aylar :"), this));
    filterPanel()->addWidget(CB_Aylar);
    connect(CB_Aylar, &QComboBox::currentIndexChanged, this, [this] { inputChanged(CB_Aylar, true); });
}

int MonthlyList::month() const { return CB_Aylar->currentIndex() + 1; }
// The year is taken from the clock at each call and cannot be chosen: in January, picking "Aralık"
// means the December to come. A window left open over New Year moves on to the new year with its
// next load.
QDate MonthlyList::firstDay() const { return monthFirstDay(QDate::currentDate().year(), month()); }
QDate MonthlyList::lastDay() const { return monthLastDay(QDate::currentDate().year(), month()); }

TForm_Aylik_Mal_Toplamlari::TForm_Aylik_Mal_Toplamlari()
    : MonthlyList(QStringLiteral("TForm_Aylik_Mal_Toplamlari"), QStringLiteral("Aylık Mal Toplamları"))
{
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    // Returns a reader for one group. The number is captured by value because the reader is kept
    // by the combo box and used after this lambda has returned.
    auto groupNames = [](int group) {
        return [group](platform::db::ReadHandle reader) { return readCustomerGroupNames(reader, group); };
    };
    RXDB_LCB_Grup1 = addLookupCombo(&Label_Grup1, o.MUSTERIGRUP1TITLE, groupNames(1));
    RXDB_LCB_Grup2 = addLookupCombo(&Label_Grup2, o.MUSTERIGRUP2TITLE, groupNames(2));
    RXDB_LCB_Grup3 = addLookupCombo(&Label_Grup3, o.MUSTERIGRUP3TITLE, groupNames(3));
    // A group without a title is no filter.
    for (auto [combo, label, title] : {std::tuple{RXDB_LCB_Grup2, Label_Grup2, o.MUSTERIGRUP2TITLE},
                                       std::tuple{RXDB_LCB_Grup3, Label_Grup3, o.MUSTERIGRUP3TITLE}}) {
        // The disabled combo box may still hold a text; enabledChoice makes sure that it does not
        // count.
        if (title.isEmpty()) {
            combo->setEnabled(false);
            label->clear();
        }
    }
    CB_Sifir = addOption(QStringLiteral("Satış Miktarı Sıfır Olan Malları Listeleme"), false, false);
    // Toggling the option while the window is still hidden must not start a load.
    connect(CB_Sifir, &QCheckBox::toggled, this, [this] {
        if (isVisible())
            reloadWaiting();
    });
    ListGrid& g = addGrid({{.field = "MALNO", .title = "Mal No", .width = 60},
                           {.field = "MALKODU", .title = "Mal Kodu", .width = 70},
                           {.field = "MALADI", .title = "Mal Adı", .width = 200},
                           {.field = "SATISADET", .title = "Satış Adet", .width = 80, .displayFormat = platform::text::kQuantityMask},
                           {.field = "ORTALAMAFIYAT", .title = "OrtalamaFiyat", .width = 90,
                            .displayFormat = ",0.####", .tag = 3},
                           {.field = "TOPLAM", .title = "Toplam", .width = 100, .displayFormat = kAylikPara, .tag = 1},
                           {.field = "RECNO", .visible = false}});
    g.totalsWithRows = true;
    Edit_Toplam = addTotal(g, QStringLiteral("GENEL TOPLAM :"), QStringLiteral("TOPLAM"), TotalFormat::Count);
    resize(760, 560);
}

namespace monthly {
// The choice that takes part in the filter: a disabled combo box counts as "Hepsi", whatever its
// text. The statement and the title both go through here, so they agree on the groups in use.
QString enabledChoice(const QComboBox* c) { return c->isEnabled() ? c->currentText() : kHepsi; }
}  // namespace monthly

// Takes the month, groups and option as they stand now, so it has to run again before each load to
// pick up a change.
void TForm_Aylik_Mal_Toplamlari::buildStatements()
{
    grid().statement = monthlySalesStatement(firstDay(), lastDay(), enabledChoice(RXDB_LCB_Grup1),
                                             enabledChoice(RXDB_LCB_Grup2), enabledChoice(RXDB_LCB_Grup3),
                                             CB_Sifir->isChecked());
}

QString TForm_Aylik_Mal_Toplamlari::buildTitle()
{
    // With "Toptan" as the only group and March chosen, the loop gives "Toptan, ", the next step
    // adds " Grubunun " and the result starts "Toptan,  Grubunun Mart Ayına Ait". Without a group
    // the title starts with the month.
    QString title;
    for (const QComboBox* c : {RXDB_LCB_Grup1, RXDB_LCB_Grup2, RXDB_LCB_Grup3})
        if (!isHepsi(enabledChoice(c)))
            title += c->currentText() + QStringLiteral(", ");
    if (!title.isEmpty())
        title += QStringLiteral(" Grubunun ");
    return title + CB_Aylar->currentText() + QStringLiteral(" Ayına Ait Toplam Mal Satışları Listesi ");
}

std::optional<ListReport> TForm_Aylik_Mal_Toplamlari::printForm()
{
    return monthlyPrint(QStringLiteral("SATISADET"), QStringLiteral("MALADI"), QStringLiteral("ORTALAMAFIYAT"),
                        Edit_Toplam->text());
}

TForm_Aylik_Mal_Alis_Toplamlari::TForm_Aylik_Mal_Alis_Toplamlari()
    : MonthlyList(QStringLiteral("TForm_Aylik_Mal_Alis_Toplamlari"), QStringLiteral("Aylık Mal AlışToplamları"))
{
    const std::array<QString, 3> tabNames{QStringLiteral("ALIŞ"), QStringLiteral("SİPARİŞ"), QStringLiteral("TOPLAM")};
    const std::array<QString, 3> qtyTitles{QStringLiteral("Alış Adet"), QStringLiteral("Sipariş Adet"),
                                           QStringLiteral("Toplam Adet")};
    std::array<QLineEdit*, 3> totals{};
    // The loop index is at once the page, the grid and the track number: buildStatements fills
    // grid(i) with track i, and buildTitle and printForm choose by page index. Reordering the
    // names here means reordering all of those.
    for (size_t i = 0; i < 3; ++i) {
        QWidget* page = addTab(tabNames[i]);
        ListGrid& g = addGrid({{.field = "MALNO", .title = "Mal No", .width = 60},
                               {.field = "ADI", .title = "Mal Adı", .width = 200},
                               {.field = "ADET", .title = qtyTitles[i], .width = 90, .displayFormat = platform::text::kQuantityMask},
                               {.field = "ORTALAMA", .title = "Ortlama Fiyat", .width = 90, .displayFormat = kAylikPara,
                                .tag = 2},
                               {.field = "TOPLAM", .title = "Toplam", .width = 100, .displayFormat = kAylikPara, .tag = 1}},
                              page);
        totals[i] = addTotal(g, QStringLiteral("GENEL TOPLAM :"), QStringLiteral("TOPLAM"), TotalFormat::Amount);
    }
    Edit_Alis = totals[0];
    Edit_Siparis = totals[1];
    Edit_Toplam = totals[2];
    // The subject of the title depends on the page, so a page change renews the title without
    // loading again. Connected after the pages are added, since a tab widget already signals a
    // current page when it gets its first one.
    connect(tabs, &QTabWidget::currentChanged, this, [this] { setTitle(buildTitle()); });
    resize(720, 560);
}

void TForm_Aylik_Mal_Alis_Toplamlari::buildStatements()
{
    // All three grids get their statement together, so changing the page needs no new one.
    for (int track = 0; track < 3; ++track)
        grid(track).statement = monthlyPurchasesStatement(track, firstDay(), lastDay());
}

QString TForm_Aylik_Mal_Alis_Toplamlari::buildTitle()
{
    static const std::array<QString, 3> subjects{QStringLiteral(" Ayına Ait Toplam Mal Alışlar Listesi "),
                                                 QStringLiteral(" Ayına Ait Toplam Mal Siparişler Listesi "),
                                                 QStringLiteral(" Ayına Ait Toplam Mal Girişler Listesi ")};
    // Page 1 with April chosen gives "Nisan Ayına Ait Toplam Mal Siparişler Listesi ". The index
    // has to be 0 to 2, which the three pages of the constructor provide.
    return CB_Aylar->currentText() + subjects[size_t(tabs->currentIndex())];
}

std::optional<ListReport> TForm_Aylik_Mal_Alis_Toplamlari::printForm()
{
    // Same order as the pages, so the printed total is that of the page in front.
    const std::array<QLineEdit*, 3> totals{Edit_Alis, Edit_Siparis, Edit_Toplam};
    return monthlyPrint(QStringLiteral("ADET"), QStringLiteral("ADI"), QStringLiteral("ORTALAMA"),
                        totals[size_t(tabs->currentIndex())]->text());
}

QWidget* makeAylikMalToplamlari(const QVariantList&) { return new TForm_Aylik_Mal_Toplamlari; }
QWidget* makeAylikMalAlisToplamlari(const QVariantList&) { return new TForm_Aylik_Mal_Alis_Toplamlari; }

}  // namespace lists
