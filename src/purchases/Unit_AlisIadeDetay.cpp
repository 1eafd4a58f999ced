/*
 * Shows one saved order return, read-only, and can delete it as a whole. The factory sets RecordNo
 * after construction, and the first showEvent loads the record through ShowReturn into m_saved,
 * from which the labels and the grid are filled. BT_SilClick passes that same loaded record to the
 * delete and closes the window once it succeeds. An empty m_saved means nothing is loaded, and
 * deleting then does nothing.
 */
#include "purchases/Unit_AlisIadeDetay.h"

#include "data/Unit_ZELPData.h"
#include "documents/ui/DetailWindow.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "documents/ui/EntryFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace purchases {

namespace iadedetay {

namespace dw = documents::detailwindow;
using platform::ui::MsgKind;

// Gives each figure label its object name and a common look; the constructor uses it for every
// value in the supplier group.
QLabel* box(QWidget* parent, const char* name)
{
    return documents::makeFigureLabel(parent, name, 90, false);
}

}  // namespace iadedetay

TForm_AlisIadeDetay::TForm_AlisIadeDetay(QWidget* parent) : QWidget(parent, Qt::Window)
{
    using iadedetay::box;
    // Closing also destroys the window, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_AlisIadeDetay"));
    setWindowTitle(QStringLiteral("Sipariş İade Detay"));
    auto* top = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("İade - Firma Bilgileri"), this);
    auto* g = new QGridLayout(group);
    ST_FirmaNo = box(this, "ST_FirmaNo");
    ST_FirmaKodu = box(this, "ST_FirmaKodu");
    ST_FirmaAdi = box(this, "ST_FirmaAdi");
    ST_Adres = box(this, "ST_Adres");
    ST_Ilce = box(this, "ST_Ilce");
    ST_Sehir = box(this, "ST_Sehir");
    ST_Tarih = box(this, "ST_Tarih");
    ST_EvrakNo = box(this, "ST_EvrakNo");
    ST_InsertDate = box(this, "ST_InsertDate");
    ST_User = box(this, "ST_User");
    ST_Toplam = box(this, "ST_Toplam");
    ST_Toplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const std::pair<const char*, QLabel*> cells[] = {
        {"Firma No :", ST_FirmaNo}, {"Kodu :", ST_FirmaKodu},         {"Adı :", ST_FirmaAdi},
        {"Adres :", ST_Adres},      {"İlçe :", ST_Ilce},              {"Şehir :", ST_Sehir},
        {"Fatura Tarihi :", ST_Tarih}, {"Evrak No :", ST_EvrakNo},    {"Kayıt Tarihi :", ST_InsertDate},
        {"Kullanıcı :", ST_User},   {"Toplam :", ST_Toplam}};
    int n = 0;
    // Three label and value pairs share a grid row. For n = 7, the document number, that is row 7
    // / 3 = 2, label column 2 and value column 3.
    for (const auto& [title, w] : cells) {
        g->addWidget(new QLabel(QString::fromUtf8(title), this), n / 3, (n % 3) * 2);
        g->addWidget(w, n / 3, (n % 3) * 2 + 1);
        ++n;
    }
    top->addWidget(group);
    // The column titles must keep the order of the Col constants that ShowReturn uses to place the
    // cells.
    RxDBGrid1 = documents::detailwindow::lineGrid(
        this, {QStringLiteral("Mal No"), QStringLiteral("Kodu "), QStringLiteral("Mal Adı"), QStringLiteral("Adet"),
               QStringLiteral("Fiyat"), QStringLiteral("Toplam")});
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    top->addWidget(RxDBGrid1, 1);
    auto* bar = new QHBoxLayout;
    BT_Sil = new QPushButton(QStringLiteral("Sil"), this);
    BT_Sil->setObjectName(QStringLiteral("BT_Sil"));
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Cik->setObjectName(QStringLiteral("BitBtn_Cik"));
    bar->addStretch();
    bar->addWidget(BT_Sil);
    bar->addWidget(BitBtn_Cik);
    top->addLayout(bar);
    connect(BT_Sil, &QPushButton::clicked, this, &TForm_AlisIadeDetay::BT_SilClick);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    // The order purchase's delete right guards the return's delete too.
    BT_Sil->setEnabled(data::dm().Options.flag(QStringLiteral("ALIS_G_SIL")));
    resize(720, 480);
}

