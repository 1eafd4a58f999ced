/*
 * Lists the agents of a group in two tabs, one with contact data and one with balances, from a
 * single statement. The balance grid is the one that reads and totals the rows, and the general
 * grid borrows them. buildStatements takes the group from the combo box, and buildTitle stores a
 * title for each tab. printForm looks at the current tab to choose both the report and its title,
 * so a tab change needs no new load before printing.
 */
#include "lists/Unit_Komisyoncu_Listesi.h"

#include "data/SqlNames.h"
#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/HesapListReads.h"
#include "shell/Openers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

// Refers to the window made last and becomes null when that window is deleted; it does not own it.
QPointer<TForm_Komisyoncu_Listesi> Form_Komisyoncu_Listesi;

namespace komisyonculistesi {

// Shared by the balance grid and the balance report, so both show amounts alike.
const QString kMoney = QStringLiteral(",.##");

// Expects the record number, which is RECNO_ and not the NO_ shown in the list. The 0 returned is
// fixed.
int openKomisyoncuDetay(int komisyoncuRecordNo)
{
    shell::open(shell::OpenerId::ShowKomisyoncuDetay, {komisyoncuRecordNo});
    return 0;
}

}  // namespace komisyonculistesi

TForm_Komisyoncu_Listesi::TForm_Komisyoncu_Listesi(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_Komisyoncu_Listesi"), QStringLiteral("Komisyoncu Listesi"),
                 Lifecycle::OnDemand, parent)
{
    using komisyonculistesi::kMoney;
    setHidesPleaseWait(true);
    // The caption of the group box is a program option, so it can differ between installations.
    // ZELPData must exist before this window is constructed, as it is dereferenced here.
    GrupSec = addLookupCombo(&Label_Grup, data::ZELPData->ProgramOptions.KOMISYONCUGRUPTITLE, &readAgentGroupNames);
    TabSheet_Genel = addTab(QStringLiteral("Bilgi Listesi"));
    TabSheet_Bakiye = addTab(QStringLiteral("Bakiye Listesi"));

    // The reference g is still used after the second addGrid call, and a pointer to b is stored
    // further down, so the grids must keep their addresses when another one is added.
    ListGrid& g = addGrid({{.field = "NO_", .title = "No", .width = 50},
                           {.field = "KODU_", .title = "Kodu", .width = 70},
                           {.field = "ADI_", .title = "Adı Soyadı", .width = 200},
                           {.field = "SIRKET_", .title = "Şirket Adı", .width = 160},
                           {.field = "ADRES_", .title = "Adres", .width = 200},
                           {.field = "SEHIR_", .title = "Şehir", .width = 90},
                           {.field = "TELEFON_", .title = "Telefon", .width = 100},
                           {.field = "CEP_", .title = "Cep Telefonu", .width = 100}},
                          TabSheet_Genel);
    ListGrid& b = addGrid({{.field = "NO_", .title = "No", .width = 50},
                           {.field = "KODU_", .title = "Kodu", .width = 70},
                           {.field = "ADI_", .title = "Adı Soyadı", .width = 200},
                           {.field = "EKHESAPSAYISI", .title = "Ek Hesap", .width = 60},
                           {.field = "TOPSATIS", .title = "Satış", .width = 100, .displayFormat = kMoney, .tag = 1},
                           {.field = "TOPTAHSILAT", .title = "Tahsilat", .width = 100, .displayFormat = kMoney, .tag = 1},
                           {.field = "TOPBAKIYE", .title = "Bakiye", .width = 100, .displayFormat = kMoney, .tag = 1},
                           {.field = "TOPGECIKEN", .title = "Geciken", .width = 100, .displayFormat = kMoney, .tag = 1}},
                          TabSheet_Bakiye);
    using data::sql::turkishOrder;
    // Text columns are ordered through turkishOrder, the number column by its plain field. Columns
    // that are not named here have no sort order defined.
    g.sortable = {{"NO_", {"NO_"}},
                  {"KODU_", {turkishOrder(QStringLiteral("KODU_"))}},
                  {"ADI_", {turkishOrder(QStringLiteral("ADI_"))}},
                  {"SIRKET_", {turkishOrder(QStringLiteral("SIRKET_"))}}};
    // Has no entry for SIRKET_, because this grid has no such column.
    b.sortable = {{"NO_", {"NO_"}},
                  {"KODU_", {turkishOrder(QStringLiteral("KODU_"))}},
                  {"ADI_", {turkishOrder(QStringLiteral("ADI_"))}}};
    // Both grids get the same drill-down, so a row opens the same agent whichever tab it is on.
    for (ListGrid* grid : {&g, &b}) {
        grid->recordField = QStringLiteral("RECNO_");
        grid->drillDown = &komisyonculistesi::openKomisyoncuDetay;
        grid->enterOpens = true;
    }
    // KOMISYONCULISTE runs once per load: the balance tab reads it with its
    // totals, the general tab shows the same rows.
    b.totalsWithRows = true;
    // The general grid depends on b from here on: if b gets no rows, neither does g. The fields of
    // both tabs must therefore all be in the one statement.
    g.rowsOf = &b;
    Edit_Satis = addTotal(b, QStringLiteral("Satış :"), QStringLiteral("TOPSATIS"), TotalFormat::Amount);
    Edit_Tahsilat = addTotal(b, QStringLiteral("Tahsilat :"), QStringLiteral("TOPTAHSILAT"), TotalFormat::Amount);
    Edit_Bakiye = addTotal(b, QStringLiteral("Bakiye :"), QStringLiteral("TOPBAKIYE"), TotalFormat::Amount);
    Edit_Geciken = addTotal(b, QStringLiteral("Geciken :"), QStringLiteral("TOPGECIKEN"), TotalFormat::Amount);
    // Names no field, unlike the four sums above, since it is a count and not the sum of a column.
    // The balance report prints it under the name column.
    Edit_Adet = addTotal(b, QStringLiteral("Adet :"), QString(), TotalFormat::Count);
    resize(900, 560);
}

