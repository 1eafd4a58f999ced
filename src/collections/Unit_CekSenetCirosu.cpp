#include "collections/Unit_CekSenetCirosu.h"

#include "collections/PaperBox.h"
#include "collections/engine/PaperWrites.h"
#include "data/Outcome.h"
#include "data/Unit_ZELPData.h"
#include "documents/engine/BalanceText.h"
#include "documents/ui/BalanceBox.h"
#include "documents/ui/EntryFrame.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FigureLabel.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TurkishChoice.h"
#include "shell/GridExport.h"
#include "shell/Openers.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace collections {

namespace endorsement_window {

using data::dm;
using platform::text::money;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

const QString kNoEndorsee = QStringLiteral("Bos");
const QColor kMarkedPaper(255, 0, 0);
const QColor kDaysColour(0, 128, 128);

// The selection list keeps its texts in 20 characters.
QString listText(const QString& s) { return s.left(20); }

void colourDays(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

}  // namespace endorsement_window

using namespace endorsement_window;

TForm_CekSenetCirosu::TForm_CekSenetCirosu(QWidget* parent) : TForm_CekSenetCirosu(false, parent) {}

TForm_CekSenetCirosu::TForm_CekSenetCirosu(bool bank, QWidget* parent) : QWidget(parent, Qt::Window), m_bank(bank)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(bank ? QStringLiteral("Form_BankaCekSenetCirosu") : QStringLiteral("Form_CekSenetCirosu"));
    setWindowTitle(bank ? QStringLiteral("Bankaya Çek/Senetlerin Ciro İşlemi")
                        : QStringLiteral("Firmaya Çek/Senet Ciro İşlemi"));
    buildWindow();
    resize(960, 620);
}

