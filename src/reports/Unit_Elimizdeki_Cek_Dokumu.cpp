#include "reports/Unit_Elimizdeki_Cek_Dokumu.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "reports/engine/BatchLists.h"
#include "shell/Openers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>

namespace reports {

using lists::ListGrid;
using lists::TotalFormat;
using platform::report::Align;
using platform::report::ListReport;

QPointer<TForm_Elimizdeki_Cek_Dokumu> Form_Elimizdeki_Cek_Dokumu;

namespace kagitlar {

const QString kTutar = QStringLiteral(",.##");

bool isAgentPaper(int kind)
{
    return kind == int(data::CekSenetKind::AgentCheque) || kind == int(data::CekSenetKind::AgentNote);
}

}  // namespace kagitlar

TForm_Elimizdeki_Cek_Dokumu::TForm_Elimizdeki_Cek_Dokumu(int mode)
    : ListWindow(QStringLiteral("TForm_Elimizdeki_Cek_Dokumu"), QStringLiteral("Elimizdeki Çek/Senet Listesi"),
                 Lifecycle::OnDemand)
{
    using kagitlar::kTutar;
    Vadeler = addDateRange(true, QStringLiteral("İlk Vade :"), QStringLiteral("Son Vade :"));
    Vadeler.check->setText(QStringLiteral("Vade Aralığı"));
    RadioGroup_Durum = addRadioGroup(QString(),
                                     {QStringLiteral("Elimizdeki Çek/Senetleri Listele"),
                                      QStringLiteral("Tahsil Edilmiş Olan Çek Senetler"),
                                      QStringLiteral("Ciro Edilmiş Olan Çek Senetler")},
                                     mode == 2 ? 2 : 0, true);
    // One grid: the procedure's columns, or the endorsed papers' with the
    // account they went to.
    const QString date = QStringLiteral("dd.mm.yyyy");
    ListGrid& p = addGrid({{.field = "TH_REC_", .title = "Fiş No", .width = 60},
                           {.field = "VADE_", .title = "Vade", .width = 75, .displayFormat = date},
                           {.field = "TUR_", .title = "İşlem", .width = 50},
                           {.field = "MEBLAG_", .title = "Meblağ", .width = 90, .displayFormat = kTutar, .tag = 1},
                           {.field = "ODENEN_", .title = "Kısmi Ödeme", .width = 90, .displayFormat = kTutar,
                            .tag = 1},
                           {.field = "ADI_", .title = "Adı Soyadı", .width = 160},
                           {.field = "ADSOY", .title = "Adı Soyadı", .width = 160},
                           {.field = "BANKA_", .title = "Banka", .width = 100},
                           {.field = "EVRAKNO_", .title = "Evrak No", .width = 90},
                           {.field = "BORCLU_", .title = "Gerçek Borçlu", .width = 140},
                           {.field = "CIRO_ADI", .title = "Ciro Edilen Cari Adi", .width = 160}});
    p.rowDrillDown = [this](int row) {
        if (durum() != 3) {
            openPaper(grid(), row, false);
            return;
        }
        const int paper = grid().model->value(row, QStringLiteral("CS_REC_")).toInt();
        if (paper > 0) {
            shell::open(shell::OpenerId::ShowCiroIptal, {paper});
            FormShow();
        }
    };
    // "Detay": what brought the paper in.
    QAction* detay = PopupMenu->addAction(QStringLiteral("Detay"));
    connect(detay, &QAction::triggered, this, [this] {
        ListGrid& g = activeGrid();
        if (g.grid->currentIndex().isValid())
            openPaper(g, g.grid->currentIndex().row(), true);
    });
    // The totals, under both grids alike.
    Edit_Cek = addTotal(p, QStringLiteral("Çek :"), QStringLiteral("CEK_"), TotalFormat::Money);
    Edit_Senet = addTotal(p, QStringLiteral("Senet :"), QStringLiteral("SENET_"), TotalFormat::Money);
    Edit_Genel = addTotal(p, QStringLiteral("Genel Toplam :"), QStringLiteral("MEBLAG_"), TotalFormat::Money);
    Edit_Kismi = addTotal(p, QStringLiteral("Kısmi Ödeme :"), QStringLiteral("ODENEN_"), TotalFormat::Money);
    // The second print button, captioned "Yardım", prints too.
    Btn_Yardim->disconnect();
    connect(Btn_Yardim, &QPushButton::clicked, this, [this] { Yazici(1); });
    resize(1000, 540);
}

int TForm_Elimizdeki_Cek_Dokumu::durum() const
{
    const int checked = RadioGroup_Durum->checkedId();
    return checked < 0 ? 1 : checked + 1;
}

void TForm_Elimizdeki_Cek_Dokumu::buildStatements()
{
    std::optional<std::pair<QDate, QDate>> vade;
    if (Vadeler.applies())
        vade = std::make_pair(Vadeler.firstDate(), Vadeler.lastDate());
    const bool endorsed = durum() == 3;
    // Columns of the state: 0 Fiş No, 4 Kısmi Ödeme, 5 the giver and 9 the
    // real debtor on the procedure's; 6 the debtor or giver and 10 the
    // account endorsed to on the endorsed papers'.
    for (int c : {0, 4, 5, 9})
        grid().grid->setColumnHidden(c, endorsed);
    for (int c : {6, 10})
        grid().grid->setColumnHidden(c, !endorsed);
    grid().statement = papersStatement(durum(), vade);
}

void TForm_Elimizdeki_Cek_Dokumu::afterOpen()
{
    const bool endorsed = durum() == 3;
    const bool canPrint = data::ZELPData->Options.flag(QStringLiteral("ODEME_LISTE_YAZ"));
    Btn_Yazdir->setEnabled(canPrint);
    Btn_Yardim->setEnabled(canPrint && !endorsed);
}

QString TForm_Elimizdeki_Cek_Dokumu::buildTitle()
{
    const QString subject = durum() == 1   ? QStringLiteral("Elimizdeki Çek/Senet Listesi")
                            : durum() == 2 ? QStringLiteral("Tahsil Edilmiş Çek/Senetler Listesi")
                                           : QStringLiteral("Ciro Edilmiş Çek/Senetler Listesi");
    // The boxes are emptied while "Vade Aralığı" is off: today's date then.
    const QDate today = QDate::currentDate();
    return Vadeler.check->isChecked() ? lists::dateRangeTitle(Vadeler.firstDate(), Vadeler.lastDate(), subject)
                                      : lists::dateRangeTitle(today, today, subject);
}

void TForm_Elimizdeki_Cek_Dokumu::openPaper(ListGrid& g, int row, bool detail)
{
    if (row < 0 || row >= g.model->rowCount())
        return;
    const int paper = g.model->value(row, QStringLiteral("CS_REC_")).toInt();
    const int collection = g.model->value(row, QStringLiteral("TH_REC_")).toInt();
    const int kind = g.model->value(row, QStringLiteral("TUR2_")).toInt();
    if (!detail && durum() == 2) {
        shell::open(shell::OpenerId::ShowCekSenetTahsilatDetay, {paper, 4});
        return;
    }
    if (!detail && durum() == 1 && g.model->value(row, QStringLiteral("ODENEN_")).toDouble() != 0) {
        shell::open(shell::OpenerId::ShowCekSenetTahsilatDetay, {paper, 3});
        return;
    }
    if (kagitlar::isAgentPaper(kind))
        shell::open(shell::OpenerId::ShowKomisyoncuTahsilatDagilimi, {collection});
    else
        shell::open(shell::OpenerId::ShowTahsilatinOdedigiMallarListesi, {collection});
}

std::optional<ListReport> TForm_Elimizdeki_Cek_Dokumu::printForm()
{
    ListReport r;
    r.jobTitle = windowTitle();
    const QString m = kagitlar::kTutar;
    if (durum() == 3) {
        r.columns = {{QStringLiteral("  İşlem  "), "TUR_", 16},
                     {QStringLiteral("     Vade     "), "VADE_", 22, Align::Left, QStringLiteral("dd-mm-yyyy")},
                     {.title = QStringLiteral("             Adi Soyadı         "), .field = "ADSOY", .width = 40, .wordLength = data::kNameWordLength},
                     {.title = QStringLiteral("          Ciro Yeri       "), .field = "CIRO_ADI", .width = 36, .wordLength = data::kNameWordLength},
                     {.title = QStringLiteral("    Banka    "), .field = "BANKA_", .width = 22, .wordLength = data::kNameWordLength},
                     {.title = QStringLiteral("   Evrak No   "), .field = "EVRAKNO_", .width = 22, .codeLength = data::kEvrakNoLength},
                     {QStringLiteral("    MEBLAĞ     "), "MEBLAG_", 24, Align::Right, m}};
        r.summaryLabel = QStringLiteral("Çekler : ") + Edit_Cek->text() + QStringLiteral("  Senetler : ")
                         + Edit_Senet->text();
        r.totals = {{"MEBLAG_", QStringLiteral("Genel Toplam : ") + Edit_Genel->text()}};
        r.orientation = QPageLayout::Landscape;
        return r;
    }
    r.columns = {{QStringLiteral("Fiş  No"), "TH_REC_", 14, Align::Right},
                 {QStringLiteral("   Vade   "), "VADE_", 20, Align::Left, QStringLiteral("dd-mm-yyyy")},
                 {QStringLiteral("İşlem"), "TUR_", 12},
                 {QStringLiteral("    MEBLAĞ     "), "MEBLAG_", 24, Align::Right, m},
                 {QStringLiteral("  KISMI ÖDEME  "), "ODENEN_", 24, Align::Right, m},
                 {.title = QStringLiteral("             Adi Soyadı         "), .field = "ADI_", .width = 40, .wordLength = data::kNameWordLength},
                 {.title = QStringLiteral("    Banka    "), .field = "BANKA_", .width = 22, .wordLength = data::kNameWordLength},
                 {.title = QStringLiteral("   Evrak No   "), .field = "EVRAKNO_", .width = 22, .codeLength = data::kEvrakNoLength},
                 {.title = QStringLiteral("      GERÇEK BORÇLU      "), .field = "BORCLU_", .width = 36, .wordLength = data::kNameWordLength}};
    r.summaryLabel = QStringLiteral("Çekler : ") + Edit_Cek->text() + QStringLiteral("  Senetler : ")
                     + Edit_Senet->text();
    r.totals = {{"MEBLAG_", QStringLiteral("Genel Toplam : ") + Edit_Genel->text()},
                {"ODENEN_", QStringLiteral("Kısmi Ödeme Topalamı ") + Edit_Kismi->text()}};
    r.orientation = QPageLayout::Landscape;
    return r;
}

QWidget* makeElimizdekiCekDokumu(const QVariantList& args)
{
    auto* w = new TForm_Elimizdeki_Cek_Dokumu(args.value(0).toInt());
    Form_Elimizdeki_Cek_Dokumu = w;
    return w;
}

}  // namespace reports
