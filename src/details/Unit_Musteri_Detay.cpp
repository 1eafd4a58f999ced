#include "details/Unit_Musteri_Detay.h"

#include "details/engine/Figures.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/FormKeys.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace details {

namespace {

using platform::db::Query;

const QString kHeaderSql = QStringLiteral(
    "SELECT RECORD_ID, ID, ADI || ' ' || SOYADI AS F_1, UNVAN, TELEFON, CEPTLFN FROM MUSTERI WHERE RECORD_NO = :Rec");
// Sales invoices.
const QString kInvoicesSql = QStringLiteral(
    "SELECT COUNT(*) AS N, COALESCE(SUM(TOPLAM), 0) AS F_1, COALESCE(SUM(TOPLAMKDV), 0) AS F_2,"
    " COALESCE(SUM(GENELTOPLAM), 0) AS F_3 FROM SATISFATURA WHERE MUSTERIRECORDNO = :Rec AND RECORD_CODE + 0 = 3");
// Active (open, 1 and 3) and season-closed (5) sub-accounts.
const QString kSubAccountsSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(RECORD_CODE IN (1, 3), 1, 0)), 0) AS AKTIF,"
    " COALESCE(SUM(IIF(RECORD_CODE = 5, 1, 0)), 0) AS PASIF FROM EKHESAP WHERE MUSTERIRECORDNO = :Rec");
// Desk (3) and agent (5) collections net of discount, and the discounts.
const QString kCollectionsSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(RECORD_CODE = 3, MEBLAG - ISKONTO, 0)), 0) AS C,"
    " COALESCE(SUM(IIF(RECORD_CODE = 5, MEBLAG - ISKONTO, 0)), 0) AS A,"
    " COALESCE(SUM(IIF(RECORD_CODE = 3, ISKONTO, 0)), 0) AS D3,"
    " COALESCE(SUM(IIF(RECORD_CODE = 5, ISKONTO, 0)), 0) AS D5"
    " FROM EKHESAPTAHSILAT WHERE MUSTERIRECORDNO = :Rec");

Query& open(Query& q, int recordNo)
{
    q.bind(QStringLiteral("Rec"), recordNo);
    q.exec();
    return q;
}

QString invoiceAmount(double value) { return value > 0 ? amountText(value) : QStringLiteral("0"); }

void handCursor(QWidget* w, bool hand) { w->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor); }

}  // namespace

