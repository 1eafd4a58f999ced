/*
 * Lists the goods lines of warehouse slips for a date range and prints them. On each load
 * afterOpen reads the lines and hands them to the grid as finished rows, so there is no statement
 * to build. Each row also carries the record number of its slip, which the drill-down uses to open
 * it.
 */
#include "lists/Unit_Gunluk_Depo_Islemleri.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"
#include "shell/Openers.h"

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

QPointer<TForm_Gunluk_Depo_Islemleri> Form_Gunluk_Depo_Islemleri;

namespace gunlukdepo {

// The order must match the values pushed in afterOpen, since names and values are paired by
// position. REC comes last and has no grid column: it exists for the drill-down.
const QStringList kFields = {"FISNO", "TARIH", "MALADI", "GIRENDEPO", "CIKANDEPO", "ADET", "REC"};

// A record number of 0 or less stands for no slip and opens nothing. The result is 0 in either
// case.
int openDepoFis(int depoFisRecordNo)
{
    if (depoFisRecordNo > 0)
        shell::open(shell::OpenerId::ShowDepoHareketDetay, {depoFisRecordNo});
    return 0;
}

}  // namespace gunlukdepo

TForm_Gunluk_Depo_Islemleri::TForm_Gunluk_Depo_Islemleri()
    : ListWindow(QStringLiteral("TForm_Gunluk_Depo_Islemleri"), QStringLiteral("Günlük Depo İşlemleri"),
                 Lifecycle::OnDemand)
{
    Tarihler = addDateRange(false);
    ListGrid& g = addGrid({{.field = "FISNO", .title = "Fiş No", .width = 60},
                           {.field = "TARIH", .title = "Tarih", .width = 80},
                           {.field = "MALADI", .title = "Mal Adı", .width = 220},
                           {.field = "GIRENDEPO", .title = "Giren Depo", .width = 160},
                           {.field = "CIKANDEPO", .title = "Çıkan Depo", .width = 160},
                           {.field = "ADET", .title = "Adet", .width = 70, .displayFormat = platform::text::kQuantityMask}});
    g.inMemory = true;
    // Names the row field that holds the slip's record number. Lines of the same slip share that
    // number, so each of them leads to the same slip.
    g.recordField = QStringLiteral("REC");
    g.drillDown = &gunlukdepo::openDepoFis;
    g.reloadAfterDrillDown = true;
    setHelpContext(321);
    resize(860, 520);
}

void TForm_Gunluk_Depo_Islemleri::afterOpen()
{
    std::vector<std::vector<QVariant>> rows;
    for (const WarehouseSlipLine& l :
         readWarehouseSlipLines(data::reader(), Tarihler.firstDate(), Tarihler.lastDate()))
        rows.push_back({l.fisNo, l.FISTARIHI, l.malAdi, l.girenDepo, l.cikanDepo, l.ADET, l.slipRecordNo});
    grid().model->setRows(gunlukdepo::kFields, std::move(rows));
}

QString TForm_Gunluk_Depo_Islemleri::buildTitle()
{
    const QString fmt = QStringLiteral("dd.mm.yyyy");
    const QDate first = Tarihler.firstDate(), last = Tarihler.lastDate();
    // A range of one day gets the shorter wording with a single date; otherwise both ends are
    // named.
    if (first != last)
        return platform::text::FormatDateTime(fmt, first) + QStringLiteral(" ile ") +
               platform::text::FormatDateTime(fmt, last) +
               QStringLiteral(" tarihleri arası Depo Hareketleri Listesi ");
    return platform::text::FormatDateTime(fmt, first) + QStringLiteral(" tarihli Depo Hareketleri Listesi ");
}

std::optional<ListReport> TForm_Gunluk_Depo_Islemleri::printForm() { return TForm_GunlukDepoIlslemleriQR(*this); }

// Sets columns and a job title but no totals, as the window has no total box. The slip's record
// number is not printed.
ListReport TForm_GunlukDepoIlslemleriQR(const TForm_Gunluk_Depo_Islemleri& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.columns = {{" Fiş No ", "FISNO", 16, Align::Right},
                 {"   Tarih   ", "TARIH", 22},
                 {.title = "         Mal Adı        ", .field = "MALADI", .width = 44, .wordLength = data::kNameWordLength},
                 {.title = "     Giren Depo Adi     ", .field = "GIRENDEPO", .width = 36, .wordLength = data::kNameWordLength},
                 {.title = "    Çıkan Depo Adı     ", .field = "CIKANDEPO", .width = 36, .wordLength = data::kNameWordLength},
                 {"  Adet  ", "ADET", 18, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)}};
    return r;
}

QWidget* makeGunlukDepoIslemleri(const QVariantList&)
{
    auto* w = new TForm_Gunluk_Depo_Islemleri;
    // The QPointer follows the newest window: a second call replaces the first one here without
    // closing it, and the pointer turns null when its window is destroyed.
    Form_Gunluk_Depo_Islemleri = w;
    return w;
}

}  // namespace lists
