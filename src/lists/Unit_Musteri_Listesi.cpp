/*
 * Lists customers in two tabs, card data and balances, both narrowed by the same branch and group
 * choices. buildStatements turns these choices into one filter for both grids, and the balance
 * grid adds the options held by the panel. buildTitle prepares a title for each tab and keeps
 * both, so that printForm can use the right one later. Printing follows the visible tab: the
 * address print takes no data from the window object, while the balance print reloads its grid and
 * then copies the total boxes.
 */
#include "lists/Unit_Musteri_Listesi.h"

#include "data/SqlNames.h"
#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "lists/BalanceOptionsPanel.h"
#include "lists/engine/MusteriListReads.h"
#include "platform/ui/CurrencyEdit.h"
#include "shell/Openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;
using platform::ui::GridColumn;

// A QPointer turns null by itself when the window is deleted, so test it before use. It holds the
// window made last by makeMusteriListesi, not one constructed directly.
QPointer<TForm_Musteri_Listesi> Form_Musteri_Listesi;

namespace {

// Shared by the balance grid and its print, so the row amounts look the same in both.
const QString kMusteriMoney = QStringLiteral(",0.00");

// Drill-down of both grids, each passing the value of its own record field. The result is 0 in
// every case.
int openMusteriDetay(int musteriRecordNo)
{
    shell::open(shell::OpenerId::ShowMusteriDetay, {musteriRecordNo});
    return 0;
}

}  // namespace