void TForm_CekSenetCirosu::buildWindow()
{
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    RxDBLookupCombo1 = new QComboBox(this);
    platform::ui::searchInTurkish(RxDBLookupCombo1);
    RxDBLookupCombo1->setObjectName(QStringLiteral("RxDBLookupCombo1"));
    RxDBLookupCombo1->setMinimumWidth(240);
    head->addWidget(new QLabel(m_bank ? QStringLiteral("Banka :") : QStringLiteral("Firma :"), this));
    head->addWidget(RxDBLookupCombo1);
    connect(RxDBLookupCombo1, &QComboBox::currentIndexChanged, this, &TForm_CekSenetCirosu::RxDBLookupCombo1Change);

    auto label = [this](QLabel*& l, const char* name) {
        // Never narrower than what it shows; the address lies on further
        // lines rather than widen the window.
        l = &l == &ST_Adres ? platform::ui::cardTextLabel(this, 90) : new platform::ui::FigureLabel(this, 90);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto* firm = new QGroupBox(QStringLiteral("Firma Bilgileri"), this);
    auto* fg = new QGridLayout(firm);
    int r = 0;
    for (auto [caption, target, name] : {std::tuple{"Adres :", &ST_Adres, "ST_Adres"},
                                         std::tuple{"İlçe :", &ST_Ilce, "ST_Ilce"},
                                         std::tuple{"Şehir :", &ST_Sehir, "ST_Sehir"},
                                         std::tuple{"Telefon :", &ST_Telefon, "ST_Telefon"},
                                         std::tuple{"Fax :", &ST_Fax, "ST_Fax"},
                                         std::tuple{"Borç :", &ST_Borc, "ST_Borc"},
                                         std::tuple{"Alacak :", &ST_Alacak, "ST_Alacak"},
                                         std::tuple{"Bakiye :", &ST_Bakiye, "ST_Bakiye"},
                                         std::tuple{"Oluşacak Bakiye", &ST_OlusacakBakiye, "ST_OlusacakBakiye"}}) {
        fg->addWidget(new QLabel(QString::fromUtf8(caption), firm), r, 0);
        fg->addWidget(label(*target, name), r++, 1);
    }
    for (QLabel* l : {ST_Borc, ST_Alacak, ST_Bakiye})
        l->installEventFilter(this);
    firm->setVisible(!m_bank);   // a bank shows no address and no balance
    head->addWidget(firm);

    auto* sums = new QGroupBox(QStringLiteral("Toplamlar"), this);
    auto* sg = new QGridLayout(sums);
    r = 0;
    for (auto [caption, amount, count, an, cn] :
         {std::tuple{"Çek ", &ST_Cek, &ST_CekAdet, "ST_Cek", "ST_CekAdet"},
          std::tuple{"Senet ", &ST_Senet, &ST_SenetAdet, "ST_Senet", "ST_SenetAdet"},
          std::tuple{"Toplam ", &ST_Toplam, &ST_ToplamAdet, "ST_Toplam", "ST_ToplamAdet"}}) {
        sg->addWidget(new QLabel(QString::fromUtf8(caption), sums), r, 0);
        sg->addWidget(label(*amount, an), r, 1);
        sg->addWidget(new QLabel(QStringLiteral("Adet"), sums), r, 2);
        sg->addWidget(label(*count, cn), r++, 3);
    }
    for (auto [caption, target, name] : {std::tuple{"Toplam Cirolanan", &ST_ToplamCiro, "ST_ToplamCiro"},
                                         std::tuple{"Adet", &ST_Adet, "ST_Adet"},
                                         std::tuple{"Ortalama Vade", &ST_OrtalamaVade, "ST_OrtalamaVade"},
                                         std::tuple{"Gün", &ST_Gun, "ST_Gun"}}) {
        sg->addWidget(new QLabel(QString::fromUtf8(caption), sums), r, 0);
        sg->addWidget(label(*target, name), r++, 1);
    }
    head->addWidget(sums);
    top->addLayout(head);

    RxDBGrid1 = new platform::ui::DataGrid(this);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    m_model = new platform::ui::QueryModel(dm().IBDatabase_ZELP, this);
    m_model->setRowStyle([this](const platform::ui::QueryModel&, int row) {
        platform::ui::QueryModel::RowStyle style;
        if (row >= 0 && row < int(m_rows.size()) && m_rows[size_t(row)].marked)
            style.background = kMarkedPaper;
        return style;
    });
    RxDBGrid1->setQueryModel(m_model);
    RxDBGrid1->setColumns({{.field = QStringLiteral("Vade"), .title = QStringLiteral("Vade"), .width = 80,
                            .displayFormat = QStringLiteral("dd.MM.yy")},
                           {.field = QStringLiteral("Islem"), .title = QStringLiteral("İşlem"), .width = 60},
                           {.field = QStringLiteral("Meblag"), .title = QStringLiteral("Meblag"), .width = 100,
                            .displayFormat = QStringLiteral(",0.00"), .tag = 1},
                           {.field = QStringLiteral("Banka"), .title = QStringLiteral("Banka"), .width = 120},
                           {.field = QStringLiteral("Evrak_No"), .title = QStringLiteral("Evrak No"), .width = 100},
                           {.field = QStringLiteral("Cek_Sahibi"), .title = QStringLiteral("Gerçek Borçlu"), .width = 150},
                           {.field = QStringLiteral("Ciro"),
                            .title = m_bank ? QStringLiteral("Banka Adı") : QStringLiteral("Firma Adı"), .width = 150}});
    RxDBGrid1->installEventFilter(this);
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, &TForm_CekSenetCirosu::ToggleEndorsement);
    RxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RxDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Excel"), this, [this] { shell::ExportRxDBGridToExcel(RxDBGrid1); });
        menu.exec(RxDBGrid1->viewport()->mapToGlobal(at));
    });
    top->addWidget(RxDBGrid1, 1);

    const CommandBar bar = addCommandBar(this, top, QStringLiteral("Kaydet"), QStringLiteral("BT_Kaydet"));
    BT_Kaydet = bar.command;
    BT_Cik = bar.cik;
    Action_Cik = bar.cikAction;
    connect(BT_Kaydet, &QPushButton::clicked, this, &TForm_CekSenetCirosu::BT_KaydetClick);
}

