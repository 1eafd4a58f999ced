#include "sales/Unit_SatisFaturasiDetay.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/DbErrors.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Messages.h"
#include "documents/ui/DetailWindow.h"
#include "documents/ui/SatisFaturasiPrinter.h"
#include "lists/frame/ListWindow.h"
#include "sales/Unit_SatisFaturaQR.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sales {

using platform::ui::MsgKind;

namespace {

using data::dm;

QLineEdit* box(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

QString ddmmyyyy(const QDate& d) { return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), d); }

}  // namespace

TForm_SatisFaturasiDetay::TForm_SatisFaturasiDetay(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_SatisFaturasiDetay"));
    setWindowTitle(QStringLiteral("Satis Faturasi Detay"));
    buildWindow();
    resize(820, 560);
}

TForm_SatisFaturasiDetay::~TForm_SatisFaturasiDetay() = default;

void TForm_SatisFaturasiDetay::buildWindow()
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);

    auto* party = new QGridLayout;
    DBEdit_MusteriAdi = box(this);
    DBEdit_Adres = box(this);
    DBEdit_Ilce = box(this);
    DBEdit_Sehir = box(this);
    DBEdit_VergiDairesi = box(this);
    DBEdit_VergiNo = box(this);
    DBEdit_CiftciBelgeNo = box(this);
    DBEdit_BabaAdi = box(this);
    DBEdit_SeriNo = box(this);
    Edit_FaturaTarihi = box(this);
    Edit_VadeTarihi = box(this);
    DBEdit_User = box(this);
    Edit_KesimTarihi = box(this);
    DBEdit_Aciklama = box(this);
    Label_CiftciBelgeNo = new QLabel(QStringLiteral("Ç.Belge No :"), this);
    Label_BabaAdi = new QLabel(QStringLiteral("Baba Adı :"), this);
    auto put = [&](QLabel* title, QWidget* w, int row, int col, int span = 1) {
        party->addWidget(title, row, col);
        party->addWidget(w, row, col + 1, 1, span);
    };
    auto titled = [this](const QString& text) { return new QLabel(text, this); };
    put(titled(QStringLiteral("Adı :")), DBEdit_MusteriAdi, 0, 0, 3);
    put(titled(QStringLiteral("Seri No :")), DBEdit_SeriNo, 0, 4);
    put(titled(QStringLiteral("Adres :")), DBEdit_Adres, 1, 0, 3);
    put(titled(QStringLiteral("Fatura Tarihi :")), Edit_FaturaTarihi, 1, 4);
    put(titled(QStringLiteral("İlçe :")), DBEdit_Ilce, 2, 0);
    put(titled(QStringLiteral("Şehir :")), DBEdit_Sehir, 2, 2);
    put(titled(QStringLiteral("Vade Tarihi :")), Edit_VadeTarihi, 2, 4);
    put(titled(QStringLiteral("V.Dairesi :")), DBEdit_VergiDairesi, 3, 0);
    put(titled(QStringLiteral("Vergi No :")), DBEdit_VergiNo, 3, 2);
    put(titled(QStringLiteral("Kesim Tarihi")), Edit_KesimTarihi, 3, 4);
    put(Label_CiftciBelgeNo, DBEdit_CiftciBelgeNo, 4, 0);
    put(Label_BabaAdi, DBEdit_BabaAdi, 4, 2);
    put(titled(QStringLiteral("Kullanıcı :")), DBEdit_User, 4, 4);
    put(titled(QStringLiteral("Açıklama :")), DBEdit_Aciklama, 5, 0, 5);
    top->addLayout(party);

    Grid_Kalemler = documents::detailwindow::lineGrid(
        this, {QStringLiteral("Mal No"), QStringLiteral("Kodu"), QStringLiteral("Kodu"), QStringLiteral("Mal Adı"),
               QStringLiteral("ADET"), QStringLiteral("Kdv"), QStringLiteral("İsk."), QStringLiteral("Fiyat"),
               QStringLiteral("Toplam")});
    top->addWidget(Grid_Kalemler, 1);

    Edit_Toplam = box(this);
    Edit_Iskonto = box(this);
    Edit_Kdv = box(this);
    Edit_Yuvarlama = box(this);
    Edit_GenelToplam = box(this);
    const std::vector<std::pair<QString, QLineEdit*>> sums = {{QStringLiteral("Toplam :"), Edit_Toplam},
                                                              {QStringLiteral("İskonto :"), Edit_Iskonto},
                                                              {QStringLiteral("KDV :"), Edit_Kdv},
                                                              {QStringLiteral("Yuvarlama :"), Edit_Yuvarlama},
                                                              {QStringLiteral("Genel Toplam :"), Edit_GenelToplam}};
    // Wide enough for the largest amount with four decimals (the invoices
    // of a dealer who counts them).
    for (const auto& [title, e] : sums)
        lists::fitFigure(e, lists::widestAmount(4));
    top->addWidget(documents::detailwindow::totalsRow(this, sums));

    auto* buttons = new QHBoxLayout;
    BitBtn_Sil = new QPushButton(QStringLiteral("Sil"), this);
    BitBtn_Yazdir = new QPushButton(QStringLiteral("Yazdir"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çik"), this);
    buttons->addWidget(BitBtn_Sil);
    buttons->addStretch();
    buttons->addWidget(BitBtn_Yazdir);
    buttons->addWidget(BitBtn_Cik);
    top->addLayout(buttons);
    BitBtn_Sil->setEnabled(false);
    connect(BitBtn_Sil, &QPushButton::clicked, this, &TForm_SatisFaturasiDetay::Action_SilExecute);
    connect(BitBtn_Yazdir, &QPushButton::clicked, this, &TForm_SatisFaturasiDetay::Action_YazdirExecute);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &TForm_SatisFaturasiDetay::Action_CikExecute);
}