void TForm_Komisyoncu_Listesi::buildStatements()
{
    genel().statement = agentBalancesStatement(GrupSec->currentText());
    // Kept equal to the general grid's statement, because g shows the rows of b; a different
    // filter on one of them would break that sharing.
    bakiye().statement = genel().statement;
}

QString TForm_Komisyoncu_Listesi::buildTitle()
{
    // The entry for all groups adds no name to the title. A chosen group is passed with a comma
    // behind it, so a group X goes to groupTitle as "X,".
    const QString names = isHepsi(GrupSec->currentText()) ? QString() : GrupSec->currentText() + u',';
    // Both titles are stored on each call, though only one is returned, because printForm may be
    // used after a change of tab. They describe the group selected when this ran, not a later
    // choice in the combo box.
    m_genelTitle = groupTitle(names, QStringLiteral("Komisyoncuların Listesi "));
    m_bakiyeTitle = groupTitle(names, QStringLiteral("Komisyoncuların Bakiye Listesi "));
    return tabs->currentWidget() == TabSheet_Genel ? m_genelTitle : m_bakiyeTitle;
}

std::optional<ListReport> TForm_Komisyoncu_Listesi::printForm()
{
    // The address report needs no window, as it prints no totals; the balance report reads the
    // total boxes and so needs a loaded list.
    ListReport r = tabs->currentWidget() == TabSheet_Genel ? TForm_KomisyoncuListesiADRQR()
                                                           : TForm_KomisyoncuListesiQR(*this);
    // Replaces whatever title the report had with the stored one of the current tab, so neither
    // report function sets it.
    r.title = tabs->currentWidget() == TabSheet_Genel ? m_genelTitle : m_bakiyeTitle;
    return r;
}

ListReport TForm_KomisyoncuListesiQR(const TForm_Komisyoncu_Listesi& list)
{
    using komisyonculistesi::kMoney;
    ListReport r;
    r.heading = QStringLiteral("KOMİSYONCU BAKİYE LİSTESİ");
    r.jobTitle = QStringLiteral("Komisyoncu Listesi");
    r.columns = {{"No", "NO_", 12, Align::Right},
                 {.title = "Kodu", .field = "KODU_", .width = 18, .codeLength = data::kKodLength},
                 {.title = "MÜŞTERİ ADI", .field = "ADI_", .width = 44, .wordLength = data::kNameWordLength},
                 {"Ek Hesap", "EKHESAPSAYISI", 14, Align::Right},
                 {"SATIS", "TOPSATIS", 24, Align::Right, kMoney},
                 {"Toplam Tahsilat", "TOPTAHSILAT", 24, Align::Right, kMoney},
                 {"Bakiye", "TOPBAKIYE", 24, Align::Right, kMoney},
                 {"Geciken", "TOPGECIKEN", 24, Align::Right, kMoney}};
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // The number of agents stands in the name column, where no sum is due, and carries its own
    // label. The other texts are taken from the boxes by field name.
    r.totals = {{"ADI_", QStringLiteral("Müşteri Sayısı : ") + list.Edit_Adet->text()},
                {"TOPSATIS", list.Edit_Satis->text()},
                {"TOPTAHSILAT", list.Edit_Tahsilat->text()},
                {"TOPBAKIYE", list.Edit_Bakiye->text()},
                {"TOPGECIKEN", list.Edit_Geciken->text()}};
    return r;
}

// Its fields are those of the general grid, so it fits that tab's rows only; the smaller font
// makes room for eight columns.
ListReport TForm_KomisyoncuListesiADRQR()
{
    ListReport r;
    r.heading = QStringLiteral("KOMİSYONCU ADRES LİSTESİ");
    r.jobTitle = QStringLiteral("Komisyoncu Listesi");
    r.font.pointSize = 8;
    r.columns = {{"No", "NO_", 12, Align::Right},
                 {.title = "Kodu", .field = "KODU_", .width = 18, .codeLength = data::kKodLength},
                 {.title = "KOMİSYONCU ADI", .field = "ADI_", .width = 40, .wordLength = data::kNameWordLength},
                 {.title = "ŞİRKET ADI", .field = "SIRKET_", .width = 40, .wordLength = data::kNameWordLength},
                 {"Adres", "ADRES_", 50},
                 {"Şehir", "SEHIR_", 20},
                 {.title = "Telefon", .field = "TELEFON_", .width = 24, .codeLength = data::kTelefonLength},
                 {.title = "Cep", .field = "CEP_", .width = 24, .codeLength = data::kTelefonLength}};
    return r;
}

// Takes no arguments into account: the group is chosen in the window itself. Each call makes a new
// window and points Form_Komisyoncu_Listesi at it.
QWidget* makeKomisyoncuListesi(const QVariantList&)
{
    auto* w = new TForm_Komisyoncu_Listesi;
    Form_Komisyoncu_Listesi = w;
    return w;
}

}  // namespace lists
