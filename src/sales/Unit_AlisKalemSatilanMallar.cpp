#include "sales/Unit_AlisKalemSatilanMallar.h"

#include "sales/Unit_MusteriFaturaListesi.h"

#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"

#include <QLineEdit>

namespace sales {

using lists::ListGrid;
using lists::ListStatement;
using lists::TotalFormat;
using platform::db::Query;
using platform::text::Format;

QPointer<TForm_AlisKalemSatilanMallar> Form_AlisKalemSatilanMallar;

namespace {

const QString kMoney = QStringLiteral(",0.00");

QString dateText(const QVariant& v)
{
    return lists::isNullDate(v) ? QString() : v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
}

}  // namespace

TForm_AlisKalemSatilanMallar::TForm_AlisKalemSatilanMallar()
    : ListWindow(QStringLiteral("TForm_AlisKalemSatilanMallar"), QStringLiteral("Alis Fatura Kalem Satışlar Listesi"),
                 Lifecycle::OnDemand)
{
    Edit_FirmaAdi = addHeaderBox(QStringLiteral("Firma adı :"), 180);
    Edit_FaturaNo = addHeaderBox(QStringLiteral("Fatura No :"), 80);
    Edit_FatTarihi = addHeaderBox(QStringLiteral("Fat.Tarihi :"), 80);
    Edit_MalNo = addHeaderBox(QStringLiteral("Mal No :"), 70);
    Edit_MalAdi = addHeaderBox(QStringLiteral("Mal Adı :"), 180);
    Edit_MalKodu = addHeaderBox(QStringLiteral("Mal Kodu :"), 90);
    Edit_Adet = addHeaderBox(QStringLiteral("Adet"), 70);
    Edit_Fiyat = addHeaderBox(QStringLiteral("Fiyat"), 80);
    Edit_Toplam = addHeaderBox(QStringLiteral("Toplam"), 90);
    Edit_Kdv = addHeaderBox(QStringLiteral("Kdv"), 50);
    Edit_Sarj = addHeaderBox(QStringLiteral("SARJ NO"), 90);
    Edit_Imal = addHeaderBox(QStringLiteral("İmal Tarihi"), 80);
    Edit_SonKullanma = addHeaderBox(QStringLiteral("Son Kullanma Tarihi"), 80);

    ListGrid& g = addGrid({{.field = "FATURASERINO", .title = "Fatura No", .width = 70},
                           {.field = "FATURATARIHI", .title = "FaturaTarihi", .width = 80},
                           {.field = "MUSTERIADI", .title = "Müşteri Adı", .width = 200},
                           {.field = "KDVORANI", .title = "Kdv", .width = 45},
                           {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = ",0"},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = kMoney},
                           {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = kMoney, .tag = 1}});
    // The figures come with the rows: one statement per load.
    g.totalsWithRows = true;
    g.recordField = QStringLiteral("SATISFATURARECORDNO");
    g.drillDown = &openSatisFaturasiDetay;
    g.reloadAfterDrillDown = true;
    Edit_SatisAdet = addTotal(g, QStringLiteral("Satış Adet : "), QString(), TotalFormat::Count);
    Edit_TopAdet = addTotal(g, QStringLiteral("Adet : "), QStringLiteral("ADET"), TotalFormat::Count);
    Edit_TopToplam = addTotal(g, QStringLiteral("Toplam : "), QStringLiteral("TOPLAM"), TotalFormat::Amount);
    Edit_TopKdv = addTotal(g, QStringLiteral("Toplam KDV : "), QStringLiteral("KDVLITOPLAM"), TotalFormat::Amount);
    resize(820, 520);
}

