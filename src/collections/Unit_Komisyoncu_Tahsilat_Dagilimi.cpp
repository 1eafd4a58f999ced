/*
 * Shows one saved agent collection slip with the sub-account collections it was spread over, and
 * reprints or cancels it. The factory sets RecordNo after construction, and the first show event
 * runs FormShow, which reads slip, agent, totals and grid rows by that number. Printing and
 * cancelling pass the same number on, so nothing shown in the labels is read back. A successful
 * cancel ends the dialog with accept(), while the close button and the double click on a label end
 * it with reject().
 */
#include "collections/Unit_Komisyoncu_Tahsilat_Dagilimi.h"

#include "collections/Unit_KomisyoncudanTahsilatPrintQR.h"
#include "collections/engine/AgentCollection.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "documents/ui/EntryFrame.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "shell/GridExport.h"
#include "shell/Openers.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace collections {

namespace agentdistribution {

using platform::ui::MsgButton;
using platform::ui::MsgKind;
using shell::OpenerId;

const QString kAgentSilmeHakki = QStringLiteral("Tahsilat Silme Hakkınız Verilmemiştir.");

// An invalid date gives an empty text, so a caption such as "Vade : " can stand without a value
// instead of showing a meaningless date.
QString agentDate(const QDate& d, const char* format)
{
    return d.isValid() ? platform::text::FormatDateTime(QString::fromLatin1(format), d, u'-') : QString();
}

}  // namespace agentdistribution

using namespace agentdistribution;

TForm_Komisyoncu_Tahsilat_Dagilimi::TForm_Komisyoncu_Tahsilat_Dagilimi(QWidget* parent) : QDialog(parent)
{
    // The dialog frees itself once it is closed, by accept() and reject() as well; nothing may use
    // it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_Komisyoncu_Tahsilat_Dagilimi"));
    setWindowTitle(QStringLiteral("Komisyoncu Tahsilatının Dağıtıldığı Ek Hesapların Listesi"));

    auto* top = new QVBoxLayout(this);
    Label_Komisyoncu = new QLabel(this);
    top->addWidget(Label_Komisyoncu);
    auto* fis = new QGridLayout;
    Label_Fis = new QLabel(this);
    Label_FisNo = new QLabel(this);
    Label_Tarih = new QLabel(this);
    Label_Meblag = new QLabel(this);
    Label_Iskonto = new QLabel(this);
    Label_Turu = new QLabel(this);
    Label_FisNo->installEventFilter(this);   // a double click closes
    Label_Tarih->installEventFilter(this);
    fis->addWidget(new QLabel(QStringLiteral("Fiş Genel Bilgileri "), this), 0, 0);
    fis->addWidget(Label_FisNo, 1, 0);
    fis->addWidget(Label_Tarih, 1, 1);
    fis->addWidget(Label_Meblag, 1, 2);
    fis->addWidget(Label_Iskonto, 1, 3);
    fis->addWidget(Label_Turu, 2, 0, 1, 2);
    fis->addWidget(Label_Fis, 2, 2, 1, 2);
    top->addLayout(fis);

    RxDBGrid_EkHesapTahsilat = new platform::ui::DataGrid(this);
    RxDBGrid_EkHesapTahsilat->setObjectName(QStringLiteral("RxDBGrid_EkHesapTahsilat"));
    m_model = new platform::ui::QueryModel(data::dm().IBDatabase_ZELP, this);
    m_model->setKeyField(QStringLiteral("RECORD_NO"));
    RxDBGrid_EkHesapTahsilat->setColumns({
        {.field = "MUSTERI_NO", .title = "Müşteri No", .width = 70},
        {.field = "F_1", .title = "Müşteri Adı Soyadı", .width = 170},
        {.field = "ORTAK", .title = "Ek Hesap Ortak", .width = 120},
        {.field = "F_3", .title = "Meblağ", .width = 90, .displayFormat = ",0.00"},
        {.field = "ISKONTO", .title = "Iskonto", .width = 80, .displayFormat = ",0.00"},
        {.field = "F_2", .title = "Dağıtılmamış", .width = 80, .displayFormat = ",0"},
        {.field = "ACIKLAMA", .title = "Açıklama", .width = 220},
    });
    // The colour comes from RECORD_CODE, which is not a visible column, so the query has to
    // deliver it all the same. Desk collections are magenta, the two season-closed kinds are red,
    // and other codes keep the normal background.
    m_model->setRowStyle([](const platform::ui::QueryModel& m, int row) {
        using K = data::EkHesapTahsilatKind;
        platform::ui::QueryModel::RowStyle s;
        const int code = m.value(row, QStringLiteral("RECORD_CODE")).toInt();
        if (code == data::code(K::Desk))
            s.background = QColor(255, 0, 255);
        else if (code == data::code(K::DeskSeasonClosed) || code == data::code(K::ThroughAgentSeasonClosed))
            s.background = Qt::red;
        return s;
    });
    RxDBGrid_EkHesapTahsilat->setQueryModel(m_model);
    connect(RxDBGrid_EkHesapTahsilat, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // RECORD_NO is read from the model because no column shows it. A missing or null value
        // converts to 0, and then no list is opened.
        const int collection = m_model->value(index.row(), QStringLiteral("RECORD_NO")).toInt();
        if (collection > 0)
            shell::open(OpenerId::ShowTahsilatinOdedigiMallarListesi, {collection});
    });
    Excel1 = new QAction(QStringLiteral("Excel"), this);
    // With this policy the grid's right-click menu consists of the actions added to the grid, so
    // adding Excel1 is all the menu needs.
    RxDBGrid_EkHesapTahsilat->setContextMenuPolicy(Qt::ActionsContextMenu);
    RxDBGrid_EkHesapTahsilat->addAction(Excel1);
    connect(Excel1, &QAction::triggered, this, [this] { shell::ExportRxDBGridToExcel(RxDBGrid_EkHesapTahsilat); });
    top->addWidget(RxDBGrid_EkHesapTahsilat, 1);

    auto* bottom = new QHBoxLayout;
    Label_ToplamTahsilat = new QLabel(this);
    Label_SezonSonu = new QLabel(this);
    Bt_Sil = new QPushButton(QStringLiteral("Sil"), this);
    Bt_Yazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    Bt_Cik = new QPushButton(QStringLiteral("Çık"), this);
    bottom->addWidget(Label_ToplamTahsilat);
    bottom->addWidget(Label_SezonSonu);
    bottom->addStretch();
    for (QPushButton* b : {Bt_Sil, Bt_Yazdir, Bt_Cik}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them, "Sil" included.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    top->addLayout(bottom);
    connect(Bt_Sil, &QPushButton::clicked, this, &TForm_Komisyoncu_Tahsilat_Dagilimi::Bt_SilClick);
    connect(Bt_Yazdir, &QPushButton::clicked, this, &TForm_Komisyoncu_Tahsilat_Dagilimi::Bt_YazdirClick);
    connect(Bt_Cik, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 520);
}

