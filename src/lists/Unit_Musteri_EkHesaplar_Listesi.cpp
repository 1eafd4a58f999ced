/*
 * Shows one customer's sub-accounts in two tabs, figures and card data, under a header with the
 * customer's own card, and prints the figures. The record number given to the constructor drives
 * both statements and the header. fillHeader also keeps the account count and the title for later:
 * showPrintButton needs the count and printForm the title. buildTitle serves as the step after
 * loading, because it works out the discount percentage from the grid totals, which must be filled
 * by then.
 */
#include "lists/Unit_Musteri_EkHesaplar_Listesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/HesapListReads.h"
#include "platform/text/Money.h"
#include "shell/Openers.h"

#include <QLineEdit>
#include <QTabWidget>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

namespace musteriekhesaplar {

// Drill-down of both grids. A record number of zero or below opens nothing; the result is 0 either
// way.
int openEkHesapDetay(int ekHesapRecordNo)
{
    if (ekHesapRecordNo > 0)
        shell::open(shell::OpenerId::ShowEkHesapDetay, {ekHesapRecordNo});
    return 0;
}

}  // namespace musteriekhesaplar

TForm_Musteri_EkHesaplar_Listesi::TForm_Musteri_EkHesaplar_Listesi(int musteriRecordNo, QWidget* parent)
    : ListWindow(QStringLiteral("TForm_Musteri_EkHesaplar_Listesi"), QStringLiteral("Çiftçi Ek Hesaplar Listesi"),
                 Lifecycle::OnDemand, parent),
      m_musteri(musteriRecordNo)
{
    // Screen mask with the currency behind the amount; printForm uses a mask of its own without
    // it.
    const QString money = QStringLiteral(",.## TL");
    Edit_No = addHeaderBox(QStringLiteral("No :"), 60);
    Edit_Kodu = addHeaderBox(QStringLiteral("Kodu :"), 80);
    Edit_Adi = addHeaderBox(QStringLiteral("Çiftçi Adı :"), 180);
    Edit_Telefon = addHeaderBox(QStringLiteral("Telefon :"), 110);
    Edit_Cep = addHeaderBox(QStringLiteral("Cep :"), 110);
    Edit_Unvan = addHeaderBox(QStringLiteral("Unvanı :"), 180);
    Edit_Adres = addHeaderBox(QStringLiteral("Adresi :"), 220);
    Edit_IlIlce = addHeaderBox(QStringLiteral("İl / İlçe "), 160);
    Edit_HesapSayisi = addHeaderBox(QStringLiteral("Hesap Sayısı"), 50);
    // The tabs come before the grids because each grid is given its tab as the place to live.
    TabSheet_Hesaplar = addTab(QStringLiteral("Ek Hesap Hesaplar Listesi"));
    TabSheet_Bilgi = addTab(QStringLiteral("Ek Hesap Bilgi Listesi"));
    ListGrid& h = addGrid({{.field = "EH_ORTAK", .title = "Ortağı", .width = 150},
                           {.field = "KMS_ADI", .title = "Komisyoncu", .width = 150},
                           {.field = "SATIS", .title = "Satış Toplamı", .width = 110, .displayFormat = money},
                           {.field = "E_TAHSILAT", .title = "Ek Hesap Tah.", .width = 110, .displayFormat = money},
                           {.field = "K_TAHSILAT", .title = "Komisyoncu Tah.", .width = 110, .displayFormat = money},
                           {.field = "T_TAHSILAT", .title = "Toplam Tahsilat", .width = 110, .displayFormat = money},
                           {.field = "ISKONTO", .title = "Iskonto", .width = 90, .displayFormat = money},
                           {.field = "BAKIYE", .title = "Bakiye", .width = 110, .displayFormat = money},
                           {.field = "GECIKEN", .title = "Geciken", .width = 110, .displayFormat = money}},
                          TabSheet_Hesaplar);
    // The two grids name their key differently, EH_KAYIT_NO here and RECORD_NO below, but both
    // values go to openEkHesapDetay as the sub-account's record number.
    h.recordField = QStringLiteral("EH_KAYIT_NO");
    h.drillDown = &musteriekhesaplar::openEkHesapDetay;
    // buildStatements sets no separate totals statement for this grid, only the one that brings
    // the rows.
    h.totalsWithRows = true;
    Edit_Satis = addTotal(h, QStringLiteral("Satış :"), QStringLiteral("SATIS"), TotalFormat::Money);
    Edit_EkHesapTahsilat =
        addTotal(h, QStringLiteral("Ek Hesap Tah. :"), QStringLiteral("E_TAHSILAT"), TotalFormat::Money);
    Edit_KomisyoncuTahsilat =
        addTotal(h, QStringLiteral("Komisyoncu Tah. :"), QStringLiteral("K_TAHSILAT"), TotalFormat::Money);
    // buildTitle looks this total up by its field name T_TAHSILAT, and the discount total by
    // ISKONTO. Renaming either field here alone would leave the percentage box empty or at zero.
    Edit_Tahsilat = addTotal(h, QStringLiteral("Toplam Tahsilat :"), QStringLiteral("T_TAHSILAT"), TotalFormat::Money);
    Edit_Bakiye = addTotal(h, QStringLiteral("Bakiye :"), QStringLiteral("BAKIYE"), TotalFormat::Money);
    Edit_Geciken = addTotal(h, QStringLiteral("Geciken :"), QStringLiteral("GECIKEN"), TotalFormat::Money);
    Edit_Iskonto = addTotal(h, QStringLiteral("İskonto Toplamı :"), QStringLiteral("ISKONTO"), TotalFormat::Money);
    // A box without a field: no column is summed into it, and buildTitle writes its text.
    Edit_IskontoOrani = addTotalBox(h, QStringLiteral("%"));
    ListGrid& b = addGrid({{.field = "BARKODU", .title = "Kodu", .width = 90},
                           {.field = "ORTAK", .title = "Ortağı", .width = 150},
                           {.field = "DANISMAN_IS_ADI", .title = "Danışman", .width = 150},
                           {.field = "GRUP1", .title = "Ürün", .width = 90},
                           {.field = "GRUP2", .title = "Sezon", .width = 90},
                           {.field = "GRUP3", .title = "Mevki", .width = 90},
                           {.field = "DONUM", .title = "Dönüm", .width = 60},
                           {.field = "ARAZI", .title = "Arazi Durumu", .width = 90}},
                          TabSheet_Bilgi);
    b.recordField = QStringLiteral("RECORD_NO");
    b.drillDown = &musteriekhesaplar::openEkHesapDetay;
    // The print button depends on the visible tab, so it has to be worked out again at each
    // change.
    connect(tabs, &QTabWidget::currentChanged, this, [this] { showPrintButton(); });
    resize(1000, 560);
}