void TForm_AlisKalemSatilanMallar::fillHeader()
{
    for (QLineEdit* e : {Edit_FirmaAdi, Edit_FaturaNo, Edit_FatTarihi, Edit_MalNo, Edit_MalAdi, Edit_MalKodu, Edit_Adet,
                         Edit_Fiyat, Edit_Toplam, Edit_Kdv, Edit_Sarj, Edit_Imal, Edit_SonKullanma})
        e->clear();
    // All by primary keys.
    Query q(data::ZELPData->ReadTransaction(),
            QStringLiteral("Select K.ADET, K.FIYAT, K.TOPLAM, K.KDVORANI, K.SARZNUMARASI, K.IMALTARIHI,"
                           " K.SONKULLANMATARIHI, F.FATURANO, F.FATURATARIHI, M.RECORD_ID, M.ID, M.ADI As MALADI,"
                           " FR.ADI As FIRMAADI\n"
                           "From ALISKALEM K\n"
                           "Left Join ALISFATURA F On F.RECORD_NO = K.ALISFATURARECORDNO\n"
                           "Left Join MAL M On M.RECORD_NO = K.MALRECORDNO\n"
                           "Left Join FIRMA FR On FR.RECORD_NO = M.FIRMARECORDNO\n"
                           "Where K.RECORD_NO = :AK"));
    q.bind(QStringLiteral("AK"), AlisKalemRecordNo);
    q.exec();
    if (q.eof())
        return;
    Edit_FirmaAdi->setText(q.value(QStringLiteral("FIRMAADI")).toString());
    Edit_FaturaNo->setText(q.value(QStringLiteral("FATURANO")).toString());
    Edit_FatTarihi->setText(dateText(q.value(QStringLiteral("FATURATARIHI"))));
    Edit_MalNo->setText(q.value(QStringLiteral("RECORD_ID")).toString());
    Edit_MalAdi->setText(q.value(QStringLiteral("MALADI")).toString());
    Edit_MalKodu->setText(q.value(QStringLiteral("ID")).toString());
    Edit_Adet->setText(Format(QStringLiteral("%0.0n"), {q.asDouble(QStringLiteral("ADET"))}));
    Edit_Fiyat->setText(Format(QStringLiteral("%0.2n"), {q.asDouble(QStringLiteral("FIYAT"))}));
    Edit_Toplam->setText(Format(QStringLiteral("%0.2n"), {q.asDouble(QStringLiteral("TOPLAM"))}));
    Edit_Kdv->setText(Format(QStringLiteral("%0.2n"), {q.asDouble(QStringLiteral("KDVORANI"))}));
    Edit_Sarj->setText(q.value(QStringLiteral("SARZNUMARASI")).toString());
    Edit_Imal->setText(dateText(q.value(QStringLiteral("IMALTARIHI"))));
    Edit_SonKullanma->setText(dateText(q.value(QStringLiteral("SONKULLANMATARIHI"))));
}

void TForm_AlisKalemSatilanMallar::buildStatements()
{
    // The purchase line's draws through NdxAlisSatisKalemAlisKlmRec; lines
    // and headers by their primary keys.  Supplier return lines (kind 5)
    // draw too but are not sales.
    ListStatement s(QStringLiteral(
        "Select K.RECORD_NO, K.SATISFATURARECORDNO, F.FATURASERINO, F.FATURATARIHI, F.MUSTERIADI, K.KDVORANI,"
        " K.ADET, K.FIYAT, K.TOPLAM, K.TOPLAM * (1 + K.KDVORANI / 100) As KDVLITOPLAM\n"
        "From ALISSATISKALEM A\n"
        "Join SATISFATURAKALEM K On K.RECORD_NO = A.SATISKALEMRECORDNO\n"
        "Join SATISFATURA F On F.RECORD_NO = K.SATISFATURARECORDNO"));
    s.where(QStringLiteral("A.ALISKALEMRECORDNO = :AK"), QStringLiteral("AK"), AlisKalemRecordNo);
    s.where(QStringLiteral("K.RECORD_CODE = 3"));
    s.orderBy({{QStringLiteral("F.FATURATARIHI"), QStringLiteral("K.RECORD_NO")}});
    liste().statement = s;
}

QWidget* makeAlisKalemSatilanMallar(const QVariantList& args)
{
    auto* w = new TForm_AlisKalemSatilanMallar;
    w->AlisKalemRecordNo = args.value(0).toInt();
    Form_AlisKalemSatilanMallar = w;
    return w;
}

}  // namespace sales