TForm_Komisyoncu_Tahsilat_Dagilimi::~TForm_Komisyoncu_Tahsilat_Dagilimi() = default;

// The number is set after the constructor has run, so the constructor cannot read the slip; that
// waits for the first show. An empty argument list gives 0, because value(0) then returns an
// invalid QVariant.
QWidget* makeKomisyoncuTahsilatDagilimi(const QVariantList& args)
{
    auto* w = new TForm_Komisyoncu_Tahsilat_Dagilimi;
    w->RecordNo = args.value(0).toInt();
    return w;
}

void TForm_Komisyoncu_Tahsilat_Dagilimi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later show events, such as a return from being minimised, do not read the slip again.
    if (m_shown)
        return;
    m_shown = true;
    documents::EntryFrame::guarded([this] { FormShow(); });
}

// Fills the window in dependent steps: the slip comes first because it names the agent whose
// header is read next. A slip that is not found leaves its number and kind blank. The grid comes
// last and reads through its own model, not through this reader.
void TForm_Komisyoncu_Tahsilat_Dagilimi::FormShow()
{
    const platform::db::ReadHandle reader = data::reader();
    const SavedAgentCollection s = readSavedAgentCollection(reader, RecordNo);
    const AgentHeader a = readAgentHeader(reader, s.KOMISYONCURECORDNO);
    using platform::text::Format;
    // The six values go in through one arg call, which replaces the markers in a single pass. A
    // "%1" inside a name therefore stays plain text.
    Label_Komisyoncu->setText(QStringLiteral("No : %1   Kodu : %2   Adı Soyadı : %3   Telefon : %4   Cep : %5   "
                                             "Şirket Adı : %6")
                                  .arg(a.found ? QString::number(a.RECORD_ID) : QString(), a.ID, a.ADISOYADI,
                                       a.TELEFON, a.CEPTLFN, a.SIRKETADI));
    Label_FisNo->setText(QStringLiteral("Fiş No : ") + (s.found ? QString::number(s.RECORD_NO) : QString()));
    Label_Tarih->setText(QStringLiteral("Tarih : ") + agentDate(s.FISTARIHI, "dd-mm-yyyy"));
    // The slip's amount is shown less its discount, and the discount stands beside it. For MEBLAG
    // 1000 and ISKONTO 50 the labels show 950 and 50, without decimals.
    Label_Meblag->setText(QStringLiteral("Meblağ : ") + Format(QStringLiteral("%0.0n"), {s.MEBLAG - s.ISKONTO}));
    Label_Iskonto->setText(QStringLiteral("Iskonto : ") + Format(QStringLiteral("%0.0n"), {s.ISKONTO}));
    // Due date and bank are filled in for cheques and notes only. For other kinds the captions
    // stay and the values are blank, whatever the record holds.
    const bool paper = s.TAHSILATTURU == data::code(data::TahsilatTuru::Cheque)
                       || s.TAHSILATTURU == data::code(data::TahsilatTuru::Note);
    // The stored code is turned into the enum only when a slip was found, so the default value of
    // an empty record is not looked up as a kind.
    const QString kind = s.found ? data::caption(data::TahsilatTuru(s.TAHSILATTURU)) : QString();
    Label_Turu->setText(kind + QStringLiteral("   Vade : ") + (paper ? agentDate(s.FISVADESI, "dd-mm-yyyy") : QString())
                        + QStringLiteral("   Banka : ") + (paper ? s.BANKA : QString()) + QStringLiteral("   Evrak : ")
                        + s.EVRAK + QStringLiteral("   Borçlu : ") + s.BORCLU);
    Label_Fis->setText(QStringLiteral("Açıklama : ") + s.ACIKLAMA + QStringLiteral("   Şube : ") + s.SUBE
                       + QStringLiteral("   Kullanıcı : ") + s.USERADI + QStringLiteral("   Tarih : ")
                       + agentDate(s.INSERTDATE, "dd-mm-yyyy (ddd)"));
    // The totals are read by slip number on their own and are not added up from the grid rows, so
    // they can be shown before the grid is opened.
    const AgentDistributionTotals t = readAgentDistributionTotals(reader, RecordNo);
    Label_ToplamTahsilat->setText(QStringLiteral("Toplam Tahsilat : ") + platform::text::money(t.toplam)
                                  + QStringLiteral(" TL"));
    Label_SezonSonu->setText(QStringLiteral("Sezon Sonu Olmuş Tahsilatlar Toplamı : ")
                             + platform::text::money(t.sezonSonu) + QStringLiteral(" TL"));
    // The statement must be set before SLIP can be bound, and open() runs it with the bound
    // number.
    m_model->setSql(agentDistributionSql());
    m_model->bind(QStringLiteral("SLIP"), RecordNo);
    m_model->open();
}

