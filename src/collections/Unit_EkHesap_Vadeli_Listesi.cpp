/*
 * Shows the sub-accounts of a branch in a grid with money totals below, and prints the same list.
 * The controls are read into one filter object; afterOpen passes it to the engine's read, puts the
 * returned rows straight into the grid model and adds up the totals. The printed heading is built
 * from the same kind of filter, while the printed totals are copied from the total boxes, so the
 * list has to be loaded before it is printed. The wording for late-payment interest comes from the
 * application settings and appears in the window title, the grid and the report.
 */
#include "collections/Unit_EkHesap_Vadeli_Listesi.h"

#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/Money.h"
#include "shell/Openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace collections {

using platform::report::Align;
using platform::report::ListReport;

// Set by the factory at the end of the file. QPointer turns null by itself once the window is
// destroyed, so test it before use.
QPointer<TForm_EkHesap_Vadeli_Listesi> Form_EkHesap_Vadeli_Listesi;

namespace vadelilistesi {

const QString kMoney = QStringLiteral(",0.00");
// Column names of the in-memory rows. The order must match the values pushed in afterOpen, because
// the model pairs names and values by position.
const QStringList kFields = {"EKHESAP_REC", "MUS_NO", "ADI", "ORTAK", "SATIS", "VADEFARKI",
                             "TOPLAM", "TAHSILAT", "BAKIYE", "TELEFON"};

// Turns the "all" entry of a group box into a null QString, so the filter carries a group name
// only when one was picked.
QString chosen(const QComboBox* c)
{
    return lists::isHepsi(c->currentText()) ? QString() : c->currentText();
}

}  // namespace vadelilistesi

TForm_EkHesap_Vadeli_Listesi::TForm_EkHesap_Vadeli_Listesi()
    : ListWindow(QStringLiteral("TForm_EkHesap_Vadeli_Listesi"),
                 QStringLiteral("Ek Hesap ") + data::dm().AppSettings.VadeFarki + QStringLiteral("lı Liste"),
                 Lifecycle::OnDemand)
{
    using vadelilistesi::kMoney;
    setObjectName(QStringLiteral("Form_EkHesap_Vadeli_Listesi"));
    const QString word = data::dm().AppSettings.VadeFarki;
    Grup1 = addLookupCombo(&Label_Grup1, QStringLiteral("Grup 1:"),
                           [](platform::db::ReadHandle r) { return readSubAccountGroupNames(r, 1); });
    Grup2 = addLookupCombo(&Label_Grup2, QStringLiteral("Grup 2:"),
                           [](platform::db::ReadHandle r) { return readSubAccountGroupNames(r, 2); });
    Grup3 = addLookupCombo(&Label_Grup3, QStringLiteral("Grup 3:"),
                           [](platform::db::ReadHandle r) { return readSubAccountGroupNames(r, 3); });
    CB_Bakiye = addOption(QStringLiteral("Bakiyesi Olan EkHesapları Listele"), true, true);

    // Each .field has to be one of the names in kFields; EKHESAP_REC is in the rows but has no
    // column, and serves only as the record key below.
    lists::ListGrid& g = addGrid({{.field = "MUS_NO", .title = "Müşteri No", .width = 70},
                           {.field = "ADI", .title = "Adı Soyadı", .width = 180},
                           {.field = "ORTAK", .title = "ORTAK", .width = 140},
                           {.field = "SATIS", .title = "Satış", .width = 90, .displayFormat = kMoney, .tag = 1},
                           {.field = "VADEFARKI", .title = word, .width = 90, .displayFormat = kMoney, .tag = 1},
                           {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = kMoney, .tag = 1},
                           {.field = "TAHSILAT", .title = "Tahsilat", .width = 90, .displayFormat = kMoney, .tag = 1},
                           {.field = "BAKIYE", .title = "Bakiye", .width = 90, .displayFormat = kMoney, .tag = 1},
                           {.field = "TELEFON", .title = "Telefon", .width = 100}});
    // The rows come from setRows in afterOpen and not from a statement, which is why
    // buildStatements is empty in this class.
    g.inMemory = true;
    g.recordField = QStringLiteral("EKHESAP_REC");
    // Receives the value of recordField, here EKHESAP_REC, and opens the interest list for that
    // sub-account.
    g.drillDown = [](int ekHesap) {
        shell::open(shell::OpenerId::ShowVadeFarkliListe, {ekHesap});
        return 0;
    };
    Edit_Satis = addTotalBox(g, QStringLiteral("Satış :"));
    Edit_VadeFarki = addTotalBox(g, word);
    Edit_Tahsilat = addTotalBox(g, QStringLiteral("Tahsilat :"));
    Edit_Bakiye = addTotalBox(g, QStringLiteral("Bakiye :"));
    Edit_Adet = addTotalBox(g, QStringLiteral("Adet :"));
    Edit_GenelToplam = addTotalBox(g, QStringLiteral("Genel Toplam :"));
    resize(1000, 520);
}

