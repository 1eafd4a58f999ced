#include "collections/CollectionViews.h"

#include "documents/DueDateText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"

namespace collections {

platform::ui::DataGrid* makePaidRowsGrid(QWidget* parent, const char* name, platform::ui::QueryModel* model,
                                         const QString& dateTitle)
{
    auto* g = new platform::ui::DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    const QString m = QStringLiteral(",0.00");
    g->setColumns({
        {.field = "ODENEN", .title = "Ödenen", .width = 80, .displayFormat = m},
        {.field = "NO", .title = "NO", .width = 56},
        {.field = "TARIH", .title = dateTitle, .width = 76},
        {.field = "VADESI", .title = "Vadesi", .width = 76},
        {.field = "MALADI", .title = "Mal Adı", .width = 150},
        {.field = "ADET", .title = "Adet", .width = 56, .displayFormat = ",0.##"},
        {.field = "FIYAT", .title = "Fiyat", .width = 70, .displayFormat = m},
        {.field = "TUTAR", .title = "Tutar", .width = 80, .displayFormat = m},
        {.field = "VADEFARKI", .title = "Vade Farkı", .width = 80, .displayFormat = m},
        {.field = "TAHSILAT", .title = "Tahsilat", .width = 80, .displayFormat = m},
    });
    g->setQueryModel(model);
    return g;
}

void fillPaidRows(platform::ui::QueryModel* model, const std::vector<RedistributionRow>& rows)
{
    auto saleDate = [](const QDate& d) {
        return d.isValid() && d != QDate(1899, 12, 30) ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    std::vector<std::vector<QVariant>> out;
    out.reserve(rows.size());
    for (const RedistributionRow& r : rows)
        out.push_back({r.Odenen, r.SatisFisRECORDNO, saleDate(r.IslemTarihi),
                       documents::dueDateText(r.VadeTarihi, QStringLiteral("dd.MM.yyyy")), r.MalAdi, r.Adet, r.Fiyat,
                       r.Toplam, r.VadeFarkiToplami, r.TahsilatToplami});
    model->setRows({QStringLiteral("ODENEN"), QStringLiteral("NO"), QStringLiteral("TARIH"), QStringLiteral("VADESI"),
                    QStringLiteral("MALADI"), QStringLiteral("ADET"), QStringLiteral("FIYAT"), QStringLiteral("TUTAR"),
                    QStringLiteral("VADEFARKI"), QStringLiteral("TAHSILAT")},
                   std::move(out));
}

}  // namespace collections

#include "collections/engine/CollectionUndo.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace collections {

CollectionSlipBoxes addCollectionSlipBoxes(QWidget* owner, QFormLayout* form, const CollectionSlipCaptions& captions)
{
    CollectionSlipBoxes b;
    form->addRow(QStringLiteral("Tahsilat No"), b.tahsilatNo = new QLabel(owner));
    form->addRow(QString(), b.turu = new QLabel(owner));
    form->addRow(QStringLiteral("Meblağ :"), b.meblag = new QLabel(owner));
    form->addRow(QStringLiteral("İskonto :"), b.iskonto = new QLabel(owner));
    b.fisTarihi = new platform::ui::DateEdit(owner, false);
    b.fisVadesi = new platform::ui::DateEdit(owner);
    for (QDateEdit* d : {b.fisTarihi, b.fisVadesi})
        d->setCalendarPopup(true);
    auto line = [owner](int length) {
        auto* e = new QLineEdit(owner);
        e->setMaxLength(length);
        return e;
    };
    b.evrak = line(16);
    b.banka = line(24);
    b.borclu = line(48);
    b.aciklama = line(128);
    const std::pair<QWidget*, const char*> names[] = {
        {b.fisTarihi, "DBEdit_FisTarihi"}, {b.fisVadesi, "DBEdit_FisVadesi"}, {b.evrak, "DBEdit_Evrak"},
        {b.banka, "DBEdit_Banka"},         {b.borclu, "DBEdit_Borclu"},       {b.aciklama, "DBEdit_Aciklama"}};
    for (const auto& [w, name] : names)
        w->setObjectName(QLatin1String(name));
    form->addRow(captions.tarih, b.fisTarihi);
    form->addRow(captions.vade, b.fisVadesi);
    form->addRow(captions.evrak, b.evrak);
    form->addRow(captions.banka, b.banka);
    form->addRow(captions.borclu, b.borclu);
    form->addRow(captions.aciklama, b.aciklama);
    return b;
}

void showCollectionSlip(const CollectionSlipBoxes& b, const RedistributionCollection& c, const QString& amountSuffix)
{
    b.tahsilatNo->setText(QString::number(c.RECORD_NO));
    b.turu->setText(collectionKindWord(c.TAHSILATTURU));
    b.meblag->setText(platform::text::money(c.MEBLAG - c.ISKONTO) + amountSuffix);
    b.iskonto->setText(platform::text::money(c.ISKONTO) + amountSuffix);
    const QSignalBlocker b1(b.fisTarihi), b2(b.fisVadesi);
    b.fisTarihi->setDate(c.FISTARIHI);
    static_cast<platform::ui::DateEdit*>(b.fisVadesi)->setValue(c.FISVADESI);
    b.evrak->setText(c.EVRAK);
    b.banka->setText(c.BANKA);
    b.borclu->setText(c.BORCLU);
    b.aciklama->setText(c.ACIKLAMA);
}

}  // namespace collections
