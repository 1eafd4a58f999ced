/*
 * Lists the sub-accounts of one agent through a single statement whose filters are two check
 * boxes. The constructor sets up the grid, its totals and the ways to the detail windows, and
 * buildStatements turns the agent's number and the state of the boxes into the statement. The
 * totals are tied to columns by field name, and printForm copies their text, so screen and paper
 * show the same sums. The agent's number, name and telephone come from the base class, which the
 * constructor gives the record number.
 */
#include "lists/Unit_Komisyoncu_EkHesaplar_Listesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/HesapListReads.h"
#include "shell/Openers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

namespace komisyoncuekhesaplar {

// Has the signature the grid's drillDown takes. The result is the constant 0, whatever the opened
// window does.
int openEkHesapDetay(int ekHesapRecordNo)
{
    shell::open(shell::OpenerId::ShowEkHesapDetay, {ekHesapRecordNo});
    return 0;
}

}  // namespace komisyoncuekhesaplar

TForm_Komisyoncu_EkHesaplar_Listesi::TForm_Komisyoncu_EkHesaplar_Listesi(int komisyoncuRecordNo, QWidget* parent)
    : KomisyoncuListesi(QStringLiteral("TForm_Komisyoncu_EkHesaplar_Listesi"),
                        QStringLiteral("Komisyoncu Ek Hesaplar Listesi"), komisyoncuRecordNo, Kart::HalNo,
                        parent)
{
    // The mask for the screen, with the currency; printForm uses one without it, to fit narrower
    // columns of figures.
    const QString money = QStringLiteral(",.## TL");
    // Both boxes must exist before buildStatements runs, since it reads them without a null test.
    CB_Bakiye = addOption(QStringLiteral("Bakiyesi Olanlar"), false, true);
    CB_Geciken = addOption(QStringLiteral("Geciken Borcu Olanlar"), false, true);
    Btn_EkHesaplar = new QPushButton(QStringLiteral("Ek hesaplar Listesi"), this);
    filterPanel()->addWidget(Btn_EkHesaplar);
    // The agent's number is read at the click, not when the connection is made. With this as
    // context the connection ends with the window, so the captured pointer cannot outlive it.
    connect(Btn_EkHesaplar, &QPushButton::clicked, this, [this] {
        shell::open(shell::OpenerId::ShowKomisyoncuEkHesaplarDetay, {m_komisyoncu});
    });
    ListGrid& g = addGrid(
        {{.field = "MUSTERIRECORDID", .title = "Müşteri No", .width = 60},
         {.field = "MUSTERIADISOYADI", .title = "Adı Soyadı", .width = 180},
         {.field = "BARKODU", .title = "Barkodu", .width = 90},
         {.field = "EKHESAPORTAK", .title = "Ortağı", .width = 140},
         {.field = "TUMSATISLAR", .title = "Satış Toplamı", .width = 110, .displayFormat = money, .tag = 1},
         {.field = "MUSTERIDENTAHSILATLAR", .title = "Ek Hesap Tah.", .width = 110, .displayFormat = money, .tag = 1},
         {.field = "KOMISYONCUDANTAHSILATLAR", .title = "Komisyoncu Tah.", .width = 110, .displayFormat = money,
          .tag = 1},
         {.field = "TUMTAHSILATLAR", .title = "Toplam Tahsilat", .width = 110, .displayFormat = money, .tag = 1},
         {.field = "BAKIYE", .title = "Bakiye", .width = 110, .displayFormat = money, .tag = 1},
         {.field = "GECIKEN", .title = "Geciken", .width = 110, .displayFormat = money, .tag = 1}});
    // This field is not among the columns: the customer number shown in the first one is a
    // different value and would open the wrong sub-account if used here.
    g.recordField = QStringLiteral("EKHESAPRECORDNO");
    g.drillDown = &komisyoncuekhesaplar::openEkHesapDetay;
    g.totalsWithRows = true;
    // Each total is bound to a column by its field name, so a field renamed in the statement has
    // to be renamed in the column, here and in printForm.
    Edit_Satis = addTotal(g, QStringLiteral("Satış :"), QStringLiteral("TUMSATISLAR"), TotalFormat::Money);
    Edit_EkHesapTahsilat = addTotal(g, QStringLiteral("Ek Hesap Tah. :"), QStringLiteral("MUSTERIDENTAHSILATLAR"),
                                    TotalFormat::Money);
    Edit_KomisyoncuTahsilat = addTotal(g, QStringLiteral("Komisyoncu Tah. :"),
                                       QStringLiteral("KOMISYONCUDANTAHSILATLAR"), TotalFormat::Money);
    Edit_Tahsilat = addTotal(g, QStringLiteral("Toplam Tahsilat :"), QStringLiteral("TUMTAHSILATLAR"), TotalFormat::Money);
    Edit_Bakiye = addTotal(g, QStringLiteral("Bakiye :"), QStringLiteral("BAKIYE"), TotalFormat::Money);
    Edit_Geciken = addTotal(g, QStringLiteral("Geciken :"), QStringLiteral("GECIKEN"), TotalFormat::Money);
    resize(1000, 520);
}

