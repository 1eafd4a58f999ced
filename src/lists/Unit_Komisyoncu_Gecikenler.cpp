/*
 * Shows an agent's overdue debt in two tabs fed in different ways: the sale lines are read and put
 * into an in-memory grid, the sub-accounts come from a statement. buildStatements prepares the
 * second, and afterOpen then fills the first, computes the remaining total with its average delay,
 * and sums the opened sub-account rows into m_sums. The print lists the sub-accounts and combines
 * both sources, with column totals from m_sums and the average delay from the sale lines.
 * afterOpen therefore has to run before a print.
 */
#include "lists/Unit_Komisyoncu_Gecikenler.h"

#include "data/TextLengths.h"
#include "platform/text/Money.h"
#include "platform/text/NumberFormat.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/HesapListReads.h"
#include "shell/Openers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

namespace komisyoncugecikenler {

// Position pairs these names with the values pushed in afterOpen, fifteen on each side. A name
// added in the middle without its value shifts the columns after it. EKHESAPRECORDNO has no
// column.
const QStringList kFields{"MUSTERINO", "MUSTERIADI", "ORTAK",  "SATISFISRECORDNO", "ISLEMTARIHI",
                          "VADETARIHI", "GGUN",      "MALADI", "ADET",             "FIYAT",
                          "VADEFARKI",  "TOPLAM",    "ODENEN", "KALAN",            "EKHESAPRECORDNO"};

// Leads to the overdue list of the sub-account, not to its detail window as in the plain
// sub-account list.
int openEkHesapGecikenler(int ekHesapRecordNo)
{
    shell::open(shell::OpenerId::ShowEkHesapGecikenler, {ekHesapRecordNo});
    return 0;
}

}  // namespace komisyoncugecikenler

TForm_Komisyoncu_Gecikenler::TForm_Komisyoncu_Gecikenler(int komisyoncuRecordNo)
    : KomisyoncuListesi(QStringLiteral("TForm_Komisyoncu_Gecikenler"), QStringLiteral("Komisyoncu Gecikenler Listesi"),
                        komisyoncuRecordNo, Kart::Cep)
{
    const QString money = QStringLiteral(",.## TL");

    TabSheet_Mallar = addTab(QStringLiteral("Vadesi Geçen Malların Listesi"));
    TabSheet_EkHesaplar = addTab(QStringLiteral("Geciken Borcu Olan EkHesaplar"));
    // The order of the two addGrid calls matters: mallar() is grid(0) and ekHesaplar() is grid(1),
    // so swapping them would send the sale lines to the wrong grid.
    ListGrid& m = addGrid({{.field = "MUSTERINO", .title = "Müşteri No", .width = 60},
                           {.field = "MUSTERIADI", .title = "Adı Soyadı", .width = 170},
                           {.field = "ORTAK", .title = "Ortak", .width = 130},
                           {.field = "SATISFISRECORDNO", .title = "Fiş No", .width = 55},
                           {.field = "ISLEMTARIHI", .title = "Tarih", .width = 75},
                           {.field = "VADETARIHI", .title = "Vade", .width = 75},
                           {.field = "GGUN", .title = "G.Gün", .width = 45},
                           {.field = "MALADI", .title = "Mal Adı", .width = 150},
                           {.field = "ADET", .title = "Adet", .width = 50, .displayFormat = platform::text::kQuantityMask},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = money},
                           {.field = "VADEFARKI", .title = "Vade Farkı", .width = 80, .displayFormat = money, .tag = 1},
                           {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = money, .tag = 1},
                           {.field = "ODENEN", .title = "Ödenen", .width = 90, .displayFormat = money, .tag = 1},
                           {.field = "KALAN", .title = "Kalan", .width = 90, .displayFormat = money, .tag = 1}},
                          TabSheet_Mallar);
    // This grid gets no statement; its rows are set in afterOpen, because the delay in days is
    // worked out there and not read.
    m.inMemory = true;
    ListGrid& e = addGrid({{.field = "MUSTERIRECORDID", .title = "Müşteri No", .width = 60},
                           {.field = "MUSTERIADISOYADI", .title = "Adı Soyadı", .width = 180},
                           {.field = "EKHESAPORTAK", .title = "Ortak", .width = 140},
                           {.field = "TUMSATISLAR", .title = "Satış", .width = 110, .displayFormat = money, .tag = 1},
                           {.field = "TUMTAHSILATLAR", .title = "Tahsilat", .width = 110, .displayFormat = money,
                            .tag = 1},
                           {.field = "BAKIYE", .title = "Bakiye", .width = 110, .displayFormat = money, .tag = 1},
                           {.field = "GECIKEN", .title = "Geciken", .width = 110, .displayFormat = money, .tag = 1},
                           {.field = "MUSTERITELEFON", .title = "Telefon", .width = 100}},
                          TabSheet_EkHesaplar);
    e.recordField = QStringLiteral("EKHESAPRECORDNO");
    e.drillDown = &komisyoncugecikenler::openEkHesapGecikenler;
    // The figures stand under both tabs.
    Edit_Toplam = addTotalBox(m, QStringLiteral("Toplam :"));
    // The sub-account tab needs its own pair of boxes, as a total box belongs to one grid.
    // afterOpen copies the texts across.
    Edit_Ortalama = addTotalBox(m, QStringLiteral("Ortalama Gecikme :"));
    m_ekHesapToplam = addTotalBox(e, QStringLiteral("Toplam :"));
    m_ekHesapOrtalama = addTotalBox(e, QStringLiteral("Ortalama Gecikme :"));
    // "Yazdır" prints the sub-accounts: not while the lines are shown.
    connect(tabs, &QTabWidget::currentChanged, this,
            [this](int) { Btn_Yazdir->setEnabled(tabs->currentWidget() != TabSheet_Mallar); });
    resize(1100, 560);
}

