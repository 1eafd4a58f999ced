#include "sales/Unit_IadeFisDetay.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Messages.h"
#include "documents/ui/DetailWindow.h"
#include "documents/ui/IadeFisiPrinter.h"
#include "documents/ui/LineEntry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sales {

namespace {

using platform::ui::MsgKind;

const QString kKayitSorusu = QStringLiteral("KAYIT YAPMAK İstediğinizden Emin misiniz?");
enum Col { ColMalNo, ColMalAdi, ColAdet, ColFiyat, ColToplam };

}  // namespace

TForm_IadeFisDetay::TForm_IadeFisDetay(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_IadeFis_Detay"));
    setWindowTitle(QStringLiteral("İade Fişi Detayı"));
    buildWindow();
    resize(560, 460);
}

TForm_IadeFisDetay::~TForm_IadeFisDetay() = default;

QWidget* makeIadeFisDetay(const QVariantList& args)
{
    auto* w = new TForm_IadeFisDetay;
    w->SlipNo = args.value(0).toInt();
    return w;
}

void TForm_IadeFisDetay::buildWindow()
{
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    Label_FisNo = new QLabel(this);
    DBDateEdit1 = documents::detailwindow::dateEdit(this);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setMaxLength(128);
    Label_InsertDate = new QLabel(this);
    Label_Sube = new QLabel(this);
    Label_User = new QLabel(this);
    Label_MusteriNo = new QLabel(this);
    Label_MusteriKodu = new QLabel(this);
    Label_MusteriAdi = new QLabel(this);
    Label_Ortak = new QLabel(this);
    g->addWidget(label("İade Fiş No :"), 0, 0);
    g->addWidget(Label_FisNo, 0, 1);
    g->addWidget(label("Fiş Tarihi :"), 1, 0);
    g->addWidget(DBDateEdit1, 1, 1);
    g->addWidget(label("Açıklama :"), 2, 0);
    g->addWidget(DBEdit1, 2, 1, 1, 3);
    g->addWidget(label("Fiş Bilgileri :"), 3, 0);
    auto* info = new QHBoxLayout;
    info->addWidget(Label_InsertDate);
    info->addWidget(Label_Sube);
    info->addWidget(Label_User);
    g->addLayout(info, 3, 1, 1, 3);
    g->addWidget(label("Müşteri No :"), 4, 0);
    g->addWidget(Label_MusteriNo, 4, 1);
    g->addWidget(label("Kodu :"), 4, 2);
    g->addWidget(Label_MusteriKodu, 4, 3);
    g->addWidget(label("Adı Soyadı :"), 5, 0);
    g->addWidget(Label_MusteriAdi, 5, 1, 1, 3);
    g->addWidget(label("Ortağı :"), 6, 0);
    g->addWidget(Label_Ortak, 6, 1, 1, 3);
    top->addLayout(g);

    RxDBGrid1 = documents::detailwindow::lineGrid(
        this, {QStringLiteral("Mal No"), QStringLiteral("Mal Adı"), QStringLiteral("Adet"), QStringLiteral("Fiyat"),
               QStringLiteral("Toplam")});
    int col = 0;
    for (int w : {56, 160, 49, 79, 101})
        RxDBGrid1->setColumnWidth(col++, w);
    top->addWidget(RxDBGrid1, 1);

    auto* totals = new QHBoxLayout;
    Label_Toplam = new QLabel(this);
    totals->addStretch();
    totals->addWidget(label("Toplam :"));
    totals->addWidget(Label_Toplam);
    top->addLayout(totals);

    auto* bar = new QHBoxLayout;
    BtKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BtYazici = new QPushButton(QStringLiteral("Yazici"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Yardım"), this);
    BtCik = new QPushButton(QStringLiteral("Çık"), this);
    bar->addStretch();
    for (QPushButton* b : {BtKaydet, BtYazici, BitBtn2, BtCik})
        bar->addWidget(b);
    top->addLayout(bar);
    connect(BtKaydet, &QPushButton::clicked, this, &TForm_IadeFisDetay::BtKaydetClick);
    connect(BtYazici, &QPushButton::clicked, this, &TForm_IadeFisDetay::BtYaziciClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(BtCik, &QPushButton::clicked, this, &QWidget::close);
}

void TForm_IadeFisDetay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    showSlip();
}

void TForm_IadeFisDetay::showSlip()
{
    m_slip = SavedReturn{};
    m_slip.RECORD_NO = SlipNo;
    try {
        m_slip = readSavedReturn(data::ZELPData->ReadTransaction(), SlipNo);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    const SavedReturn& s = m_slip;
    // A return of a closed season is shown, never changed: nothing to type.
    BtKaydet->setEnabled(s.editable());
    DBDateEdit1->setEnabled(s.editable());
    DBEdit1->setEnabled(s.editable());
    Label_FisNo->setText(s.found ? QString::number(s.RECORD_NO) : QString());
    documents::detailwindow::setValue(DBDateEdit1, s.FISTARIHI);
    DBEdit1->setText(s.ACIKLAMA);
    Label_InsertDate->setText(s.INSERTDATE.isValid() ? platform::text::FormatDateTime(
                                                           QStringLiteral("dd-mmmm-yyyy (ddd)"), QDateTime(s.INSERTDATE, {}))
                                                     : QString());
    Label_Sube->setText(s.lines.empty() ? QString() : s.lines.front().SUBE);
    Label_User->setText(s.USERADI);
    Label_MusteriNo->setText(s.found ? QString::number(s.musteriId) : QString());
    Label_MusteriKodu->setText(s.musteriKodu);
    Label_MusteriAdi->setText(s.musteriAdi);
    Label_Ortak->setText(s.ortak);

    RxDBGrid1->setRowCount(int(s.lines.size()));
    const QColor blue = platform::ui::fromWindowsColor(10930928);
    for (int r = 0; r < int(s.lines.size()); ++r) {
        const SavedReturnLine& l = s.lines[std::size_t(r)];
        documents::detailwindow::setCell(RxDBGrid1, r, ColMalNo, QString::number(l.malRecordId));
        documents::detailwindow::setCell(RxDBGrid1, r, ColMalAdi, l.malAdi, false);
        documents::detailwindow::setCell(RxDBGrid1, r, ColAdet, platform::text::quantity(l.ADET));
        documents::detailwindow::setCell(RxDBGrid1, r, ColFiyat, documents::floatText(l.FIYAT));
        documents::detailwindow::setCell(RxDBGrid1, r, ColToplam, platform::text::formatFloat(QStringLiteral(",0"), l.TUTAR));
        RxDBGrid1->item(r, ColToplam)->setBackground(blue);
    }
    Label_Toplam->setText(platform::text::Format(QStringLiteral("%0.2n"), {s.total()}));
}

void TForm_IadeFisDetay::BtKaydetClick()
{
    if (!documents::detailwindow::yes(kKayitSorusu, MsgKind::Confirmation))
        return;
    const QDate typed = documents::detailwindow::valueOf(DBDateEdit1);
    const QDate date = typed.isValid() ? typed : m_slip.FISTARIHI;
    const data::Outcome out = saveReturnSlipEdit(data::ZELPData->IBDatabase_ZELP, m_slip, date, DBEdit1->text());
    if (documents::detailwindow::showOutcome(out, this))
        close();
}

void TForm_IadeFisDetay::BtYaziciClick()
{
    if (!documents::iadeFisiPrinter())
        return;
    try {
        documents::iadeFisiPrinter()(m_slip.RECORD_NO);
    } catch (const std::exception& e) {
        platform::ui::showUnhandledError(e);
    }
}

}  // namespace sales
