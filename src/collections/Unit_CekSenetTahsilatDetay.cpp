/*
 * Builds the window that shows one cashing of a cheque or note, its expense and the paper's money
 * movements, and lets the user delete that cashing. The factory sets RecordNo and OpenMode, the
 * first show event resolves them to a record, and LoadCollection reads the data into m_shown. The
 * boxes, the delete button and the deletion itself all work from m_shown, so it must match what is
 * on screen. A double click in the list goes through ShowMovement, which swaps the cashing and its
 * expense while the paper stays.
 */
#include "collections/Unit_CekSenetTahsilatDetay.h"

#include "documents/ui/DetailWindow.h"
#include "collections/PaperBox.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/EntryFrame.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "shell/GridExport.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace collections {

namespace movements_window {

using data::dm;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

QString movementDate(const QDate& d) { return platform::text::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }

}  // namespace movements_window

using namespace movements_window;

// The window frees itself on close, so an opener must not use its pointer after that. Nothing is
// read here because RecordNo and OpenMode are set only after construction.
TForm_CekSenetTahsilatDetay::TForm_CekSenetTahsilatDetay(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_CekSenetTahsilatDetay"));
    setWindowTitle(QStringLiteral("Çek/Senet Tahsilat Detay"));
    buildWindow();
    resize(760, 480);
}

void TForm_CekSenetTahsilatDetay::buildWindow()
{
    auto* top = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    auto* info = new QWidget(PageControl1);
    auto* il = new QHBoxLayout(info);
    Box_CekSenet = new PaperBox(info);
    il->addWidget(Box_CekSenet);
    auto* right = new QVBoxLayout;
    right->addWidget(labelBox(info, QStringLiteral(" Tahsilat Bilgileri"),
                              {{QStringLiteral("Kayıt No :"), &Label_TKayitNo},
                               {QStringLiteral("Tarih :"), &Label_TTarih},
                               {QStringLiteral("Açıklama :"), &Label_TAciklama},
                               {QStringLiteral("Meblağ :"), &Label_TMeblag},
                               {QStringLiteral("Kullanıcı"), &Label_TKullanici}}));
    right->addWidget(labelBox(info, QStringLiteral(" Masraf Bilgileri "),
                              {{QStringLiteral("Kayıt No :"), &Label_MKayitNo},
                               {QStringLiteral("Tarih :"), &Label_MTarih},
                               {QStringLiteral("Cari Adı :"), &Label_MCari},
                               {QStringLiteral("Meblağ :"), &Label_MMeblag},
                               {QStringLiteral("Kullanıcı"), &Label_MKullanici}}));
    il->addLayout(right);
    PageControl1->addTab(info, QStringLiteral("Tahsilat Bilgisi"));

    RxDBGrid1 = new platform::ui::DataGrid(PageControl1);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    // The model gets its rows from LoadCollection through setRows, so the column fields below must
    // match the names given there.
    m_model = new platform::ui::QueryModel(dm().IBDatabase_ZELP, this);
    RxDBGrid1->setQueryModel(m_model);
    RxDBGrid1->setColumns({{.field = QStringLiteral("RECORD_NO"), .title = QStringLiteral("Kayıt No"), .width = 70},
                           {.field = QStringLiteral("ISLEMTARIHI"), .title = QStringLiteral("Tarih"), .width = 80,
                            .displayFormat = QStringLiteral("dd.MM.yy")},
                           {.field = QStringLiteral("MEBLAG"), .title = QStringLiteral("Meblağ"), .width = 100,
                            .displayFormat = QStringLiteral(",0.00"), .tag = 1},
                           {.field = QStringLiteral("ACIKLAMA"), .title = QStringLiteral("Açıklama"), .width = 240}});
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        // A missing value converts to 0 and is skipped, so only a real record number reaches
        // ShowMovement.
        const int no = RxDBGrid1->currentValue(QStringLiteral("RECORD_NO")).toInt();
        if (no > 0)
            ShowMovement(no);
    });
    RxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RxDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Excel"), this, [this] { shell::ExportRxDBGridToExcel(RxDBGrid1); });
        menu.exec(RxDBGrid1->viewport()->mapToGlobal(at));
    });
    PageControl1->addTab(RxDBGrid1, QStringLiteral("Tahsilat Listesi"));
    // Connected after both pages are added: the first addTab makes its page current and would emit
    // the signal while Bt_Sil, which updateSil uses, does not exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { updateSil(); });
    top->addWidget(PageControl1, 1);

    const CommandBar bar = addCommandBar(this, top, QStringLiteral("Sil"), QStringLiteral("Bt_Sil"));
    Bt_Sil = bar.command;
    Bt_Cik = bar.cik;
    Action_Cik = bar.cikAction;
    connect(Bt_Sil, &QPushButton::clicked, this, &TForm_CekSenetTahsilatDetay::Bt_SilClick);
}

