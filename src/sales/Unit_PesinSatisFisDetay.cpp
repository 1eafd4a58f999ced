#include "sales/Unit_PesinSatisFisDetay.h"

#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Messages.h"
#include "documents/ui/DetailWindow.h"
#include "documents/ui/PesinSatisFisiPrinter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sales {

namespace {

using namespace documents::detailwindow;
using platform::db::DbError;
using platform::ui::MsgKind;

using data::dm;

using platform::text::money;

}  // namespace

TForm_PesinSatisFis_Detay::TForm_PesinSatisFis_Detay(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_PesinSatisFis_Detay"));
    setWindowTitle(QStringLiteral("Peşin Satış Fişi Detayı"));
    buildWindow();
    resize(720, 560);
}

TForm_PesinSatisFis_Detay::~TForm_PesinSatisFis_Detay() = default;

void TForm_PesinSatisFis_Detay::buildWindow()
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    auto label = [this] { return new QLabel(this); };

    auto* info = new QHBoxLayout;
    Label_FisNo = label();
    Label_InsertDate = label();
    Label_Sube = label();
    Label_User = label();
    info->addWidget(new QLabel(QStringLiteral("Satış Fiş No :"), this));
    info->addWidget(Label_FisNo);
    info->addStretch(1);
    for (QLabel* l : {Label_InsertDate, Label_Sube, Label_User})
        info->addWidget(l);
    top->addLayout(info);

    auto* slipBox = new QGroupBox(this);
    auto* s = new QGridLayout(slipBox);
    m_header = makeSlipHeaderInputs(this);
    DateEdit_FisTarihi = m_header.fisTarihi;
    DBEdit_Aciklama = m_header.aciklama;
    DBComboBox_TarlaTur = m_header.tarlaTur;
    DBComboBox_Urun = m_header.urun;
    DBEdit_Alan = m_header.alan;
    DateEdit_ReceteTarih = m_header.receteTarih;
    DBEdit_ReceteNo = m_header.receteNo;
    DBEdit_ReceteMuhendis = m_header.receteMuhendis;
    DBEdit_PesinAdi = new QLineEdit(this);
    DBEdit_PesinAdi->setMaxLength(50);
    DBEdit_PesinAdres = new QLineEdit(this);
    DBEdit_PesinAdres->setMaxLength(128);
    auto put = [&](const QString& title, QWidget* w, int row, int col, int span = 1) {
        s->addWidget(new QLabel(title, slipBox), row, col);
        s->addWidget(w, row, col + 1, 1, span);
    };
    put(QStringLiteral("Fiş Tarihi :"), DateEdit_FisTarihi, 0, 0);
    put(QStringLiteral("Açıklama :"), DBEdit_Aciklama, 0, 2, 3);
    put(QStringLiteral("Tarla :"), DBComboBox_TarlaTur, 1, 0);
    put(QStringLiteral("Ürün :"), DBComboBox_Urun, 1, 2);
    put(QStringLiteral("Alan :"), DBEdit_Alan, 1, 4);
    put(QStringLiteral("Adı Soyadı :"), DBEdit_PesinAdi, 2, 0, 5);
    put(QStringLiteral("Adres :"), DBEdit_PesinAdres, 3, 0, 5);
    s->addWidget(m_header.recete, 4, 0, 1, 6);
    top->addWidget(slipBox);

    Grid_Kalemler = lineGrid(this, {QStringLiteral("Mal No"), QStringLiteral("Mal Kodu"), QStringLiteral("Mal Adı"),
                                    QStringLiteral("Adet"), QStringLiteral("Fiyat"), QStringLiteral("Toplam")});
    top->addWidget(Grid_Kalemler, 1);

    auto* totals = new QHBoxLayout;
    Label_FisToplam = label();
    Label_KalemSayisi = label();
    totals->addWidget(new QLabel(QStringLiteral("Fiş Toplamı :"), this));
    totals->addWidget(Label_FisToplam);
    totals->addWidget(new QLabel(QStringLiteral("Kalem Sayısı :"), this));
    totals->addWidget(Label_KalemSayisi);
    totals->addStretch(1);
    top->addLayout(totals);

    auto* collection = new QGroupBox(QStringLiteral("Tahsilat Bilgileri"), this);
    auto* c = new QGridLayout(collection);
    Label_Tahsilat = label();
    Label_Iskonto = label();
    Label_Evrak = label();
    Label_Turu = label();
    Label_Banka = label();
    Label_Vade = label();
    Label_Borclu = label();
    const std::pair<const char*, QLabel*> rows[] = {
        {"Tahsilat :", Label_Tahsilat}, {"İskonto :", Label_Iskonto}, {"Evrak No :", Label_Evrak},
        {"Türü :", Label_Turu},         {"Banka :", Label_Banka},     {"Vade :", Label_Vade},
        {"Borçlu :", Label_Borclu}};
    int r = 0;
    for (const auto& [title, value] : rows) {
        c->addWidget(new QLabel(QString::fromUtf8(title), collection), r / 4, (r % 4) * 2);
        c->addWidget(value, r / 4, (r % 4) * 2 + 1);
        ++r;
    }
    top->addWidget(collection);

    auto* buttons = new QHBoxLayout;
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Yazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    BitBtn_Sil = new QPushButton(QStringLiteral("Sil"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    for (auto* b : {BitBtn_Kaydet, BitBtn_Yazdir, BitBtn_Sil, BitBtn_Cik})
        buttons->addWidget(b);
    top->addLayout(buttons);
    connect(BitBtn_Kaydet, &QPushButton::clicked, this, &TForm_PesinSatisFis_Detay::Kaydet);
    connect(BitBtn_Yazdir, &QPushButton::clicked, this, &TForm_PesinSatisFis_Detay::Yazdir);
    connect(BitBtn_Sil, &QPushButton::clicked, this, &TForm_PesinSatisFis_Detay::Sil);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

QWidget* makePesinSatisFisDetay(const QVariantList& args)
{
    auto* w = new TForm_PesinSatisFis_Detay;
    w->SlipNo = args.value(0).toInt();
    return w;
}

void TForm_PesinSatisFis_Detay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_header.readCrops();
    ShowSale();
}

void TForm_PesinSatisFis_Detay::ShowSale()
{
    try {
        m_sale = readSavedCashSale(dm().ReadTransaction(), SlipNo);
    } catch (const DbError& e) {
        m_sale.reset();
        platform::ui::showDbError(e);
    }
    Grid_Kalemler->setRowCount(0);
    const bool found = m_sale.has_value();
    const bool open = found && !m_sale->slip.seasonClosed();
    const bool duzelt = dm().Options.flag(QStringLiteral("SATIS_DUZLET"));
    BitBtn_Kaydet->setEnabled(open && duzelt);
    BitBtn_Sil->setEnabled(open && dm().Options.flag(QStringLiteral("SATIS_SIL")));
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit_FisTarihi, DBEdit_Aciklama, DBComboBox_TarlaTur,
                                                      DBComboBox_Urun, DBEdit_Alan, DateEdit_ReceteTarih,
                                                      DBEdit_ReceteNo, DBEdit_ReceteMuhendis})
        w->setEnabled(duzelt && open);
    const bool buyer = found && m_sale->buyer;
    DBEdit_PesinAdi->setEnabled(duzelt && open && buyer);
    DBEdit_PesinAdres->setEnabled(duzelt && open && buyer);
    Label_FisNo->setText(QString::number(SlipNo));
    if (!found)
        return;
    const SavedSlip& s = m_sale->slip;
    m_header.fill(s.header);
    if (buyer) {
        DBEdit_PesinAdi->setText(m_sale->buyer->PESIN_ADI);
        DBEdit_PesinAdres->setText(m_sale->buyer->PESIN_ADRES);
    }
    Label_Sube->setText(s.lines.empty() ? QString() : s.lines.front().SUBE);
    Label_User->setText(s.USERADI);
    Label_InsertDate->setText(QLocale(QLocale::Turkish).toString(s.INSERTDATE, QStringLiteral("dd-MMMM-yyyy (ddd)")));

    auto cell = [this](int row, int col, const QString& text, bool right = true) {
        setCell(Grid_Kalemler, row, col, text, right);
    };
    auto fmt = [](const char* mask, double v) { return platform::text::formatFloat(QLatin1String(mask), v); };
    Grid_Kalemler->setRowCount(int(s.lines.size()));
    for (int row = 0; row < int(s.lines.size()); ++row) {
        const SavedSlipLine& l = s.lines[size_t(row)];
        cell(row, ColMalNo, QString::number(l.malRecordId));
        cell(row, ColMalKodu, l.malKodu, false);
        cell(row, ColMalAdi, l.malAdi, false);
        cell(row, ColAdet, platform::text::quantity(l.ADET));
        cell(row, ColFiyat, fmt(",0.######", l.FIYAT));
        cell(row, ColToplam, fmt(",0.00", l.TOPLAM));
    }
    Label_FisToplam->setText(money(m_sale->total()));
    Label_KalemSayisi->setText(QString::number(s.lines.size()));
    showCollection();
}

