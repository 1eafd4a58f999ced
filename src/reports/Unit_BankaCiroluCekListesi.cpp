/*
 * Shows the endorsed cheques and notes lying at a bank and opens a single paper to be given back
 * or collected. The bank is either fixed by the opener or picked in a combo box, and banka() hides
 * that difference from the statement. The mode sets the caption, what a drill-down does and
 * whether printing is offered. Row actions meet in openPaper, and the printed list takes its title
 * and totals from the window itself.
 */
#include "reports/Unit_BankaCiroluCekListesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "reports/engine/Papers.h"
#include "shell/Openers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace reports {

using lists::ListGrid;
using lists::TotalFormat;
using platform::report::Align;
using platform::report::ListReport;

QPointer<TForm_BankaCiroluCekListesi> Form_BankaCiroluCekListesi;

namespace bankacek {

constexpr int kList = 1;
constexpr int kGiveBack = 2;

const QString kTutar = QStringLiteral(",0.00");
const QString kBos = QStringLiteral("Bos");

QString caption(int mode)
{
    // Mode 3 is the collecting mode; any other value, 0 included, gets the plain list caption.
    switch (mode) {
    case kGiveBack:
        return QStringLiteral("Bankadaki Cirolu Çek Senetlerin İptal İşlemi ");
    case 3:
        return QStringLiteral("Bankadaki Cirolu Çek Senetlerin Tahsil İşlemi ");
    default:
        return QStringLiteral("Bankadaki Cirolu Çek Senetler Listesi ");
    }
}

}  // namespace bankacek

TForm_BankaCiroluCekListesi::TForm_BankaCiroluCekListesi(int banka, int mode)
    : ListWindow(QStringLiteral("TForm_BankaCiroluCekListesi"), bankacek::caption(mode), Lifecycle::OnDemand),
      m_banka(banka),
      m_mode(mode)
{
    // Bank 0 means that none was fixed, so the user chooses. The combo box exists only in this
    // case, and banka() and buildTitle() test its pointer to tell the two cases apart.
    if (m_banka == 0) {
        RxDBLookupCombo_Banka = new QComboBox(this);
        RxDBLookupCombo_Banka->setMinimumWidth(200);
        RxDBLookupCombo_Banka->addItem(bankacek::kBos, 0);
        for (const auto& [adi, no] : readBankaAdlari(data::reader()))
            RxDBLookupCombo_Banka->addItem(adi, no);
        filterPanel()->addWidget(new QLabel(QStringLiteral("Banka :"), this));
        filterPanel()->addWidget(RxDBLookupCombo_Banka);
        // Connected after the filling, because adding the first item already changes the current
        // index and would report an input change during construction.
        connect(RxDBLookupCombo_Banka, &QComboBox::currentIndexChanged, this,
                [this] { inputChanged(RxDBLookupCombo_Banka, true); });
    } else {
        // Only the name is looked up here, for the title; with no matching number it stays unset.
        for (const auto& [adi, no] : readBankaAdlari(data::reader()))
            if (no == m_banka)
                m_bankaAdi = adi;
    }
    const QString date = QStringLiteral("dd.mm.yyyy");
    ListGrid& g = addGrid({{.field = "VADE_", .title = "Vade", .width = 75, .displayFormat = date},
                           {.field = "TUR_", .title = "İşlem", .width = 60},
                           {.field = "MEBLAG_", .title = "Meblag", .width = 100, .displayFormat = bankacek::kTutar},
                           {.field = "ADSOY", .title = "Adı Soyadı", .width = 180},
                           {.field = "BANKA_", .title = "Banka", .width = 100},
                           {.field = "EVRAKNO_", .title = "Evrak No", .width = 90},
                           {.field = "CIRO_ADI", .title = "Ciro Edilen Cari Adi", .width = 180}});
    g.rowDrillDown = [this](int row) { openPaper(row, m_mode == bankacek::kGiveBack); };
    // A right click on a row gives the paper back in every mode; elsewhere
    // the pop-up menu.
    g.grid->disconnect(SIGNAL(customContextMenuRequested(QPoint)));
    // The earlier connection is dropped first, otherwise one right click would be answered twice.
    // Rows without a positive CS_REC_ hold no paper to open and get the menu, as does the empty
    // area below the rows.
    connect(g.grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = grid().grid->indexAt(at);
        if (index.isValid() && grid().model->value(index.row(), QStringLiteral("CS_REC_")).toInt() > 0)
            openPaper(index.row(), true);
        else
            PopupMenu->popup(grid().grid->viewport()->mapToGlobal(at));
    });
    // The totals add up separate columns: cheques and notes each have an amount and a count, while
    // the grand total sums MEBLAG_. Edit_Cek, Edit_Senet and Edit_Genel are read again by the
    // printed form.
    Edit_Cek = addTotal(g, QStringLiteral("Çek :"), QStringLiteral("CEK_"), TotalFormat::Amount);
    Edit_CekAdet = addTotal(g, QString(), QStringLiteral("CEK_SAYI_"), TotalFormat::Count);
    Edit_Senet = addTotal(g, QStringLiteral("Senet :"), QStringLiteral("SENET_"), TotalFormat::Amount);
    Edit_SenetAdet = addTotal(g, QString(), QStringLiteral("SENET_SAYI_"), TotalFormat::Count);
    Edit_Genel = addTotal(g, QStringLiteral("Genel Toplam :"), QStringLiteral("MEBLAG_"), TotalFormat::Amount);
    Btn_Cikis->setText(QStringLiteral("Çık"));
    Btn_Yazdir->setVisible(m_mode == bankacek::kList);
    // "Yardım" closes the window too.
    Btn_Yardim->disconnect();
    // The button's former connections are removed just above, so closing is all that a click does.
    connect(Btn_Yardim, &QPushButton::clicked, this, &QWidget::close);
    resize(920, 500);
    setFixedWidth(920);
}