void TForm_CekSenetTahsilatDetay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again, for instance after minimising; a second load would throw away the
    // movement the user had picked from the list.
    if (m_started)
        return;
    m_started = true;
    int number = 0;
    documents::EntryFrame::guarded([&] { number = shownMovement(data::reader(), OpenMode, RecordNo); });
    // The number means different things by mode. With OpenMode 4 and RecordNo 57, paper 57 is
    // loaded and LoadCollection finds its payment itself; in the other modes it is the money
    // movement found above, or 0 if that lookup failed.
    LoadCollection(OpenMode == 4 ? RecordNo : number);
    PageControl1->setCurrentIndex(OpenMode <= 2 ? 0 : 1);
    // Page 0 is already current in modes 1 and 2, so setCurrentIndex emits nothing there and the
    // button has to be set directly.
    updateSil();
}

// Collects paper, cashing, expense and movement list into locals first and copies them to m_shown
// only when the whole read succeeded. A failed read therefore leaves the window and m_shown as
// they were.
void TForm_CekSenetTahsilatDetay::LoadCollection(int number)
{
    ShownCashing s;
    std::vector<documents::Movement> movements;
    const bool read = documents::EntryFrame::guarded([&] {
        const auto reader = data::reader();
        std::optional<Paper> paper;
        // Mode 4 goes from the paper to its payment and leaves the expense unset, so the expense
        // box stays blank. The other modes go from the movement to its paper through
        // REFERANS2RECORDNO; a movement that is not found leaves paper, cashing and expense empty.
        if (OpenMode == 4) {
            paper = readPaper(reader, number);
            if (const int payment = shownMovement(reader, 4, number))
                if (const auto m = documents::readMovement(reader, payment))
                    s.collection = *m;
        } else if (const auto m = documents::readMovement(reader, number)) {
            s.collection = *m;
            paper = readPaper(reader, m->REFERANS2RECORDNO);
            s.expense = readExpenseOf(reader, *m);
        }
        if (paper) {
            s.paper = *paper;
            movements = readPaperMovements(reader, paper->RECORD_NO);
        }
    });
    if (!read)
        return;
    m_shown = s;
    const Paper& p = m_shown.paper;
    // The values are matched by position, so their order must follow the struct that showPaper
    // takes.
    Box_CekSenet->showPaper({p.TAHSILATRECORDNO, p.VADESI, p.MEBLAG, p.EVRAK, p.BANKA, p.ownerName, p.BORCLU,
                        p.ODENENMEBLAG, isCheque(p.RECORD_CODE), true});
    showCollectionBoxes();
    std::vector<std::vector<QVariant>> rows;
    // Each row must list its values in the order of the field names passed to setRows below.
    for (const documents::Movement& m : movements)
        rows.push_back({m.RECORD_NO, m.ISLEMTARIHI, m.MEBLAG, m.ACIKLAMA});
    m_model->setRows({QStringLiteral("RECORD_NO"), QStringLiteral("ISLEMTARIHI"), QStringLiteral("MEBLAG"),
                      QStringLiteral("ACIKLAMA")},
                     std::move(rows));
}

