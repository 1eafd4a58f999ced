#include "sales/Unit_MusteriFaturaListesi.h"

#include "data/Unit_ZELPData.h"
#include "sales/engine/SalesLists.h"
#include "shell/Openers.h"

#include <QLineEdit>
#include <QPushButton>

namespace sales {

using lists::ListGrid;
using lists::TotalFormat;

QPointer<TForm_MusteriFaturaListesi> Form_MusteriFaturaListesi;

namespace {
const QString kInvoiceListMoney = QStringLiteral(",0.00");
}

int openSatisFaturasiDetay(int satisFatura)
{
    if (satisFatura > 0)
        shell::open(shell::OpenerId::ShowSatisFaturasiDetay, {satisFatura});
    return 0;
}

TForm_MusteriFaturaListesi::TForm_MusteriFaturaListesi()
    : ListWindow(QStringLiteral("TForm_MusteriFaturaListesi"), QStringLiteral("Müşteri Fatura Listesi"),
                 Lifecycle::OnDemand)
{
    Edit_No = addHeaderBox(QStringLiteral("No :"), 70);
    Edit_Kodu = addHeaderBox(QStringLiteral("Kodu :"), 90);
    Edit_Adi = addHeaderBox(QStringLiteral("Adı :"), 150);
    Edit_Soyadi = addHeaderBox(QStringLiteral("Soyad :"), 150);
    Edit_Tel = addHeaderBox(QStringLiteral("Tel :"), 110);
    Edit_Adres = addHeaderBox(QStringLiteral("Adres :"), 250);
    Edit_IlceSehir = addHeaderBox(QString(), 200);

    ListGrid& g = addGrid({{.field = "RECORD_NO", .title = "Fatura No", .width = 65},
                           {.field = "FATURASERINO", .title = "Seri No", .width = 65},
                           {.field = "FATURATARIHI", .title = "FaturaTarihi", .width = 80},
                           {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = kInvoiceListMoney, .tag = 1},
                           {.field = "ISKONTOTOPLAM", .title = "İskonto", .width = 80, .displayFormat = kInvoiceListMoney,
                            .tag = 1},
                           {.field = "TOPLAMKDV", .title = "KDV", .width = 80, .displayFormat = kInvoiceListMoney, .tag = 1},
                           {.field = "F_1", .title = "Yuvarlama", .width = 70, .displayFormat = kInvoiceListMoney, .tag = 2},
                           {.field = "GENELTOPLAM", .title = "Genel Toplam", .width = 95, .displayFormat = kInvoiceListMoney,
                            .tag = 1},
                           {.field = "USERADI", .title = "Kullanıcı", .width = 90}});
    // The figures come with the rows: one statement per load.
    g.totalsWithRows = true;
    g.recordField = QStringLiteral("RECORD_NO");
    g.drillDown = &openSatisFaturasiDetay;
    // A deleted invoice leaves the list at once.
    g.reloadAfterDrillDown = true;
    Edit_Sayi = addTotal(g, QStringLiteral("Fatura Sayısı"), QString(), TotalFormat::Count);
    Edit_Toplam = addTotal(g, QStringLiteral("Toplam"), QStringLiteral("TOPLAM"), TotalFormat::Amount);
    Edit_KdvToplam = addTotal(g, QStringLiteral("Kdv Toplam"), QStringLiteral("TOPLAMKDV"), TotalFormat::Amount);
    Edit_GenelToplam =
        addTotal(g, QStringLiteral("Genel Toplam"), QStringLiteral("GENELTOPLAM"), TotalFormat::Amount);
    Edit_IskontoToplam =
        addTotal(g, QStringLiteral("İskonto Toplam"), QStringLiteral("ISKONTOTOPLAM"), TotalFormat::Amount);
    // "Yardım" closes the list.
    Btn_Yardim->disconnect(this);
    connect(Btn_Yardim, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 500);
}

void TForm_MusteriFaturaListesi::fillHeader()
{
    for (QLineEdit* e : {Edit_No, Edit_Kodu, Edit_Adi, Edit_Soyadi, Edit_Adres, Edit_IlceSehir, Edit_Tel})
        e->clear();
    const std::optional<ListCustomer> c = readListCustomer(data::ZELPData->ReadTransaction(), MusteriRecordNo);
    if (!c)
        return;
    Edit_No->setText(c->RECORD_ID.toString());
    Edit_Kodu->setText(c->ID.toString());
    Edit_Adi->setText(c->ADI.toString());
    Edit_Soyadi->setText(c->SOYADI.toString());
    Edit_Adres->setText(c->ADRES.toString());
    Edit_Tel->setText(c->TELEFON.toString());
    QString ilce = c->ILCE.toString();
    while (ilce.endsWith(u' '))
        ilce.chop(1);
    Edit_IlceSehir->setText(ilce + QStringLiteral(" / ") + c->SEHIR.toString());
}

void TForm_MusteriFaturaListesi::buildStatements()
{
    liste().statement = customerInvoicesStatement(MusteriRecordNo);
}

QWidget* makeMusteriFaturaListesi(const QVariantList& args)
{
    auto* w = new TForm_MusteriFaturaListesi;
    w->MusteriRecordNo = args.value(0).toInt();
    Form_MusteriFaturaListesi = w;
    return w;
}

}  // namespace sales
