/*
 * Shows unpaid term sales of a date range on two tabs, the sums by customer and the single lines.
 * The customer tab's rows are folded by GroupRows while they are read, and the same pass fills
 * m_totals, from which the total boxes, the print button and the print check work for both tabs.
 * The lines are read only when their tab is shown: buildStatements empties their statement and
 * showTab fills it once. buildTitle must run after each load and tab change, as it also sets the
 * count box, and the print forms take their texts from the window.
 */
#include "lists/Unit_VadeliSatislarListesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"
#include "shell/Openers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

// Set by makeVadeliSatislarListesi. Being a QPointer, it turns null by itself when the window is
// deleted, so it has to be tested before use.
QPointer<TForm_VadeliSatislarListesi> Form_VadeliSatislarListesi;

namespace vadelisatislar {

const QString kWhole = QStringLiteral(",0");
// Quantities keep their fractions (2,5 stays 2,5).
const QString kQuantity = QString::fromLatin1(platform::text::kQuantityMask);

// The month is written mm in this mask, where Qt's own date masks use MM. The fifth of March 2024
// gives 05.03.2024.
QString shortDate(const QDate& d) { return platform::text::FormatDateTime(QStringLiteral("dd.mm.yyyy"), d); }

// Row action of the customer grid. Rows without a positive sub-account number open nothing, and
// the result is 0 either way.
int openEkHesapGecikenler(int ekHesapRecordNo)
{
    if (ekHesapRecordNo > 0)
        shell::open(shell::OpenerId::ShowEkHesapGecikenler, {ekHesapRecordNo});
    return 0;
}

// The customer sums' rows, folded from the sub-accounts' rows as they come;
// the totals of all the lines go to `totals` (none: left out).
class GroupRows : public platform::ui::RowMaker {
public:
    explicit GroupRows(TermSaleTotals* totals) : m_totals(totals) {}

    // The order here is the order of the values pushed in finish, ten of each; a field added in
    // one place must be added at the same position in the other. The last one is no column and
    // serves the row action.
    QStringList fields() const override
    {
        return {QStringLiteral("MUSTERINO"), QStringLiteral("MUSTERIADI"), QStringLiteral("ORTAK"),
                QStringLiteral("TELEFON"),   QStringLiteral("SAYI"),       QStringLiteral("SATIS"),
                QStringLiteral("VADEFARKI"), QStringLiteral("TAHSILAT"),   QStringLiteral("KALAN"),
                QStringLiteral("EKHESAPRECORDNO")};
    }
    // Empties the fold, so that a reload does not add its rows to those of the load before.
    void start(platform::db::ReadHandle, bool) override { m_fold.start(); }
    // The output vector is left alone: a group's sums are not known until its rows are all in, so
    // rows are given out in finish alone.
    void take(const platform::db::Query& row, std::vector<std::vector<QVariant>>&) override { m_fold.add(row); }
    // Turns each group into one row. KALAN is worked out here as sales less collections: 1000 sold
    // and 400 collected leave 600, with VADEFARKI not added. The texts are moved out, so a group
    // must not be read again afterwards.
    void finish(std::vector<std::vector<QVariant>>& into) override
    {
        m_fold.finish([&](TermSaleGroup& g) {
            into.push_back({g.musteriNo, std::move(g.musteriAdi), std::move(g.ortak), std::move(g.telefon), g.sayi,
                            g.satis, g.vadeFarki, g.tahsilat, g.satis - g.tahsilat, g.ekHesapRecordNo});
        });
        // Stored after the last group is out; until then the window still holds the totals of the
        // previous load.
        if (m_totals)
            *m_totals = m_fold.totals();
    }
    // The new maker starts with an empty fold and no place for totals, so whatever it reads cannot
    // overwrite the totals shown in the window.
    std::unique_ptr<platform::ui::RowMaker> fresh() const override { return std::make_unique<GroupRows>(nullptr); }

private:
    // Borrowed from the window, which must live as long as the maker; null when the totals are not
    // wanted.
    TermSaleTotals* m_totals;
    TermSaleGroupFold m_fold;
};

}  // namespace vadelisatislar