QWidget* makeSatisFaturasiDetay(const QVariantList& args)
{
    auto* w = new TForm_SatisFaturasiDetay;
    w->SatisFaturaRecordNo = args.value(0).toInt();
    return w;
}

void TForm_SatisFaturasiDetay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_virgul = readFaturaPrinterSettings(QDir::current().filePath(QStringLiteral("PRINTER_SET.INI"))).VIRGUL;
    try {
        m_invoice = readInvoiceDetail(dm().ReadTransaction(), SatisFaturaRecordNo);
    } catch (const platform::db::DbError& e) {
        m_invoice.reset();
        platform::ui::showDbError(e);
    }
    showInvoice();
}

void TForm_SatisFaturasiDetay::showInvoice()
{
    if (!m_invoice)
        return;
    const InvoiceDetail& d = *m_invoice;
    const bool iade = d.kind == 5;
    if (iade) {
        // A supplier return invoice: the party is the supplier.
        for (QLineEdit* e : {DBEdit_MusteriAdi, DBEdit_Adres, DBEdit_Ilce, DBEdit_Sehir, DBEdit_VergiDairesi,
                             DBEdit_VergiNo}) {
            QPalette p = e->palette();
            p.setColor(QPalette::Base, Qt::red);
            e->setPalette(p);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{Label_CiftciBelgeNo, DBEdit_CiftciBelgeNo, Label_BabaAdi,
                                                          DBEdit_BabaAdi})
            w->hide();
        setWindowTitle(QStringLiteral("Firmaya İade Faturası "));
    }
    DBEdit_MusteriAdi->setText(d.adi);
    DBEdit_Adres->setText(d.adres);
    DBEdit_Ilce->setText(d.ilce);
    DBEdit_Sehir->setText(d.sehir);
    DBEdit_VergiDairesi->setText(d.vergiDairesi);
    DBEdit_VergiNo->setText(d.vergiNo);
    DBEdit_CiftciBelgeNo->setText(d.ciftciBelgeNo);
    DBEdit_BabaAdi->setText(d.babaAdi);
    DBEdit_SeriNo->setText(QString::number(d.seriNo));
    Edit_FaturaTarihi->setText(ddmmyyyy(d.faturaTarihi));
    // A due date of 0 (the zero date) or none is blank.
    const bool vade = d.vadeTarihi.isValid() && d.vadeTarihi != QDate(1899, 12, 30);
    Edit_VadeTarihi->setText(vade ? ddmmyyyy(d.vadeTarihi) : QString());
    DBEdit_User->setText(d.user);
    Edit_KesimTarihi->setText(platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy (ddd)"), d.insertDate));
    DBEdit_Aciklama->setText(d.aciklama);

    const int decimals = invoiceDecimals(m_virgul);
    const QString amount = QStringLiteral("%0.") + QString::number(decimals) + u'n';
    auto fmt = [&](double v) { return platform::text::Format(amount, {v}); };
    Edit_Toplam->setText(fmt(d.toplam));
    Edit_Kdv->setText(fmt(d.kdv));
    Edit_GenelToplam->setText(fmt(d.genelToplam));
    Edit_Iskonto->setText(fmt(d.iskonto));
    Edit_Yuvarlama->setText(fmt(d.yuvarlama / 100.0));

    const QString lineMask = decimals == 4 ? QStringLiteral(",0.0000") : QStringLiteral(",0.00");
    auto number = [](double v) { return platform::text::formatFloat(QStringLiteral(",0.##"), v); };
    Grid_Kalemler->setRowCount(int(d.lines.size()));
    for (int row = 0; row < int(d.lines.size()); ++row) {
        const InvoiceDetailLine& l = d.lines[size_t(row)];
        auto cell = [&](int col, const QString& text, bool right = true) {
            documents::detailwindow::setCell(Grid_Kalemler, row, col, text, right);
        };
        cell(ColMalNo, l.malRecordId.isNull() ? QString() : l.malRecordId.toString());
        cell(ColKodu, l.malKodu, false);
        cell(ColKodu2, l.malKodu, false);
        cell(ColMalAdi, l.kalemAdi, false);
        cell(ColAdet, platform::text::quantity(l.adet));
        cell(ColKdv, number(l.kdvOrani));
        cell(ColIskonto, number(l.iskonto));
        cell(ColFiyat, platform::text::formatFloat(lineMask, l.fiyat));
        cell(ColToplam, platform::text::formatFloat(lineMask, l.toplam));
    }

    BitBtn_Sil->setEnabled(dm().Options.flag(iade ? QStringLiteral("IADEF_SIL") : QStringLiteral("SATISF_SIL")));
}

// --- commands ------------------------------------------------------------------

void TForm_SatisFaturasiDetay::Action_SilExecute()
{
    if (!m_invoice || !BitBtn_Sil->isEnabled())
        return;
    if (!documents::detailwindow::yes(QStringLiteral("Bu Satış Faturasını Silmek istediğinizden emin misiniz?"),
                           MsgKind::Confirmation))
        return;
    if (documents::detailwindow::showOutcome(sales::deleteSalesInvoice(dm().IBDatabase_ZELP, m_invoice->shown()), this)) {
        documents::detailwindow::tell(kSilindi, MsgKind::Information);
        close();
    }
}

void TForm_SatisFaturasiDetay::Action_YazdirExecute()
{
    if (const documents::SatisFaturasiPrinter& print = documents::satisFaturasiPrinter())
        print(SatisFaturaRecordNo);
}

void TForm_SatisFaturasiDetay::Action_CikExecute() { close(); }

}  // namespace sales