void TForm_Komisyoncu_Gecikenler::buildStatements()
{
    // Always asks for overdue sub-accounts and leaves the balance filter off; the user has no
    // choice here, unlike in TForm_Komisyoncu_EkHesaplar_Listesi.
    ekHesaplar().statement = agentSubAccountsStatement(m_komisyoncu, false, true);
}

// Works in two passes: the sale lines give the rows, the total and the average, then the opened
// sub-account model gives the sums for the print.
void TForm_Komisyoncu_Gecikenler::afterOpen()
{
    // Taken once, so that lines read around midnight are still measured against the same day.
    const QDate today = QDate::currentDate();
    std::vector<std::vector<QVariant>> rows;
    double remaining = 0, weighted = 0;
    for (const AgentOverdueLine& l : readAgentOverdueLines(data::ZELPData->ReadTransaction(), m_komisyoncu)) {
        const int days = dayCount(l.vade, today);
        rows.push_back({l.musteriNo, l.musteriAdi, l.ortak, l.satisFisRecordNo, l.tarih, l.vade, days, l.malAdi,
                        l.adet, l.fiyat, l.vadeFarki, l.toplam, l.tahsilat, l.kalan, l.ekHesapRecordNo});
        // Rounding per line makes the total equal the sum of the cents shown.
        remaining += platform::text::roundCents(l.kalan);
        // Larger debts weigh more in the average. For 100 left over 10 days and 300 left over 30
        // days this gives 1000 + 9000 = 10000, and 10000 / 400 = 25 days, where a plain mean would
        // say 20.
        weighted += l.kalan * days;
    }
    mallar().model->setRows(komisyoncugecikenler::kFields, std::move(rows));
    Edit_Toplam->setText(formatTotal(TotalFormat::Money, remaining));
    // The test also keeps an empty list, or one with nothing left to pay, from dividing by zero.
    Edit_Ortalama->setText(remaining > 0 ? formatTotal(TotalFormat::Count, weighted / remaining)
                                         : QStringLiteral("0"));
    m_ekHesapToplam->setText(Edit_Toplam->text());
    m_ekHesapOrtalama->setText(Edit_Ortalama->text());

    // Cleared first, because a reload would otherwise add to the sums of the previous one.
    m_sums = {};
    platform::ui::QueryModel& e = *ekHesaplar().model;
    // rowCount covers only the rows fetched so far, so without this call a long list would give
    // sums that are too small.
    e.fetchAll();
    for (int row = 0; row < e.rowCount(); ++row) {
        // Rounds each value before adding. Two amounts of 10.004 give 20.00, matching two printed
        // rows of 10.00, while rounding their sum would give 20.01.
        const auto cents = [&](const char* field) { return platform::text::roundCents(e.value(row, QLatin1String(field)).toDouble()); };
        m_sums.satis += cents("TUMSATISLAR");
        // Total collections are built from the two parts, each rounded, although the report column
        // they stand under is TUMTAHSILATLAR.
        m_sums.tahsilat += cents("MUSTERIDENTAHSILATLAR") + cents("KOMISYONCUDANTAHSILATLAR");
        m_sums.bakiye += cents("BAKIYE");
        m_sums.geciken += cents("GECIKEN");
    }
}

