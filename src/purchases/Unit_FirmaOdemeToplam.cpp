/*
 * Shows what was paid to suppliers in one month, as one row per day on the first tab and one row
 * per movement on the second. The constructor builds the choices and the two grids; afterOpen
 * turns the choices into one reading and fills both grids and every total box from it. buildTitle
 * and printForm take their texts from the same widgets instead of reading again, so the totals
 * printed are those of the last fill. The day grid has to be added first, because grid(0), grid(1)
 * and tab index 0 count on that order.
 */
#include "purchases/Unit_FirmaOdemeToplam.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "purchases/engine/PaymentCalendar.h"
#include "purchases/engine/SupplierPayments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace purchases {

using platform::report::Align;
using platform::report::ListReport;

namespace odeme_toplam {

const QString kMoney = QStringLiteral(",0.00");
// The order must match the values afterOpen pushes for a day, since setRows pairs names and values
// by position. SIRA travels with the row but has no column in the grid.
const QStringList kDayFields = {"SIRA", "TARIH", "NAKIT", "CEK", "CIRO", "TOPLAM"};
// Same rule for a movement: TUR comes before ADI here, while the grid shows ADI first. That works
// because the grid columns find their value by field name.
const QStringList kDetailFields = {"TARIH", "TUR", "ADI", "ACIKLAMA", "MEBLAG"};

QString amount(double v) { return platform::text::Format(QStringLiteral("%0.2n"), {v}); }

}  // namespace odeme_toplam


TForm_FirmaOdemeToplam::TForm_FirmaOdemeToplam()
    : ListWindow(QStringLiteral("TForm_FirmaOdemeToplam"), QStringLiteral("Firma Ödemeler Toplamı "),
                 Lifecycle::OnDemand)
{
    ComboBox_Firma = new QComboBox(this);
    ComboBox_Firma->setObjectName(QStringLiteral("ComboBox_Firma"));
    ComboBox_Firma->setMinimumWidth(200);
    ComboBox_Aylar = new QComboBox(this);
    ComboBox_Aylar->setObjectName(QStringLiteral("ComboBox_Aylar"));
    // The item data is the month number 1 to 12, which afterOpen passes on to the reading. The
    // index is one less: March is index 2 with data 3.
    for (int m = 1; m <= 12; ++m)
        ComboBox_Aylar->addItem(data::monthName(m), m);
    ComboBox_Aylar->setCurrentIndex(QDate::currentDate().month() - 1);
    // The casts give both pairs the same type, which a braced list in a range-for needs.
    for (auto [caption, widget] : {std::pair{QStringLiteral("Firma Adı :"), static_cast<QWidget*>(ComboBox_Firma)},
                                   std::pair{QStringLiteral("Aylar :"), static_cast<QWidget*>(ComboBox_Aylar)}}) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(widget);
        filterPanel()->addWidget(label);
        filterPanel()->addWidget(widget);
    }
    CheckBox_Nakit = addOption(QStringLiteral("Nakit Ödemeler"), true, true);
    CheckBox_Cek = addOption(QStringLiteral("Çekli Ödemeler"), true, true);
    CheckBox_Senet = addOption(QStringLiteral("Senetli Ödemeler"), true, true);
    CheckBox_Ciro = addOption(QStringLiteral("Cirolu İşlem"), true, true);
    // activated comes only from the user's own choice, so setting the index in code, here or in
    // fillHeader, starts no fill.
    connect(ComboBox_Firma, &QComboBox::activated, this, [this] { FormShow(); });
    connect(ComboBox_Aylar, &QComboBox::activated, this, [this] { FormShow(); });

    QWidget* days = addTab(QStringLiteral("Günler"));
    QWidget* detail = addTab(QStringLiteral("Detay"));
    lists::ListGrid& d = addGrid({{.field = "TARIH", .title = "Tarih", .width = 90},
                                  {.field = "NAKIT", .title = "Nakit", .width = 100, .displayFormat = odeme_toplam::kMoney},
                                  {.field = "CEK", .title = "Çek/Senet", .width = 100, .displayFormat = odeme_toplam::kMoney},
                                  {.field = "CIRO", .title = "Ciro", .width = 100, .displayFormat = odeme_toplam::kMoney},
                                  {.field = "TOPLAM", .title = "Toplam", .width = 100, .displayFormat = odeme_toplam::kMoney}},
                                 days);
    // The rows are handed over by afterOpen; buildStatements is empty for this window.
    d.inMemory = true;
    QLabel* sum = new QLabel(QStringLiteral("Toplamlar :"), this);
    Edit_GunNakit = addTotalBox(d, QStringLiteral("Nakit"));
    Edit_GunCek = addTotalBox(d, QStringLiteral("Çek/Senet"));
    Edit_GunCiro = addTotalBox(d, QStringLiteral("Ciro"));
    Edit_GunToplam = addTotalBox(d, QStringLiteral("Toplam"));
    // Inserted at position 0 once the boxes exist, so the caption stands in front of them.
    d.totalsPanel->insertWidget(0, sum);
    lists::ListGrid& t = addGrid({{.field = "TARIH", .title = "Tarih", .width = 80},
                                  {.field = "ADI", .title = "Adı", .width = 160},
                                  {.field = "TUR", .title = "Tür", .width = 60},
                                  {.field = "ACIKLAMA", .title = "Açıklama", .width = 260},
                                  {.field = "MEBLAG", .title = "Meblağ", .width = 100, .displayFormat = odeme_toplam::kMoney}},
                                 detail);
    t.inMemory = true;
    Edit_GenelToplam = addTotalBox(t, QStringLiteral("Genel Toplam :"));
    Edit_Adet = addTotalBox(t, QStringLiteral("Adet :"));
    // The window starts on the movements. The current index also decides which title ending and
    // which print form are used.
    tabs->setCurrentIndex(1);
    resize(900, 560);
}

