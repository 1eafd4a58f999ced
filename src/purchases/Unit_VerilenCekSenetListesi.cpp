/*
 * Shows the open cheques and notes given out, in one grid with totals below, and turns the same
 * list into a printed report. The constructor sets up the filters, the grid and the total boxes;
 * buildStatements then turns the filters into the grid's query, and buildTitle puts the same
 * choices into words. A double click hands the paper to the closing window, after which the grid
 * loads again. The report takes its totals from the window's boxes, so the list has to be loaded
 * before it is printed.
 */
#include "purchases/Unit_VerilenCekSenetListesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "purchases/engine/GivenPaperLists.h"
#include "shell/Openers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace purchases {

using lists::TotalFormat;
using platform::report::Align;
using platform::report::ListReport;

namespace verilen_liste {
// Shared by the grid and the print form, so that the amount column looks the same on screen and on
// paper.
const QString kMoney = QStringLiteral(",0.00");
}

TForm_VerilenCekSenetListesi::TForm_VerilenCekSenetListesi()
    : ListWindow(QStringLiteral("TForm_VerilenCekSenetListesi"), QStringLiteral("Verilen Çek Senet Listesi"),
                 Lifecycle::OnDemand)
{
    TarihAraligi = addDateRange(true);
    // buildStatements and buildTitle read id 0 as cheques, 1 as notes and anything else as both,
    // so the captions have to keep this order.
    RadioGroup_Tur = addRadioGroup(QStringLiteral(" Türleri "),
                                   {QStringLiteral("Çekler"), QStringLiteral("Senetler"), QStringLiteral("Çek / Senetler")},
                                   2, true);
    using verilen_liste::kMoney;
    lists::ListGrid& g = addGrid({{.field = "ISLEMTARIHI", .title = "İşlem Tarihi", .width = 75},
                                  {.field = "VADE_", .title = "Vade", .width = 75},
                                  {.field = "TUR_", .title = "Tür", .width = 45},
                                  {.field = "EVRAKNO_", .title = "Evrak No", .width = 70},
                                  {.field = "BANKA_ADI", .title = "Banka", .width = 120},
                                  {.field = "ADI_", .title = "Verildiği Yer", .width = 160},
                                  {.field = "KALAN_", .title = "Meblağ", .width = 95, .displayFormat = kMoney}});
    g.totalsWithRows = true;
    g.recordField = QStringLiteral("CS_REC_");
    g.reloadAfterDrillDown = true;
    // The 1 is the mode in which TForm_VerilenOdemeyiKapatma takes the number for a paper; any
    // other value would make it look for a cash or transfer payment under that number.
    g.drillDown = [](int paper) {
        shell::open(shell::OpenerId::ShowVerilenOdemeyiKapatma, {paper, 1});
        return 0;
    };
    Edit_CekToplam = addTotal(g, QStringLiteral("Çekler"), QStringLiteral("CEK_KALAN"), TotalFormat::Amount);
    Edit_SenetToplam = addTotal(g, QStringLiteral("Senetler"), QStringLiteral("SENET_KALAN"), TotalFormat::Amount);
    Edit_Toplam = addTotal(g, QStringLiteral("Toplam"), QStringLiteral("KALAN_"), TotalFormat::Amount);
    Edit_CekAdet = addTotal(g, QStringLiteral("Adet Çek"), QStringLiteral("CEK_ADET"), TotalFormat::Count);
    Edit_SenetAdet = addTotal(g, QStringLiteral("Adet Senet"), QStringLiteral("SENET_ADET"), TotalFormat::Count);
    Edit_Adet = addTotal(g, QStringLiteral("Adet"), QString(), TotalFormat::Count);
    // Printing is a right of its own: without this option the list can still be viewed but the
    // button stays off.
    Btn_Yazdir->setEnabled(data::dm().Options.flag(QStringLiteral("ODEME_LISTE_YAZ")));
    resize(900, 480);
}