void TForm_Komisyoncu_EkHesaplar_Listesi::buildStatements()
{
    // The balance flag comes before the overdue flag; both are plain bools, so a swap would
    // compile and filter wrongly. TForm_Komisyoncu_Gecikenler calls the same function with false,
    // true to get only the overdue sub-accounts.
    grid().statement = agentSubAccountsStatement(m_komisyoncu, CB_Bakiye->isChecked(), CB_Geciken->isChecked());
}

// Builds the report from the loaded window. The columns are a selection: barcode and total
// collections stay on the screen, and the agent's collections come before those of the
// sub-account, the reverse of the grid.
std::optional<ListReport> TForm_Komisyoncu_EkHesaplar_Listesi::printForm()
{
    const QString money = QStringLiteral(",0.00");
    ListReport r;
    r.heading = QStringLiteral("KOMİSYONCUYA BAĞLI MÜSTAHSİLLER LİSTESİ");
    r.jobTitle = windowTitle();
    r.headerLines = {QStringLiteral("Komisyoncu No: ") + Edit_No->text() + QStringLiteral("  ") + Edit_Adi->text()
                     + QStringLiteral("  Tel : ") + Edit_Telefon->text()};
    r.columns = {{"No", "MUSTERIRECORDID", 12, Align::Right},
                 {.title = "MÜŞTERİ ADI", .field = "MUSTERIADISOYADI", .width = 40, .wordLength = data::kNameWordLength},
                 {.title = "ORTAK", .field = "EKHESAPORTAK", .width = 30, .wordLength = data::kNameWordLength},
                 {"SATIS", "TUMSATISLAR", 22, Align::Right, money},
                 {"Komisyoncu Tah.", "KOMISYONCUDANTAHSILATLAR", 22, Align::Right, money},
                 {"EkHesap Tahsil.", "MUSTERIDENTAHSILATLAR", 22, Align::Right, money},
                 {"Bakiye", "BAKIYE", 22, Align::Right, money},
                 {"Geciken", "GECIKEN", 22, Align::Right, money}};
    r.orientation = QPageLayout::Landscape;
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // Each text is keyed by the field of its column, not by position, so the order here need not
    // follow the columns. The texts keep the format of the boxes.
    r.totals = {{"TUMSATISLAR", Edit_Satis->text()},
                {"KOMISYONCUDANTAHSILATLAR", Edit_KomisyoncuTahsilat->text()},
                {"MUSTERIDENTAHSILATLAR", Edit_EkHesapTahsilat->text()},
                {"BAKIYE", Edit_Bakiye->text()},
                {"GECIKEN", Edit_Geciken->text()}};
    return r;
}

QWidget* makeKomisyoncuEkHesaplarListesi(const QVariantList& args)
{
    // With an empty argument list value(0) is an invalid QVariant and toInt gives 0, so the window
    // is then built for agent number 0 without an error.
    return new TForm_Komisyoncu_EkHesaplar_Listesi(args.value(0).toInt());
}

}  // namespace lists
