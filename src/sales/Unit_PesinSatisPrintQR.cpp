#include "sales/Unit_PesinSatisPrintQR.h"

#include "documents/engine/SlipPrintReads.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/DbErrors.h"
#include "documents/ui/Unit_SatisPrintQR.h"
#include "sales/engine/CashSaleDetail.h"

#include <QDir>

#include <set>

namespace sales {

namespace {

using platform::report::Align;
using platform::report::SlipTag;
using platform::report::SlipTagTable;
using platform::report::TagKind;
using platform::report::VectorRowSource;

// The sale slip's source names: the tags taken from its table read the same.
const QString kPesinHeader = QStringLiteral("Qry_Header");
const QString kTuru = QStringLiteral("Qry_Turu");

const QString kPesinMoney = QStringLiteral(",0.00 TL");
// The amount collected and the discount keep their cents.
const QString kAmount = QStringLiteral(",0.00");

// The sale slip's table without what a cash sale does not print, its
// amounts always with cents, and the collection after the slip's total.
SlipTagTable makePesinTags()
{
    const std::set<QString> dropped = {
        QStringLiteral("SATISFISI-RECETETARIH"),  QStringLiteral("SATISFISI-RECETENO"),
        QStringLiteral("SATISFISI-RECETEVEREN"),  QStringLiteral("EKHESAP-BARKODU"),
        QStringLiteral("EKHESAP-DANISMAN_ADI"),   QStringLiteral("EKHESAP-DANISMAN_ISADI"),
        QStringLiteral("EKHESAP-DANISMAN_TEL1"),  QStringLiteral("EKHESAP-DANISMAN_TEL2"),
        QStringLiteral("SATISKALEM-IMALTARIH"),   QStringLiteral("SATISKALEM-SONKULLANIM"),
        QStringLiteral("SATISKALEM-SARJNO"),      QStringLiteral("MAL-ETKILIMADDE"),
        QStringLiteral("MAL-AMBALAJI"),
    };
    SlipTagTable table;
    for (SlipTag tag : documents::TForm_SatisPrintQR::SatisFisiTags()) {
        if (dropped.count(tag.name))
            continue;
        if (tag.displayFormat.endsWith(QLatin1String(" TL")))
            tag.displayFormat = kPesinMoney;
        const bool slipTotal = tag.name == QLatin1String("SATISFISI-TOPLAM");
        table.push_back(std::move(tag));
        if (slipTotal)
            for (SlipTag& c : documents::tahsilatFisiTags(kAmount, kAmount))
                table.push_back(std::move(c));
    }
    return table;
}

}  // namespace

TForm_PesinSatisPrintQR::TForm_PesinSatisPrintQR() = default;
TForm_PesinSatisPrintQR::~TForm_PesinSatisPrintQR() = default;

const SlipTagTable& TForm_PesinSatisPrintQR::PesinSatisFisiTags()
{
    static const SlipTagTable table = makePesinTags();
    return table;
}

bool TForm_PesinSatisPrintQR::PrintPesinSatisFisi(int satisFisRecordNo, int tahsilatRecordNo, int)
{
    const bool keep = satisFisRecordNo > 0 && tahsilatRecordNo > 0;
    if (keep)
        m_tahsilat = tahsilatRecordNo;
    return print(keep ? satisFisRecordNo : 0);
}

platform::report::SlipPrintSettings TForm_PesinSatisPrintQR::settings() const
{
    platform::report::SlipPrintSettings s = documents::slipPrintSettings(
        QStringLiteral("SATIS"), data::ZELPData->AppSettings.SlipLayoutPaths.PesinSatisFisi,
        QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nSatış fişi dizayn dosyası bulunamadı.!"), 1139,
        QStringLiteral("e-vorn Peşin Satış Fişi"));
    s.offSpellings = {QStringLiteral("YAZMA")};
    s.upperCaseSwitch = true;
    s.boldTitle = false;
    s.detailSource = QStringLiteral("Qry_Detail");
    s.kind = QStringLiteral("Peşin Satış Fişi");
    return s;
}

QString TForm_PesinSatisPrintQR::yaziciYaz() const
{
    return data::ZELPData->AppSettings.YaziciYaz;
}

void TForm_PesinSatisPrintQR::openSlipQueries(platform::report::RowSources& sources)
{
    // No header row (the slip deleted, or no such collection): the lines and
    // totals are read for number 0, none print.
    Qry_Header = documents::readCashSaleSlipHeader(data::ZELPData->ReadTransaction(), StsFsRCRDNO(), m_tahsilat);
    documents::readSaleSlipBody(Qry_Header, Qry_Detail, Qry_Footer, Qry_SUM, sources);
    Qry_Turu = documents::tahsilatTuruRows(Qry_Header, QStringLiteral("EKHESAPTAHSILAT.TAHSILATTURU"));
    sources[kPesinHeader] = &Qry_Header;
    sources[kTuru] = &Qry_Turu;
}

void TForm_PesinSatisPrintQR::closeSlipQueries()
{
    Qry_Header.clear();
    Qry_Detail.clear();
    Qry_Footer.clear();
    Qry_SUM.clear();
    Qry_Turu.clear();
}

void printPesinSatisFisi(int satisFisRecordNo, QWidget* parent)
{
    TForm_PesinSatisPrintQR form;
    documents::printShowingDbErrors(form, parent, [&] {
        const int tahsilat = cashSaleCollectionNo(data::ZELPData->ReadTransaction(), satisFisRecordNo);
        form.PrintPesinSatisFisi(satisFisRecordNo, tahsilat, 1);
    });
}

}  // namespace sales
