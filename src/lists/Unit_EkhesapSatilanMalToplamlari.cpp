#include "lists/Unit_EkhesapSatilanMalToplamlari.h"

#include "data/SaleLineSql.h"

#include "data/Unit_ZELPData.h"
#include "lists/EkHesapBaslik.h"

#include <QLineEdit>

#include <cmath>

namespace lists {

using platform::db::Query;
using platform::report::Align;
using platform::report::ListReport;

namespace {

const QString kToplamFiyat = QStringLiteral(",0.00");
const QString kTutar = QStringLiteral(",0.00##");

const QStringList kToplamFields = {"MAL_REC",    "MAL_ADI",    "MAL_ADET",      "MAL_ORT_FIYAT",
                             "MAL_TOPLAM", "MAL_ODENEN", "MAL_VADEFARKI", "MAL_KALAN"};

}  // namespace

TForm_EkhesapSatilanMalToplamlari::TForm_EkhesapSatilanMalToplamlari(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_EkhesapSatilanMalToplamlari"), QStringLiteral("Ek Hesap Satılan Mal Toplamları"),
                 Lifecycle::OnDemand, parent)
{
    Edit_MusteriNo = addHeaderBox(QString(), 60);
    Edit_Kodu = addHeaderBox(QString(), 80);
    Edit_Barkod = addHeaderBox(QString(), 110);
    Edit_Adi = addHeaderBox(QStringLiteral("Adı :"), 180);
    Edit_Ortak = addHeaderBox(QStringLiteral("Orağı :"), 150);
    Edit_Tel = addHeaderBox(QStringLiteral("Tel"), 100);
    Edit_Cep = addHeaderBox(QStringLiteral("Cep"), 100);
    Edit_Komisyoncu = addHeaderBox(QStringLiteral("Kmsync"), 150);
    Edit_Danisman = addHeaderBox(QStringLiteral("Dnsm"), 150);

    ListGrid& g = addGrid({{.field = "MAL_REC", .visible = false},
                           {.field = "MAL_ADI", .title = "Ürün Adı", .width = 180},
                           {.field = "MAL_ADET", .title = "Adet", .width = 70},
                           {.field = "MAL_ORT_FIYAT", .title = "Ortalama Fiyat", .width = 100, .displayFormat = kToplamFiyat},
                           {.field = "MAL_VADEFARKI", .title = "Vade Farkı", .width = 100, .displayFormat = kTutar},
                           {.field = "MAL_TOPLAM", .title = "Toplam", .width = 100, .displayFormat = kTutar},
                           {.field = "MAL_ODENEN", .title = "Odenen", .width = 100, .displayFormat = kTutar},
                           {.field = "MAL_KALAN", .title = "Kalan", .width = 100, .displayFormat = kTutar}});
    g.inMemory = true;
    Edit_Tutarlar = addTotal(g, QStringLiteral("Tutarlar :"), QStringLiteral("MAL_TOPLAM"), TotalFormat::Amount);
    Edit_VadeFarklari =
        addTotal(g, QStringLiteral("Vade Farkları : "), QStringLiteral("MAL_VADEFARKI"), TotalFormat::Amount);
    Edit_Odenenler = addTotal(g, QStringLiteral("Ödenenler:"), QStringLiteral("MAL_ODENEN"), TotalFormat::Amount);
    Edit_Kalanlar = addTotal(g, QStringLiteral("Kalanlar :"), QStringLiteral("MAL_KALAN"), TotalFormat::Amount);

    // "Çık" (Esc) and "Yazdır"; help from the grid and the totals.
    Btn_Cikis->setText(QStringLiteral("Çık"));
    Btn_Yardim->hide();
    setHelpContext(175);
    resize(960, 480);
}

void TForm_EkhesapSatilanMalToplamlari::fillHeader()
{
    Query eh(data::ZELPData->ReadTransaction(),
             QStringLiteral("Select EH.*, Cast(KM.ADI || ' ' || KM.SOYADI As VarChar(49)) As F_1, DN.*\n"
                            "From EKHESAP EH, KOMISYONCU KM, DANISMAN DN\n"
                            "Where EH.RECORD_NO = :EKHESAP And KM.RECORD_NO = EH.KOMISYONCURECORDNO\n"
                            "  And DN.RECORD_NO = EH.DANISMANRECORDNO And EH.RECORD_CODE > 0"));
    eh.bind(QStringLiteral("EKHESAP"), EkHesapRecordNo);
    eh.exec();
    Edit_Ortak->setText(eh.eof() ? QString() : eh.asString(QStringLiteral("ORTAK")));
    Edit_Barkod->setText(eh.eof() ? QString() : eh.asString(QStringLiteral("BARKODU")));
    Edit_Komisyoncu->setText(eh.eof() ? QString() : eh.asString(QStringLiteral("F_1")));
    Edit_Danisman->setText(eh.eof() ? QString() : eh.asString(QStringLiteral("DANISMAN_IS_ADI")));

    Query ms(data::ZELPData->ReadTransaction(),
             QStringLiteral("Select MS.*, Cast(MS.ADI || ' ' || MS.SOYADI As VarChar(49)) As F_1\n"
                            "From MUSTERI MS\n"
                            "Where MS.RECORD_NO = :MUSTERI And MS.RECORD_CODE > 0"));
    ms.bind(QStringLiteral("MUSTERI"), eh.eof() ? QVariant() : eh.value(QStringLiteral("MUSTERIRECORDNO")));
    ms.exec();
    Edit_MusteriNo->setText(ms.eof() ? QString() : ms.asString(QStringLiteral("RECORD_ID")));
    Edit_Kodu->setText(ms.eof() ? QString() : ms.asString(QStringLiteral("ID")));
    Edit_Adi->setText(ms.eof() ? QString() : ms.asString(QStringLiteral("F_1")));
    Edit_Tel->setText(ms.eof() ? QString() : ms.asString(QStringLiteral("TELEFON")));
    Edit_Cep->setText(ms.eof() ? QString() : ms.asString(QStringLiteral("CEPTLFN")));
}

void TForm_EkhesapSatilanMalToplamlari::afterOpen()
{
    // One grouped read over the sub-account's lines (index of the
    // sub-account column), the goods name joined in.
    Query q(data::ZELPData->ReadTransaction(),
            QStringLiteral("Select SK.MALRECORDNO As MAL_REC, ML.ADI As MAL_ADI, Sum(SK.ADET) As ADET,\n"
                           "  Sum(SK.TOPLAM) As TOPLAM, Sum(SK.VADEFARKITOPLAMI) As VDFARKI,\n"
                           "  Sum(SK.TAHSILATTOPLAMI) As ODENEN, Sum(%1) As KALAN\n"
                           "From SATISKALEM SK\n"
                           "Left Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO\n"
                           "Where SK.EKHESAPRECORDNO = :EKHESAP And SK.RECORD_CODE > 0\n"
                           "Group By SK.MALRECORDNO, ML.ADI\n"
                           "Order By SK.MALRECORDNO")
                .arg(data::sql::lineRemaining(QStringLiteral("SK"))));
    q.bind(QStringLiteral("EKHESAP"), EkHesapRecordNo);
    std::vector<std::vector<QVariant>> rows;
    for (q.exec(); !q.eof(); q.next()) {
        const double adet = q.asDouble(QStringLiteral("ADET"));
        const double toplam = q.asDouble(QStringLiteral("TOPLAM"));
        rows.push_back({q.value(QStringLiteral("MAL_REC")), q.value(QStringLiteral("MAL_ADI")), adet,
                        std::abs(adet) < 1e-9 ? 0.0 : toplam / adet, toplam, q.asDouble(QStringLiteral("ODENEN")),
                        q.asDouble(QStringLiteral("VDFARKI")), q.asDouble(QStringLiteral("KALAN"))});
    }
    grid().model->setRows(kToplamFields, std::move(rows));
}

std::optional<ListReport> TForm_EkhesapSatilanMalToplamlari::printForm() { return TForm_EkHesapMalToplamQR(*this); }

ListReport TForm_EkHesapMalToplamQR(const TForm_EkhesapSatilanMalToplamlari& list)
{
    ListReport r;
    r.heading = QStringLiteral("Ek hesaba Mal Toplam Satışlar Listesi");
    r.jobTitle = list.windowTitle();
    r.paper = platform::report::PaperSize::A4;
    r.font.pointSize = 8;
    r.pageLabel = QStringLiteral("Sayfa:");
    r.headerLines = {QStringLiteral("Müşteri: ") + list.Edit_MusteriNo->text() + u' ' + list.Edit_Adi->text(),
                     QStringLiteral("Ek Hesap ") + list.Edit_Ortak->text() + QStringLiteral("   ")
                         + list.Edit_Barkod->text(),
                     QStringLiteral("Danışman ") + list.Edit_Danisman->text()};
    r.columns = {{"       Ürün Adı             ", "MAL_ADI", 47},
                 {"  Adet  ", "MAL_ADET", 14, Align::Right},
                 {" Ort.Fiyat ", "MAL_ORT_FIYAT", 19, Align::Right, kToplamFiyat},
                 {"VadeFarkı", "MAL_VADEFARKI", 17, Align::Right, kTutar},
                 {"    Toplam     ", "MAL_TOPLAM", 25, Align::Right, kTutar},
                 {"    Tahsilat   ", "MAL_ODENEN", 25, Align::Right, kTutar},
                 {"     Kalan      ", "MAL_KALAN", 27, Align::Right, kTutar}};
    r.summaryLabel = QStringLiteral("Toplam : ");
    r.totals = {{"MAL_TOPLAM", list.Edit_Tutarlar->text()},
                {"MAL_ODENEN", list.Edit_Odenenler->text()},
                {"MAL_KALAN", list.Edit_Kalanlar->text()}};
    return r;
}

QWidget* makeEkhesapSatilanMalToplamlari(const QVariantList& args)
{
    auto* w = new TForm_EkhesapSatilanMalToplamlari;
    w->EkHesapRecordNo = args.value(0).toInt();
    return w;
}

}  // namespace lists
