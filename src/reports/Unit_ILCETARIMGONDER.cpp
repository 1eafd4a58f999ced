#include "reports/Unit_ILCETARIMGONDER.h"

#include "data/DealerRecords.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "reports/DealerRow.h"
#include "reports/engine/DistrictFile.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Openers.h"

#include <QEvent>
#include <QShowEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

namespace reports {

using lists::ListGrid;
using platform::ui::GridColumn;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

QPointer<TForm_ILCETARIMGONDER> Form_ILCETARIMGONDER;

namespace ilcetarim {

const QString kMiktar = QStringLiteral(",0.####");

GridColumn column(const char* field, const char* title = nullptr, int width = 90, const QString& format = {})
{
    return {.field = QString::fromLatin1(field),
            .title = title ? QString::fromLatin1(title) : QString::fromLatin1(field),
            .width = width,
            .displayFormat = format};
}

// Where a grid's bands begin: the band flag and the party (KODU) banded
// last before its first row.  The purchases begin with the flag off and no
// party; the sales go on from where the purchases' last row left them.
struct BandStart {
    bool on = false;
    QVariant kodu = 0;
};

// Rows of one party share a band; the band turns where the party (KODU)
// changes, counting from where the bands begin.  Worked out once per row
// read; the function returned forgets what was worked out.
std::function<void()> bandByParty(lists::ListModel* model, const QColor& colour,
                                  std::shared_ptr<const BandStart> start)
{
    auto bands = std::make_shared<std::vector<char>>();
    QObject::connect(model, &QAbstractItemModel::modelReset, model, [bands] { bands->clear(); });
    model->setRowStyle([bands, colour, start](const platform::ui::QueryModel& m, int row) {
        for (int r = int(bands->size()); r <= row; ++r) {
            const QVariant last = r > 0 ? m.value(r - 1, QStringLiteral("KODU")) : start->kodu;
            const bool previous = r > 0 ? bool((*bands)[size_t(r - 1)]) : start->on;
            bands->push_back(m.value(r, QStringLiteral("KODU")) != last ? !previous : previous);
        }
        platform::ui::QueryModel::RowStyle s;
        s.background = (*bands)[size_t(row)] ? colour : QColor(Qt::white);
        return s;
    });
    return [bands] { bands->clear(); };
}

// Where the bands stand after every row of a model read in full.
BandStart bandEnd(const platform::ui::QueryModel& m, BandStart start)
{
    for (int r = 0; r < m.rowCount(); ++r) {
        const QVariant kodu = m.value(r, QStringLiteral("KODU"));
        if (kodu != start.kodu)
            start.on = !start.on;
        start.kodu = kodu;
    }
    return start;
}

}  // namespace ilcetarim

TForm_ILCETARIMGONDER::TForm_ILCETARIMGONDER()
    : ListWindow(QStringLiteral("TForm_ILCETARIMGONDER"), QStringLiteral("Satış Kayıtları Hazırlama İşlemi"),
                 Lifecycle::OnDemand)
{
    using ilcetarim::column;
    DBEdit_BAYI_ADI = addHeaderBox(QStringLiteral("Bayi Adı :"), 200);
    DBEdit_BAYI_MUDUR_ADI = addHeaderBox(QString(), 160);
    DBEdit_BAYI_ADRESI = addHeaderBox(QStringLiteral("Adresi :"), 240);
    DBEdit_ILCE_IL = addHeaderBox(QStringLiteral("İlçe / İl :"), 160);
    DBEdit_BAYILIK_IZIN_NO = addHeaderBox(QStringLiteral("Bayilik İzin No :"), 120);
    DBEdit_IZIN_TARIH = addHeaderBox(QStringLiteral("İzin Tarih :"), 90);
    DBEdit_VERGI_DAIRE = addHeaderBox(QStringLiteral("Vergi Dairesi :"), 160);
    DBEdit_VERGI_NO = addHeaderBox(QStringLiteral("Vergi No :"), 120);
    DBEdit_TELEFON = addHeaderBox(QStringLiteral("Telefon :"), 120);

    auto dateBox = [this](const QString& label, const QDate& date) {
        auto* e = new platform::ui::DateEdit(this, false);
        e->setCalendarPopup(true);
        e->setDate(date);
        filterPanel()->addWidget(new QLabel(label, this));
        filterPanel()->addWidget(e);
        return e;
    };
    const QDate today = QDate::currentDate();
    DateEdit1 = dateBox(QStringLiteral("İlk Tarih :"), QDate(today.year(), 1, 1));
    DateEdit2 = dateBox(QStringLiteral("Son Tarih :"), today);
    Button3 = new QPushButton(QStringLiteral("Listele"), this);
    filterPanel()->addWidget(Button3);
    connect(Button3, &QPushButton::clicked, this, &TForm_ILCETARIMGONDER::Button3Click);

    TabAlislar = addTab(QStringLiteral("ALIŞLAR"));
    TabSatislar = addTab(QStringLiteral("SATIŞLAR"));
    const QString date = QStringLiteral("dd.mm.yyyy");
    ListGrid& alis = addGrid({column("KODU", "FIRMA_KODU", 70), column("ADI", "FIRMA_ADI", 180),
                              column("ADRES", "FIRMA_ADRES", 180), column("TELEFON", "FIRMA_TELEFON"),
                              column("FAX", "FIRMA_FAX"), column("BELGE_TARIH", nullptr, 80, date),
                              column("BELGE_NO", nullptr, 70), column("BARKOD"), column("ILAC_ADI", nullptr, 160),
                              column("BIRIM", nullptr, 50), column("MIKTAR", nullptr, 70, ilcetarim::kMiktar),
                              column("AKTIFMADDE", nullptr, 140), column("GRUP"), column("AMBALAJ"),
                              column("FORMULASYON"), column("RUHSAT_FIRMA", nullptr, 140),
                              column("RUHSAT_TARIH_NO", nullptr, 140), column("SARJ_NO"),
                              column("IMAL_TARIH", nullptr, 80, date)},
                             TabAlislar);
    ListGrid& satis = addGrid({column("KODU", nullptr, 70), column("ADI", nullptr, 180), column("ADRES", nullptr, 180),
                               column("TELEFON"), column("FAX"), column("TIP", nullptr, 40), column("URUN"),
                               column("ARAZI_DURUM", nullptr, 60), column("ARAZI_ALAN", nullptr, 70, ilcetarim::kMiktar),
                               column("BELGE_TARIH", nullptr, 80, date), column("BELGE_NO", nullptr, 70),
                               column("BARKOD"), column("ILAC_ADI", nullptr, 160), column("BIRIM", nullptr, 50),
                               column("MIKTAR", nullptr, 70, ilcetarim::kMiktar), column("UYGULANACAK_URUN"),
                               column("ZARARLISI", nullptr, 140), column("AKTIFMADDE", nullptr, 140), column("GRUP"),
                               column("AMBALAJ"), column("FORMULASYON"), column("RUHSAT_FIRMA", nullptr, 140),
                               column("RUHSAT_TARIH_NO", nullptr, 140), column("SARJ_NO"),
                               column("IMAL_TARIH", nullptr, 80, date)},
                              TabSatislar);
    for (ListGrid* g : {&alis, &satis}) {
        g->model->setNullDateText(QStringLiteral("IMAL_TARIH"), QString());
        g->model->setNullDateText(QStringLiteral("BELGE_TARIH"), QString());
    }
    ilcetarim::bandByParty(alis.model, QColor(0, 128, 0), std::make_shared<const ilcetarim::BandStart>());
    auto salesStart = std::make_shared<ilcetarim::BandStart>();
    const auto forgetSalesBands = ilcetarim::bandByParty(satis.model, QColor(255, 255, 0), salesStart);
    // One band flag serves both pages: the sales take it over from the
    // purchases' last row, so the purchases of the period are read in full.
    m_bandSales = [this, salesStart, forgetSalesBands] {
        grid(0).model->fetchAll();
        *salesStart = ilcetarim::bandEnd(*grid(0).model, {});
        forgetSalesBands();
        grid(1).grid->viewport()->update();
    };

    // The bottom bar: this window prints nothing and has no help of its own.
    Btn_Yazdir->hide();
    Btn_Yardim->hide();
    Btn_Cikis->setText(QStringLiteral("ÇIKIŞ"));
    BitBtn1 = new QPushButton(QStringLiteral("Bayi Bilgileri Düzenle"), this);
    Button1 = new QPushButton(QStringLiteral("Dosya Hazırla"), this);
    buttonBar()->insertWidget(0, BitBtn1);
    buttonBar()->insertWidget(1, Button1);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm_ILCETARIMGONDER::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm_ILCETARIMGONDER::Button1Click);
    resize(1000, 640);
}

