/*
 * Shows the sub-accounts of one commission agent, or those without an agent, as cards on one tab
 * and as balances on the other. The agent combo and three group combos form one filter, which
 * buildStatements hands to both grids and to the balance totals. buildTitle stores the titles that
 * the balance print forms read later, so it has to run before printing. The print forms reuse the
 * layouts of the general sub-account list and replace the job title, the title and, for one agent,
 * the header lines.
 */
#include "lists/Unit_EkHesap_Kmsync_Listesi.h"

#include "data/SqlNames.h"
#include "data/Unit_ZELPData.h"
#include "lists/Unit_EkHesap_Listesi.h"
#include "lists/engine/OverdueListReads.h"
#include "shell/Openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace lists {

using platform::report::ListReport;

QPointer<TForm_EkHesap_Kmsync_Listesi> Form_EkHesap_Kmsync_Listesi;

namespace kmsynclistesi {

const QString kMoney = QStringLiteral(",.##");

int openEkHesapDetay(int ekHesapRecordNo)
{
    // A row without a sub-account number gives 0 or less and opens nothing.
    if (ekHesapRecordNo > 0)
        shell::open(shell::OpenerId::ShowEkHesapDetay, {ekHesapRecordNo});
    return 0;
}

// The parts are joined by one space only. The combo text puts two spaces after the name, and
// buildTitle relies on that difference to cut the name out again.
QString agentName(const LiveAgent& a) { return a.adi + u' ' + a.soyadi; }

}  // namespace kmsynclistesi

