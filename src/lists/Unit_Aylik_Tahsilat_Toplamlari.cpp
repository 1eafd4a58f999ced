/*
 * Adds up the collections of one month of the current year by day and by kind of payment, and
 * lists them one by one on a second page. Unlike lists with a statement, the rows are built in
 * memory: afterOpen reads the entries, passes them through Month and hands the finished rows to
 * the two grids. It also sets the total boxes and the group part of the titles, which the titles
 * and the print layouts use afterwards.
 */
#include "lists/Unit_Aylik_Tahsilat_Toplamlari.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "lists/engine/MusteriListReads.h"
#include "platform/text/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace lists {

using data::TahsilatTuru;
using platform::report::Align;
using platform::report::ListReport;
using platform::text::FormatDateTime;

// The window made last by the factory. QPointer turns null by itself when that window is
// destroyed, so test it before use.
QPointer<TForm_Aylik_Tahsilat_Toplamlari> Form_Aylik_Tahsilat_Toplamlari;

namespace ayliktahsilat {

const QString kTutar = QStringLiteral(",0.00");
// The names are matched to the row values by position, and Month::add writes by these positions: 2
// cash, 3 cheque, 4 note, 5 total. A change of order has to be made in both places.
const QStringList kGunFields = {"Gun", "Tarih", "Nakit", "Cek", "Senet", "Toplam"};
const QStringList kDetayFields = {"Tarih", "Tur", "MusteriAdi", "Aciklama", "Meblag"};

// Gathers the month while the entries are read. gunler must hold one complete row per day before
// the first add, because add only updates day rows and never creates them.
struct Month {
    std::vector<std::vector<QVariant>> gunler;
    std::vector<std::vector<QVariant>> detay;
    double nakit = 0, cek = 0, senet = 0;

    // Adds one entry to the detail rows and, for cash, cheque and note, to the month's sum of that
    // kind and to its day. Entries of another kind get a detail row but enter neither the sums nor
    // the day rows.
    void add(const CollectionEntry& c)
    {
        const double amount = c.net();
        const QString vade = FormatDateTime(QStringLiteral("dd-mm-yyyy"), c.FISVADESI);
        QString tur, aciklama;
        // 0 stands for no day column; it cannot clash with a real one, as the amounts start at
        // position 2.
        int column = 0;
        switch (static_cast<TahsilatTuru>(c.TAHSILATTURU)) {
        case TahsilatTuru::Cash:
            tur = QStringLiteral("Nakit");
            aciklama = QStringLiteral("Nakit Tahsilat İşlemi");
            column = 2;
            nakit += amount;
            break;
        case TahsilatTuru::Cheque:
            tur = QStringLiteral("Çek");
            aciklama = vade + QStringLiteral(" Vadeli Çek Tahsilat İşlemi");
            column = 3;
            cek += amount;
            break;
        case TahsilatTuru::Note:
            tur = QStringLiteral("Senet");
            aciklama = vade + QStringLiteral(" Vadeli Senet Tahsilat İşlemi");
            column = 4;
            senet += amount;
            break;
        default:
            // Other kinds of agent collections: their own word, no day column.
            tur = data::caption(static_cast<TahsilatTuru>(c.TAHSILATTURU));
            break;
        }
        // Comes before the range test below, so an entry without a usable day still appears in the
        // detail list.
        detay.push_back({FormatDateTime(QStringLiteral("dd-mm-yyyy"), c.FISTARIHI), tur, c.adi, aciklama, amount});
        const int day = c.FISTARIHI.day();
        // An invalid date has day 0, which would index before the first row.
        if (column == 0 || day < 1 || day > int(gunler.size()))
            return;
        // Day 1 is row 0. Cash of 100 and a cheque of 50 on the 3rd change row 2: position 2
        // becomes 100, position 3 becomes 50 and position 5 becomes 150.
        auto& row = gunler[size_t(day - 1)];
        row[size_t(column)] = row[size_t(column)].toDouble() + amount;
        // Worked out anew from the three kinds, so it cannot drift away from them.
        row[5] = row[2].toDouble() + row[3].toDouble() + row[4].toDouble();
    }
};

}  // namespace ayliktahsilat