// Both tabs must exist before the grids that are placed on them, and the total boxes stand outside
// the tabs so that they stay visible on either.
TForm_VadeliSatislarListesi::TForm_VadeliSatislarListesi(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_VadeliSatislarListesi"), QStringLiteral("Vadeli Satışlar Listesi"),
                 Lifecycle::OnDemand, parent)
{
    using vadelisatislar::kQuantity;
    using vadelisatislar::kWhole;
    setHidesPleaseWait(true);
    setHelpContext(321);
    Tarihler = addDateRange(false, QStringLiteral("İlk Tarih :"), QStringLiteral("Son Tarih :"));
    TabSheet_Musteri = addTab(QStringLiteral("Müşteri Toplam"));
    TabSheet_Detay = addTab(QStringLiteral("Detay"));
    ListGrid& m = addGrid({{.field = "MUSTERINO", .title = "Müşteri No", .width = 60},
                           {.field = "MUSTERIADI", .title = "Müşteri Adı", .width = 180},
                           {.field = "ORTAK", .title = "Ortak", .width = 140},
                           {.field = "TELEFON", .title = "Telefon", .width = 100},
                           {.field = "SAYI", .title = "Sayi", .width = 45},
                           {.field = "SATIS", .title = "Toplam Satis", .width = 100, .displayFormat = kWhole, .tag = 1},
                           {.field = "VADEFARKI", .title = "Vade Farkı", .width = 90, .displayFormat = kWhole, .tag = 1},
                           {.field = "TAHSILAT", .title = "Tahsilat", .width = 90, .displayFormat = kWhole, .tag = 1},
                           {.field = "KALAN", .title = "Kalan", .width = 90, .displayFormat = kWhole, .tag = 1}},
                          TabSheet_Musteri);
    m.recordField = QStringLiteral("EKHESAPRECORDNO");
    // The maker gets the address of m_totals and fills it on each load; afterOpen and buildTitle
    // then read it from there.
    m.model->setRowMaker(std::make_unique<vadelisatislar::GroupRows>(&m_totals));
    m.drillDown = &vadelisatislar::openEkHesapGecikenler;
    // The lines' grid gets no row maker and no row action: it shows its statement's rows as they
    // are read.
    addGrid({{.field = "SATISFISRECORDNO", .title = "Fiş No", .width = 55},
             {.field = "ISLEMTARIHI", .title = "Tarih", .width = 75},
             {.field = "VADETARIHI", .title = "Vade", .width = 75},
             {.field = "MUSTERIADI", .title = "Müşteri Adı", .width = 170},
             {.field = "ORTAK", .title = "ORTAK", .width = 130},
             {.field = "MALADI", .title = "Mal Adı", .width = 150},
             {.field = "ADET", .title = "Adet", .width = 50, .displayFormat = kQuantity},
             {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = kWhole},
             {.field = "VADEFARKI", .title = "Vade Farkı", .width = 80, .displayFormat = kWhole, .tag = 1},
             {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = kWhole, .tag = 1},
             {.field = "TAHSILAT", .title = "Tahsilat", .width = 90, .displayFormat = kWhole, .tag = 1},
             {.field = "KALAN", .title = "Kalan", .width = 90, .displayFormat = kWhole, .tag = 1}},
            TabSheet_Detay);

    // The totals stand under the window, for both tabs, each with its label,
    // in a row that wraps onto a further line on a narrow screen.
    auto* panel = new QWidget(this);
    auto* row = new platform::ui::FlowLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignRight);
    // Label and box share one small widget, so a wrapping row moves them together and never parts
    // a figure from its name. The label is handed back only where its text has to change later.
    const auto box = [&](const QString& label, QLabel** labelOut = nullptr) {
        auto* pair = new QWidget(panel);
        auto* both = new QHBoxLayout(pair);
        both->setContentsMargins(0, 0, 0, 0);
        auto* l = new QLabel(label, pair);
        // Sized for the widest Count total, the format afterOpen uses for the four amounts.
        QLineEdit* e = figureBox(pair, widestTotal(TotalFormat::Count));
        both->addWidget(l);
        both->addWidget(e);
        row->addWidget(pair);
        if (labelOut)
            *labelOut = l;
        return e;
    };
    // This label is kept because buildTitle rewords it for customers or lines, depending on the
    // tab.
    Edit_Sayi = box(QStringLiteral("Listelenen Müşteri Sayı"), &Label_Sayi);
    Edit_Satis = box(QStringLiteral("Satış Toplamı"));
    Edit_VadeFarki = box(QStringLiteral("Vade Farkı Toplamı"));
    Edit_Tahsilat = box(QStringLiteral("Tahsilat Toplamı"));
    Edit_Kalan = box(QStringLiteral("Kalan Toplamı"));
    mainLayout()->addWidget(panel);
    // Connected last on purpose: QTabWidget already signals a change when its first tab is added,
    // and showTab needs both grids and the count box.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int) { showTab(); });
    resize(1100, 560);
}