TForm_EkHesap_Kmsync_Listesi::TForm_EkHesap_Kmsync_Listesi(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_EkHesap_Kmsync_Listesi"), QStringLiteral("Komisyoncu EkHesap Listesi"),
                 Lifecycle::OnDemand, parent)
{
    using kmsynclistesi::kMoney;
    setHidesPleaseWait(true);
    auto* agentBox = new QWidget(this);
    auto* agentRow = new QHBoxLayout(agentBox);
    agentRow->setContentsMargins(0, 0, 0, 0);
    agentRow->addWidget(new QLabel(QStringLiteral("Komisyoncu : "), agentBox));
    KomisyoncuSec = new QComboBox(agentBox);
    KomisyoncuSec->setObjectName(QStringLiteral("KomisyoncuSec"));
    KomisyoncuSec->setMinimumWidth(260);
    agentRow->addWidget(KomisyoncuSec);
    filterPanel()->addWidget(agentBox);
    // The combo is still empty here; fillAgents fills it later with its signals blocked, so only a
    // later change of the choice gets through.
    connect(KomisyoncuSec, &QComboBox::currentIndexChanged, this, [this] { inputChanged(KomisyoncuSec, true); });

    // Makes one reader per group number. The number is captured by value, because the reader is
    // used after the constructor's locals are gone.
    auto groupNames = [](int group) {
        return [group](platform::db::ReadHandle reader) { return readSubAccountGroupNames(reader, group); };
    };
    Grup1Sec = addLookupCombo(nullptr, QStringLiteral("Ürün"), groupNames(1));
    Grup2Sec = addLookupCombo(nullptr, QStringLiteral("Sezon"), groupNames(2));
    Grup3Sec = addLookupCombo(nullptr, QStringLiteral("Mevki"), groupNames(3));
    BK = addOption(QStringLiteral("Bakiyesi Sııfır Olanları Listeleme"), false, true);

    TabSheet_Genel = addTab(QStringLiteral("Bilgi Listesi"));
    TabSheet_Bakiye = addTab(QStringLiteral("Bakiye Listesi"));
    // The order of the addGrid calls matters: this first grid is grid(0), reached as genel(), and
    // the next one is grid(1), reached as bakiye().
    addGrid({{.field = "MS_NO", .title = "No", .width = 50},
             {.field = "F_1", .title = "Müşteri Adı", .width = 200},
             {.field = "BARKODU", .title = "Barkodu", .width = 100},
             {.field = "DANISMAN_IS_ADI", .title = "Danışman", .width = 150},
             {.field = "ORTAK", .title = "Ortak", .width = 150},
             {.field = "F_2", .title = "Komisyoncu", .width = 150},
             {.field = "GRUP1", .title = "Ürün", .width = 90},
             {.field = "GRUP2", .title = "Sezon", .width = 90},
             {.field = "GRUP3", .title = "Mevki", .width = 90},
             {.field = "DONUM", .title = "Donum", .width = 60},
             {.field = "MS_TELEFON", .title = "Telefon", .width = 100}},
            TabSheet_Genel);

    ListGrid& b = addGrid({{.field = "MS_NO", .title = "No", .width = 50},
                           {.field = "MS_ADI", .title = "Adı Soyadı", .width = 200},
                           {.field = "EH_ORTAK", .title = "ORTAK", .width = 150},
                           {.field = "SATIS", .title = "Satış", .width = 100, .displayFormat = kMoney, .tag = 1},
                           {.field = "T_TAHSILAT", .title = "Tahsilat", .width = 100, .displayFormat = kMoney, .tag = 1},
                           {.field = "BAKIYE", .title = "Bakiye", .width = 100, .displayFormat = kMoney, .tag = 1},
                           {.field = "GECIKEN", .title = "Geciken", .width = 100, .displayFormat = kMoney, .tag = 1},
                           {.field = "MS_TELEFON", .title = "Telefon", .width = 100}},
                          TabSheet_Bakiye);
    // Names sort in Turkish letter order, and MS_NO as second key gives people of the same name a
    // fixed order.
    b.sortable = {{"MS_NO", {"MS_NO"}}, {"MS_ADI", {data::sql::turkishOrder(QStringLiteral("MS_ADI")), "MS_NO"}}};
    // EH_KAYIT_NO is not shown as a column, but the statement has to deliver it, since the
    // drill-down opens the sub-account by this number.
    b.recordField = QStringLiteral("EH_KAYIT_NO");
    b.drillDown = &kmsynclistesi::openEkHesapDetay;
    b.totalsWithRows = true;   // the rows' sums, unless a totals statement gives them
    Edit_Satis = addTotal(b, QStringLiteral("Satış:"), QStringLiteral("SATIS"), TotalFormat::Amount);
    Edit_Tahsilat = addTotal(b, QStringLiteral("Tahsilat :"), QStringLiteral("T_TAHSILAT"), TotalFormat::Amount);
    Edit_Bakiye = addTotal(b, QStringLiteral("Bakiye :"), QStringLiteral("BAKIYE"), TotalFormat::Amount);
    Edit_Geciken = addTotal(b, QStringLiteral("Geciken :"), QStringLiteral("GECIKEN"), TotalFormat::Amount);
    // The empty field name goes with the Count format: rows are counted, no column is summed.
    Edit_Adet = addTotal(b, QStringLiteral("Adet :"), QString(), TotalFormat::Count);

    tabs->setCurrentWidget(TabSheet_Genel);
    // The general tab was made current before the connection below exists, so the box's first
    // state is set by hand. The option affects only the balance statements.
    BK->setEnabled(false);
    connect(tabs, &QTabWidget::currentChanged, this,
            [this] { BK->setEnabled(tabs->currentWidget() == TabSheet_Bakiye); });
    resize(900, 560);
}

// An empty combo has invalid data, which toInt turns into 0, the same value as "Kendisi Ödüyor".
int TForm_EkHesap_Kmsync_Listesi::komisyoncu() const { return KomisyoncuSec->currentData().toInt(); }

void TForm_EkHesap_Kmsync_Listesi::fillAgents()
{
    // Without the blocker the first item added would signal a change and call inputChanged during
    // the load.
    const QSignalBlocker block(KomisyoncuSec);
    KomisyoncuSec->clear();
    KomisyoncuSec->addItem(QStringLiteral("Kendisi Ödüyor"), 0);
    // The text is name, two spaces, halNo, two spaces, phone; the record number travels as item
    // data. Changing the separator breaks the name cut in buildTitle.
    for (const LiveAgent& a : readLiveAgents(data::ZELPData->ReadTransaction()))
        KomisyoncuSec->addItem(kmsynclistesi::agentName(a) + QStringLiteral("  ") + QString::number(a.halNo)
                                   + QStringLiteral("  ") + a.telefon,
                               a.recordNo);
    m_agentsRead = true;
}

void TForm_EkHesap_Kmsync_Listesi::fillHeader()
{
    // The agents are read once per window. Later loads leave the combo alone, which keeps the
    // choice, but agents added meanwhile appear only in a new window.
    if (!m_agentsRead)
        fillAgents();
}