void TForm_CekSenetCirosu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    documents::EntryFrame::guarded([this] {
        if (m_bank)
            m_banks = readEndorsementBanks(data::reader());
        else
            m_suppliers = readSuppliers(data::reader());
    });
    const QSignalBlocker block(RxDBLookupCombo1);
    RxDBLookupCombo1->addItem(kNoEndorsee, 0);
    // Only an owner with its account can take a paper.
    if (m_bank) {
        for (const EndorsementBank& b : m_banks)
            if (b.cari > 0)
                RxDBLookupCombo1->addItem(b.ADI, b.cari);
    } else {
        for (const SupplierChoice& s : m_suppliers)
            if (s.cari > 0)
                RxDBLookupCombo1->addItem(s.ADI, s.cari);
    }
    loadPapers();
    RxDBLookupCombo1Change();
}

void TForm_CekSenetCirosu::loadPapers()
{
    std::vector<PaperListRow> papers;
    documents::EntryFrame::guarded([&] { papers = readPapersInHand(data::reader(), true); });
    m_rows.clear();
    m_selection.clear();
    double cek = 0, senet = 0;
    int cekAdet = 0, senetAdet = 0;
    for (const PaperListRow& p : papers) {
        m_rows.push_back({p, listText(p.BORCLU_.isEmpty() ? p.ADI_ : p.BORCLU_), false});
        if (isCheque(p.TUR2_)) {
            cek += p.MEBLAG_;
            ++cekAdet;
        } else {
            senet += p.MEBLAG_;
            ++senetAdet;
        }
    }
    ST_Cek->setText(money(cek));
    ST_CekAdet->setText(QString::number(cekAdet));
    ST_Senet->setText(money(senet));
    ST_SenetAdet->setText(QString::number(senetAdet));
    ST_Toplam->setText(money(cek + senet));
    ST_ToplamAdet->setText(QString::number(cekAdet + senetAdet));
    showRows();
    UpdateEndorsementSummary();
}

void TForm_CekSenetCirosu::showRows()
{
    const int current = RxDBGrid1->currentRow();
    const QString owner = chosenAccount() > 0 ? RxDBLookupCombo1->currentText() : QString();
    std::vector<std::vector<QVariant>> values;
    for (const Row& r : m_rows)
        values.push_back({r.paper.VADE_, listText(r.paper.TUR_), r.paper.MEBLAG_, listText(r.paper.BANKA_),
                          listText(r.paper.EVRAKNO_), r.Cek_Sahibi, r.marked ? listText(owner) : QString()});
    m_model->setRows({QStringLiteral("Vade"), QStringLiteral("Islem"), QStringLiteral("Meblag"),
                      QStringLiteral("Banka"), QStringLiteral("Evrak_No"), QStringLiteral("Cek_Sahibi"),
                      QStringLiteral("Ciro")},
                     std::move(values));
    if (current >= 0 && current < int(m_rows.size()))
        RxDBGrid1->setCurrentRow(current);
}

int TForm_CekSenetCirosu::chosenAccount() const
{
    return RxDBLookupCombo1->currentData().toInt();
}

void TForm_CekSenetCirosu::RxDBLookupCombo1Change()
{
    if (!m_bank) {
        const int cari = chosenAccount();
        const SupplierChoice* s = nullptr;
        for (const SupplierChoice& c : m_suppliers)
            if (cari > 0 && c.cari == cari)
                s = &c;
        ST_Adres->setText(s ? s->ADRES : QString());
        ST_Ilce->setText(s ? s->ILCE : QString());
        ST_Sehir->setText(s ? s->SEHIR : QString());
        ST_Telefon->setText(s ? s->TELEFON : QString());
        ST_Fax->setText(s ? s->FAX : QString());
        m_balance = {};
        if (s)
            documents::EntryFrame::guarded([&] { m_balance = readBalance(data::reader(), cari); });
        ST_Borc->setText(money(m_balance.C_BORC));
        ST_Alacak->setText(money(m_balance.C_ALACAK));
        documents::showMarkedBalance(ST_Bakiye, documents::creditMarkedText(m_balance.C_BORC - m_balance.C_ALACAK));
        UpdateEndorsementSummary();
    }
    showRows();
}