TForm_Aylik_Tahsilat_Toplamlari::TForm_Aylik_Tahsilat_Toplamlari()
    : ListWindow(QStringLiteral("TForm_Aylik_Tahsilat_Toplamlari"), QStringLiteral("Aylık Tahsilat Toplamları"),
                 Lifecycle::OnDemand)
{
    const auto& options = data::dm().ProgramOptions;
    const QString titles[3] = {options.MUSTERIGRUP1TITLE, options.MUSTERIGRUP2TITLE, options.MUSTERIGRUP3TITLE};
    // Addresses of the members, so that the loop can fill the pointers the rest of the class uses.
    QComboBox** combos[3] = {&Grup1Sec, &Grup2Sec, &Grup3Sec};
    QLabel** labels[3] = {&Label_Grup1, &Label_Grup2, &Label_Grup3};
    for (int i = 0; i < 3; ++i) {
        *combos[i] = addLookupCombo(labels[i], titles[i], [i](platform::db::ReadHandle r) {
            // Groups count from 1, the loop from 0. The index is captured by value because the
            // reader outlives the loop step.
            return readCustomerGroupNames(r, i + 1);
        });
        // A group without a title is not in use.
        (*combos[i])->setEnabled(!titles[i].isEmpty());
    }
    auto* aylar = new QLabel(QStringLiteral("Aylar :"), this);
    ComboBox_Aylar = new QComboBox(this);
    for (int m = 1; m <= 12; ++m)
        ComboBox_Aylar->addItem(platform::text::monthName(m));
    // Set before the signal is connected, so the first choice of month starts no reload.
    ComboBox_Aylar->setCurrentIndex(QDate::currentDate().month() - 1);
    filterPanel()->addWidget(aylar);
    filterPanel()->addWidget(ComboBox_Aylar);
    connect(ComboBox_Aylar, &QComboBox::currentIndexChanged, this, [this] { inputChanged(ComboBox_Aylar, true); });
    CheckBox_Komisyoncu = addOption(QStringLiteral("Komisyoncu Tahsilatlar"), false, true);

    TabSheet_Gunler = addTab(QStringLiteral("Günler"));
    TabSheet_Detay = addTab(QStringLiteral("Detay"));
    tabs->setTabPosition(QTabWidget::South);
    ListGrid& g = addGrid({{.field = "Tarih", .title = "Tarih", .width = 90},
                           {.field = "Nakit", .title = "Nakit", .width = 110, .displayFormat = ayliktahsilat::kTutar,
                            .tag = 1},
                           {.field = "Cek", .title = "Çek", .width = 110, .displayFormat = ayliktahsilat::kTutar,
                            .tag = 1},
                           {.field = "Senet", .title = "Senet", .width = 110, .displayFormat = ayliktahsilat::kTutar,
                            .tag = 1},
                           {.field = "Toplam", .title = "Toplam", .width = 120,
                            .displayFormat = ayliktahsilat::kTutar, .tag = 1}},
                          TabSheet_Gunler);
    // The rows come from setRows in afterOpen; no statement is set for this grid or for the detail
    // grid.
    g.inMemory = true;
    // The boxes only show text: afterOpen writes the sums into them, and the print layouts read
    // that text back.
    Edit_Nakit = addTotalBox(g, QStringLiteral("Toplamlar:"));
    Edit_Cek = addTotalBox(g, QString());
    Edit_Senet = addTotalBox(g, QString());
    Edit_Toplam = addTotalBox(g, QString());
    ListGrid& d = addGrid({{.field = "Tarih", .title = "Tarih", .width = 90},
                           {.field = "Tur", .title = "Tür", .width = 60},
                           {.field = "MusteriAdi", .title = "Müşteri Adi", .width = 200},
                           {.field = "Aciklama", .title = "Açıklama", .width = 260},
                           {.field = "Meblag", .title = "Meblağ", .width = 120, .displayFormat = ayliktahsilat::kTutar,
                            .tag = 1}},
                          TabSheet_Detay);
    d.inMemory = true;
    Edit_DetayToplam = addTotalBox(d, QStringLiteral("Toplam :"));
    resize(860, 600);
}

int TForm_Aylik_Tahsilat_Toplamlari::ay() const { return ComboBox_Aylar->currentIndex() + 1; }

// Builds both pages from scratch out of the current choices: day rows first, then sub-account
// entries, then agent entries if wanted, and last the grids, boxes and group title.
void TForm_Aylik_Tahsilat_Toplamlari::afterOpen()
{
    using namespace ayliktahsilat;
    const int year = QDate::currentDate().year();
    const QDate first(year, ay(), 1);
    const QDate last(year, ay(), first.daysInMonth());
    Month month;
    // Each day gets a row, so days without collections show zeros; April gives 30 rows. The zeros
    // are doubles because add reads them back as numbers. The day text has no leading zeros, as in
    // "3-4-" and the year, while the detail rows use two digits.
    for (int day = 1; day <= first.daysInMonth(); ++day)
        month.gunler.push_back({day, QStringLiteral("%1-%2-%3").arg(day).arg(ay()).arg(year), 0.0, 0.0, 0.0, 0.0});
    QStringList gruplar;
    // A disabled group keeps its place with an empty text, so position 0 is group 1, position 1
    // group 2 and position 2 group 3.
    for (QComboBox* c : {Grup1Sec, Grup2Sec, Grup3Sec})
        gruplar << (c->isEnabled() ? c->currentText() : QString());
    for (const CollectionEntry& c : readMonthSubAccountCollections(data::reader(), first, last, gruplar))
        month.add(c);
    // Agent collections are read by date alone; the group choices do not narrow them. They go into
    // the same day rows and sums as the sub-account entries.
    if (CheckBox_Komisyoncu->isChecked()) {
        const std::vector<CollectionEntry> agents = readMonthAgentCollections(data::reader(), first, last);
        // A dividing row, only when agent entries follow. It is put in directly and not through
        // add, and its amount of 0 leaves the sums alone.
        if (!agents.empty())
            month.detay.push_back({QStringLiteral("----------"), QStringLiteral("----"),
                                   QStringLiteral("----- Komisyoncu Tahsilat -----"),
                                   QStringLiteral("----- Komisyoncu Tahsilat -----"), 0.0});
        for (const CollectionEntry& c : agents)
            month.add(c);
    }
    // The rows are moved out, so month must not take further entries from here on; its three sums
    // stay valid and are used below.
    grid(0).model->setRows(kGunFields, std::move(month.gunler));
    grid(1).model->setRows(kDetayFields, std::move(month.detay));
    const double toplam = month.nakit + month.cek + month.senet;
    Edit_Nakit->setText(platform::text::money(month.nakit));
    Edit_Cek->setText(platform::text::money(month.cek));
    Edit_Senet->setText(platform::text::money(month.senet));
    Edit_Toplam->setText(platform::text::money(toplam));
    Edit_DetayToplam->setText(platform::text::money(toplam));

    // Emptied first, or a second load would append its groups to the old ones. Both titles start
    // with this text, so it has to be renewed before they are built.
    m_grupBasligi.clear();
    bool any = false;
    for (QComboBox* c : {Grup1Sec, Grup2Sec, Grup3Sec})
        if (c->isEnabled() && !isHepsi(c->currentText())) {
            m_grupBasligi += c->currentText() + QStringLiteral(", ");
            any = true;
        }
    // One group "Toptan" gives "Toptan,  Grubunun ", which the month name then follows.
    if (any)
        m_grupBasligi += QStringLiteral(" Grubunun ");
}