int TForm_BankaCiroluCekListesi::banka() const
{
    return RxDBLookupCombo_Banka ? RxDBLookupCombo_Banka->currentData().toInt() : m_banka;
}

// The statement is built anew from the current bank, so a new choice in the combo box takes effect
// here.
void TForm_BankaCiroluCekListesi::buildStatements() { grid().statement = bankPapersStatement(banka()); }

QString TForm_BankaCiroluCekListesi::buildTitle()
{
    // With a combo box the chosen bank is already visible, so no title is given.
    if (RxDBLookupCombo_Banka)
        return {};
    return QStringLiteral(" ") + m_bankaAdi + QStringLiteral(" Bankası Cirolu Çek Senetler Listesi");
}

void TForm_BankaCiroluCekListesi::openPaper(int row, bool giveBack)
{
    ListGrid& g = grid();
    if (row < 0 || row >= g.model->rowCount())
        return;
    // A missing or non-numeric key converts to 0 and is turned away below, so neither window is
    // opened without a paper.
    const int paper = g.model->value(row, QStringLiteral("CS_REC_")).toInt();
    if (paper <= 0)
        return;
    // Drill-down passes true only in mode 2, the right click in any mode. In mode 1 a drill-down
    // therefore opens collecting and a right click giving back.
    if (giveBack)
        shell::open(shell::OpenerId::ShowCiroIptal, {paper});
    else
        shell::open(shell::OpenerId::ShowBankaCiroTahsil, {paper});
    FormShow();
}

std::optional<ListReport> TForm_BankaCiroluCekListesi::printForm() { return TForm_BankaCiroluCekListesiQR(*this); }

ListReport TForm_BankaCiroluCekListesiQR(const TForm_BankaCiroluCekListesi& report)
{
    ListReport r;
    r.jobTitle = report.windowTitle();
    r.heading = report.title();
    // Field names have to match the columns of the grid's statement. Dates are printed with
    // dashes, while the grid shows them with dots.
    r.columns = {{QStringLiteral("   Vade   "), "VADE_", 20, Align::Left, QStringLiteral("dd-mm-yyyy")},
                 {QStringLiteral("İşlem"), "TUR_", 12},
                 {QStringLiteral("      MEBLAĞ       "), "MEBLAG_", 28, Align::Right, bankacek::kTutar},
                 {.title = QStringLiteral("             Adi Soyadı         "), .field = "ADSOY", .width = 44, .wordLength = data::kNameWordLength},
                 {.title = QStringLiteral("    Banka    "), .field = "BANKA_", .width = 22, .wordLength = data::kNameWordLength},
                 {.title = QStringLiteral("   Evrak No   "), .field = "EVRAKNO_", .width = 22, .codeLength = data::kEvrakNoLength},
                 {.title = QStringLiteral("    Ciro Edilen Banka    "), .field = "CIRO_ADI", .width = 36, .wordLength = data::kNameWordLength}};
    // The amount column stands near the left edge: the totals on one line.
    r.summaryLabel = QStringLiteral("Çekler : ") + report.Edit_Cek->text() + QStringLiteral("  Senetler : ")
                     + report.Edit_Senet->text() + QStringLiteral("  Genel Toplam : ") + report.Edit_Genel->text();
    return r;
}

QWidget* makeBankaCiroluCekListesi(const QVariantList& args)
{
    // Arguments are the bank and then the mode; a missing one becomes 0. {5, 2} opens bank 5 for
    // giving back, and an empty list opens the combo box with the plain caption and no print
    // button.
    auto* w = new TForm_BankaCiroluCekListesi(args.value(0).toInt(), args.value(1).toInt());
    Form_BankaCiroluCekListesi = w;
    return w;
}

}  // namespace reports