void TForm_CekSenetCirosu::ToggleEndorsement()
{
    const int row = RxDBGrid1->currentRow();
    if (chosenAccount() <= 0 || row < 0 || row >= int(m_rows.size()))
        return;
    Row& r = m_rows[size_t(row)];
    const QDate today = QDate::currentDate();
    if (r.marked)
        m_selection.unmark(r.paper.MEBLAG_, r.paper.VADE_, today);
    else
        m_selection.mark(r.paper.MEBLAG_, r.paper.VADE_, today);
    r.marked = !r.marked;
    showRows();
    UpdateEndorsementSummary();
}

void TForm_CekSenetCirosu::UpdateEndorsementSummary()
{
    if (!m_bank && chosenAccount() > 0)
        documents::showMarkedBalance(ST_OlusacakBakiye,
                                     documents::creditMarkedText(m_balance.C_BORC - m_balance.C_ALACAK
                                                                 + m_selection.total()));
    else if (!m_bank)
        ST_OlusacakBakiye->clear();
    ST_ToplamCiro->setText(money(m_selection.total()));
    ST_Adet->setText(QString::number(m_selection.count()));
    const auto average = m_selection.average(QDate::currentDate());
    ST_OrtalamaVade->setText(platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy "), average.date));
    ST_Gun->setText(QString::number(average.days));
    colourDays(ST_Gun, average.days < 0 ? Qt::red : kDaysColour);
    BT_Kaydet->setEnabled(m_selection.canSave());
}

void TForm_CekSenetCirosu::BT_KaydetClick()
{
    if (!m_selection.canSave()) {
        platform::ui::messageDlg(QStringLiteral("Ciro Edilecek Çek Veya Senet işlemine Rastlanmadı ...! "),
                                 MsgKind::Warning, unsigned(MsgButton::Ok));
        return;
    }
    const QString question = m_bank ? QStringLiteral("Bu Çekleri Bankaya verdiğinize Eminmisiniz ?")
                                     : QStringLiteral("Bu Çekleri Firmaya verdiğinize Eminmisiniz ?");
    if (platform::ui::messageDlg(question, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != MsgButton::Yes)
        return;
    std::vector<EndorsedPaper> marked;
    for (const Row& r : m_rows)
        if (r.marked)
            marked.push_back({r.paper.CS_REC_, listText(r.paper.EVRAKNO_), r.Cek_Sahibi});
    EndorsementTarget target{m_bank, 0, chosenAccount()};
    if (!m_bank)
        for (const SupplierChoice& s : m_suppliers)
            if (s.cari == target.cari)
                target.firma = s.firma;
    const data::Outcome out = endorsePapers(dm().IBDatabase_ZELP, marked, target,
                                            {data::CurrentUser, dm().AppSettings.Sube,
                                             dm().AppSettings.KasaCariRECORDNO});
    if (out.written()) {
        platform::ui::messageDlg(QStringLiteral("Kayıt İşlemi Tamamlandı."), MsgKind::Information,
                                 unsigned(MsgButton::Ok));
        close();
        return;
    }
    documents::tellNotWritten(out, this, documents::saveFailedMessage(),
                              documents::EntryFrame::FailureTold::FailedWithDetail);
    // Nothing of the run was written: the list as it stands now, unmarked.
    loadPapers();
}

void TForm_CekSenetCirosu::ST_BakiyeDblClick()
{
    const int cari = chosenAccount();
    if (m_bank || cari <= 0)
        return;
    shell::open(shell::OpenerId::ShowCariIslemDokumu, {cari});
}

bool TForm_CekSenetCirosu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == RxDBGrid1) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            ToggleEndorsement();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && (watched == ST_Borc || watched == ST_Alacak
                                                         || watched == ST_Bakiye)) {
        ST_BakiyeDblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* makeCekSenetCirosu(const QVariantList&)
{
    return new TForm_CekSenetCirosu;
}

}  // namespace collections