// agentSlipPrinter() may hold no function; the button then does nothing. Otherwise the function
// prints by slip number, not from the labels.
void TForm_Komisyoncu_Tahsilat_Dagilimi::Bt_YazdirClick()
{
    if (agentSlipPrinter())
        documents::EntryFrame::printTold([this] { agentSlipPrinter()(RecordNo); });
}

// Goes through the right, the question and the cancel, and each can end it with the dialog left
// open. Only a written outcome closes the window.
void TForm_Komisyoncu_Tahsilat_Dagilimi::Bt_SilClick()
{
    // The cancel takes the right of deleting collections, as the desk
    // collection's deletion does.
    if (!data::dm().Options.flag(QStringLiteral("TAHSILAT_SIL"))) {
        // Without the right nothing is ever cancelled; the MESAJ_VER option merely decides whether
        // the user is told or the click passes silently.
        if (data::dm().Options.flag(QStringLiteral("MESAJ_VER")))
            platform::ui::messageDlg(kAgentSilmeHakki, MsgKind::Confirmation, unsigned(MsgButton::Ok));
        return;
    }
    if (platform::ui::messageDlg(kAgentSilSorusu, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes)
        return;
    // Declared outside the guarded call and filled by reference, because guarded() returns only
    // whether the call went through.
    data::Outcome o;
    const CollectionContext ctx{data::CurrentUser, data::dm().AppSettings.Sube,
                                data::dm().AppSettings.KasaCariRECORDNO};
    // False here means the call itself failed, and o holds no result. A refusal by the engine is
    // different: it comes back as an outcome that was not written, and is told below.
    if (!documents::EntryFrame::guarded([&] { o = cancelAgentCollection(data::dm().IBDatabase_ZELP, RecordNo, ctx); }))
        return;
    if (o.written()) {
        platform::ui::messageDlg(kAgentSilindi, MsgKind::Information, unsigned(MsgButton::Ok));
        // accept() tells a caller waiting on the dialog that the slip was cancelled, unlike
        // reject(), which means it was only looked at.
        accept();
        return;
    }
    // Nothing changed: the refusal or the engine's error is told.
    if (o.check)
        platform::ui::messageDlg(o.check->text, MsgKind::Error, unsigned(MsgButton::Ok));
    else if (o.error)
        platform::ui::showDbError(*o.error);
}

// QLabel has no signal for a double click, so the two labels send their events through here. A
// handled double click is consumed; everything else goes to QDialog.
bool TForm_Komisyoncu_Tahsilat_Dagilimi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Label_FisNo || watched == Label_Tarih)) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace collections
