#include "purchases/Unit_MalFaturaliAlislar.h"

#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "shell/Unit_Main.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace purchases {

using lists::formatTotal;
using lists::ListGrid;
using lists::ListStatement;
using lists::TotalFormat;
using platform::db::Query;

QPointer<TForm_MalFaturaliAlislar> Form_MalFaturaliAlislar;
QPointer<TForm_MalFaturaliGAlislar> Form_MalFaturaliGAlislar;

namespace {

const QString kCaption = QStringLiteral("Mal Alislari Listesi");
const QString kAlislarMoney = QStringLiteral(",0.00");

}  // namespace

QString siparisOrtalamaMaliyet(double devirMiktari, double devirMaliyeti, double adet, double toplam)
{
    // DEVIRMALIYETI is a unit cost: the opening's value is the product.
    const double miktar = adet + devirMiktari;
    if (miktar <= 0)
        return QStringLiteral("0");
    return formatTotal(TotalFormat::Amount, (devirMaliyeti * devirMiktari + toplam) / miktar);
}

MalAlislari::MalAlislari(const QString& windowClass, bool withFirm)
    : ListWindow(windowClass, kCaption, Lifecycle::OnDemand)
{
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    Edit_MalNo = addHeaderBox(QStringLiteral("Mal No :"), 70);
    Edit_MalKodu = addHeaderBox(QStringLiteral("Mal Kodu :"), 90);
    Edit_MalAdi = addHeaderBox(QStringLiteral("Adı :"), 180);
    Edit_Grup1 = addHeaderBox(o.MALGRUP1TITLE + QStringLiteral(" :"));
    Edit_Grup2 = addHeaderBox(o.MALGRUP2TITLE + QStringLiteral(" :"));
    if (withFirm)
        Edit_Firma = addHeaderBox(QStringLiteral("Firması :"), 180);
    // "Yardım" closes these two.
    Btn_Yardim->disconnect(this);
    connect(Btn_Yardim, &QPushButton::clicked, this, &QWidget::close);
}

void MalAlislari::addFigures(const QString& devirLabel)
{
    ListGrid& g = liste();
    Edit_Adet = addTotalBox(g, QStringLiteral("Adet"));
    Edit_Ortalama = addTotalBox(g, QStringLiteral("Ortalam Maliyet"));
    Edit_Fifo = addTotalBox(g, QStringLiteral("FİFO Maliyet"));
    Edit_Lifo = addTotalBox(g, QStringLiteral("LİFO Maliyet"));
    Edit_Devir = addTotalBox(g, devirLabel);
    Edit_DevirMaliyeti = addTotalBox(g, QStringLiteral("Devir Maliyeti"));
}

void MalAlislari::fillHeader()
{
    m_goods = {};
    for (QLineEdit* e : {Edit_MalNo, Edit_MalKodu, Edit_MalAdi, Edit_Grup1, Edit_Grup2, Edit_Firma})
        if (e)
            e->clear();
    // NdxMalRecordId; the firm by its primary key.
    Query q(data::ZELPData->ReadTransaction(),
            QStringLiteral("Select M.RECORD_NO, M.RECORD_ID, M.ID, M.ADI, M.GRUP1, M.GRUP2, M.DEVIRMIKTARI,"
                           " M.DEVIRMALIYETI, M.DEVIRMIKTARIFATURASIZ, M.DEVIRMALIYETIFATURASIZ, FR.ADI As FIRMAADI\n"
                           "From MAL M\n"
                           "Left Join FIRMA FR On FR.RECORD_NO = M.FIRMARECORDNO\n"
                           "Where M.RECORD_ID = :NO"));
    q.bind(QStringLiteral("NO"), MalNo);
    q.exec();
    if (q.eof())
        return;
    m_goods.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
    m_goods.devirMiktari = q.asDouble(QStringLiteral("DEVIRMIKTARI"));
    m_goods.devirMaliyeti = q.asDouble(QStringLiteral("DEVIRMALIYETI"));
    m_goods.devirMiktariFaturasiz = q.asDouble(QStringLiteral("DEVIRMIKTARIFATURASIZ"));
    m_goods.devirMaliyetiFaturasiz = q.asDouble(QStringLiteral("DEVIRMALIYETIFATURASIZ"));
    Edit_MalNo->setText(q.value(QStringLiteral("RECORD_ID")).toString());
    Edit_MalKodu->setText(q.value(QStringLiteral("ID")).toString());
    Edit_MalAdi->setText(q.value(QStringLiteral("ADI")).toString());
    Edit_Grup1->setText(q.value(QStringLiteral("GRUP1")).toString());
    Edit_Grup2->setText(q.value(QStringLiteral("GRUP2")).toString());
    if (Edit_Firma)
        Edit_Firma->setText(q.value(QStringLiteral("FIRMAADI")).toString());
}

double MalAlislari::rowSum(const QString& field)
{
    const lists::ListModel& m = *liste().model;
    return m.isOpen() && m.rowCount() > 0 ? m.value(0, field).toDouble() : 0;
}

// --- invoiced purchases of the goods ---------------------------------------------------