bool TForm_ILCETARIMGONDER::fillDealer()
{
    const QVariantMap d = dealerRow();
    DBEdit_BAYI_ADI->setText(dealerText(d, "BAYI_ADI"));
    DBEdit_BAYI_MUDUR_ADI->setText(dealerText(d, "BAYI_MUDUR_ADI"));
    DBEdit_BAYI_ADRESI->setText(dealerText(d, "BAYI_ADRESI"));
    DBEdit_ILCE_IL->setText(dealerText(d, "BAYI_ILCE") + QStringLiteral(" / ") + dealerText(d, "BAYI_IL"));
    DBEdit_BAYILIK_IZIN_NO->setText(dealerText(d, "BAYILIK_IZIN_NO"));
    DBEdit_IZIN_TARIH->setText(dealerText(d, "BAYILIK_IZIN_TARIH"));
    DBEdit_VERGI_DAIRE->setText(dealerText(d, "VERGI_DAIRE"));
    DBEdit_VERGI_NO->setText(dealerText(d, "VERGI_NO"));
    DBEdit_TELEFON->setText(dealerText(d, "TELEFON"));
    return !dealerText(d, "BAYI_ADI").isEmpty();
}

void TForm_ILCETARIMGONDER::dealerCheck()
{
    if (fillDealer())
        return;
    if (platform::ui::messageDlg(QStringLiteral("Bayi Tanımı yapılmamış\n\r Tanımlamak istermisiniz?"),
                                 MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, 0) == MsgButton::Yes)
        BitBtn1Click();
}

