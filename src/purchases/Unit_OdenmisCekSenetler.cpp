/*
 * Lists given cheques and notes in three windows: the papers already paid, one bank's cheques, and
 * the payments made on a single paper. The first two are list windows that rebuild their statement
 * from the chosen options, and their print forms reuse the texts of the total boxes. A row of the
 * first list opens the third window, which reads its paper once when shown, keeps the payments in
 * m_payments and can delete one of them. Grid rows there match m_payments by index, and both the
 * detail text and the deletion rely on that.
 */
#include "purchases/Unit_OdenmisCekSenetler.h"

#include "data/SqlNames.h"
#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/EntryFrame.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/Messages.h"
#include "purchases/engine/GivenPaperLists.h"
#include "shell/Openers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace purchases {

using lists::TotalFormat;
using platform::report::Align;
using platform::report::ListReport;

namespace odenmis {

const QString kMoney = QStringLiteral(",0.00");

// Two decimals with thousands separators, for the labels and the detail text; the list grids use
// the kMoney mask instead.
QString amount(double v) { return platform::text::Format(QStringLiteral("%0.2n"), {v}); }

// Day, month, year: 5 March 2024 reads 05-03-2024.
QString day(const QDate& d) { return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), d); }

}  // namespace odenmis


// --- paid papers ---------------------------------------------------------------

TForm_OdenmisCekSenetler::TForm_OdenmisCekSenetler()
    : ListWindow(QStringLiteral("TForm_OdenmisCekSenetler"), QStringLiteral("Ödemesi Yapılmış Çek ve Senetler Listesi"),
                 Lifecycle::OnDemand)
{
    TarihAraligi = addDateRange(true);
    // The button ids follow the order of the captions, 0 to 2, and buildStatements depends on that
    // order. The window starts with 2, both kinds.
    RadioGroup_Tur = addRadioGroup(QStringLiteral(" Türleri "),
                                   {QStringLiteral("Çekler"), QStringLiteral("Senetler"), QStringLiteral("Çek / Senetler")},
                                   2, true);
    lists::ListGrid& g = addGrid({{.field = "VADETARIHI", .title = "Vade", .width = 75},
                                  {.field = "TUR", .title = "Tür", .width = 45},
                                  {.field = "EVRAKNO", .title = "Evrak No", .width = 70},
                                  {.field = "BANKA", .title = "Banka", .width = 120},
                                  {.field = "VERYER", .title = "Verildiği Yer", .width = 150},
                                  {.field = "MEBLAG", .title = "Meblağ", .width = 90, .displayFormat = odenmis::kMoney},
                                  {.field = "ODENEN", .title = "Ödenen", .width = 90, .displayFormat = odenmis::kMoney},
                                  {.field = "KALAN", .title = "Kalan", .width = 90, .displayFormat = odenmis::kMoney}});
    g.recordField = QStringLiteral("RECORD_NO");
    // The payments window can delete a payment, which changes what is paid and what remains, so
    // the list is read again afterwards.
    g.reloadAfterDrillDown = true;
    g.enterOpens = true;
    g.drillDown = [](int paper) {
        shell::open(shell::OpenerId::ShowVerilenCekSenetOdemeleri, {paper});
        return 0;
    };
    // CEK_MEBLAG, SENET_MEBLAG and KALAN_ADET are not grid columns. The statement has to deliver
    // them for these totals all the same.
    Edit_CekToplam = addTotal(g, QStringLiteral("Çekler"), QStringLiteral("CEK_MEBLAG"), TotalFormat::Amount);
    Edit_SenetToplam = addTotal(g, QStringLiteral("Senetler"), QStringLiteral("SENET_MEBLAG"), TotalFormat::Amount);
    Edit_Toplam = addTotal(g, QStringLiteral("Toplam"), QStringLiteral("MEBLAG"), TotalFormat::Amount);
    QLabel* odemelerCaption = nullptr;
    Edit_Odemeler = addTotal(g, QStringLiteral("Odemeler Toplamı"), QStringLiteral("ODENEN"), TotalFormat::Amount,
                             &odemelerCaption);
    Edit_Kalan = addTotal(g, QStringLiteral("Kalan"), QStringLiteral("KALAN"), TotalFormat::Amount);
    Edit_Adet = addTotal(g, QStringLiteral("Adet"), QString(), TotalFormat::Count);
    Edit_KalanAdet = addTotal(g, QStringLiteral("Kalanlı"), QStringLiteral("KALAN_ADET"), TotalFormat::Count);
    // A hidden box for the print form: neither it nor its caption shows.
    Edit_Odemeler->setVisible(false);
    odemelerCaption->setVisible(false);
    // The right to print is read once, when the window is built; a later change of the option
    // shows only in a new window.
    Btn_Yazdir->setEnabled(data::dm().Options.flag(QStringLiteral("ODEME_LISTE_YAZ")));
    resize(960, 480);
}

