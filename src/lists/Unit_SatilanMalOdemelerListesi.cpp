/*
 * Fills a read-only window for a single sale line: boxes with its customer, slip, price and
 * amounts, and a grid of the collections that paid towards it. The factory stores the line's
 * number in SatisKalemRECORDNO, and both fillHeader and buildStatements read it, so it has to be
 * set before the window loads. Header and grid come from separate reads that share only this
 * number. The class supplies no print form and hides the print button.
 */
#include "lists/Unit_SatilanMalOdemelerListesi.h"

#include "data/SqlNames.h"
#include "data/Unit_ZELPData.h"
#include "lists/frame/RowStatusBar.h"
#include "lists/engine/EkHesapReads.h"
#include "lists/engine/SaleLineBalance.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"

#include <QLineEdit>

namespace lists {

using platform::text::Format;
using platform::text::FormatDateTime;

QPointer<TForm_SatilanMalOdemelerListesi> Form_SatilanMalOdemelerListesi;

namespace {

const QString kYtl = QStringLiteral(",.## YTL");

QString money(double value) { return Format(QStringLiteral("%0.2n TL"), {value}); }

}  // namespace

TForm_SatilanMalOdemelerListesi::TForm_SatilanMalOdemelerListesi(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_SatilanMalOdemelerListesi"),
                 QStringLiteral("e-vorn   Satılan Malın Ödemelerinin Listesi"), Lifecycle::OnDemand, parent)
{
    Edit_No = addHeaderBox(QStringLiteral("No :"), 60);
    Edit_Adi = addHeaderBox(QStringLiteral("Adı :"), 160);
    Edit_Ortak = addHeaderBox(QStringLiteral("Ortağı :"), 120);
    Edit_FisNo = addHeaderBox(QStringLiteral("Fiş No :"), 60);
    Edit_Tarih = addHeaderBox(QStringLiteral("Tarih :"), 80);
    Edit_Vade = addHeaderBox(QStringLiteral("Vade :"), 80);
    Edit_Aciklama = addHeaderBox(QString(), 140);
    Edit_MalAdi = addHeaderBox(QString(), 160);
    Edit_Adet = addHeaderBox(QStringLiteral("Adet"), 60);
    Edit_Fiyat = addHeaderBox(QStringLiteral("Fiyat"), 80);
    Edit_VadeFarki = addHeaderBox(QStringLiteral("Vade Farkı"), 100);
    Edit_Toplam = addHeaderBox(QStringLiteral("Toplam"), 100);
    Edit_Kalan = addHeaderBox(QStringLiteral("Kalan"), 100);
    Edit_Odenen = addHeaderBox(QStringLiteral("Ödenen Miktar"), 100);
    Btn_Yazdir->hide();
    Btn_Cikis->setText(QStringLiteral("Çık"));

    // MEBLAG1 is the share that went to this sale line, MEBLAG the amount of the collection
    // itself: if 200 out of a collection of 500 went to this line, the row shows 200 and 500.
    ListGrid& g = addGrid({{.field = "MEBLAG1", .title = "Ödenen", .width = 100, .displayFormat = kYtl},
                           {.field = "RECORD_NO", .title = "NO", .width = 50},
                           {.field = "FISTARIHI", .title = "Tarih", .width = 70},
                           {.field = "TAHSILATTURU", .title = "İşlem", .width = 60},
                           {.field = "FISVADESI", .title = "Vadesi", .width = 70},
                           {.field = "MEBLAG", .title = "Meblağ", .width = 100, .displayFormat = kYtl},
                           {.field = "BANKA", .title = "Banka", .width = 100},
                           {.field = "EVRAK", .title = "Evrak", .width = 80},
                           {.field = "BORCLU", .title = "Borçlu", .width = 120},
                           {.field = "ACIKLAMA", .title = "Açıklama", .width = 150}});
    // The share sorts as TK.MEBLAG, the collection's columns as EHT.x, its
    // texts in Turkish order.
    g.sortable = {{"MEBLAG1", {"TK.MEBLAG"}}};
    // The sort name is built from the field name, so FISTARIHI sorts as EHT.FISTARIHI. The prefix
    // is needed for MEBLAG, which exists in TK as well and would be ambiguous without it.
    for (const char* f : {"RECORD_NO", "FISTARIHI", "TAHSILATTURU", "FISVADESI", "MEBLAG"})
        g.sortable[QString::fromLatin1(f)] = {QStringLiteral("EHT.") + QString::fromLatin1(f)};
    for (const char* f : {"BANKA", "EVRAK", "BORCLU", "ACIKLAMA"})
        g.sortable[QString::fromLatin1(f)] = {data::sql::turkishOrder(QStringLiteral("EHT.") + QString::fromLatin1(f))};
    // The grid holds the number and shows the word. A new kind needs an entry here and, if it is
    // to stand out, one in the colours below; kind 1 has a word but no colour.
    g.model->setWords(QStringLiteral("TAHSILATTURU"), {{1, QStringLiteral("Nakit")},
                                                       {2, QStringLiteral("Çek")},
                                                       {3, QStringLiteral("Senet")},
                                                       {4, QStringLiteral("Kmsync")},
                                                       {5, QStringLiteral("POS")}});
    // An empty text replaces the null date, so a collection without a due date shows a blank cell.
    g.model->setNullDateText(QStringLiteral("FISTARIHI"), QString());
    g.model->setNullDateText(QStringLiteral("FISVADESI"), QString());
    g.model->setKindColours(QStringLiteral("TAHSILATTURU"), {{2, QColor(Qt::blue)},
                                                             {3, QColor(0x80, 0x80, 0x00)},
                                                             {4, QColor(0x00, 0xFF, 0x00)},
                                                             {5, QColor(0x80, 0x80, 0x80)}});
    useLayoutFile(g, 14);
    // Created after addGrid because it follows that grid; afterOpen tells it to show the row once
    // the data is loaded.
    StatusBar = new RowStatusBar(this, g.grid);
    setHelpContext(255);
    resize(900, 450);
}

void TForm_SatilanMalOdemelerListesi::fillHeader()
{
    data::ZELPData->LoadOptions();
    const SaleLineHeader h = readSaleLineHeader(data::ZELPData->ReadTransaction(), SatisKalemRECORDNO);
    // Null dates leave their box empty instead of showing a placeholder date.
    auto date = [](const QVariant& v) {
        return isNullDate(v) ? QString() : FormatDateTime(QStringLiteral("dd-mm-yyyy"), v.toDate());
    };
    Edit_No->setText(h.RECORD_ID);
    Edit_Adi->setText(h.F_1);
    Edit_Ortak->setText(h.ORTAK);
    Edit_FisNo->setText(h.FIS_NO);
    Edit_Tarih->setText(date(h.FISTARIHI));
    Edit_Vade->setText(date(h.FISVADESI));
    Edit_Aciklama->setText(h.ACIKLAMA);
    Edit_MalAdi->setText(h.MAL_ADI);
    Edit_Adet->setText(platform::text::quantity(h.ADET));
    // The unit price gets three decimals, while the amounts go through money() with two.
    Edit_Fiyat->setText(Format(QStringLiteral("%0.3n"), {h.FIYAT}));
    Edit_VadeFarki->setText(money(h.VADEFARKITOPLAMI));
    Edit_Toplam->setText(money(h.TOPLAM));
    // The remainder is worked out from the total and the collected sum of the same read, so the
    // three boxes agree with each other.
    Edit_Kalan->setText(money(remaining(h.TOPLAM, h.TAHSILATTOPLAMI)));
    Edit_Odenen->setText(money(h.TAHSILATTOPLAMI));
}

void TForm_SatilanMalOdemelerListesi::buildStatements()
{
    payments().statement = saleLinePaymentsStatement(SatisKalemRECORDNO);
}

void TForm_SatilanMalOdemelerListesi::afterOpen() { StatusBar->showRow(); }

QWidget* makeSatilanMalOdemelerListesi(const QVariantList& args)
{
    auto* w = new TForm_SatilanMalOdemelerListesi;
    // Must be set before the window loads, as the header and the payments are both read by this
    // number. A missing argument becomes 0.
    w->SatisKalemRECORDNO = args.value(0).toInt();
    Form_SatilanMalOdemelerListesi = w;
    return w;
}

}  // namespace lists
