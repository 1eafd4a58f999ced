/*
 * Lists all sub-accounts that match three group choices, as cards on one tab and as balances on
 * the other. A load builds the statements of both tabs from one filter, while the options panel
 * affects the balance tab alone and is applied by its button through Listele. buildTitle keeps a
 * title for each tab, and printForm picks layout and title by the visible tab. The two layouts are
 * free functions that need no window, which lets the commission agent list use them as well.
 */
#include "lists/Unit_EkHesap_Listesi.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"

#include "data/SqlNames.h"
#include "data/Unit_ZELPData.h"
#include "lists/BalanceOptionsPanel.h"
#include "lists/engine/HesapListReads.h"
#include "shell/Openers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

// Refers to the window made last and turns null by itself when that window is deleted.
QPointer<TForm_EkHesap_Listesi> Form_EkHesap_Listesi;

namespace ekhesaplistesi {

const QString kMoney = QString::fromLatin1(platform::text::kMoneyMask);

// Plain function shared by both grids; each names its own recordField, as the sub-account's number
// is called RECORD_NO in one statement and EH_KAYIT_NO in the other.
int openEkHesapDetay(int ekHesapRecordNo)
{
    shell::open(shell::OpenerId::ShowEkHesapDetay, {ekHesapRecordNo});
    return 0;
}

}  // namespace ekhesaplistesi