void TForm_OdenmisCekSenetler::buildStatements()
{
    // Any id other than 0 or 1 selects both kinds, including the -1 that QButtonGroup returns when
    // nothing is checked.
    const int kind = RadioGroup_Tur->checkedId();
    grid().statement = paidPapersStatement(
        kind == 0 ? PaperKindFilter::Cheques : kind == 1 ? PaperKindFilter::Notes : PaperKindFilter::Both,
        TarihAraligi.applies(), TarihAraligi.firstDate(), TarihAraligi.lastDate());
}

std::optional<ListReport> TForm_OdenmisCekSenetler::printForm() { return TForm_OdenmisCekSenetlerQR(*this); }

// Builds the print form from the public boxes of the open window, so the totals on paper are those
// of the last load. The bank column of the grid is left out.
ListReport TForm_OdenmisCekSenetlerQR(const TForm_OdenmisCekSenetler& list)
{
    ListReport r;
    r.heading = QStringLiteral("ÖDEMESİ YAPILMIŞ ÇEK VE SENETLER");
    r.jobTitle = list.windowTitle();
    r.font.pointSize = 8;
    // The widths add up to 184 (20 + 18 + 12 + 50 + 3 * 28), just under the 190 mm that the goods
    // lists reckon for a portrait page. Keep that in mind when widening a column.
    r.columns = {{QStringLiteral("Vade"), QStringLiteral("VADETARIHI"), 20},
                 {.title = QStringLiteral("Evrak No"), .field = QStringLiteral("EVRAKNO"), .width = 18, .codeLength = data::kEvrakNoLength},
                 {QStringLiteral("Tür"), QStringLiteral("TUR"), 12},
                 {.title = QStringLiteral("Verildiği Yer"), .field = QStringLiteral("VERYER"), .width = 50, .wordLength = data::kNameWordLength},
                 {QStringLiteral("Meblağ"), QStringLiteral("MEBLAG"), 28, Align::Right, odenmis::kMoney},
                 {QStringLiteral("Ödeme"), QStringLiteral("ODENEN"), 28, Align::Right, odenmis::kMoney},
                 {QStringLiteral("Kalan"), QStringLiteral("KALAN"), 28, Align::Right, odenmis::kMoney}};
    r.summaryLabel = QStringLiteral("Toplamlar :");
    // Each total is placed by the field name of a column above, so renaming or removing a column
    // means changing its entry here. The count and the two partial sums borrow the document number
    // and recipient columns.
    r.totals = {{QStringLiteral("EVRAKNO"), QStringLiteral("Sayi : ") + list.Edit_Adet->text()},
                {QStringLiteral("VERYER"), QStringLiteral("Çek Toplamı: ") + list.Edit_CekToplam->text() +
                                               QStringLiteral("  Senet Toplamı: ") + list.Edit_SenetToplam->text()},
                {QStringLiteral("MEBLAG"), QStringLiteral("Toplam: ") + list.Edit_Toplam->text()},
                {QStringLiteral("ODENEN"), QStringLiteral("Ödeme: ") + list.Edit_Odemeler->text()},
                {QStringLiteral("KALAN"), QStringLiteral("Kalan: ") + list.Edit_Kalan->text()}};
    return r;
}

