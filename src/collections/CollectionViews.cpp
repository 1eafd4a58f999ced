/*
 * Builds and fills the two parts that windows over one collection have in common. The paid-rows
 * grid is made over a model the caller supplies, and fillPaidRows later puts the shares into that
 * model, the two meeting only through the field names. The head is built once by
 * buildCollectionHeader, which creates the labels and inputs, and showCollectionHeader then writes
 * a collection into them, so it must not run before the build.
 */
#include "collections/CollectionViews.h"

#include "collections/engine/CollectionUndo.h"
#include "documents/DueDateText.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridQueryModel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <tuple>

namespace collections {

// The model stays the caller's: unlike makeReceivableGrid, nothing here makes it or becomes its
// parent. Each `field` below has to match a name that fillPaidRows gives to setRows. Only the date
// column's title varies, by dateTitle.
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
        {.field = "ADET", .title = "Adet", .width = 56, .displayFormat = platform::text::kQuantityMask},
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
    // 30.12.1899 is day zero of a Delphi date, so it counts as no date and shows empty, just as an
    // invalid one does; 5 March 2024 becomes "05.03.2024".
    auto saleDate = [](const QDate& d) {
        return d.isValid() && d != QDate(1899, 12, 30) ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    std::vector<std::vector<QVariant>> out;
    out.reserve(rows.size());
    // The cells are matched to the field names of setRows below by position: the first, Odenen, is
    // "ODENEN", the fourth, the due date's text, is "VADESI". A cell added or moved here needs the
    // same change in that list, or values land under the wrong titles.
    for (const RedistributionRow& r : rows)
        out.push_back({r.Odenen, r.SatisFisRECORDNO, saleDate(r.IslemTarihi),
                       documents::dueDateText(r.VadeTarihi, QStringLiteral("dd.MM.yyyy")), r.MalAdi, r.Adet, r.Fiyat,
                       r.Toplam, r.VadeFarkiToplami, r.TahsilatToplami});
    model->setRows({QStringLiteral("ODENEN"), QStringLiteral("NO"), QStringLiteral("TARIH"), QStringLiteral("VADESI"),
                    QStringLiteral("MALADI"), QStringLiteral("ADET"), QStringLiteral("FIYAT"), QStringLiteral("TUTAR"),
                    QStringLiteral("VADEFARKI"), QStringLiteral("TAHSILAT")},
                   std::move(out));
}


void CollectionHeader::buildCollectionHeader(QWidget* owner, QBoxLayout* into,
                                             const CollectionCustomerCaptions& customer,
                                             const CollectionSlipCaptions& slip)
{
    auto* header = new QHBoxLayout;
    auto* customerForm = new QFormLayout;
    // Pairs each caption with the address of the member that will hold its label, so the loop can
    // set the member itself. The order here is the order of the rows on the form.
    const std::pair<const QString&, QLabel**> customerRows[] = {
        {customer.musteriNo, &Label_MusteriNo}, {customer.kodu, &Label_Kodu},
        {customer.adi, &Label_Adi},             {customer.ortak, &Label_Ortak},
        {customer.telefon, &Label_Telefon},     {customer.cep, &Label_Cep},
        {customer.komisyoncu, &Label_Komisyoncu}, {customer.danisman, &Label_Danisman},
        {customer.barkod, &Label_Barkod}};
    // A label is created only for a caption that isn't empty; otherwise its member stays null.
    // showCollectionHeader writes to number, code, name, partner, phone and agent without a check,
    // so a window that calls it must give those six a caption. It leaves Label_Cep, Label_Danisman
    // and Label_Barkod alone, which the window fills itself.
    for (const auto& [caption, label] : customerRows)
        if (!caption.isEmpty())
            customerForm->addRow(caption, *label = new QLabel(owner));
    header->addLayout(customerForm);

    m_slipForm = new QFormLayout;
    m_slipForm->addRow(QStringLiteral("Tahsilat No"), Label_TahsilatNo = new QLabel(owner));
    m_slipForm->addRow(QString(), Label_Turu = new QLabel(owner));
    m_slipForm->addRow(QStringLiteral("Meblağ :"), Label_Meblag = new QLabel(owner));
    m_slipForm->addRow(QStringLiteral("İskonto :"), Label_Iskonto = new QLabel(owner));
    DBEdit_FisTarihi = new platform::ui::DateEdit(owner, false);
    DBEdit_FisVadesi = new platform::ui::DateEdit(owner);
    for (QDateEdit* d : {DBEdit_FisTarihi, DBEdit_FisVadesi})
        d->setCalendarPopup(true);
    // The length limits typing and also text set by the program: QLineEdit cuts a 20-character
    // document number to its first 16.
    auto line = [owner](int length) {
        auto* e = new QLineEdit(owner);
        e->setMaxLength(length);
        return e;
    };
    DBEdit_Evrak = line(16);
    DBEdit_Banka = line(24);
    DBEdit_Borclu = line(48);
    DBEdit_Aciklama = line(128);
    const std::tuple<QWidget*, const char*, const QString&> inputs[] = {
        {DBEdit_FisTarihi, "DBEdit_FisTarihi", slip.tarih}, {DBEdit_FisVadesi, "DBEdit_FisVadesi", slip.vade},
        {DBEdit_Evrak, "DBEdit_Evrak", slip.evrak},         {DBEdit_Banka, "DBEdit_Banka", slip.banka},
        {DBEdit_Borclu, "DBEdit_Borclu", slip.borclu},      {DBEdit_Aciklama, "DBEdit_Aciklama", slip.aciklama}};
    for (const auto& [w, name, caption] : inputs) {
        w->setObjectName(QLatin1String(name));
        m_slipForm->addRow(caption, w);
    }
    header->addLayout(m_slipForm);

    m_slipInfo = new QGroupBox(QStringLiteral("Fiş İşlem Bilgileri"), owner);
    header->addWidget(m_slipInfo);
    into->addLayout(header);
}

void CollectionHeader::showCollectionHeader(const RedistributionCollection& c, const QString& amountSuffix)
{
    Label_MusteriNo->setText(QString::number(c.MusteriNo));
    Label_Kodu->setText(c.MusteriKodu);
    Label_Adi->setText(c.MusteriAdi);
    Label_Ortak->setText(c.Ortak);
    Label_Telefon->setText(c.Telefon);
    Label_Komisyoncu->setText(c.Komisyoncu);
    Label_TahsilatNo->setText(QString::number(c.RECORD_NO));
    Label_Turu->setText(collectionKindWord(c.TAHSILATTURU));
    // The amount is shown net of the discount: a MEBLAG of 1000 with an ISKONTO of 50 reads 950
    // here and 50 in the label below.
    Label_Meblag->setText(platform::text::money(c.MEBLAG - c.ISKONTO) + amountSuffix);
    Label_Iskonto->setText(platform::text::money(c.ISKONTO) + amountSuffix);
    // Both dates stay silent until the method returns, so filling the head doesn't look like the
    // user changing a date. The line edits aren't blocked: their setText emits textChanged, though
    // not textEdited.
    const QSignalBlocker b1(DBEdit_FisTarihi), b2(DBEdit_FisVadesi);
    DBEdit_FisTarihi->setDate(c.FISTARIHI);
    // setValue belongs to the program's own DateEdit, not to QDateEdit, and is used because this
    // date may be empty. The cast holds because buildCollectionHeader creates the widget as a
    // DateEdit; making it another type there would break it.
    static_cast<platform::ui::DateEdit*>(DBEdit_FisVadesi)->setValue(c.FISVADESI);
    DBEdit_Evrak->setText(c.EVRAK);
    DBEdit_Banka->setText(c.BANKA);
    DBEdit_Borclu->setText(c.BORCLU);
    DBEdit_Aciklama->setText(c.ACIKLAMA);
}

}  // namespace collections