TForm_EkHesap_Listesi::TForm_EkHesap_Listesi(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_EkHesap_Listesi"), QStringLiteral("EkHesap Listesi"), Lifecycle::OnDemand,
                 parent)
{
    using ekhesaplistesi::kMoney;
    setHidesPleaseWait(true);
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    // Returns a reader bound to one group number. The capture is by value, so the reader stays
    // valid after the constructor ends.
    auto groupNames = [](int group) {
        return [group](platform::db::ReadHandle reader) { return readSubAccountGroupNames(reader, group); };
    };
    // The captions come from the program options. The same three texts title the GRUP columns
    // below and in the general print form, so screen and paper agree.
    Grup1Sec = addLookupCombo(&Label_Grup1, o.EKHESAPGRUP1TITLE, groupNames(1));
    Grup2Sec = addLookupCombo(&Label_Grup2, o.EKHESAPGRUP2TITLE, groupNames(2));
    Grup3Sec = addLookupCombo(&Label_Grup3, o.EKHESAPGRUP3TITLE, groupNames(3));

    TabSheet_Genel = addTab(QStringLiteral("Bilgi Listesi"));
    TabSheet_Bakiye = addTab(QStringLiteral("Bakiye Listesi"));

    // Added first, so it is grid(0) and genel(); the balance grid follows as the second. Swapping
    // the two calls would swap the statements.
    ListGrid& g = addGrid({{.field = "MS_NO", .title = "No", .width = 50},
                           {.field = "F_1", .title = "Müşteri Adı", .width = 200},
                           {.field = "BARKODU", .title = "Barkodu", .width = 100},
                           {.field = "DANISMAN_IS_ADI", .title = "Danışman", .width = 150},
                           {.field = "ORTAK", .title = "Ortak", .width = 150},
                           {.field = "F_2", .title = "Komisyoncu", .width = 150},
                           {.field = "GRUP1", .title = o.EKHESAPGRUP1TITLE, .width = 90},
                           {.field = "GRUP2", .title = o.EKHESAPGRUP2TITLE, .width = 90},
                           {.field = "GRUP3", .title = o.EKHESAPGRUP3TITLE, .width = 90},
                           {.field = "DONUM", .title = "Donum", .width = 60},
                           {.field = "MS_TELEFON", .title = "Telefon", .width = 100}},
                          TabSheet_Genel);
    // The sort keys are columns of the statement's alias M, not the displayed fields. The name
    // column sorts by ADI, then SOYADI, then RECORD_ID, so equal names keep a fixed order.
    g.sortable = {{"MS_NO", {"M.RECORD_ID"}},
                  {"F_1",
                   {data::sql::turkishOrder(QStringLiteral("M.ADI")), data::sql::turkishOrder(QStringLiteral("M.SOYADI")),
                    QStringLiteral("M.RECORD_ID")}}};
    g.searchField = QStringLiteral("F_1");
    // The record number is no visible column; the statement must still select it, or the
    // drill-down has nothing to open.
    g.recordField = QStringLiteral("RECORD_NO");
    g.drillDown = &ekhesaplistesi::openEkHesapDetay;

    Options = new BalanceOptionsPanel(TabSheet_Bakiye);
    ListGrid& b = addGrid({{.field = "MS_NO", .title = "No", .width = 50},
                           {.field = "MS_ADI", .title = "Adı Soyadı", .width = 200},
                           {.field = "EH_ORTAK", .title = "ORTAK", .width = 150},
                           {.field = "SATIS", .title = "Satış", .width = 100, .displayFormat = kMoney, .tag = 1},
                           {.field = "T_TAHSILAT", .title = "Tahsilat", .width = 100, .displayFormat = kMoney, .tag = 1},
                           {.field = "BAKIYE", .title = "Bakiye", .width = 100, .displayFormat = kMoney},
                           {.field = "GECIKEN", .title = "Geciken", .width = 100, .displayFormat = kMoney},
                           {.field = "MS_TELEFON", .title = "Telefon", .width = 100}},
                          TabSheet_Bakiye);
    // Here the keys are the names of the result fields themselves, unlike the card grid's, which
    // go through an alias.
    b.sortable = {{"MS_NO", {"MS_NO"}}, {"MS_ADI", {data::sql::turkishOrder(QStringLiteral("MS_ADI")), "MS_NO"}}};
    b.searchField = QStringLiteral("MS_ADI");
    b.recordField = QStringLiteral("EH_KAYIT_NO");
    b.drillDown = &ekhesaplistesi::openEkHesapDetay;
    b.totalsWithRows = true;   // the procedure runs once per load
    Edit_Satis = addTotal(b, QStringLiteral("Satış:"), QStringLiteral("SATIS"), TotalFormat::Amount);
    Edit_Tahsilat = addTotal(b, QStringLiteral("Tahsilat :"), QStringLiteral("T_TAHSILAT"), TotalFormat::Amount);
    Edit_Bakiye = addTotal(b, QStringLiteral("Bakiye :"), QStringLiteral("BAKIYE"), TotalFormat::Amount);
    Edit_Geciken = addTotal(b, QStringLiteral("Geciken :"), QStringLiteral("GECIKEN"), TotalFormat::Amount);
    // With no field to sum, the Count format makes this box show the number of rows.
    Edit_Adet = addTotal(b, QStringLiteral("Adet :"), QString(), TotalFormat::Count);
    // Attached once the grid has its columns, sorting and total boxes.
    Options->attach(b);
    connect(Options->Btn_Listele, &QPushButton::clicked, this, &TForm_EkHesap_Listesi::Listele);
    // The window starts on the balance tab, so the first title and print form are those of the
    // balances.
    tabs->setCurrentWidget(TabSheet_Bakiye);
    resize(900, 560);
}

void TForm_EkHesap_Listesi::Listele()
{
    // The panel's entries are taken over before the load, because buildStatements reads them
    // through options(). In the reverse order the list would show the previous options.
    Options->take();
    FormShow();
}

void TForm_EkHesap_Listesi::buildStatements()
{
    // The groups are filtered by the combos' texts, not by numbers, so the shown text has to match
    // the stored group name.
    const SubAccountFilter filter{branchFilter(), Grup1Sec->currentText(),
                                  Grup2Sec->currentText(), Grup3Sec->currentText()};
    genel().statement = subAccountCardsStatement(filter);
    // Rows and totals get the same filter and the same options; a condition added to one belongs
    // in the other too, or the sums no longer fit the rows.
    bakiye().statement = subAccountBalancesStatement(filter, Options->options());
    // The rows come as they are read, their sums from the running totals.
    bakiye().totalsStatement = subAccountBalanceTotalsStatement(filter, Options->options());
}

QString TForm_EkHesap_Listesi::buildTitle()
{
    const QString names =
        chosenGroupNames(Grup1Sec->currentText(), Grup2Sec->currentText(), Grup3Sec->currentText());
    // Both titles are stored at each call, so that printForm finds the right one after a change of
    // tab.
    m_genelTitle = groupTitle(names, QStringLiteral("Ek Hesapların Listesi "));
    m_bakiyeTitle = groupTitle(names, QStringLiteral("Ek Hesapların Bakiye Listesi "));
    return tabs->currentWidget() == TabSheet_Genel ? m_genelTitle : m_bakiyeTitle;
}

