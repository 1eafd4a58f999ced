#include "lists/Unit_Yazarkasa_Cikis.h"
#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"
#include "lists/engine/SaleSlipListReads.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

QPointer<TForm_Yazarkasa_Cikis> Form_Yazarkasa_Cikis;

namespace {

const QString kSayi = QStringLiteral(",0.00");

}  // namespace

TForm_Yazarkasa_Cikis::TForm_Yazarkasa_Cikis()
    : ListWindow(QStringLiteral("TForm_Yazarkasa_Cikis"), QStringLiteral("Günlük Yazar Kasa Çıkışlar"),
                 Lifecycle::OnDemand)
{
    Tarihler = addDateRange(false, QStringLiteral("İlk Tarih"), QStringLiteral("Son Tarih"));
    ListGrid& g = addGrid({{.field = "FATURATARIHI", .title = "Tarih", .width = 75},
                           {.field = "ADSOY", .title = "Adı Soyadı", .width = 180},
                           {.field = "ADI", .title = "Mal Adı", .width = 200},
                           {.field = "ADET", .title = "ADET", .width = 70, .displayFormat = platform::text::kQuantityMask, .tag = 2},
                           {.field = "FIYAT", .title = "FIYAT", .width = 90, .displayFormat = kSayi, .tag = 2},
                           {.field = "TOPLAM", .title = "TOPLAM", .width = 100, .displayFormat = kSayi, .tag = 2}});
    // Read at every show, never written: the file belongs to the daily goods sales.
    platform::ui::bindLayoutFile(g.grid, this, QStringLiteral("ZELP.P33"), platform::ui::LayoutLoad::OnEveryShow,
                                 platform::ui::LayoutSave::Never);
    Label_Baslik = new QLabel(this);
    g.totalsPanel->insertWidget(0, Label_Baslik);
    Edit_Sayisi = addTotal(g, QStringLiteral("Sayısı"), QString(), TotalFormat::Count);
    Edit_GenelToplam = addTotal(g, QStringLiteral("Genel Toplam"), QStringLiteral("TOPLAM"), TotalFormat::Money);
    resize(820, 480);
}

void TForm_Yazarkasa_Cikis::buildStatements()
{
    grid().statement = cashRegisterLinesStatement(Tarihler.firstDate(), Tarihler.lastDate());
}

QString TForm_Yazarkasa_Cikis::buildTitle()
{
    const QString t =
        dateRangeTitle(Tarihler.firstDate(), Tarihler.lastDate(), QStringLiteral("yazar kasa çıkışlar listesi "));
    Label_Baslik->setText(t);
    return t;
}

std::optional<ListReport> TForm_Yazarkasa_Cikis::printForm() { return TForm_YazarkasaCikisQR(*this); }

ListReport TForm_YazarkasaCikisQR(const TForm_Yazarkasa_Cikis& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.columns = {{" Tarih  ", "FATURATARIHI", 16, Align::Left, QStringLiteral("dd-mm-yy")},
                 {.title = "        Müşteri  Adı           ", .field = "ADSOY", .width = 50, .wordLength = data::kNameWordLength},
                 {.title = "               Mal Adı           ", .field = "ADI", .width = 55, .wordLength = data::kNameWordLength},
                 {" Adet ", "ADET", 14, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"         Fiyat        ", "FIYAT", 25, Align::Right, kSayi},
                 {"    Toplam     ", "TOPLAM", 25, Align::Right, kSayi}};
    r.summaryLabel = QStringLiteral("Sayı : ") + list.Edit_Sayisi->text();
    r.totals = {{"TOPLAM", QStringLiteral("Genel Toplam : ") + list.Edit_GenelToplam->text()}};
    return r;
}

QWidget* makeYazarkasaCikis(const QVariantList&)
{
    auto* w = new TForm_Yazarkasa_Cikis;
    Form_Yazarkasa_Cikis = w;
    return w;
}

}  // namespace lists