void TForm_ILCETARIMGONDER::showEvent(QShowEvent* event)
{
    ListWindow::showEvent(event);
    if (!event->spontaneous())
        dealerCheck();
}

bool TForm_ILCETARIMGONDER::event(QEvent* event)
{
    // Details entered meanwhile (in the dealer window) show when the window
    // is active again; the question is asked only when it is shown, never
    // again on the activation its own box brings about.
    if (event->type() == QEvent::WindowActivate && DBEdit_BAYI_ADI)
        fillDealer();
    return ListWindow::event(event);
}

void TForm_ILCETARIMGONDER::BitBtn1Click()
{
    shell::open(shell::OpenerId::BayiTanm1Click);
    fillDealer();
}

void TForm_ILCETARIMGONDER::Button3Click()
{
    lists::KeptForStop kept(m_ilk, m_son, m_listed);
    m_ilk = ilceDateText(DateEdit1->date());
    m_son = ilceDateText(DateEdit2->date());
    m_listed = true;
    kept(reloadWaiting());
}

void TForm_ILCETARIMGONDER::afterOpen()
{
    if (m_listed)
        m_bandSales();
}

void TForm_ILCETARIMGONDER::buildStatements()
{
    grid(0).statement = m_listed ? ilceStatement(m_ilk, m_son, QStringLiteral("0")) : lists::ListStatement();
    grid(1).statement = m_listed ? ilceStatement(m_ilk, m_son, QStringLiteral("1")) : lists::ListStatement();
}

void TForm_ILCETARIMGONDER::Button1Click()
{
    // The please-wait window goes however this ends.
    struct Wait {
        Wait()
        {
            if (shell::Form_Bekleyiniz)
                shell::Form_Bekleyiniz->showAndPaint();
        }
        ~Wait()
        {
            if (shell::Form_Bekleyiniz)
                shell::Form_Bekleyiniz->hide();
        }
    };
    std::optional<Wait> wait(std::in_place);

    // The period the boxes show now.
    std::vector<IlceSatiri> rows;
    std::optional<QVariantMap> dealer;
    try {
        // The period's rows may take long: the program goes on meanwhile
        // and the user may stop the read, which writes nothing.
        const bool read = waitedRead([&] {
            const auto reader = data::ZELPData->ReadTransaction();
            rows = readIlceRows(reader, ilceDateText(DateEdit1->date()), ilceDateText(DateEdit2->date()));
            dealer = data::readDealerDetails(reader);
        });
        if (!read)
            return;
    } catch (const platform::db::DbError& e) {
        wait.reset();
        platform::ui::showDbError(e);
        return;
    }
    if (rows.empty()) {
        wait.reset();
        platform::ui::messageDlg(QStringLiteral("İlgili döneme ait Kayıtlara rastlanmadı\n\rTarih kıstasını vermediniz "
                                                "yada \n\rListele butonunu Kullanmadınız."),
                                 MsgKind::Confirmation, unsigned(MsgButton::Ok), 0);
        return;
    }
    wait.reset();
    QFileDialog dialog(this, QStringLiteral("İLÇE TARIM LİSTESİ"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QStringLiteral("ZELP_ILCESI.TXT"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();

    wait.emplace();
    QFile file(path);
    const QByteArray bytes = districtFileBytes(dealer, rows);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        wait.reset();
        platform::ui::messageDlg(QStringLiteral("Dosya yazılamadı: ") + path + QStringLiteral("\n") + reason,
                                 MsgKind::Error, unsigned(MsgButton::Ok), 0);
    }
}

QWidget* makeIlceTarimGonder(const QVariantList&)
{
    auto* w = new TForm_ILCETARIMGONDER;
    Form_ILCETARIMGONDER = w;
    return w;
}

}  // namespace reports