TForm_Musteri_Detay::TForm_Musteri_Detay(QWidget* parent)
    : DetailWindow("Form_Musteri_Detay", QStringLiteral("Müşteri Detay"), parent)
{
    const QColor red(255, 0, 0), white(255, 255, 255), teal(0, 128, 128);
    auto* header = new QGridLayout;
    header->addWidget(caption(QStringLiteral("Müşteri No :")), 0, 0, Qt::AlignRight);
    header->addWidget(makeBox("StaticText1", red, white), 0, 1);
    header->addWidget(caption(QStringLiteral("Kodu :")), 0, 2, Qt::AlignRight);
    header->addWidget(makeBox("StaticText3"), 0, 3);
    header->addWidget(caption(QStringLiteral("Adı Soyadı :")), 1, 0, Qt::AlignRight);
    header->addWidget(makeBox("StaticText4"), 1, 1, 1, 3);
    header->addWidget(caption(QStringLiteral("Unvanı :")), 2, 0, Qt::AlignRight);
    header->addWidget(makeBox("StaticText16"), 2, 1, 1, 3);
    header->addWidget(caption(QStringLiteral("Telefon :")), 3, 0, Qt::AlignRight);
    header->addWidget(makeBox("StaticText15"), 3, 1);
    header->addWidget(caption(QStringLiteral("Cep :")), 3, 2, Qt::AlignRight);
    header->addWidget(makeBox("StaticText14"), 3, 3);
    header->addWidget(caption(QStringLiteral("Aktif Hesap :")), 4, 0, Qt::AlignRight);
    header->addWidget(makeBox("StaticText17"), 4, 1);
    header->addWidget(caption(QStringLiteral("Pasif Hesap :")), 4, 2, Qt::AlignRight);
    header->addWidget(makeBox("StaticText18"), 4, 3);

    auto* invoiceBox = new QGroupBox(QStringLiteral("Fatura Toplamları "), this);
    auto* invoices = new QGridLayout(invoiceBox);
    const char* invoiceNames[] = {"ST_FADET", "ST_FMATRAH", "ST_FKDV", "ST_FTOPLAM"};
    const QString invoiceHeads[] = {QStringLiteral("ADET"), QStringLiteral("MATRAH"), QStringLiteral("KDV"),
                                    QStringLiteral("TOPLAM")};
    for (int i = 0; i < 4; ++i) {
        invoices->addWidget(caption(invoiceHeads[i]), 0, i, Qt::AlignCenter);
        invoices->addWidget(makeBox(invoiceNames[i]), 1, i);
    }

    GroupBox_EkHesap = new QGroupBox(QStringLiteral("Ek Hesap Toplam ve Yüzdeleri "), this);
    GroupBox_EkHesap->setObjectName(QStringLiteral("GroupBox_EkHesap"));
    auto* figures = new QGridLayout(GroupBox_EkHesap);
    const QString pct = QStringLiteral("%");
    addFigureRow(figures, 0, QStringLiteral("Satış :"), makeBox("StaticText29", QColor(255, 255, 0)), pct,
                 makeBox("StaticText2"));
    addFigureRow(figures, 1, QStringLiteral("Geciken :"), makeBox("StaticText33", red), pct, makeBox("StaticText6"));
    addFigureRow(figures, 2, QStringLiteral("Bakiye :"), makeBox("StaticText32", QColor(0, 0, 255)), pct,
                 makeBox("StaticText7"));
    addFigureRow(figures, 3, QStringLiteral("Vade Farki :"), makeBox("StaticText20"), pct, makeBox("StaticText21"));
    addFigureRow(figures, 4, QStringLiteral("Fiyat Artışı :"), makeBox("StaticText22"), pct,
                 makeBox("StaticText23"));
    addFigureRow(figures, 5, QStringLiteral("Müşteri Tahsilat :"), makeBox("StaticText31", teal), pct,
                 makeBox("StaticText10"));
    addFigureRow(figures, 6, QStringLiteral("Komisyoncu Tahsilat :"), makeBox("StaticText30", teal), pct,
                 makeBox("StaticText9"));
    addFigureRow(figures, 7, QStringLiteral("Toplam İskonto :"), makeBox("StaticText25"), pct,
                 makeBox("StaticText24"));
    addFigureRow(figures, 8, QStringLiteral("Toplam Tahsilat :"), makeBox("StaticText34", QColor(0, 255, 0)), pct,
                 makeBox("StaticText8"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(invoiceBox);
    layout->addWidget(GroupBox_EkHesap, 1);
    layout->addLayout(buttonRow());

    Action_EkHesap = platform::ui::addCommand(this, "Action_EkHesap", QStringLiteral("EkHesap Listesi"),
                                              QKeySequence(Qt::CTRL | Qt::Key_L));
    Action_EkHesap->setToolTip(QStringLiteral("EkHesap Listesi (Ctrl+L)"));
    Action_SSHesaplar = platform::ui::addCommand(this, "Action_SSHesaplar", QStringLiteral("Sezon Sonu Hesaplar"));
    Action_SSHesaplar->setToolTip(QStringLiteral("Sezon Sonu Ek Hesaplar"));

    using M = shell::TMainForm;
    using shell::OpenerId;
    const auto subAccounts = opens(OpenerId::ShowMusteriEkHesaplarListesi, &M::ShowMusteriEkHesaplarListesi);
    const auto invoiceList = [this, list = opens(OpenerId::ShowMusteriFaturaListesi, &M::ShowMusteriFaturaListesi)] {
        if (RecordNo > 0)
            list();
    };
    const auto seasonEnd = [this, list = opens(OpenerId::ShowSezonSonuEkHesap, &M::ShowSezonSonuEkHesap)] {
        if (SezonSonuHesapSayisi > 0)
            list();
    };
    setDrillDowns(
        {
            {{}, {"StaticText29", "StaticText33", "StaticText32", "StaticText31", "StaticText30", "StaticText34",
                  "StaticText17"},
             subAccounts, "Action_EkHesap"},
            {QStringLiteral("Fatura Listesi"), {"ST_FADET", "ST_FMATRAH", "ST_FKDV", "ST_FTOPLAM"}, invoiceList},
            {QStringLiteral("Müşteri Tüm Hareketleri"), {}, opensStatement(0)},
            {},
            {{}, {"StaticText18"}, seasonEnd, "Action_SSHesaplar"},
        },
        QStringLiteral("Listeler  "));
    onClicks(GroupBox_EkHesap, {}, subAccounts);
    FaturaListesi = drillAction(QStringLiteral("Fatura Listesi"));
    resize(513, 291);
}

void TForm_Musteri_Detay::computeFigures(platform::db::ReadHandle reader)
{
    const int n = RecordNo;
    // 2. Invoices.
    {
        Query q(reader, kInvoicesSql);
        open(q, n);
        const qint64 count = q.asInt("N");
        for (const char* name : {"ST_FADET", "ST_FMATRAH", "ST_FKDV", "ST_FTOPLAM"})
            handCursor(box(name), count != 0);
        FaturaListesi->setEnabled(count != 0);
        setText("ST_FADET", count < 1 ? QStringLiteral("0") : QString::number(count));
        setText("ST_FMATRAH", invoiceAmount(q.asDouble("F_1")));
        setText("ST_FKDV", invoiceAmount(q.asDouble("F_2")));
        setText("ST_FTOPLAM", invoiceAmount(q.asDouble("F_3")));
    }
    // 3. Header: a customer that is not found empties the boxes.
    {
        Query q(reader, kHeaderSql);
        open(q, n);
        setText("StaticText1", QString::number(q.eof() ? 0 : q.asInt("RECORD_ID")));
        for (const auto& [name, column] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"StaticText3", "ID"}, {"StaticText4", "F_1"}, {"StaticText16", "UNVAN"},
                 {"StaticText15", "TELEFON"}, {"StaticText14", "CEPTLFN"}})
            setText(name, q.eof() ? QString() : q.asString(QString::fromLatin1(column)));
    }
    // 4, 5. Sub-accounts.
    {
        Query q(reader, kSubAccountsSql);
        open(q, n);
        const qint64 active = q.asInt("AKTIF");
        setCount("StaticText17", active);
        handCursor(box("StaticText17"), active >= 1);
        Action_EkHesap->setEnabled(active >= 1);
        SezonSonuHesapSayisi = int(q.asInt("PASIF"));
        setCount("StaticText18", SezonSonuHesapSayisi);
        handCursor(box("StaticText18"), SezonSonuHesapSayisi >= 1);
        Action_SSHesaplar->setEnabled(SezonSonuHesapSayisi >= 1);
    }
    // 6, 13, 14, 15. The current season's sale lines.
    const SaleLineFigures lines = readSaleLineFigures(
        reader, QStringLiteral("MUSTERIRECORDNO = :Rec AND RECORD_CODE + 0 = 1"), {{QStringLiteral("Rec"), n}});
    const double s = lines.sales;
    setAmount("StaticText29", s);
    setText("StaticText2", s > 0 ? QStringLiteral("100") : QStringLiteral("0"));
    // 7 to 12. Collections.
    double c = 0, a = 0, d3 = 0, d5 = 0;
    {
        Query q(reader, kCollectionsSql);
        open(q, n);
        c = q.asDouble("C");
        a = q.asDouble("A");
        d3 = q.asDouble("D3");
        d5 = q.asDouble("D5");
    }
    setAmount("StaticText31", c);
    setAmount("StaticText30", a);
    const double d = d3 + d5;
    setFigure("StaticText25", "StaticText24", d, s);
    const double t = d + c + a;
    setText("StaticText34", platform::text::Format(QStringLiteral("%0.0n"), {t}));
    setPercent("StaticText8", t, s);
    // The shares of the total collections; a total of 0 shows "0".
    setText("StaticText10", c + a + d3 > 0 ? percentText(c, t) : QStringLiteral("0"));
    setText("StaticText9", c + a > 0 ? percentText(a, t) : QStringLiteral("0"));
    setFigure("StaticText32", "StaticText7", s - t, s);
    setFigure("StaticText33", "StaticText6", lines.overdue, s);
    setFigure("StaticText20", "StaticText21", lines.interest, s);
    setFigure("StaticText22", "StaticText23", lines.priceIncrease(), s);
}

QWidget* makeMusteriDetay(const QVariantList& args) { return makeDetailWindow<TForm_Musteri_Detay>(args); }

}  // namespace details