// The customer sums are always asked for, even with the lines in front, because the totals come
// from them. An empty statement for the lines marks them as not yet read for this load, which is
// what showTab tests.
void TForm_VadeliSatislarListesi::buildStatements()
{
    musteriler().statement = termSaleGroupsStatement(Tarihler.firstDate(), Tarihler.lastDate());
    // The lines are read once their tab is shown (showTab).
    detay().statement = {};
    if (tabs->currentWidget() == TabSheet_Detay)
        detay().statement = termSaleLinesStatement(Tarihler.firstDate(), Tarihler.lastDate());
}

// Runs on the totals left by GroupRows, so the figures are complete even while the lines are still
// unread.
void TForm_VadeliSatislarListesi::afterOpen()
{
    // The groups' rows brought the totals of all the lines (GroupRows).
    Edit_Satis->setText(formatTotal(TotalFormat::Count, m_totals.satis));
    Edit_VadeFarki->setText(formatTotal(TotalFormat::Count, m_totals.vadeFarki));
    Edit_Tahsilat->setText(formatTotal(TotalFormat::Count, m_totals.tahsilat));
    Edit_Kalan->setText(formatTotal(TotalFormat::Count, m_totals.kalan));
    // The lines are counted in the customer pass too, so the button is right for both tabs.
    Btn_Yazdir->setEnabled(m_totals.lines > 0);
}

// Does more than compose the title: it also sets the label and figure of the count box for the
// current tab. With 3 customers and 12 lines, the box shows 3 on the first tab and 12 on the
// second.
QString TForm_VadeliSatislarListesi::buildTitle()
{
    using vadelisatislar::shortDate;
    const bool detail = tabs->currentWidget() == TabSheet_Detay;
    const QDate first = Tarihler.firstDate();
    const QDate last = Tarihler.lastDate();
    Label_Sayi->setText(detail ? QStringLiteral("Listelenen Kalem Sayı") : QStringLiteral("Listelenen Müşteri Sayı"));
    Edit_Sayi->setText(QString::number(detail ? m_totals.lines : m_totals.groups));
    // Two different dates give "01.03.2024 ile 31.03.2024 Tarihleri Arası" and so on; a range of
    // one day names its date once.
    if (first != last)
        return shortDate(first) + QStringLiteral(" ile ") + shortDate(last)
               + (detail ? QStringLiteral(" Tarihleri Arası Ödenmemiş Vadeli Satışlar Listesi ")
                         : QStringLiteral(" Tarihleri Arası Ödenmemiş Müşteri Vadeli Satış Toplamları Listesi "));
    return shortDate(first) + (detail ? QStringLiteral(" Tarihli Ödenmemiş Vadeli Satışlar Listesi ")
                                      : QStringLiteral(" Tarihli Ödenmemiş Müşteri Vadeli Satış Toplamları Listesi "));
}

// Reads the lines the first time their tab comes up after a load. Once their statement is filled,
// switching back and forth reads nothing more until buildStatements empties it. Before the first
// load the customer model is not open and nothing is read here, as buildStatements then covers the
// visible tab itself.
void TForm_VadeliSatislarListesi::showTab()
{
    if (tabs->currentWidget() == TabSheet_Detay && detay().statement.text().isEmpty() && musteriler().model->isOpen()) {
        detay().statement = termSaleLinesStatement(Tarihler.firstDate(), Tarihler.lastDate());
        reloadGrid(detay());
    }
    // Needed on every change of tab, with or without a read, since both the title and the count
    // differ between the tabs.
    setTitle(buildTitle());
}