std::optional<ListReport> TForm_Komisyoncu_Gecikenler::printForm() { return TForm_KomisyoncuGecikenlerQR(*this); }

// Its fields belong to the sub-account grid, which printRows supplies as the row source; names
// from kFields would not match here.
ListReport TForm_KomisyoncuGecikenlerQR(const TForm_Komisyoncu_Gecikenler& list)
{
    const QString money = QStringLiteral(",0.00");
    ListReport r;
    r.heading = QStringLiteral("KOMİSYONCUYA BAĞLI MÜSTAHSİLLER LİSTESİ");
    r.title = QStringLiteral("KOMİSYONCUYA BAĞLI GECİKEN BORCU OLAN MÜSTAHSİLLERİN  LİSTESİ");
    r.jobTitle = list.windowTitle();
    r.headerLines = {QStringLiteral("Komisyoncu No: ") + list.Edit_No->text() + QStringLiteral("  ")
                     + list.Edit_Adi->text() + QStringLiteral("  Tel : ") + list.Edit_Telefon->text()};
    r.orientation = QPageLayout::Landscape;
    r.columns = {{"No", "MUSTERIRECORDID", 12, Align::Right},
                 {.title = "MÜŞTERİ ADI", .field = "MUSTERIADISOYADI", .width = 44, .wordLength = data::kNameWordLength},
                 {.title = "ORTAK", .field = "EKHESAPORTAK", .width = 36, .wordLength = data::kNameWordLength},
                 {"SATIS", "TUMSATISLAR", 26, Align::Right, money},
                 {"Toplam Tahsilat", "TUMTAHSILATLAR", 26, Align::Right, money},
                 {"Bakiye", "BAKIYE", 26, Align::Right, money},
                 {"Geciken", "GECIKEN", 26, Align::Right, money}};
    const auto& s = list.sums();
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // The sums are formatted here because the sub-account grid has no box per column to copy from,
    // unlike the other agent lists.
    r.totals = {{"TUMSATISLAR", formatTotal(TotalFormat::Money, s.satis)},
                {"TUMTAHSILATLAR", formatTotal(TotalFormat::Money, s.tahsilat)},
                {"BAKIYE", formatTotal(TotalFormat::Money, s.bakiye)},
                {"GECIKEN", formatTotal(TotalFormat::Money, s.geciken)}};
    // The average is the one over the sale lines, so it is not derived from the printed rows.
    r.summaryLines = {QStringLiteral("Ortalama Geciken Süre : ") + list.Edit_Ortalama->text()};
    return r;
}

QWidget* makeKomisyoncuGecikenler(const QVariantList& args)
{
    // A missing argument becomes 0 by way of an invalid QVariant, and the window is built for that
    // number.
    return new TForm_Komisyoncu_Gecikenler(args.value(0).toInt());
}

}  // namespace lists