// Reads the card once and spreads it over the header boxes. It does not touch the print button
// itself; the new count takes effect at the next showPrintButton, which buildTitle or a tab change
// calls.
void TForm_Musteri_EkHesaplar_Listesi::fillHeader()
{
    const CustomerCard c = readCustomerCard(data::ZELPData->ReadTransaction(), m_musteri);
    Edit_No->setText(QString::number(c.no));
    Edit_Kodu->setText(c.kodu);
    Edit_Adi->setText(c.adiSoyadi);
    Edit_Telefon->setText(c.telefon);
    Edit_Cep->setText(c.cep);
    Edit_Unvan->setText(c.unvan);
    Edit_Adres->setText(c.adres);
    // Only the district is trimmed, so that padding does not push the slash away: "A  " and "B"
    // give "A / B". With both empty the box still shows the slash.
    Edit_IlIlce->setText(c.ilce.trimmed() + QStringLiteral(" / ") + c.sehir);
    Edit_HesapSayisi->setText(QString::number(c.hesapSayisi));
    m_hesapSayisi = c.hesapSayisi;
    m_unvan = c.unvan;
}

// The figures are limited by customer and branch filter, the card data by customer alone.
void TForm_Musteri_EkHesaplar_Listesi::buildStatements()
{
    hesaplar().statement = customerSubAccountsStatement(m_musteri, branchFilter());
    bilgi().statement = customerSubAccountCardsStatement(m_musteri);
}