// Loads on the first show only, because RecordNo is not yet known in the constructor. Hiding and
// showing the window again does not read the record a second time.
void TForm_AlisIadeDetay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    ShowReturn();
}

// Reads the record and fills the labels and the grid from it. A database error is shown to the
// user and treated like a record that was not found: the grid stays empty and the method ends
// early.
void TForm_AlisIadeDetay::ShowReturn()
{
    using platform::text::formatFloat;
    try {
        m_saved = readOrderReturn(data::dm().ReadTransaction(), RecordNo);
    } catch (const platform::db::DbError& e) {
        // Dropping any earlier record keeps the delete button from acting on data that the failed
        // read did not confirm.
        m_saved.reset();
        platform::ui::showDbError(e);
    }
    // The rows are cleared before the test below, so no lines remain on screen when there is no
    // record.
    RxDBGrid1->setRowCount(0);
    if (!m_saved)
        return;
    const SavedReturn& s = *m_saved;
    ST_FirmaNo->setText(s.firmaNo.toString());
    ST_FirmaKodu->setText(s.firmaKodu);
    ST_FirmaAdi->setText(s.firmaAdi);
    ST_Adres->setText(s.adres);
    ST_Ilce->setText(s.ilce);
    ST_Sehir->setText(s.sehir);
    ST_Tarih->setText(platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), s.ISLEMTARIHI));
    ST_EvrakNo->setText(QString::number(s.EVRAKNO));
    // The two dates use different formatters, so their masks cannot be swapped: in Qt's toString a
    // lower-case mm means minutes, and MM is the month. The Turkish locale gives the short day
    // name in brackets.
    ST_InsertDate->setText(QLocale(QLocale::Turkish).toString(s.INSERTDATE, QStringLiteral("dd-MM-yyyy (ddd)")));
    ST_User->setText(s.USERADI);
    ST_Toplam->setText(platform::text::money(s.TOPLAM));
    RxDBGrid1->setRowCount(int(s.lines.size()));
    namespace dw = documents::detailwindow;
    // Grid row and line index are the same number, as the row count was set from the number of
    // lines just before.
    for (int row = 0; row < int(s.lines.size()); ++row) {
        const SavedReturnLine& l = s.lines[std::size_t(row)];
        dw::setCell(RxDBGrid1, row, ColMalNo, l.malNo.toString());
        dw::setCell(RxDBGrid1, row, ColKodu, l.kodu, false);
        dw::setCell(RxDBGrid1, row, ColMalAdi, l.adi, false);
        dw::setCell(RxDBGrid1, row, ColAdet, platform::text::quantity(l.ADET));
        dw::setCell(RxDBGrid1, row, ColFiyat, formatFloat(QStringLiteral(",0.00"), l.FIYAT));
        dw::setCell(RxDBGrid1, row, ColToplam, formatFloat(QStringLiteral(",0.00"), l.TOPLAM));
    }
}

// Deletes the loaded return after a confirmation. The first test also covers a direct call, when
// no record is loaded or the user lacks the right and the button is disabled.
void TForm_AlisIadeDetay::BT_SilClick()
{
    namespace dw = documents::detailwindow;
    using platform::ui::MsgKind;
    if (!m_saved || !BT_Sil->isEnabled())
        return;
    if (!dw::yes(kIadeSilSoru, MsgKind::Confirmation))
        return;
    // If the delete does not succeed, the window stays open with the record still shown; the
    // success message and the closing are skipped.
    if (!dw::showOutcome(deleteOrderReturn(data::dm().IBDatabase_ZELP, *m_saved), this))
        return;
    dw::tell(kIadeSilindi, MsgKind::Information);
    close();
}

// RecordNo must be set before the window is first shown, since that is when the record is read. A
// missing argument gives record number 0. The window has no parent and deletes itself on closing.
QWidget* makeAlisIadeDetay(const QVariantList& args)
{
    auto* w = new TForm_AlisIadeDetay;
    w->RecordNo = args.value(0).toInt();
    return w;
}

}  // namespace purchases