QString TForm_Aylik_Tahsilat_Toplamlari::gunlukBaslik() const
{
    return m_grupBasligi + platform::text::monthName(ay()) +
           QStringLiteral(" Ayına Ait Toplam Tahsilatlarının Gunluk Toplamları ");
}

QString TForm_Aylik_Tahsilat_Toplamlari::detayBaslik() const
{
    return m_grupBasligi + platform::text::monthName(ay()) +
           QStringLiteral(" Ayına Ait Toplam Tahsilatlarının Detaylı Listesi ");
}

// Only the detail page is tested for; otherwise the daily title applies. printForm makes the same
// test, so title and print belong to the same page.
QString TForm_Aylik_Tahsilat_Toplamlari::buildTitle()
{
    return tabs->currentWidget() == TabSheet_Detay ? detayBaslik() : gunlukBaslik();
}

std::optional<ListReport> TForm_Aylik_Tahsilat_Toplamlari::printForm()
{
    return tabs->currentWidget() == TabSheet_Detay ? TForm_Aylik_Tahsilat_ToplamlariDTY_QR(*this)
                                                   : TForm_Aylik_Tahsilat_ToplamlariGUN_QR(*this);
}

// Reads the list only through its public boxes and title. The result holds its own texts and keeps
// no link to the window.
ListReport TForm_Aylik_Tahsilat_ToplamlariGUN_QR(const TForm_Aylik_Tahsilat_Toplamlari& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.title = list.gunlukBaslik();
    r.columns = {{"Tarih", "Tarih", 26},
                 {"NAKİT", "Nakit", 32, Align::Right, ayliktahsilat::kTutar},
                 {"ÇEK", "Cek", 32, Align::Right, ayliktahsilat::kTutar},
                 {"SENET", "Senet", 32, Align::Right, ayliktahsilat::kTutar},
                 {"TOPLAM", "Toplam", 34, Align::Right, ayliktahsilat::kTutar}};
    r.summaryLabel = QStringLiteral("Toplam: ");
    // Each total is tied to its column by the field name, so these names have to match those in
    // the columns above.
    r.totals = {{"Nakit", list.Edit_Nakit->text()},
                {"Cek", list.Edit_Cek->text()},
                {"Senet", list.Edit_Senet->text()},
                {"Toplam", list.Edit_Toplam->text()}};
    return r;
}

ListReport TForm_Aylik_Tahsilat_ToplamlariDTY_QR(const TForm_Aylik_Tahsilat_Toplamlari& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.title = list.detayBaslik();
    // Takes the fields of kDetayFields in the same order; a renamed field has to be changed in
    // both places.
    r.columns = {{"Tarih", "Tarih", 22},
                 {"Tür", "Tur", 14},
                 {.title = "Müşteri Adı", .field = "MusteriAdi", .width = 52, .wordLength = data::kNameWordLength},
                 {"Açıklama", "Aciklama", 56},
                 {"Meblağ", "Meblag", 30, Align::Right, ayliktahsilat::kTutar}};
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    r.totals = {{"Meblag", list.Edit_DetayToplam->text()}};
    return r;
}

QWidget* makeAylikTahsilatToplamlari(const QVariantList&)
{
    auto* w = new TForm_Aylik_Tahsilat_Toplamlari;
    // A further call replaces this pointer, while the window made before it stays open.
    Form_Aylik_Tahsilat_Toplamlari = w;
    return w;
}

}  // namespace lists
