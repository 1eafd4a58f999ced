/*
 * Shows one saved transfer slip and lets the user print or delete it. The constructor builds empty
 * panels and keeps the slip's key; the first show reads the slip into m_slip and fills the labels
 * and the grid from it. Deleting works on that same m_slip, so it goes by the state the user has
 * seen, while printing passes just the key. A slip that was not read keeps recordNo 0, and the
 * show and delete code both test for that.
 */
#include "purchases/Unit_DepoHareketDetay.h"

#include "data/Unit_ZELPData.h"
#include "documents/ui/DetailWindow.h"
#include "documents/ui/EntryFrame.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Messages.h"
#include "purchases/Unit_DepoHareketQR.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace purchases {

namespace dw = documents::detailwindow;
using platform::ui::MsgKind;

namespace depo_detay {

QLabel* box(QWidget* parent, const char* name)
{
    return documents::makeFigureLabel(parent, name, 160, false);
}

}  // namespace depo_detay

TForm_DepoHareketDetay::TForm_DepoHareketDetay(int slipKey, QWidget* parent) : QDialog(parent), m_key(slipKey)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_DepoHareketDetay"));
    setWindowTitle(QStringLiteral("Depo Hareket Fişi Detay"));

    ST_GirenDepo = depo_detay::box(this, "ST_GirenDepo");
    ST_CikanDepo = depo_detay::box(this, "ST_CikanDepo");
    ST_IslemTarihi = depo_detay::box(this, "ST_IslemTarihi");
    ST_EvrakNo = depo_detay::box(this, "ST_EvrakNo");
    ST_Aciklama = depo_detay::box(this, "ST_Aciklama");
    ST_KayitTarihi = depo_detay::box(this, "ST_KayitTarihi");
    ST_Kullanici = depo_detay::box(this, "ST_Kullanici");

    auto* fis = new QGroupBox(QStringLiteral(" Fiş Bilgileri "), this);
    auto* f = new QGridLayout(fis);
    int row = 0;
    // The captions are narrow literals with Turkish letters, so they go through fromUtf8;
    // fromLatin1 would garble them.
    for (auto [caption, label] : {std::pair{"Giren Depo Adi :", ST_GirenDepo}, std::pair{"Çıkan Depo Adi :", ST_CikanDepo},
                                  std::pair{"İşlem Tarihi :", ST_IslemTarihi}, std::pair{"Evrak No :", ST_EvrakNo},
                                  std::pair{"Açıklama :", ST_Aciklama}}) {
        f->addWidget(new QLabel(QString::fromUtf8(caption), fis), row, 0);
        // row steps on here, after the caption has used it, so a caption and its label share one
        // grid row.
        f->addWidget(label, row++, 1);
    }
    auto* kayit = new QGroupBox(QStringLiteral(" Kayıt Bilgileri "), this);
    auto* k = new QGridLayout(kayit);
    k->addWidget(new QLabel(QStringLiteral("Kayıt Tarihi :"), kayit), 0, 0);
    k->addWidget(ST_KayitTarihi, 0, 1);
    k->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı :"), kayit), 1, 0);
    k->addWidget(ST_Kullanici, 1, 1);

    DBGrid_Kalem = dw::lineGrid(this, {QStringLiteral("Mal No"), QStringLiteral("Mal Kodu"), QStringLiteral("Mal Adı"),
                                       QStringLiteral("Adet")});
    DBGrid_Kalem->setObjectName(QStringLiteral("DBGrid_Kalem"));

    Bt_Sil = new QPushButton(QStringLiteral("Sil"), this);
    Bt_Sil->setObjectName(QStringLiteral("Bt_Sil"));
    Bt_Yazici = new QPushButton(QStringLiteral("Yazici"), this);
    Bt_Yazici->setObjectName(QStringLiteral("Bt_Yazici"));
    Bt_Cik = new QPushButton(QStringLiteral("Çık"), this);
    Bt_Cik->setObjectName(QStringLiteral("Bt_Cik"));
    connect(Bt_Sil, &QPushButton::clicked, this, &TForm_DepoHareketDetay::Bt_SilClick);
    connect(Bt_Yazici, &QPushButton::clicked, this, &TForm_DepoHareketDetay::Bt_YaziciClick);
    connect(Bt_Cik, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QVBoxLayout(this);
    auto* panels = new QHBoxLayout;
    panels->addWidget(fis, 2);
    panels->addWidget(kayit, 1);
    top->addLayout(panels);
    top->addWidget(DBGrid_Kalem, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Bt_Sil, Bt_Yazici, Bt_Cik})
        buttons->addWidget(b);
    top->addLayout(buttons);
    resize(640, 460);
}