// Redraws both boxes from m_shown. A collection without a positive RECORD_NO counts as absent, and
// its number, date and amount are blanked instead of being shown as zeros.
void TForm_CekSenetTahsilatDetay::showCollectionBoxes()
{
    using platform::text::money;
    const documents::Movement& c = m_shown.collection;
    const bool any = c.RECORD_NO > 0;
    Label_TKayitNo->setText(any ? QString::number(c.RECORD_NO) : QString());
    Label_TTarih->setText(any ? movementDate(c.ISLEMTARIHI) : QString());
    Label_TAciklama->setText(c.ACIKLAMA);
    Label_TMeblag->setText(any ? money(c.MEBLAG) : QString());
    Label_TKullanici->setText(c.USERADI);
    const auto& e = m_shown.expense;
    // The account name is not part of m_shown and is read here on every redraw. If that read fails
    // the name stays blank and the other expense fields are still filled.
    QString account;
    if (e)
        documents::EntryFrame::guarded([&] { account = readAccountName(data::reader(), e->BORCLUCARIRECORDNO); });
    Label_MKayitNo->setText(e ? QString::number(e->RECORD_NO) : QString());
    Label_MTarih->setText(e ? movementDate(e->ISLEMTARIHI) : QString());
    Label_MCari->setText(account);
    Label_MMeblag->setText(e ? money(e->MEBLAG) : QString());
    Label_MKullanici->setText(e ? e->USERADI : QString());
}

// Replaces only the cashing and its expense, since the listed movements belong to the paper
// already loaded. A number that is no longer found keeps the previous cashing on display.
void TForm_CekSenetTahsilatDetay::ShowMovement(int number)
{
    documents::EntryFrame::guarded([&] {
        const auto m = documents::readMovement(data::reader(), number);
        if (!m)
            return;
        m_shown.collection = *m;
        m_shown.expense = readExpenseOf(data::reader(), *m);
    });
    showCollectionBoxes();
    PageControl1->setCurrentIndex(0);
    // The button depends on the record code as well as on the page, so it is set again for the new
    // movement.
    updateSil();
}

void TForm_CekSenetTahsilatDetay::updateSil()
{
    // Only a cash collection (code 33) of the paper is deleted here.
    Bt_Sil->setEnabled(dm().Options.flag(QStringLiteral("FIRMA_ODEME_DEG")) && PageControl1->currentIndex() == 0
                       && m_shown.collection.RECORD_CODE == data::code(data::CariIslemKind::PaperCollected));
}

// Asks first, then deletes. On failure the window stays open with the button disabled until a page
// change or another movement runs updateSil again.
void TForm_CekSenetTahsilatDetay::Bt_SilClick()
{
    if (platform::ui::messageDlg(QStringLiteral("BU ÇEK/SENET TAHSİLAT İŞLEMİNİ SİLMEK İstediğinizden Emin misiniz?"),
                                 MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes)
        return;
    if (DeleteCollection()) {
        platform::ui::messageDlg(QStringLiteral("Silme İşlemi Başarı İle Tamamlandı."), MsgKind::Information,
                                 unsigned(MsgButton::Ok));
        close();
        return;
    }
    platform::ui::messageDlg(QStringLiteral("SİLME İŞLEMİ YAPILAMADI ..... Bilginize"), MsgKind::Error,
                             unsigned(MsgButton::Ok));
    Bt_Sil->setEnabled(false);
}

// Hands over m_shown as it was loaded, together with the user, the branch setting and the cash box
// account. The outcome is shown here, so on a refusal the user sees its details before the general
// failure message of Bt_SilClick.
bool TForm_CekSenetTahsilatDetay::DeleteCollection()
{
    const data::Outcome out = deletePaperCashing(dm().IBDatabase_ZELP, m_shown,
                                                 {data::CurrentUser, dm().AppSettings.Sube,
                                                  dm().AppSettings.KasaCariRECORDNO});
    // What the steps told, the refusal's own text, the engine's word.
    documents::detailwindow::showOutcome(out, this);
    return out.written();
}

QWidget* makeCekSenetTahsilatDetay(const QVariantList& args)
{
    auto* w = new TForm_CekSenetTahsilatDetay;
    w->RecordNo = args.value(0).toInt();
    // A missing argument converts to 0, so with only one argument OpenMode becomes 0 and not the
    // default 1 of the header.
    w->OpenMode = args.value(1).toInt();
    return w;
}

}  // namespace collections