void TForm_PesinSatisFis_Detay::showCollection()
{
    for (QLabel* l : {Label_Tahsilat, Label_Iskonto, Label_Evrak, Label_Turu, Label_Banka, Label_Vade, Label_Borclu})
        l->clear();
    if (!m_sale->collection)
        return;
    const CashSaleCollection& c = *m_sale->collection;
    Label_Tahsilat->setText(money(c.collected()));
    Label_Iskonto->setText(money(c.ISKONTO));
    Label_Evrak->setText(c.EVRAK);
    const QString due = platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), c.FISVADESI);
    switch (data::TahsilatTuru(c.TAHSILATTURU)) {
    case data::TahsilatTuru::Cash:
        Label_Turu->setText(QStringLiteral("NAKİT"));
        break;
    case data::TahsilatTuru::Cheque:
        Label_Turu->setText(QStringLiteral("ÇEK"));
        Label_Banka->setText(c.BANKA);
        Label_Vade->setText(due);
        Label_Borclu->setText(c.BORCLU);
        break;
    case data::TahsilatTuru::Note:
        Label_Turu->setText(QStringLiteral("SENET"));
        Label_Vade->setText(due);
        Label_Borclu->setText(c.BORCLU);
        break;
    default:
        break;
    }
}

void TForm_PesinSatisFis_Detay::Kaydet()
{
    if (!granted("SATIS_DUZLET", QStringLiteral("Satiş Düzeltme Hakkınız Verilmemiştir.")))
        return;
    if (!m_sale || !yes(QStringLiteral("KAYIT YAPMAK İstediğinizden Emin misiniz?"), MsgKind::Confirmation))
        return;
    const documents::SavedSlipHeader edited = m_header.edited(m_sale->slip.header);
    if (documents::detailwindow::showOutcome(sales::saveCashSaleHeader(dm().IBDatabase_ZELP, *m_sale, edited, DBEdit_PesinAdi->text(),
                                       DBEdit_PesinAdres->text()),
                    this))
        close();
}

void TForm_PesinSatisFis_Detay::Yazdir()
{
    if (!m_sale)
        return;
    if (const documents::PesinSatisFisiPrinter& print = documents::pesinSatisFisiPrinter())
        print(SlipNo);
}

void TForm_PesinSatisFis_Detay::Sil()
{
    if (!granted("SATIS_SIL", QStringLiteral("Satiş Silme Hakkınız Verilmemiştir.")))
        return;
    if (!m_sale || !yes(QStringLiteral("Bu Peşin Satış ve tahsilatını Silmek istediğiniz emin misiniz ? "),
                        MsgKind::Confirmation))
        return;
    if (documents::detailwindow::showOutcome(sales::deleteCashSale(dm().IBDatabase_ZELP, *m_sale), this)) {
        tell(QStringLiteral("PEŞİN SATIŞ VE TAHSİLATI SİLİNDİ... "), MsgKind::Information);
        close();
    }
}

}  // namespace sales
