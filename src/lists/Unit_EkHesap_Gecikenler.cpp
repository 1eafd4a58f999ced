/*
 * Lists the overdue sale lines of one sub-account, computed in the program instead of by a grid
 * statement. afterOpen reads the lines, counts the days late, fills the in-memory grid and works
 * out the average delay weighted by the remaining amounts. The factory sets EkHesapRecordNo right
 * after construction, as the read depends on it. The print form copies the texts of the two total
 * boxes, so it reflects the last load.
 */
#include "lists/Unit_EkHesap_Gecikenler.h"

#include "data/TextLengths.h"
#include "platform/text/Money.h"
#include "platform/text/NumberFormat.h"
#include "data/Unit_ZELPData.h"

#include <QLineEdit>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

// A QPointer turns null by itself when the window is deleted. It follows the window made last.
QPointer<TForm_EkHesap_Gecikenler> Form_EkHesap_Gecikenler;

namespace {

const QString kGecikenMoney = QStringLiteral(",.## TL");
const QString kGecikenFiyat = QStringLiteral(",.## YTL");
const QString kGecikenAdet = QStringLiteral(",0");

// The names stand in the same order as the values that afterOpen puts into a row. A field added,
// removed or moved here needs the same change there, or values land under the wrong field.
const QStringList kGecikenFields = {"RXSATISFISRECORDNO", "RXISLEMTARIHI",      "RXVADETARIHI", "RXGGUN",
                             "RXADI",              "RXADET",             "RXFIYAT",      "RXVADEFARKITOPLAMI",
                             "RXTOPLAM",           "RXTAHSILATTOPLAMI", "RXF_1"};

}  // namespace

TForm_EkHesap_Gecikenler::TForm_EkHesap_Gecikenler()
    : EkHesapListesi(QStringLiteral("TForm_EkHesap_Gecikenler"), QStringLiteral("Ek Hesap Gecikenler Listesi"),
                     Basliklar::Gecikenler)
{
    // Columns find their values through the names in kGecikenFields; their order on screen is free
    // of the order there.
    ListGrid& g = addGrid({{.field = "RXSATISFISRECORDNO", .title = "Fiş No", .width = 55},
                           {.field = "RXISLEMTARIHI", .title = "Tarih", .width = 70},
                           {.field = "RXVADETARIHI", .title = "Vade", .width = 70},
                           {.field = "RXGGUN", .title = "G.Gün", .width = 45, .color = Qt::red,
                            .textColor = Qt::white},
                           {.field = "RXADI", .title = "Mal Adı", .width = 160},
                           {.field = "RXADET", .title = "Adet", .width = 50, .displayFormat = platform::text::kQuantityMask},
                           {.field = "RXFIYAT", .title = "Fiyat", .width = 80, .displayFormat = kGecikenFiyat, .tag = 3},
                           {.field = "RXVADEFARKITOPLAMI", .title = "Vade Farkı", .width = 90,
                            .displayFormat = kGecikenMoney, .tag = 1},
                           {.field = "RXTOPLAM", .title = "Toplam", .width = 90, .displayFormat = kGecikenMoney, .tag = 1},
                           {.field = "RXTAHSILATTOPLAMI", .title = "Ödenen", .width = 80, .displayFormat = kGecikenAdet,
                            .tag = 1},
                           {.field = "RXF_1", .title = "Kalan", .width = 90, .displayFormat = kGecikenMoney, .tag = 1}});
    // The rows come from setRows in afterOpen, which is why buildStatements is empty for this
    // list.
    g.inMemory = true;
    Edit_Toplam = addTotal(g, QStringLiteral("Toplam :"), QStringLiteral("RXF_1"), TotalFormat::Money);
    // This box has no field to sum, since a weighted average is not a column total; afterOpen
    // writes its text.
    Edit_Ortalama = addTotalBox(g, QStringLiteral("Ortalama Gecikme :"));
    resize(1000, 480);
}

void TForm_EkHesap_Gecikenler::afterOpen()
{
    // Taken once, so that a load running past midnight still counts every line against the same
    // day.
    const QDate today = QDate::currentDate();
    std::vector<std::vector<QVariant>> rows;
    double total = 0, weighted = 0;
    for (const OverdueLine& l : readOverdueLines(data::ZELPData->ReadTransaction(), EkHesapRecordNo)) {
        const int days = dayCount(l.vade, today);
        rows.push_back({l.SATISFISRECORDNO, l.ISLEMTARIHI, l.VADETARIHI, days, l.ADI, l.ADET, l.FIYAT,
                        l.VADEFARKITOPLAMI, l.TOPLAM, l.TAHSILATTOPLAMI, l.kalan});
        total += platform::text::roundCents(l.kalan);
        // Larger debts weigh more. With 100 remaining at 10 days and 300 at 30 days, weighted is
        // 1000 + 9000 = 10000 and total is 400, giving 25 days where a plain average would give
        // 20.
        weighted += l.kalan * days;
    }
    // The rows are moved into the model, so the local vector must not be used after this.
    grid().model->setRows(kGecikenFields, std::move(rows));
    // With no lines, or nothing remaining, total is 0 and the division is skipped; the box shows
    // "0".
    Edit_Ortalama->setText(total > 0 ? formatTotal(TotalFormat::Amount, weighted / total) : QStringLiteral("0"));
}

std::optional<ListReport> TForm_EkHesap_Gecikenler::printForm() { return TForm_EkhesapGecikenlerQR(*this); }

ListReport TForm_EkhesapGecikenlerQR(const TForm_EkHesap_Gecikenler& list)
{
    ListReport r;
    r.heading = QStringLiteral("EK HESAP GECİKENLER LİSTESİ");
    r.jobTitle = list.windowTitle();
    // Ten columns with widths adding up to 186 go with this small type; widening one takes room
    // from the others.
    r.font.pointSize = 7;
    r.headerLines = list.baslik().printLines();
    r.columns = {{"Fiş  No", "RXSATISFISRECORDNO", 11, Align::Right},
                 {"Fiş  Tarih", "RXISLEMTARIHI", 15},
                 {"Vade Tarih", "RXVADETARIHI", 15},
                 {"G.Gün", "RXGGUN", 8, Align::Right},
                 {.title = "             Mal Adi          ", .field = "RXADI", .width = 44, .wordLength = data::kNameWordLength},
                 {" Adet ", "RXADET", 9, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"     Fiyat     ", "RXFIYAT", 21, Align::Right, kGecikenFiyat},
                 {"  Vade  Farkı  ", "RXVADEFARKITOPLAMI", 21, Align::Right, kGecikenMoney},
                 {"    Toplam     ", "RXTOPLAM", 21, Align::Right, kGecikenMoney},
                 {"     Odenen    ", "RXTAHSILATTOPLAMI", 21, Align::Right, kGecikenAdet}};
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // The average has no column of its own on paper, so it is printed as text under the wide name
    // column.
    r.totals = {{"RXADI", QStringLiteral("Ortalama Gecikme Süresi : ") + list.Edit_Ortalama->text()},
                {"RXTOPLAM", list.Edit_Toplam->text()}};
    return r;
}

QWidget* makeEkHesapGecikenler(const QVariantList& args)
{
    auto* w = new TForm_EkHesap_Gecikenler;
    // A missing argument gives an invalid QVariant, which toInt turns into 0. The number must be
    // set before the window loads, because afterOpen reads by it.
    w->EkHesapRecordNo = args.value(0).toInt();
    Form_EkHesap_Gecikenler = w;
    return w;
}

}  // namespace lists