// Taken from the clock at each call, so in January the choice of December means the December still
// to come, not the one just past.
int TForm_FirmaOdemeToplam::year() const { return QDate::currentDate().year(); }

void TForm_FirmaOdemeToplam::fillHeader()
{
    // The suppliers are read once per window. Later fills leave the list and the chosen supplier
    // alone; a supplier added meanwhile appears when the window is opened anew.
    if (m_firmsRead)
        return;
    m_firmsRead = true;
    const QSignalBlocker quiet(ComboBox_Firma);
    // The data 0 stands for all suppliers; afterOpen and buildTitle both test for a number above
    // 0.
    ComboBox_Firma->addItem(QStringLiteral("Hepsi"), 0);
    for (const PaymentSupplier& s : readPaymentSuppliers(data::reader()))
        ComboBox_Firma->addItem(s.adi, s.firma);
    ComboBox_Firma->setCurrentIndex(0);
}

void TForm_FirmaOdemeToplam::afterOpen()
{
    const auto reader = data::reader();
    const int firma = ComboBox_Firma->currentData().toInt();
    // An account number of 0 can arise in two ways: no supplier was chosen, or the chosen one has
    // no account. The check below tells them apart by firma, so that the second case is not read
    // as all suppliers.
    const int cari = firma > 0 ? supplierAccountNo(reader, firma) : 0;
    PaidKinds kinds{CheckBox_Nakit->isChecked(), CheckBox_Cek->isChecked(), CheckBox_Senet->isChecked(),
                    CheckBox_Ciro->isChecked()};
    // A supplier without an account was paid nothing through one.
    if (firma > 0 && cari == 0)
        kinds = {false, false, false, false};
    // One result serves both tabs, so days, movements and totals belong to the same choices.
    const SupplierPaymentTotals totals =
        readSupplierPaymentTotals(reader, year(), ComboBox_Aylar->currentData().toInt(), cari, kinds);
    std::vector<std::vector<QVariant>> days;
    // Values in the order of kDayFields; the day's total is worked out by toplam() from the day
    // itself.
    for (const PaymentDay& d : totals.days)
        days.push_back({d.sira, d.tarih, d.nakit, d.cek, d.ciro, d.toplam()});
    grid(0).model->setRows(odeme_toplam::kDayFields, std::move(days));
    std::vector<std::vector<QVariant>> details;
    for (const PaymentDetail& d : totals.details)
        details.push_back({d.tarih, d.tur, d.adi, d.aciklama, d.meblag});
    grid(1).model->setRows(odeme_toplam::kDetailFields, std::move(details));
    Edit_GunNakit->setText(odeme_toplam::amount(totals.nakit));
    Edit_GunCek->setText(odeme_toplam::amount(totals.cek));
    Edit_GunCiro->setText(odeme_toplam::amount(totals.ciro));
    // The day tab and the movement tab show the same grand total, each in its own box.
    Edit_GunToplam->setText(odeme_toplam::amount(totals.toplam()));
    Edit_GenelToplam->setText(odeme_toplam::amount(totals.toplam()));
    // The count is the number of movement rows, not of days. The cast gives Format the whole
    // number that %d expects.
    Edit_Adet->setText(platform::text::Format(QStringLiteral("%0.0d"), {qint64(totals.details.size())}));
}