TForm_Musteri_Listesi::TForm_Musteri_Listesi(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_Musteri_Listesi"), QStringLiteral("Müşteri Listesi"), Lifecycle::OnDemand,
                 parent)
{
    setHidesPleaseWait(true);
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    // Makes one reader function for each group number. The inner lambda holds the number by copy,
    // so it stays valid after the constructor has returned, and it gets its database reader only
    // when it is called.
    auto groupNames = [](int group) {
        return [group](platform::db::ReadHandle reader) { return readCustomerGroupNames(reader, group); };
    };
    // The captions come from the program options, so the user sees the installation's own group
    // names. The call also receives the address of the label pointer.
    Grup1Sec = addLookupCombo(&Label_Grup1, o.MUSTERIGRUP1TITLE, groupNames(1));
    Grup2Sec = addLookupCombo(&Label_Grup2, o.MUSTERIGRUP2TITLE, groupNames(2));
    Grup3Sec = addLookupCombo(&Label_Grup3, o.MUSTERIGRUP3TITLE, groupNames(3));

    TabSheet_Genel = addTab(QStringLiteral("Bilgi Listesi"));
    TabSheet_Bakiye = addTab(QStringLiteral("Bakiye Listesi"));

    // First grid, reached as genel(); the balance grid must stay the second, as bakiye() is
    // grid(1).
    ListGrid& g = addGrid({{.field = "RECORD_ID", .title = "No", .width = 50},
                           {.field = "ID", .title = "Kodu", .width = 70},
                           {.field = "F_1", .title = "Adı Soyadı", .width = 200},
                           {.field = "UNVAN", .title = "Unvan", .width = 150},
                           {.field = "ADRES", .title = "Adres", .width = 200},
                           {.field = "ILCE", .title = "İlçe", .width = 90},
                           {.field = "SEHIR", .title = "Şehir", .width = 90},
                           {.field = "TELEFON", .title = "Telefon", .width = 100},
                           {.field = "CEPTLFN", .title = "Cep Telefonu", .width = 100}},
                          TabSheet_Genel);
    // Maps a column to the terms it is ordered by. The number sorts as it is, the code goes
    // through the Turkish ordering, and the name uses customerNameOrder. Columns not named here
    // have no entry.
    g.sortable = {{"RECORD_ID", {"RECORD_ID"}},
                  {"ID", {data::sql::turkishOrder(QStringLiteral("ID"))}},
                  {"F_1", {customerNameOrder()}}};
    g.searchField = QStringLiteral("F_1");
    g.recordField = QStringLiteral("RECORD_NO");
    g.drillDown = &openMusteriDetay;

    // The balance options lie over the balance grid, hidden at start.
    m_options = new BalanceOptionsPanel(TabSheet_Bakiye);
    // Second names for the panel's own widgets, so that they can be reached from the window. The
    // panel creates them, hence it must be constructed before these lines.
    Btn_E = m_options->Btn_E;
    Panel_Bakiye = m_options->Panel;
    CE_LIMIT = m_options->CE_LIMIT;
    CB_BAKIYE = m_options->CB_BAKIYE;
    CB_BAKIYE_2 = m_options->CB_BAKIYE_2;
    Btn_Listele = m_options->Btn_Listele;

    // These fields belong to the balance statement and differ from the card fields, for example
    // ADI_ against F_1 and RECNO_ against RECORD_NO. The print and the search of each tab must use
    // its own set.
    ListGrid& b = addGrid({{.field = "NO_", .title = "No", .width = 50},
                           {.field = "KODU_", .title = "Kodu", .width = 70},
                           {.field = "ADI_", .title = "Adı Soyadı", .width = 200},
                           {.field = "EKHESAPSAYISI", .title = "Ek Hesap", .width = 60},
                           {.field = "TOPSATIS", .title = "Satış", .width = 100, .displayFormat = kMusteriMoney, .tag = 1},
                           {.field = "TOPTAHSILAT", .title = "Tahsilat", .width = 100, .displayFormat = kMusteriMoney, .tag = 1},
                           {.field = "TOPBAKIYE", .title = "Bakiye", .width = 100, .displayFormat = kMusteriMoney, .tag = 1},
                           {.field = "TOPGECIKEN", .title = "Geciken", .width = 100, .displayFormat = kMusteriMoney, .tag = 1},
                           {.field = "TELEFON_", .title = "Telefon", .width = 100}},
                          TabSheet_Bakiye);
    b.sortable = {{"NO_", {"NO_"}},
                  {"KODU_", {data::sql::turkishOrder(QStringLiteral("KODU_"))}},
                  {"ADI_", {data::sql::turkishOrder(QStringLiteral("ADI_"))}}};
    b.searchField = QStringLiteral("ADI_");
    b.recordField = QStringLiteral("RECNO_");
    b.drillDown = &openMusteriDetay;
    b.totalsWithRows = true;   // the procedure runs once per load
    // printForm's balance report copies the text of these four boxes, so each total needs the same
    // field name there.
    Edit_Satis = addTotal(b, QStringLiteral("Satış:"), QStringLiteral("TOPSATIS"), TotalFormat::Money);
    Edit_Tahsilat = addTotal(b, QStringLiteral("Tahsilat :"), QStringLiteral("TOPTAHSILAT"), TotalFormat::Money);
    Edit_Bakiye = addTotal(b, QStringLiteral("Bakiye :"), QStringLiteral("TOPBAKIYE"), TotalFormat::Money);
    Edit_Geciken = addTotal(b, QStringLiteral("Geciken :"), QStringLiteral("TOPGECIKEN"), TotalFormat::Money);

    m_options->attach(b);
    connect(Btn_Listele, &QPushButton::clicked, this, &TForm_Musteri_Listesi::Listele);
    // The window opens on the balances although the card tab was added first.
    tabs->setCurrentWidget(TabSheet_Bakiye);
    resize(900, 560);
}

// take() has to come before FormShow: the statements are built from m_options->options(), and in
// the other order a reload would still use the earlier choices.
void TForm_Musteri_Listesi::Listele()
{
    m_options->take();
    FormShow();
}

void TForm_Musteri_Listesi::buildStatements()
{
    // Read from the combos at each build, and used for both tabs, so they cannot show different
    // customer groups after a load.
    const CustomerFilter filter{branchFilter(), Grup1Sec->currentText(), Grup2Sec->currentText(),
                                Grup3Sec->currentText()};
    // A new general statement keeps no earlier title-click order.
    genel().statement = customerCardsStatement(filter);
    // Rows and totals get the same filter and the same options; if one of the two calls changed
    // alone, the sums would no longer belong to the rows.
    bakiye().statement = customerBalancesStatement(filter, m_options->options());
    // The rows come as they are read, their sums from the running totals.
    bakiye().totalsStatement = customerBalanceTotalsStatement(filter, m_options->options());
}