std::optional<platform::report::ListReport> MalAlislari::printForm()
{
    using platform::report::Align;
    platform::report::ListReport r;
    r.heading = windowTitle();
    r.jobTitle = windowTitle();
    r.headerLines = {QStringLiteral("Mal No : ") + Edit_MalNo->text() + QStringLiteral("   Mal Kodu : ")
                     + Edit_MalKodu->text() + QStringLiteral("   Adı : ") + Edit_MalAdi->text()};
    const std::vector<platform::ui::GridColumn> columns = liste().grid->columns();
    int pixels = 0;
    for (const platform::ui::GridColumn& c : columns)
        pixels += c.visible ? c.width : 0;
    // The columns share the page's width as they share the grid's.
    r.orientation = pixels > 700 ? QPageLayout::Landscape : QPageLayout::Portrait;
    const double millimetres = r.orientation == QPageLayout::Landscape ? 250 : 190;
    for (const platform::ui::GridColumn& c : columns) {
        if (!c.visible || pixels == 0)
            continue;
        const bool number = c.displayFormat.startsWith(QLatin1Char(',')) || c.field == QLatin1String("ADET");
        r.columns.push_back({c.title, c.field, c.width * millimetres / pixels, number ? Align::Right : Align::Left,
                             c.displayFormat});
    }
    r.summaryLabel = QStringLiteral("Toplam");
    r.totals = {{QStringLiteral("ADET"), Edit_Adet->text()}};
    return r;
}

TForm_MalFaturaliAlislar::TForm_MalFaturaliAlislar(bool eldeKalanlar)
    : MalAlislari(QStringLiteral("TForm_MalFaturaliAlislar"), true)
{
    CB_EldeKalan = addOption(QStringLiteral("Elimizde Kalan Malları Listele"), eldeKalanlar, true);
    ListGrid& g = addGrid({{.field = "FATURANO", .title = "Fatura No", .width = 65},
                           {.field = "FATURATARIHI", .title = "Tarih", .width = 75},
                           {.field = "ADI", .title = "Firma Adı", .width = 170},
                           {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = ",0"},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = ",0.000"},
                           {.field = "KDVORANI", .title = "Kdv", .width = 45},
                           {.field = "ISKONTO1", .title = "Isk1", .width = 45},
                           {.field = "ISKONTO2", .title = "Isk2", .width = 45},
                           {.field = "ISKONTO3", .title = "Isk2", .width = 45},
                           {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = kAlislarMoney, .tag = 1},
                           {.field = "IMALTARIHI", .title = "İmal Tarihi", .width = 75},
                           {.field = "SONKULLANMATARIHI", .title = "Son Kull. Tarihi", .width = 75},
                           {.field = "SARZNUMARASI", .title = "Şarz No", .width = 80}});
    for (const char* f : {"IMALTARIHI", "SONKULLANMATARIHI"})
        g.model->setNullDateText(QString::fromLatin1(f), QStringLiteral(" / / "));
    addFigures(QStringLiteral("Devir"));
    resize(1000, 520);
}

void TForm_MalFaturaliAlislar::buildStatements()
{
    // Through NdxAlisKalemMal; invoice and supplier by their primary keys;
    // Σ ADET comes with the rows.
    ListStatement s(QStringLiteral(
        "Select K.RECORD_NO, K.ALISFATURARECORDNO, F.FATURANO, K.FATURATARIHI, FR.ADI, K.ADET, K.FIYAT,"
        " K.KDVORANI, K.ISKONTO1, K.ISKONTO2, K.ISKONTO3, K.TOPLAM, K.IMALTARIHI, K.SONKULLANMATARIHI,"
        " K.SARZNUMARASI, K.ADET - Coalesce(K.FATURALANANMIKTAR, 0) As F_1, Sum(K.ADET) Over () As SUM_ADET\n"
        "From ALISKALEM K\n"
        "Left Join ALISFATURA F On F.RECORD_NO = K.ALISFATURARECORDNO\n"
        "Left Join FIRMA FR On FR.RECORD_NO = K.FIRMARECORDNO"));
    s.where(QStringLiteral("K.MALRECORDNO = :MAL"), QStringLiteral("MAL"), m_goods.recordNo);
    // Lines not yet used up by sales invoices.
    if (CB_EldeKalan->isChecked())
        s.where(QStringLiteral("Coalesce(K.FATURALANANMIKTAR, 0) < K.ADET"));
    s.orderBy({{QStringLiteral("K.FATURATARIHI"), QStringLiteral("K.RECORD_NO")}});
    liste().statement = s;
}

