#include "reports/Unit_Gunluk_mal_AlislarR.h"

#include "data/TextLengths.h"
#include "lists/engine/GoodsReportReads.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"
#include "reports/engine/BatchLists.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace reports {

using lists::ListGrid;
using lists::TotalFormat;
using platform::report::Align;
using platform::report::ListReport;
using platform::ui::GridColumn;

QPointer<TForm_GunlukMalAlislarR> Form_GunlukMalAlislarR;

namespace gunlukalis {

const QString kTutar = QStringLiteral(",0.00");
const QString kTarih = QStringLiteral("dd.mm.yyyy");

}  // namespace gunlukalis

TForm_GunlukMalAlislarR::TForm_GunlukMalAlislarR()
    : ListWindow(QStringLiteral("TForm_GunlukMalAlislarR"), QStringLiteral("Günlük Mal Alışlar Listesi"),
                 Lifecycle::OnDemand)
{
    using gunlukalis::kTarih;
    using gunlukalis::kTutar;
    Tarihler = addDateRange(false, QStringLiteral("İlk Tarih"), QStringLiteral("Son Tarih"));
    Grup1Sec = addLookupCombo(nullptr, QStringLiteral("Grup 1:"),
                              [](platform::db::ReadHandle r) { return lists::readGoodsGroupNames(r, 1); });
    Grup2Sec = addLookupCombo(nullptr, QStringLiteral("Grup 2:"),
                              [](platform::db::ReadHandle r) { return lists::readGoodsGroupNames(r, 2); });
    ListGrid& g = addGrid({{.field = "RECORD_NO", .title = "Fiş No", .width = 60, .visible = false},
                           {.field = "FATURANO", .title = "Fatura No", .width = 70},
                           {.field = "FATURATARIHI", .title = "Tarih", .width = 75, .displayFormat = kTarih},
                           {.field = "FIRMAD", .title = "Firma", .width = 150},
                           {.field = "MALAD", .title = "Mal Adı", .width = 150},
                           {.field = "GRUP1", .title = "Grup 1", .width = 90},
                           {.field = "GRUP2", .title = "Grup 2", .width = 90},
                           {.field = "ADET", .title = "Adet", .width = 70, .displayFormat = platform::text::kQuantityMask, .tag = 1},
                           {.field = "KDVORANI", .title = "KDV Oranı", .width = 60, .tag = 2},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = kTutar, .tag = 1},
                           {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = kTutar, .tag = 1},
                           {.field = "SARZNUMARASI", .title = "Şarj No", .width = 80},
                           {.field = "IMALTARIHI", .title = "İmal Tarh", .width = 75, .displayFormat = kTarih},
                           {.field = "SONKULLANMATARIHI", .title = "Son Kul Tarh", .width = 75,
                            .displayFormat = kTarih}});
    // Read at every load, never written.
    platform::ui::bindLayoutFile(g.grid, this, QStringLiteral("ZELP.P34"), platform::ui::LayoutLoad::OnEveryShow,
                                 platform::ui::LayoutSave::Never);
    g.totalsPanel->insertWidget(0, new QLabel(QStringLiteral("Satış Toplamları :"), this));
    Edit_GenelToplam = addTotal(g, QStringLiteral("Genel Toplam"), QStringLiteral("TOPLAM"), TotalFormat::Amount);
    Edit_Sayisi = addTotal(g, QStringLiteral("Sayısı"), QString(), TotalFormat::Count);
    Edit_Adet = addTotal(g, QStringLiteral("Adet"), QStringLiteral("ADET"), TotalFormat::Quantity);
    resize(1000, 520);
}

void TForm_GunlukMalAlislarR::buildStatements()
{
    grid().statement = dailyPurchasesStatement(Tarihler.firstDate(), Tarihler.lastDate(), Grup1Sec->currentText(),
                                               Grup2Sec->currentText());
}

QString TForm_GunlukMalAlislarR::buildTitle()
{
    return platform::text::FormatDateTime(QStringLiteral("dd.mm.yy"), Tarihler.firstDate()) + QStringLiteral(" ile ")
           + platform::text::FormatDateTime(QStringLiteral("dd.mm.yy"), Tarihler.lastDate())
           + QStringLiteral(" tarihleri arası mal alışlarının listesi ");
}

std::optional<ListReport> TForm_GunlukMalAlislarR::printForm() { return TForm_GunlukMalAlislarRQR(*this); }

ListReport TForm_GunlukMalAlislarRQR(const TForm_GunlukMalAlislarR& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    const QString f = gunlukalis::kTutar;
    const QString d = QStringLiteral("dd-mm-yy");
    r.columns = {{QStringLiteral("Fiş No"), "FATURANO", 14},
                 {QStringLiteral(" Tarih  "), "FATURATARIHI", 16, Align::Left, d},
                 {.title = QStringLiteral("        Firma  Adı           "), .field = "FIRMAD", .width = 34, .wordLength = data::kNameWordLength},
                 {.title = QStringLiteral("               Mal Adı           "), .field = "MALAD", .width = 34, .wordLength = data::kNameWordLength},
                 {QStringLiteral(" Adet "), "ADET", 14, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {QStringLiteral("    Fiyat    "), "FIYAT", 18, Align::Right, f},
                 {QStringLiteral("KDV"), "KDVORANI", 8, Align::Right},
                 {QStringLiteral("    Toplam     "), "TOPLAM", 20, Align::Right, f},
                 {.title = QStringLiteral("Sarj Numarası "), .field = "SARZNUMARASI", .width = 18, .codeLength = data::kSarzNoLength},
                 {QStringLiteral("İmal Trh "), "IMALTARIHI", 14, Align::Left, d},
                 {QStringLiteral("S.Kul.Trh "), "SONKULLANMATARIHI", 14, Align::Left, d}};
    r.summaryLabel = QStringLiteral("Sayı : ") + list.Edit_Sayisi->text();
    r.totals = {{"TOPLAM", QStringLiteral("TOPLAM : ") + list.Edit_GenelToplam->text()}};
    return r;
}

QWidget* makeGunlukMalAlislarR(const QVariantList&)
{
    auto* w = new TForm_GunlukMalAlislarR;
    Form_GunlukMalAlislarR = w;
    return w;
}

}  // namespace reports