void TForm_EkHesap_Vadeli_Listesi::fillHeader()
{
    // Replaces the fixed "Grup 1:" to "Grup 3:" captions with the group titles from the program
    // options.
    const data::TProgramOptions& o = data::dm().ProgramOptions;
    Label_Grup1->setText(o.EKHESAPGRUP1TITLE);
    Label_Grup2->setText(o.EKHESAPGRUP2TITLE);
    Label_Grup3->setText(o.EKHESAPGRUP3TITLE);
}

// Builds a fresh filter from the controls on every call. The list and its heading each call it, so
// they agree as long as no control changes in between.
SubAccountInterestFilter TForm_EkHesap_Vadeli_Listesi::filter() const
{
    SubAccountInterestFilter f;
    f.sube = branchFilter();
    f.grup1 = vadelilistesi::chosen(Grup1);
    f.grup2 = vadelilistesi::chosen(Grup2);
    f.grup3 = vadelilistesi::chosen(Grup3);
    f.onlyWithBalance = CB_Bakiye->isChecked();
    // The options window may not exist; the filter then keeps the default options it was
    // constructed with.
    if (Form_VadeFarkiSecenekleri)
        f.options = Form_VadeFarkiSecenekleri->options();
    // Derived from f.options, so it has to follow the block above.
    f.rateValue = subAccountTotalsRate(f.options);
    f.today = QDate::currentDate();
    return f;
}

void TForm_EkHesap_Vadeli_Listesi::afterOpen()
{
    m_rows = readSubAccountInterestTotals(data::ZELPData->ReadTransaction(), filter());
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(m_rows.size());
    double satis = 0, interest = 0, tahsilat = 0, bakiye = 0;
    for (const SubAccountInterestRow& r : m_rows) {
        rows.push_back({r.EkHesap_Rec, r.Mus_No, r.Adi, r.Ortak, r.Satis, r.VadeFarki, r.Toplam, r.Tahsilat, r.Bakiye,
                        r.Telefon});
        // Each amount is rounded before it is added, so a total equals the sum of the two-decimal
        // amounts in the grid: three rows of 1.004 show as 1.00 and give 3.00, where the raw sum
        // 3.012 would show 3.01.
        satis += platform::text::roundCents(r.Satis);
        interest += platform::text::roundCents(r.VadeFarki);
        tahsilat += platform::text::roundCents(r.Tahsilat);
        bakiye += platform::text::roundCents(r.Bakiye);
    }
    grid().model->setRows(vadelilistesi::kFields, std::move(rows));
    auto amount = [](double v) { return lists::formatTotal(lists::TotalFormat::Amount, v); };
    Edit_Satis->setText(amount(satis));
    Edit_VadeFarki->setText(amount(interest));
    Edit_Tahsilat->setText(amount(tahsilat));
    Edit_Bakiye->setText(amount(bakiye));
    Edit_Adet->setText(QString::number(m_rows.size()));
    // Sales plus interest, with collections not deducted: 100.00 and 5.00 give 105.00 whatever has
    // been collected.
    Edit_GenelToplam->setText(amount(satis + interest));
}

QString TForm_EkHesap_Vadeli_Listesi::buildTitle()
{
    return subAccountInterestHeading(filter());
}

std::optional<ListReport> TForm_EkHesap_Vadeli_Listesi::printForm()
{
    const QString word = data::dm().AppSettings.VadeFarki;
    ListReport r;
    r.heading = title();
    r.jobTitle = windowTitle();
    r.font.pointSize = 7;
    r.columns = {{"   No   ", "MUS_NO", 14, Align::Right},
                 {.title = "           MÜŞTERİ ADI           ", .field = "ADI", .width = 40, .wordLength = data::kNameWordLength},
                 {.title = "           Ortak          ", .field = "ORTAK", .width = 30, .wordLength = data::kNameWordLength},
                 {word, "VADEFARKI", 22, Align::Right, vadelilistesi::kMoney},
                 {"      TOPLAM      ", "TOPLAM", 24, Align::Right, vadelilistesi::kMoney},
                 {"  Toplam Tahsilat  ", "TAHSILAT", 24, Align::Right, vadelilistesi::kMoney},
                 {"     Bakiye      ", "BAKIYE", 24, Align::Right, vadelilistesi::kMoney}};
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // Each total is placed under the column named by its field; the row count has no column of its
    // own and goes under ADI. The texts are taken from the boxes, so paper and screen show the
    // same figures.
    r.totals = {{"ADI", QStringLiteral("Ek Hesap Sayıs :") + Edit_Adet->text()},
                {"VADEFARKI", Edit_VadeFarki->text()},
                {"TOPLAM", Edit_GenelToplam->text()},
                {"TAHSILAT", Edit_Tahsilat->text()},
                {"BAKIYE", Edit_Bakiye->text()}};
    return r;
}

QWidget* makeEkHesapVadeliListesi(const QVariantList&)
{
    // The arguments are ignored. A second call makes a second window, and the global pointer then
    // follows the newer one.
    auto* w = new TForm_EkHesap_Vadeli_Listesi;
    Form_EkHesap_Vadeli_Listesi = w;
    return w;
}

}  // namespace collections