void TForm_DepoHareketDetay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reading once keeps m_slip as first shown, even if the dialog is hidden and shown again.
    if (m_shown)
        return;
    m_shown = true;
    documents::EntryFrame::guarded([this] { m_slip = readTransferSlip(data::ZELPData->ReadTransaction(), m_key); });
    ST_GirenDepo->setText(m_slip.girenAdi);
    ST_CikanDepo->setText(m_slip.cikanAdi);
    ST_IslemTarihi->setText(platform::text::FormatDateTime(QStringLiteral("dd.mm.yyyy"), m_slip.fisTarihi.startOfDay()));
    // A slip that was not read shows a blank instead of 0. A slip that was read with document
    // number 0 does show 0, which is what the entry window stores for an empty field.
    ST_EvrakNo->setText(m_slip.recordNo ? QString::number(m_slip.fisNo) : QString());
    ST_Aciklama->setText(m_slip.aciklama);
    ST_KayitTarihi->setText(platform::text::FormatDateTime(QStringLiteral("dd.mm.yyyy (ddd)"), m_slip.insertDate.startOfDay()));
    ST_Kullanici->setText(m_slip.userAdi);
    // The rows have to exist before setCell fills them: three lines give rows 0 to 2.
    DBGrid_Kalem->setRowCount(int(m_slip.lines.size()));
    int row = 0;
    for (const TransferSlipLine& l : m_slip.lines) {
        dw::setCell(DBGrid_Kalem, row, 0, QString::number(l.malNo));
        dw::setCell(DBGrid_Kalem, row, 1, l.kodu, false);
        dw::setCell(DBGrid_Kalem, row, 2, l.adi, false);
        dw::setCell(DBGrid_Kalem, row, 3, platform::text::quantity(l.adet));
        ++row;
    }
}

// Tests the right first, then that a slip was read, then asks. Success closes the dialog; failure
// keeps it open with the slip still on view.
void TForm_DepoHareketDetay::Bt_SilClick()
{
    if (!dw::granted("DEPO_DEG", QStringLiteral("Depo Hareket Fişi Silme Hakkınız Verilmemiştir.")))
        return;
    // The short circuit leaves silently when no slip was read, before the question is put.
    if (m_slip.recordNo == 0
        || !dw::yes(QStringLiteral("BU DEPO İŞLEM FİŞİNİ SİLMEK İstediğinizden Emin misiniz?"), MsgKind::Confirmation))
        return;
    // Hands over the whole slip as read at show, not just its key, because its rows are compared
    // with what was read then.
    const data::Outcome out = deleteTransfer(data::ZELPData->IBDatabase_ZELP, m_slip);
    if (dw::showOutcome(out, this)) {
        dw::tell(QStringLiteral("Silme İşlemi Başarı İle Tamamlandı."), MsgKind::Information);
        accept();
        return;
    }
    dw::tell(QStringLiteral("SİLME İŞLEMİ YAPILAMADI ..... Bilginize"), MsgKind::Error);
    // m_slip is not read again in this dialog, so a second try would start from the same old
    // state; opening the slip anew reads it afresh.
    Bt_Sil->setEnabled(false);
}

void TForm_DepoHareketDetay::Bt_YaziciClick()
{
    // With no printer set the button does nothing. The print gets the key and reads its own rows,
    // independent of m_slip.
    if (depoFisiPrinter())
        depoFisiPrinter()(m_key, this);
}

QWidget* makeDepoHareketDetay(const QVariantList& args)
{
    // value(0) on an empty list gives an invalid QVariant and so key 0, not a failure. The caller
    // gets a dialog that deletes itself on close.
    return new TForm_DepoHareketDetay(args.value(0).toInt());
}

}  // namespace purchases