// Both titles are worked out at each call, whichever tab is visible, because the user can switch
// tabs and print without another build. Only the visible tab's title is returned.
QString TForm_Musteri_Listesi::buildTitle()
{
    const QString names =
        chosenGroupNames(Grup1Sec->currentText(), Grup2Sec->currentText(), Grup3Sec->currentText());
    m_genelTitle = groupTitle(names, QStringLiteral("Müşterilerin Listesi "));
    m_bakiyeTitle = groupTitle(names, QStringLiteral("Müşterilerin Bakiye Listesi "));
    return tabs->currentWidget() == TabSheet_Genel ? m_genelTitle : m_bakiyeTitle;
}

std::optional<ListReport> TForm_Musteri_Listesi::printForm()
{
    if (tabs->currentWidget() == TabSheet_Genel) {
        // The card rows are printed without a reload; only the stored title is added to the
        // report.
        ListReport r = TForm_MusteriListesiADRQR();
        r.title = m_genelTitle;
        return r;
    }
    // The balance rows again, with the same filter, order and inputs.
    reloadGrid(bakiye());
    // Must follow the reload, because the report copies the total boxes at the moment it is built.
    ListReport r = TForm_MusteriListesiQR(*this);
    r.title = m_bakiyeTitle;
    return r;
}

// Needs the window only for its four total boxes; the title is left to printForm.
ListReport TForm_MusteriListesiQR(const TForm_Musteri_Listesi& list)
{
    ListReport r;
    r.heading = QStringLiteral("MÜŞTERİ BAKİYE LİSTESİ");
    r.jobTitle = QStringLiteral("Müşteri Listesi");
    r.columns = {{"No", "NO_", 12, Align::Right},
                 {.title = "MÜŞTERİ ADI", .field = "ADI_", .width = 46, .wordLength = data::kNameWordLength},
                 {"SATIS", "TOPSATIS", 24, Align::Right, kMusteriMoney},
                 {"TAHSILAT", "TOPTAHSILAT", 24, Align::Right, kMusteriMoney},
                 {"BAKIYE", "TOPBAKIYE", 24, Align::Right, kMusteriMoney},
                 {"GECİKEN", "TOPGECIKEN", 24, Align::Right, kMusteriMoney},
                 {.title = "Telefon", .field = "TELEFON_", .width = 28, .codeLength = data::kTelefonLength}};
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // Finished texts rather than numbers, keyed by field so that each sum stands under its column.
    // Every key here is also a field in the columns above.
    r.totals = {{"TOPSATIS", list.Edit_Satis->text()},
                {"TOPTAHSILAT", list.Edit_Tahsilat->text()},
                {"TOPBAKIYE", list.Edit_Bakiye->text()},
                {"TOPGECIKEN", list.Edit_Geciken->text()}};
    return r;
}

// Address print of the card tab. It has no amounts and so no totals, which is why it needs no
// window as argument.
ListReport TForm_MusteriListesiADRQR()
{
    ListReport r;
    r.heading = QStringLiteral("MÜŞTERİ ADRES LİSTESİ");
    r.jobTitle = QStringLiteral("Müşteri Listesi");
    r.font.pointSize = 8;
    // The widths add up to 183, close to the 182 of the balance print, but spread over eight
    // columns instead of seven.
    r.columns = {{"No", "RECORD_ID", 10, Align::Right},
                 {.title = "Kodu", .field = "ID", .width = 17, .codeLength = data::kKodLength},
                 {.title = "MÜŞTERİ ADI", .field = "F_1", .width = 38, .wordLength = data::kNameWordLength},
                 {"Adres", "ADRES", 38},
                 {"İlçe", "ILCE", 18},
                 {"Şehir", "SEHIR", 18},
                 {.title = "Telefon", .field = "TELEFON", .width = 22, .codeLength = data::kTelefonLength},
                 {.title = "Cep  Telefonu", .field = "CEPTLFN", .width = 22, .codeLength = data::kTelefonLength}};
    return r;
}

QWidget* makeMusteriListesi(const QVariantList&)
{
    auto* w = new TForm_Musteri_Listesi;
    // A second call makes the global pointer follow the newer window; an older one that is still
    // open is then no longer reachable through it.
    Form_Musteri_Listesi = w;
    return w;
}

}  // namespace lists