// Returns an empty title; the work lies in the percentage box and the print button.
QString TForm_Musteri_EkHesaplar_Listesi::buildTitle()
{
    // The discount share of the collections, shown when there are any.
    double iskonto = 0;
    double tahsilat = 0;
    // A total that is not found leaves its variable at 0, and a zero collection then clears the
    // box below.
    for (const ListTotal& t : hesaplar().totals) {
        if (t.field == u"ISKONTO")
            iskonto = t.value;
        if (t.field == u"T_TAHSILAT")
            tahsilat = t.value;
    }
    // The test also guards the division. A discount of 50 on collections of 1000 gives 50 * 100 /
    // 1000 = 5; with collections of zero or less the box is emptied, so no percentage of an
    // earlier load remains.
    Edit_IskontoOrani->setText(platform::text::centsGreater(tahsilat, 0)
                                   ? formatTotal(TotalFormat::Amount, iskonto * 100 / tahsilat)
                                   : QString());
    showPrintButton();
    return {};
}

// Printing covers the figures tab only, so the button is hidden on the card tab. On the figures
// tab it stays visible but disabled when the card counts no sub-accounts.
void TForm_Musteri_EkHesaplar_Listesi::showPrintButton()
{
    Btn_Yazdir->setVisible(tabs->currentWidget() == TabSheet_Hesaplar);
    Btn_Yazdir->setEnabled(m_hesapSayisi > 0);
}

// Builds the report from the first grid's fields. E_TAHSILAT is on screen but not on paper,
// neither as a column nor as a total.
std::optional<ListReport> TForm_Musteri_EkHesaplar_Listesi::printForm()
{
    const QString money = QStringLiteral(",0.00");
    ListReport r;
    r.heading = QStringLiteral("MÜŞTERİ EK HESAPLARI LİSTESİ");
    r.jobTitle = windowTitle();
    QString line = QStringLiteral("Müşteri No: ") + Edit_No->text() + QStringLiteral("  ") + Edit_Adi->text();
    // The title is added only when it differs from the name after trimming, so a customer whose
    // title repeats the name is not printed twice.
    if (m_unvan.trimmed() != Edit_Adi->text().trimmed())
        line += QStringLiteral("  ") + m_unvan;
    r.headerLines = {line};
    // The column widths add up to 218, more than in the stock and customer prints, which set no
    // orientation.
    r.orientation = QPageLayout::Landscape;
    r.columns = {{.title = "ORTAK", .field = "EH_ORTAK", .width = 40, .wordLength = data::kNameWordLength},
                 {.title = "KOMİSYONCU", .field = "KMS_ADI", .width = 36, .wordLength = data::kNameWordLength},
                 {"SATIS", "SATIS", 24, Align::Right, money},
                 {"Komisyoncu Tah.", "K_TAHSILAT", 24, Align::Right, money},
                 {"Toplam Tahsilat", "T_TAHSILAT", 24, Align::Right, money},
                 {"İskonto", "ISKONTO", 22, Align::Right, money},
                 {"Bakiye", "BAKIYE", 24, Align::Right, money},
                 {"Geciken", "GECIKEN", 24, Align::Right, money}};
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // The sums are the texts of the total boxes, not new calculations, so the paper shows exactly
    // what the window shows, in the format of the boxes.
    r.totals = {{"SATIS", Edit_Satis->text()},         {"K_TAHSILAT", Edit_KomisyoncuTahsilat->text()},
                {"T_TAHSILAT", Edit_Tahsilat->text()}, {"ISKONTO", Edit_Iskonto->text()},
                {"BAKIYE", Edit_Bakiye->text()},       {"GECIKEN", Edit_Geciken->text()}};
    return r;
}

QWidget* makeMusteriEkHesaplarListesi(const QVariantList& args)
{
    // value(0) yields an invalid QVariant for an empty list and toInt turns that into 0, so a
    // missing argument opens the window for customer number 0.
    return new TForm_Musteri_EkHesaplar_Listesi(args.value(0).toInt());
}

}  // namespace lists