void TForm_MalFaturaliAlislar::afterOpen()
{
    const double adet = rowSum(QStringLiteral("SUM_ADET"));
    double ort = 0, fifo = 0, lifo = 0;
    if (m_goods.recordNo >= 0) {
        Query q(data::ZELPData->ReadTransaction(),
                QStringLiteral("Select ORTMALIYET, FIFOMALIYET, LIFOMALIYET From MALMALIYET(:MAL)"));
        q.bind(QStringLiteral("MAL"), m_goods.recordNo);
        q.exec();
        if (!q.eof()) {
            ort = q.asDouble(QStringLiteral("ORTMALIYET"));
            fifo = q.asDouble(QStringLiteral("FIFOMALIYET"));
            lifo = q.asDouble(QStringLiteral("LIFOMALIYET"));
        }
    }
    Edit_Adet->setText(formatTotal(TotalFormat::Count, adet));
    Edit_Ortalama->setText(adet + m_goods.devirMiktari > 0 ? formatTotal(TotalFormat::Amount, ort)
                                                             : QStringLiteral("0"));
    Edit_Fifo->setText(formatTotal(TotalFormat::Amount, fifo));
    Edit_Lifo->setText(formatTotal(TotalFormat::Amount, lifo));
    Edit_Devir->setText(formatTotal(TotalFormat::Amount, m_goods.devirMiktari));
    Edit_DevirMaliyeti->setText(formatTotal(TotalFormat::Amount, m_goods.devirMaliyeti));
}

bool TForm_MalFaturaliAlislar::event(QEvent* e)
{
    const bool handled = MalAlislari::event(e);
    if (e->type() == QEvent::WindowActivate && isVisible())
        FormShow();
    return handled;
}

// --- order purchases of the goods --------------------------------------------------------

TForm_MalFaturaliGAlislar::TForm_MalFaturaliGAlislar()
    : MalAlislari(QStringLiteral("TForm_MalFaturaliGAlislar"), false)
{
    ListGrid& g = addGrid({{.field = "FATURANO", .title = "Fatura No", .width = 70},
                           {.field = "FATURATARIHI", .title = "FaturaTarihi", .width = 80},
                           {.field = "ADI", .title = "Firma Adı", .width = 200},
                           {.field = "ADET", .title = "Adet", .width = 70},
                           {.field = "FIYAT", .title = "Fiyat", .width = 90, .displayFormat = ",0.00###"},
                           {.field = "TOPLAM", .title = "Toplam", .width = 100, .displayFormat = kAlislarMoney, .tag = 1}});
    g.recordField = QStringLiteral("ALISGFATURARECORDNO");
    g.drillDown = [](int alisGFaturaRecordNo) {
        if (shell::MainForm)
            shell::MainForm->ShowAlisGFaturasiDetay(alisGFaturaRecordNo);
        return 0;
    };
    g.reloadAfterDrillDown = true;
    addFigures(QStringLiteral("Devir Miktarı"));
    resize(760, 520);
}

void TForm_MalFaturaliGAlislar::buildStatements()
{
    // Through NdxAlisGKalemMal; Σ ADET and Σ TOPLAM come with the rows.
    ListStatement s(QStringLiteral(
        "Select K.RECORD_NO, K.ALISGFATURARECORDNO, F.FATURANO, K.FATURATARIHI, FR.ADI, K.ADET, K.FIYAT,"
        " K.TOPLAM, Sum(K.ADET) Over () As SUM_ADET, Sum(K.TOPLAM) Over () As SUM_TOPLAM\n"
        "From ALISGKALEM K\n"
        "Left Join ALISGFATURA F On F.RECORD_NO = K.ALISGFATURARECORDNO\n"
        "Left Join FIRMA FR On FR.RECORD_NO = K.FIRMARECORDNO"));
    s.where(QStringLiteral("K.MALRECORDNO = :MAL"), QStringLiteral("MAL"), m_goods.recordNo);
    s.orderBy({{QStringLiteral("K.FATURATARIHI"), QStringLiteral("K.RECORD_NO")}});
    liste().statement = s;
}

void TForm_MalFaturaliGAlislar::afterOpen()
{
    const double adet = rowSum(QStringLiteral("SUM_ADET"));
    Edit_Adet->setText(formatTotal(TotalFormat::Count, adet));
    // From the invoiced opening, as the goods' cost has always been figured.
    Edit_Ortalama->setText(
        siparisOrtalamaMaliyet(m_goods.devirMiktari, m_goods.devirMaliyeti, adet, rowSum(QStringLiteral("SUM_TOPLAM"))));
    Edit_Fifo->setText(formatTotal(TotalFormat::Amount, 0));
    Edit_Lifo->setText(formatTotal(TotalFormat::Amount, 0));
    Edit_Devir->setText(formatTotal(TotalFormat::Amount, m_goods.devirMiktariFaturasiz));
    Edit_DevirMaliyeti->setText(formatTotal(TotalFormat::Amount, m_goods.devirMaliyetiFaturasiz));
}

QWidget* makeMalFaturaliAlislar(const QVariantList& args)
{
    auto* w = new TForm_MalFaturaliAlislar(args.value(1).toBool());
    w->MalNo = args.value(0).toInt();
    Form_MalFaturaliAlislar = w;
    return w;
}

QWidget* makeMalFaturaliGAlislar(const QVariantList& args)
{
    auto* w = new TForm_MalFaturaliGAlislar;
    w->MalNo = args.value(0).toInt();
    Form_MalFaturaliGAlislar = w;
    return w;
}

}  // namespace purchases