// --- one bank's cheques ------------------------------------------------------------

TForm_Banka_Cek_Listesi::TForm_Banka_Cek_Listesi(int bank)
    : ListWindow(QStringLiteral("TForm_Banka_Cek_Listesi"), QStringLiteral("Banka Verilen Çekler Listesi"),
                 Lifecycle::OnDemand),
      m_bank(bank)
{
    Edit_BankaNo = addHeaderBox(QStringLiteral("Banka No :"), 80);
    Edit_Kodu = addHeaderBox(QStringLiteral("Kodu :"), 80);
    Edit_Adi = addHeaderBox(QStringLiteral("Adı :"), 180);
    // Id 0 is unpaid, the starting choice, and id 1 is paid; paid() tests for the latter.
    RadioGroup_Durum = addRadioGroup(QString(), {QStringLiteral("Ödenmemiş"), QStringLiteral("Ödenmiş")}, 0, true);
    lists::ListGrid& g = addGrid({{.field = "VADETARIHI", .title = "Vade", .width = 80},
                                  {.field = "EVRAKNO", .title = "Evrak No", .width = 80},
                                  {.field = "MEBLAG", .title = "Meblağ", .width = 100, .displayFormat = odenmis::kMoney},
                                  {.field = "VERILENYER", .title = "Verildiği Yer", .width = 180}});
    // Maps a column to the terms it is sorted by. The recipient's name goes through turkishOrder,
    // so that Turkish letters take their own place in the alphabet.
    g.sortable = {{QStringLiteral("VADETARIHI"), {QStringLiteral("VADETARIHI")}},
                  {QStringLiteral("EVRAKNO"), {QStringLiteral("EVRAKNO")}},
                  {QStringLiteral("MEBLAG"), {QStringLiteral("MEBLAG")}},
                  {QStringLiteral("VERILENYER"), {data::sql::turkishOrder(QStringLiteral("VERILENYER"))}}};
    // Has to stay the first total added, because buildStatements changes its field through
    // totals[0].
    Edit_Toplam = addTotal(g, QStringLiteral("Toplam "), QStringLiteral("MEBLAG"), TotalFormat::Amount);
    Edit_Adet = addTotal(g, QStringLiteral("Adet"), QString(), TotalFormat::Count);
    resize(620, 460);
}

// The statement, the window title, the summed field and the print heading all ask here, so they
// agree on the state. With no button checked the list counts as unpaid.
bool TForm_Banka_Cek_Listesi::paid() const { return RadioGroup_Durum->checkedId() == 1; }

void TForm_Banka_Cek_Listesi::fillHeader()
{
    // A bank that is not found leaves the boxes as they are; the title below is set either way.
    if (const auto b = readBankHeader(data::reader(), m_bank)) {
        Edit_BankaNo->setText(QString::number(b->RECORD_ID));
        Edit_Kodu->setText(b->ID);
        Edit_Adi->setText(b->ADI);
    }
    // Set on each load because the title follows the chosen state, and printForm uses it as the
    // job title.
    setWindowTitle(paid() ? QStringLiteral("Banka Ödenmiş Çekler Listesi") : QStringLiteral("Banka Verilen Çekler Listesi"));
}

void TForm_Banka_Cek_Listesi::buildStatements()
{
    lists::ListGrid& g = grid();
    // The sort order lives in the statement, which the next line replaces. It is saved first and
    // put back afterwards, or every reload would lose the user's sorting. An empty order leaves
    // the new statement with its own.
    const lists::SortOrder order = g.statement.order();
    g.statement = bankChequesStatement(m_bank, paid());
    if (!order.isEmpty())
        g.statement.orderBy(order);
    // The paid cheques total what was paid on them.
    g.totals[0].field = paid() ? QStringLiteral("ODENENMEBLAG") : QStringLiteral("MEBLAG");
}