void TForm_EkHesap_Kmsync_Listesi::buildStatements()
{
    const SubAccountFilter filter{branchFilter(), Grup1Sec->currentText(), Grup2Sec->currentText(),
                                  Grup3Sec->currentText()};
    genel().statement = agentSubAccountCardsStatement(komisyoncu(), filter);
    bakiye().statement = agentSubAccountBalancesStatement(komisyoncu(), filter, BK->isChecked());
    // Takes the same agent, filter and box state as the rows above. If one of them differed, the
    // totals would describe other rows than those listed.
    bakiye().totalsStatement = agentSubAccountBalanceTotalsStatement(komisyoncu(), filter, BK->isChecked());
}

QString TForm_EkHesap_Kmsync_Listesi::buildTitle()
{
    QString names = chosenGroupNames(Grup1Sec->currentText(), Grup2Sec->currentText(), Grup3Sec->currentText());
    if (komisyoncu() > 0) {
        const QString text = KomisyoncuSec->currentText();
        // Cuts at the first double space: "Ad Soyad  12  555" has it at position 8, so "Ad Soyad"
        // remains and the title part becomes "Ad Soyadne ,".
        names += text.left(text.indexOf(QStringLiteral("  "))) + QStringLiteral("ne ,");
    } else {
        names += QStringLiteral("Komisyoncusuzlara ");
    }
    // Every title is stored, not just the one returned, because the print forms fetch them through
    // the getters.
    m_genelTitle = groupTitle(names, QStringLiteral("Ek Hesapların Listesi "));
    m_bakiyeTitle = groupTitle(names, QStringLiteral("Ek Hesapların Bakiye Listesi "));
    // Left empty without an agent; printForm uses the form that reads it only when komisyoncu() is
    // above 0.
    m_komisyoncuTitle = komisyoncu() > 0 ? names + QStringLiteral(" Müstahsiller Bakiye Listesi") : QString();
    return tabs->currentWidget() == TabSheet_Genel ? m_genelTitle : m_bakiyeTitle;
}

std::optional<ListReport> TForm_EkHesap_Kmsync_Listesi::printForm()
{
    // The visible tab decides first. On the balance tab a chosen agent gets the form with the
    // agent's card, the others the plain balance form.
    ListReport r = tabs->currentWidget() == TabSheet_Genel ? TForm_EkHesapKmsyncListesiGNLQR()
                   : komisyoncu() > 0                      ? TForm_EkHesapKmsyncListesiKMQR(*this)
                                                           : TForm_EkHesapKmsyncListesiQR(*this);
    return r;
}

ListReport TForm_EkHesapKmsyncListesiGNLQR()
{
    ListReport r = TForm_EkHesapListesiGNLQR();
    r.jobTitle = QStringLiteral("Komisyoncu EkHesap Listesi");
    return r;
}

ListReport TForm_EkHesapKmsyncListesiQR(const TForm_EkHesap_Kmsync_Listesi& list)
{
    // The totals go over as texts, since the shared layout cannot take this window's class.
    ListReport r = TForm_EkHesapListesiQR(list.Edit_Adet->text(), list.Edit_Satis->text(), list.Edit_Tahsilat->text(),
                                          list.Edit_Bakiye->text());
    r.jobTitle = QStringLiteral("Komisyoncu EkHesap Listesi");
    r.title = list.bakiyeTitle();
    return r;
}

ListReport TForm_EkHesapKmsyncListesiKMQR(const TForm_EkHesap_Kmsync_Listesi& list)
{
    // Builds on the plain balance form, so its title must be replaced after this call, not before.
    ListReport r = TForm_EkHesapKmsyncListesiQR(list);
    r.title = list.komisyoncuTitle();
    // The card is read at printing by the agent's number, because the combo text lacks the agent's
    // own number and company.
    const AgentCard a = readAgentCard(data::ZELPData->ReadTransaction(), list.komisyoncu());
    r.headerLines = {QStringLiteral("Komisyoncu No : ") + QString::number(a.no) + QStringLiteral("  ") + a.adiSoyadi
                     + QStringLiteral("  Hal No : ") + QString::number(a.halNo) + QStringLiteral("  ") + a.sirket
                     + QStringLiteral("  Telefon : ") + a.telefon};
    return r;
}

QWidget* makeEkHesapKmsyncListesi(const QVariantList&)
{
    auto* w = new TForm_EkHesap_Kmsync_Listesi;
    Form_EkHesap_Kmsync_Listesi = w;
    return w;
}

}  // namespace lists