void TForm_VerilenCekSenetListesi::buildStatements()
{
    const int kind = RadioGroup_Tur->checkedId();
    const PaperKindFilter filter =
        kind == 0 ? PaperKindFilter::Cheques : kind == 1 ? PaperKindFilter::Notes : PaperKindFilter::Both;
    // Both dates are passed even when the range is not in force; applies() goes with them to say
    // whether they count.
    grid().statement = givenPapersStatement(filter, TarihAraligi.applies(), TarihAraligi.firstDate(),
                                            TarihAraligi.lastDate());
}

// The dates are put in front of the kind, and only when the range box is ticked. Cheques from 1 to
// 31 March 2024 give "01-03-2024 / 31-03-2024 Tarihleri Arası Verilen Çeklerin Listesi "; without
// a range the title starts at the kind's text.
QString TForm_VerilenCekSenetListesi::buildTitle()
{
    QString t;
    if (TarihAraligi.check->isChecked())
        t = platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), TarihAraligi.firstDate()) +
            QStringLiteral(" / ") + platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), TarihAraligi.lastDate()) +
            QStringLiteral(" Tarihleri Arası");
    switch (RadioGroup_Tur->checkedId()) {
    case 0: return t + QStringLiteral(" Verilen Çeklerin Listesi ");
    case 1: return t + QStringLiteral(" Verilen Senetlerin Listesi ");
    default: return t + QStringLiteral(" Verilen Tüm Ödemelerin Listesi ");
    }
}

std::optional<ListReport> TForm_VerilenCekSenetListesi::printForm() { return TForm_VerilenCekSenetListesiQR(*this); }

ListReport TForm_VerilenCekSenetListesiQR(const TForm_VerilenCekSenetListesi& list)
{
    ListReport r;
    r.heading = QStringLiteral("VERİLEN ÇEK SENET LİSTESİ");
    r.jobTitle = list.windowTitle();
    r.font.pointSize = 8;
    // The field names are those of the grid's columns, in the same order; a column renamed in the
    // query has to be renamed in both places.
    r.columns = {{QStringLiteral("İşlem Tarihi"), QStringLiteral("ISLEMTARIHI"), 22},
                 {QStringLiteral("Vade"), QStringLiteral("VADE_"), 20},
                 {QStringLiteral("Tür"), QStringLiteral("TUR_"), 12},
                 {.title = QStringLiteral("Evrak No"), .field = QStringLiteral("EVRAKNO_"), .width = 18, .codeLength = data::kEvrakNoLength},
                 {.title = QStringLiteral("Banka"), .field = QStringLiteral("BANKA_ADI"), .width = 34, .wordLength = data::kNameWordLength},
                 {.title = QStringLiteral("Verildiği Yer"), .field = QStringLiteral("ADI_"), .width = 50, .wordLength = data::kNameWordLength},
                 {QStringLiteral("Meblağ"), QStringLiteral("KALAN_"), 30, Align::Right, verilen_liste::kMoney}};
    r.summaryLabel = QStringLiteral("Toplamlar :");
    // Each total is tied to a column by its field name and copies the text already formatted in
    // the window. The separate counts of cheques and notes are not printed, only the joint count.
    r.totals = {{QStringLiteral("EVRAKNO_"), QStringLiteral("Sayi : ") + list.Edit_Adet->text()},
                {QStringLiteral("BANKA_ADI"), QStringLiteral("Çek Toplamı: ") + list.Edit_CekToplam->text()},
                {QStringLiteral("ADI_"), QStringLiteral("Senet Toplamı: ") + list.Edit_SenetToplam->text()},
                {QStringLiteral("KALAN_"), QStringLiteral("Toplam: ") + list.Edit_Toplam->text()}};
    return r;
}

QWidget* makeVerilenCekSenetListesi(const QVariantList&)
{
    return new TForm_VerilenCekSenetListesi;
}

}  // namespace purchases