std::optional<ListReport> TForm_Banka_Cek_Listesi::printForm()
{
    ListReport r;   // TForm_BankaCekListesiQR
    // The bank's name is taken from the header box, so the heading depends on fillHeader having
    // found the bank.
    r.heading = Edit_Adi->text() + (paid() ? QStringLiteral(" Bankasına Ait Kapanmış Çeklerin Listesi ")
                                           : QStringLiteral(" Bankasına Ait Çeklerin Listesi "));
    r.jobTitle = windowTitle();
    r.columns = {{QStringLiteral("Vade"), QStringLiteral("VADETARIHI"), 25},
                 {.title = QStringLiteral("Evrak No"), .field = QStringLiteral("EVRAKNO"), .width = 25, .codeLength = data::kEvrakNoLength},
                 {.title = QStringLiteral("Verildiği Yer"), .field = QStringLiteral("VERILENYER"), .width = 60, .wordLength = data::kNameWordLength},
                 {QStringLiteral("Meblağ"), QStringLiteral("MEBLAG"), 35, Align::Right, odenmis::kMoney}};
    r.summaryLabel = QStringLiteral("Sayi : ") + Edit_Adet->text();
    // For paid cheques this box holds the sum of ODENENMEBLAG, although it is printed below the
    // MEBLAG column.
    r.totals = {{QStringLiteral("MEBLAG"), QStringLiteral("Toplam : ") + Edit_Toplam->text()}};
    return r;
}

// --- one paper's payments ---------------------------------------------------------------

TForm_VerilenCekSenetOdemeleri::TForm_VerilenCekSenetOdemeleri(int paper, QWidget* parent)
    : QWidget(parent, Qt::Window), m_paper(paper)
{
    // Closing the window also deletes it, so nobody may keep a plain pointer to it beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_VerilenCekSenetOdemeleri"));
    setWindowTitle(QStringLiteral("Çek Veya Senetin Ödemeler Listesi"));
    auto* top = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Ödeme Bilgileri "), this));
    top->addLayout(header);
    int n = 0;
    // Places caption and value in pairs, two pairs to a row. The sixth call has n = 5, so its
    // caption goes to row 2, column 2 and its value to row 2, column 3. The order of the calls
    // below is therefore the layout.
    const auto box = [&](const QString& caption) {
        auto* l = new QLabel(this);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        header->addWidget(new QLabel(caption, this), n / 2, (n % 2) * 2);
        header->addWidget(l, n / 2, (n % 2) * 2 + 1);
        ++n;
        return l;
    };
    ST_OdemeTuru = box(QStringLiteral("Ödeme Türü :"));
    ST_Banka = box(QString());
    ST_Vade = box(QStringLiteral("Vade Tarihi :"));
    ST_VerildigiYer = box(QStringLiteral("Verildiği Yer :"));
    ST_EvrakNo = box(QStringLiteral("Evrak No :"));
    ST_Meblag = box(QStringLiteral("Meblag :"));
    ST_Odenen = box(QStringLiteral("Ödenen Kısım :"));
    ST_Kalan = box(QStringLiteral("Kalan :"));
    Grid_Odemeler = new QTableWidget(0, 4, this);
    Grid_Odemeler->setObjectName(QStringLiteral("Grid_Odemeler"));
    Grid_Odemeler->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Evrak No"),
                                              QStringLiteral("Karşı Hesap Adı"), QStringLiteral("Meblağ")});
    Grid_Odemeler->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The cells are only texts copied from m_payments; an edit in the grid would never reach the
    // stored payment.
    Grid_Odemeler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Odemeler->horizontalHeader()->setStretchLastSection(true);
    top->addWidget(Grid_Odemeler);
    ST_Detay = new QLabel(this);
    ST_Detay->setObjectName(QStringLiteral("ST_Detay"));
    top->addWidget(new QLabel(QStringLiteral("Ödeme İşlemi"), this));
    top->addWidget(ST_Detay);
    Btn_Sil = new QPushButton(QStringLiteral("Sil"), this);
    Btn_Sil->setObjectName(QStringLiteral("Btn_Sil"));
    // Deleting needs its own option, and DeleteClick does not test it again: the disabled button
    // is what holds it back.
    Btn_Sil->setEnabled(data::dm().Options.flag(QStringLiteral("ODEME_KAPAMA_SIL")));
    Btn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    Btn_Cik->setShortcut(QKeySequence(Qt::Key_Escape));
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(Btn_Sil);
    bar->addWidget(Btn_Cik);
    top->addLayout(bar);
    connect(Btn_Sil, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(Btn_Cik, &QPushButton::clicked, this, [this] { close(); });
    // Moving through the rows refreshes the text below the grid, also when load sets the current
    // cell.
    connect(Grid_Odemeler, &QTableWidget::currentCellChanged, this, [this] { showDetail(); });
    resize(640, 460);
}