std::optional<ListReport> TForm_EkHesap_Listesi::printForm()
{
    if (tabs->currentWidget() == TabSheet_Genel) {
        ListReport r = TForm_EkHesapListesiGNLQR();
        // The layout function knows no window and sets no title, so it is added here; the balance
        // branch does the same.
        r.title = m_genelTitle;
        return r;
    }
    ListReport r = TForm_EkHesapListesiQR(*this);
    r.title = m_bakiyeTitle;
    return r;
}

// Only unpacks the window's total boxes for the overload below, which holds the layout.
ListReport TForm_EkHesapListesiQR(const TForm_EkHesap_Listesi& list)
{
    return TForm_EkHesapListesiQR(list.Edit_Adet->text(), list.Edit_Satis->text(), list.Edit_Tahsilat->text(),
                                  list.Edit_Bakiye->text());
}

// Takes finished texts instead of a window, so any list whose rows have these field names can
// print with it. Nothing is summed here: the texts are printed as they stand in the boxes.
ListReport TForm_EkHesapListesiQR(const QString& adet, const QString& satis, const QString& tahsilat,
                                  const QString& bakiye)
{
    using ekhesaplistesi::kMoney;
    ListReport r;
    r.heading = QStringLiteral("EK HESAP BAKİYE LİSTESİ");
    r.jobTitle = QStringLiteral("EkHesap Listesi");
    r.columns = {{"No", "MS_NO", 12, Align::Right},
                 {.title = "MÜŞTERİ ADI", .field = "MS_ADI", .width = 44, .wordLength = data::kNameWordLength},
                 {.title = "ORTAK", .field = "EH_ORTAK", .width = 34, .wordLength = data::kNameWordLength},
                 {"SATIS", "SATIS", 24, Align::Right, kMoney},
                 {"TAHSILAT", "T_TAHSILAT", 24, Align::Right, kMoney},
                 {"BAKIYE", "BAKIYE", 24, Align::Right, kMoney},
                 {"GECİKEN", "GECIKEN", 24, Align::Right, kMoney}};
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // Each total is placed under the column of its field. The count has no column and goes under
    // the name, for example as "Adet : 25".
    r.totals = {{"MS_ADI", QStringLiteral("Adet : ") + adet},
                {"SATIS", satis},
                {"T_TAHSILAT", tahsilat},
                {"BAKIYE", bakiye}};
    return r;
}

ListReport TForm_EkHesapListesiGNLQR()
{
    // The options are read at printing, so the group headings need no window to be passed in.
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    ListReport r;
    r.heading = QStringLiteral("EK HESAP LİSTESİ");
    r.jobTitle = QStringLiteral("EkHesap Listesi");
    r.font.pointSize = 8;
    // F_1 and F_2 are the card statement's fields for the customer and the agent. The balance
    // layout uses MS_ADI instead, so the two layouts cannot be exchanged between the tabs.
    r.columns = {{"No", "MS_NO", 12, Align::Right},
                 {.title = "MÜŞTERİ ADI", .field = "F_1", .width = 44, .wordLength = data::kNameWordLength},
                 {.title = "Ortak", .field = "ORTAK", .width = 34, .wordLength = data::kNameWordLength},
                 {.title = "Komisyoncu", .field = "F_2", .width = 34, .wordLength = data::kNameWordLength},
                 {o.EKHESAPGRUP1TITLE, "GRUP1", 22},
                 {o.EKHESAPGRUP2TITLE, "GRUP2", 22},
                 {o.EKHESAPGRUP3TITLE, "GRUP3", 22}};
    return r;
}

QWidget* makeEkHesapListesi(const QVariantList&)
{
    // Each call makes a further window and moves the global pointer to it; earlier windows stay
    // open but are no longer reached through it. The arguments are not read.
    auto* w = new TForm_EkHesap_Listesi;
    Form_EkHesap_Listesi = w;
    return w;
}

}  // namespace lists