// Prints the tab in front. With no lines at all there is no report, which repeats the test behind
// the print button for calls that come another way.
std::optional<ListReport> TForm_VadeliSatislarListesi::printForm()
{
    if (m_totals.lines == 0)
        return std::nullopt;
    return tabs->currentWidget() == TabSheet_Detay ? TForm_VadeliSatislarListesiQR(*this)
                                                   : TForm_VadeliSatislarListesi2QR(*this);
}

namespace vadelisatislar {

// Both print forms: landscape in small print, the window's title over it and
// its totals under it.
ListReport report(const TForm_VadeliSatislarListesi& list, const QString& countLabel)
{
    // Everything is copied from the window's current texts, so title and count must already belong
    // to the tab being printed; showTab sees to that. The columns are left to the two callers.
    ListReport r;
    r.heading = list.title();
    r.jobTitle = list.windowTitle();
    r.orientation = QPageLayout::Landscape;
    r.font.pointSize = 8;
    r.summaryLabel = countLabel + list.Edit_Sayi->text();
    // The four totals form a single summary line, set apart by spaces.
    r.summaryLines = {QStringLiteral("Vade Farkı : ") + list.Edit_VadeFarki->text()
                      + QStringLiteral("   Satis Toplamı: ") + list.Edit_Satis->text()
                      + QStringLiteral("   Tahsilat Toplamı: ") + list.Edit_Tahsilat->text()
                      + QStringLiteral("   Kalan Toplamı: ") + list.Edit_Kalan->text()};
    return r;
}

}  // namespace vadelisatislar

// The form for the lines. It drops the VADEFARKI, TOPLAM and TAHSILAT columns of the grid, whose
// sums appear in the summary; the nine columns left add up to a width of 228.
ListReport TForm_VadeliSatislarListesiQR(const TForm_VadeliSatislarListesi& list)
{
    using vadelisatislar::kQuantity;
    using vadelisatislar::kWhole;
    ListReport r = vadelisatislar::report(list, QStringLiteral("Sayi : "));
    r.columns = {{"Fiş No", "SATISFISRECORDNO", 14, Align::Right},
                 {"Tarih", "ISLEMTARIHI", 20},
                 {"Vade", "VADETARIHI", 20},
                 {.title = "Müşteri Adi", .field = "MUSTERIADI", .width = 44, .wordLength = data::kNameWordLength},
                 {.title = "Ortak Adı", .field = "ORTAK", .width = 36, .wordLength = data::kNameWordLength},
                 {.title = "Mal Adı", .field = "MALADI", .width = 36, .wordLength = data::kNameWordLength},
                 {"Adet", "ADET", 14, Align::Right, kQuantity},
                 {"Fiyat", "FIYAT", 20, Align::Right, kWhole},
                 {"Kalan", "KALAN", 24, Align::Right, kWhole}};
    return r;
}

// The form for the customer sums. VADEFARKI is again left to the summary, and the widths add up to
// 226, close to the other form.
ListReport TForm_VadeliSatislarListesi2QR(const TForm_VadeliSatislarListesi& list)
{
    using vadelisatislar::kWhole;
    ListReport r = vadelisatislar::report(list, QStringLiteral("Müşteri Sayi: "));
    r.columns = {{"Müşteri No", "MUSTERINO", 18, Align::Right},
                 {.title = "Müşteri Adi", .field = "MUSTERIADI", .width = 50, .wordLength = data::kNameWordLength},
                 {.title = "Ortak Adı", .field = "ORTAK", .width = 40, .wordLength = data::kNameWordLength},
                 {.title = "Telefon", .field = "TELEFON", .width = 28, .codeLength = data::kTelefonLength},
                 {"Sayi", "SAYI", 12, Align::Right},
                 {"Satis", "SATIS", 26, Align::Right, kWhole},
                 {"Tahsilat", "TAHSILAT", 26, Align::Right, kWhole},
                 {"Kalan", "KALAN", 26, Align::Right, kWhole}};
    return r;
}

// Takes no arguments into account. Each call makes a new window without a parent and points the
// global at it, so the global knows only the latest one.
QWidget* makeVadeliSatislarListesi(const QVariantList&)
{
    auto* w = new TForm_VadeliSatislarListesi;
    Form_VadeliSatislarListesi = w;
    return w;
}

}  // namespace lists