void TForm_VerilenCekSenetOdemeleri::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again, for instance when a minimised window is restored. Only the first one
    // reads the paper; the flag is set before load, which may put up a message and let further
    // events in.
    if (m_shown)
        return;
    m_shown = true;
    // The close is queued because the window is still in the middle of being shown; it takes place
    // once control is back in the event loop.
    if (!load())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Reads the paper with its payments and fills the window. False means there is nothing to show,
// and both callers then close the window. The widgets are touched only after all checks have
// passed.
bool TForm_VerilenCekSenetOdemeleri::load()
{
    std::optional<GivenPaper> paper;
    const bool read = documents::EntryFrame::guarded([&] {
        // One reader serves both reads. The payments are read only if the paper exists, otherwise
        // m_payments keeps its former content.
        const auto reader = data::reader();
        paper = readGivenPaper(reader, m_paper);
        if (paper)
            m_payments = readPaperPayments(reader, m_paper);
    });
    if (!read)
        return false;
    if (!paper) {
        QApplication::beep();
        platform::ui::showInfo(QStringLiteral("Bu Çek veya Senete Ulaşamıyorum..."));
        return false;
    }
    // Compared in whole cents, so that a floating point trace such as 0.001 does not pass for a
    // payment.
    if (platform::text::toCents(paper->ODENENMEBLAG) == 0) {
        QApplication::beep();
        platform::ui::showInfo(QStringLiteral("Bu Çek veya Senete Ait Ödeme Kayıtı Yok ..."));
        return false;
    }
    ST_OdemeTuru->setText(paper->cheque() ? QStringLiteral("ÇEK") : QStringLiteral("SENET"));
    // A note has no bank, so dots stand in its place.
    ST_Banka->setText(paper->cheque() ? paper->bankaAdi : QStringLiteral("..."));
    ST_Vade->setText(odenmis::day(paper->VADETARIHI));
    ST_VerildigiYer->setText(paper->VERILENYER);
    ST_EvrakNo->setText(QString::number(paper->EVRAKNO));
    ST_Meblag->setText(odenmis::amount(paper->MEBLAG));
    ST_Odenen->setText(odenmis::amount(paper->ODENENMEBLAG));
    ST_Kalan->setText(odenmis::amount(paper->remainder()));
    // On a reload after a deletion this also drops the surplus rows. That can move the current
    // cell and call showDetail while the cells still hold the old texts.
    Grid_Odemeler->setRowCount(int(m_payments.size()));
    // Row r shows m_payments[r]. Sorting the table on its own would break this link, and a
    // deletion could then hit another payment.
    for (int r = 0; r < int(m_payments.size()); ++r) {
        const PaymentMovement& m = m_payments[size_t(r)];
        const QStringList cells{odenmis::day(m.ISLEMTARIHI), m.EVRAK, m.alacakliAdi,
                                platform::text::Format(QStringLiteral("%0.2n"), {m.MEBLAG})};
        // The table takes ownership of each item and deletes the one it replaces, so reloading
        // does not pile up items.
        for (int c = 0; c < cells.size(); ++c)
            Grid_Odemeler->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!m_payments.empty())
        Grid_Odemeler->setCurrentCell(0, 0);
    // Called directly as well, because setCurrentCell sends no signal when the cell (0, 0) was
    // already current, as it may be on a reload.
    showDetail();
    return true;
}

