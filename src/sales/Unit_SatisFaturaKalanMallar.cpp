#include "sales/Unit_SatisFaturaKalanMallar.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>

namespace sales {

using lists::ListGrid;
using platform::text::Format;

QPointer<TForm_SatisFaturaKalanMallar> Form_SatisFaturaKalanMallar;

namespace {

const QStringList kFields{QStringLiteral("KALAN"), QStringLiteral("NETFIYAT"), QStringLiteral("FATURANO"),
                          QStringLiteral("TARIH"), QStringLiteral("FIRMAADI"), QStringLiteral("ISK1"),
                          QStringLiteral("ISK2"), QStringLiteral("ADET"), QStringLiteral("FIYAT"),
                          QStringLiteral("KDV"), QStringLiteral("TOPLAM")};

QString n(int decimals, double value)
{
    return Format(QStringLiteral("%0.") + QString::number(decimals) + u'n', {value});
}

}  // namespace


TForm_SatisFaturaKalanMallar::TForm_SatisFaturaKalanMallar()
    : ListWindow(QStringLiteral("TForm_SatisFaturaKalanMallar"), QStringLiteral("Mal Alislari Listesi"),
                 Lifecycle::OnDemand)
{
    listAgainAfterWrites();
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    Edit_MalNo = addHeaderBox(QStringLiteral("Mal No :"), 70);
    Edit_MalKodu = addHeaderBox(QStringLiteral("Mal Kodu :"), 90);
    Edit_MalAdi = addHeaderBox(QStringLiteral("Adı :"), 180);
    Edit_Firma = addHeaderBox(QStringLiteral("Firması :"), 180);
    Edit_Grup1 = addHeaderBox(o.MALGRUP1TITLE + QStringLiteral(" :"));
    Edit_Grup2 = addHeaderBox(o.MALGRUP2TITLE + QStringLiteral(" :"));

    ListGrid& g = addGrid({{.field = "KALAN", .title = "Kalan", .width = 60, .displayFormat = platform::text::kQuantityMask},
                           {.field = "NETFIYAT", .title = "NetFiyat", .width = 80, .displayFormat = ",0.0000", .tag = 3},
                           {.field = "FATURANO", .title = "Fatura No", .width = 65},
                           {.field = "TARIH", .title = "Tarih", .width = 75},
                           {.field = "FIRMAADI", .title = "Firma Adı", .width = 170},
                           {.field = "ISK1", .title = "ISK1", .width = 45},
                           {.field = "ISK2", .title = "ISK2", .width = 45},
                           {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = ",0.00##"},
                           {.field = "KDV", .title = "Kdv", .width = 45},
                           {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = ",0.00", .tag = 1}});
    g.inMemory = true;

    // The figures in three groups beside one another under the grid.
    auto group = [&](const QString& title, const QStringList& labels) {
        auto* box = new QGroupBox(title, g.page);
        auto* form = new QFormLayout(box);
        std::vector<QLineEdit*> edits;
        for (const QString& label : labels) {
            QLineEdit* e = lists::figureBox(box, lists::widestAmount(4));
            form->addRow(label, e);
            edits.push_back(e);
        }
        // With the totals, wrapping onto a further line on a narrow screen.
        g.totalsFlow->addWidget(box);
        return edits;
    };
    auto adetler = group(QStringLiteral("ADETLER"), {QStringLiteral("Alis "), QStringLiteral("Satis "),
                                                     QStringLiteral("İade"), QStringLiteral("Mevcut ")});
    Edit_Alis = adetler[0];
    Edit_Satis = adetler[1];
    Edit_Iade = adetler[2];
    Edit_Mevcut = adetler[3];
    auto maliyetler = group(QStringLiteral("MALİYETLER"), {QStringLiteral("Ortalam Maliyet "),
                                                           QStringLiteral("FİFO Maliyet "),
                                                           QStringLiteral("LİFO Maliyet ")});
    Edit_Ortalama = maliyetler[0];
    Edit_Fifo = maliyetler[1];
    Edit_Lifo = maliyetler[2];
    auto devirler = group(QStringLiteral("DEVİRLER"), {QStringLiteral("Devir "), QStringLiteral("Devir Maliyeti "),
                                                       QStringLiteral("Toplam ")});
    Edit_Devir = devirler[0];
    Edit_DevirMaliyeti = devirler[1];
    Edit_DevirToplam = devirler[2];
    resize(1000, 560);
}

void TForm_SatisFaturaKalanMallar::Hesapla()
{
    const GoodsOnHand g = readGoodsOnHand(data::ZELPData->ReadTransaction(), MalRecordNo);
    auto text = [&](const QVariant& value) { return g.found ? value.toString() : QString(); };
    Edit_MalNo->setText(text(g.RECORD_ID));
    Edit_MalKodu->setText(text(g.ID));
    Edit_MalAdi->setText(text(g.ADI));
    Edit_Firma->setText(text(g.FIRMAADI));
    Edit_Grup1->setText(text(g.GRUP1));
    Edit_Grup2->setText(text(g.GRUP2));
    const double devirMiktari = g.devirMiktari, devirMaliyeti = g.devirMaliyeti;

    std::vector<std::vector<QVariant>> rows;
    for (const KalanMal& r : kalanMallar(g))
        rows.push_back({r.kalan, r.kalem.netFiyat, r.kalem.faturaNo, r.kalem.faturaTarihi, r.kalem.firmaAdi,
                        r.kalem.isk1, r.kalem.isk2, r.kalem.adet, r.kalem.fiyat, r.kalem.kdv, r.toplam});
    liste().model->setRows(kFields, std::move(rows));

    const double ort = g.ortalama, fifo = g.fifo, lifo = g.lifo;
    using platform::text::quantity;
    Edit_Alis->setText(quantity(g.alis + devirMiktari));
    Edit_Satis->setText(quantity(g.satis));
    Edit_Iade->setText(quantity(g.iade));
    Edit_Mevcut->setText(quantity(g.mevcut()));
    Edit_Ortalama->setText(n(4, ort));
    Edit_Fifo->setText(n(4, fifo));
    Edit_Lifo->setText(n(4, lifo));
    Edit_Devir->setText(quantity(devirMiktari));
    Edit_DevirMaliyeti->setText(n(4, devirMaliyeti));
    Edit_DevirToplam->setText(n(0, devirMiktari * devirMaliyeti));
}

bool TForm_SatisFaturaKalanMallar::event(QEvent* e)
{
    const bool handled = ListWindow::event(e);
    // Sales invoices saved meanwhile count when the window comes back.
    if (e->type() == QEvent::WindowActivate && isVisible())
        FormShow();
    return handled;
}

QWidget* makeSatisFaturaKalanMallar(const QVariantList& args)
{
    auto* w = new TForm_SatisFaturaKalanMallar;
    w->MalRecordNo = args.value(0).toInt();
    Form_SatisFaturaKalanMallar = w;
    return w;
}

}  // namespace sales