// Puts the heading together from supplier, ticked kinds, month and tab. With no supplier chosen
// and only cash ticked it begins "Firmalara Nakit  Olarak Verilen", then come the month's name and
// the ending for the day or the movement list.
QString TForm_FirmaOdemeToplam::buildTitle()
{
    QString t = ComboBox_Firma->currentData().toInt() > 0 ? ComboBox_Firma->currentText() + QStringLiteral("Firmasına ")
                                                          : QStringLiteral("Firmalara ");
    if (CheckBox_Nakit->isChecked())
        t += QStringLiteral("Nakit ");
    if (CheckBox_Cek->isChecked())
        t += QStringLiteral("Çek, ");
    if (CheckBox_Senet->isChecked())
        t += QStringLiteral("Senet, ");
    if (CheckBox_Ciro->isChecked())
        t += QStringLiteral("Ciro, ");
    t += QStringLiteral(" Olarak Verilen ") + ComboBox_Aylar->currentText();
    return t + (tabs->currentIndex() == 0 ? QStringLiteral(" Ayına Ait GÜNLÜK Ödemeler Dökümü ")
                                          : QStringLiteral(" Ayına Ait DETAY Ödemeler Dökümü "));
}

// Prints the tab in front. Heading and columns both go by the current tab index, so they agree
// with each other.
std::optional<ListReport> TForm_FirmaOdemeToplam::printForm()
{
    ListReport r;
    r.jobTitle = windowTitle();
    r.heading = buildTitle();
    r.font.pointSize = 8;
    r.summaryLabel = QStringLiteral("Toplam  :");
    if (tabs->currentIndex() == 0) {   // TForm_FirmaOdemeToplamGUN_QR
        r.columns = {{QStringLiteral("Tarih"), QStringLiteral("TARIH"), 30},
                     {QStringLiteral("Nakit"), QStringLiteral("NAKIT"), 32, Align::Right, odeme_toplam::kMoney},
                     {QStringLiteral("Çek/Senet"), QStringLiteral("CEK"), 32, Align::Right, odeme_toplam::kMoney},
                     {QStringLiteral("Ciro"), QStringLiteral("CIRO"), 32, Align::Right, odeme_toplam::kMoney},
                     {QStringLiteral("Toplam"), QStringLiteral("TOPLAM"), 32, Align::Right, odeme_toplam::kMoney}};
        // Each total is tied to its column by field name and taken as text from the box, so the
        // paper repeats the figure on screen without new rounding.
        r.totals = {{QStringLiteral("NAKIT"), Edit_GunNakit->text()},
                    {QStringLiteral("CEK"), Edit_GunCek->text()},
                    {QStringLiteral("CIRO"), Edit_GunCiro->text()},
                    {QStringLiteral("TOPLAM"), Edit_GunToplam->text()}};
    } else {   // TForm_FirmaOdemeToplamDTY_QR
        r.columns = {{QStringLiteral("Tarih"), QStringLiteral("TARIH"), 22},
                     {.title = QStringLiteral("Adı"), .field = QStringLiteral("ADI"), .width = 50, .wordLength = data::kNameWordLength},
                     {QStringLiteral("Tür"), QStringLiteral("TUR"), 15},
                     {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 70},
                     {QStringLiteral("Meblağ"), QStringLiteral("MEBLAG"), 30, Align::Right, odeme_toplam::kMoney}};
        // The count has no column of its own, so it is printed with its caption under the name
        // column.
        r.totals = {{QStringLiteral("ADI"), QStringLiteral("Adet : ") + Edit_Adet->text()},
                    {QStringLiteral("MEBLAG"), Edit_GenelToplam->text()}};
    }
    return r;
}

QWidget* makeFirmaOdemeToplam(const QVariantList&)
{
    return new TForm_FirmaOdemeToplam;
}

}  // namespace purchases