void TForm_VerilenCekSenetOdemeleri::showDetail()
{
    const int row = Grid_Odemeler->currentRow();
    // No current row gives -1. The upper bound matters while load has already replaced m_payments
    // but the grid is still being resized.
    if (row < 0 || row >= int(m_payments.size())) {
        ST_Detay->clear();
        return;
    }
    const PaymentMovement& m = m_payments[size_t(row)];
    ST_Detay->setText(QStringLiteral("İşlem Tarihi : ") + odenmis::day(m.ISLEMTARIHI) + QStringLiteral("   Meblag : ") +
                      odenmis::amount(m.MEBLAG) + QStringLiteral("\nKarşı Cari Adı : ") + m.alacakliAdi +
                      QStringLiteral("\nAçıklama : ") + m.ACIKLAMA + QStringLiteral("\n") +
                      platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy (ddd)"), m.INSERTDATE) +
                      QStringLiteral("  ") + m.USERADI + QStringLiteral("  ") + m.SUBE);
}

void TForm_VerilenCekSenetOdemeleri::DeleteClick()
{
    const int row = Grid_Odemeler->currentRow();
    if (row < 0 || row >= int(m_payments.size()))
        return;
    // Only an explicit Yes goes on; No or closing the question leaves everything as it was.
    if (platform::ui::messageDlg(QStringLiteral("Bu Ödemeyi Silmek istediğinizden emin misiniz?"),
                                 platform::ui::MsgKind::Confirmation,
                                 unsigned(platform::ui::MsgButton::Yes) | unsigned(platform::ui::MsgButton::No)) !=
        platform::ui::MsgButton::Yes)
        return;
    // A reference into m_payments, valid only until load replaces the vector. It is not used after
    // the deletion.
    const PaymentMovement& m = m_payments[size_t(row)];
    data::Outcome out;
    // If the guarded call fails, the window stays open with its rows unchanged, since nothing is
    // reloaded.
    if (!documents::EntryFrame::guarded(
            [&] { out = deletePaperPayment(data::dm().IBDatabase_ZELP, m.RECORD_NO, m.RECORD_DATETIME); }))
        return;
    if (!out.written()) {
        // A refusal in its own words; a failure with the engine's and the
        // save-failed message, never silently.
        documents::tellNotWritten(out, this, documents::saveFailedMessage(),
                                  documents::EntryFrame::FailureTold::ErrorThenFailed);
        return;
    }
    platform::ui::showInfo(QStringLiteral("Silme İşlemi Tamamlandı"));
    // The paper's last payment gone: nothing is left to show, and nothing
    // more to say.
    if (m_payments.size() == 1 || !load())
        close();
    // Reached after close() too: Qt deletes a WA_DeleteOnClose window through deleteLater, so the
    // grid still exists at this point.
    Grid_Odemeler->setFocus();
}

QWidget* makeOdenmisCekSenetler(const QVariantList&)
{
    return new TForm_OdenmisCekSenetler;
}

QWidget* makeBankaCekListesi(const QVariantList& args)
{
    // Without an argument the bank number is 0, and the header is then looked up with that.
    return new TForm_Banka_Cek_Listesi(args.value(0).toInt());
}

QWidget* makeVerilenCekSenetOdemeleri(const QVariantList& args)
{
    // Only the record number is handed over. The paper is read when the window is first shown, so
    // one that cannot be found is reported then and not here.
    return new TForm_VerilenCekSenetOdemeleri(args.value(0).toInt());
}

}  // namespace purchases
