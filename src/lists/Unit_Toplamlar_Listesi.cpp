/*
 * Builds two list windows, one for sub-accounts and one for agents, that follow the same course.
 * The constructor lays out the options, the grid, the heading label and the total boxes;
 * buildStatements turns the stored group value and the ticked options into the grid's statement;
 * printForm describes the printed page. The heading is composed once, from the program options, so
 * ZELPData must exist before either window is made. Statement, grid, totals and print are tied
 * together by field names written as text, so a renamed field has to change in all of them.
 */
#include "lists/Unit_Toplamlar_Listesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/HesapListReads.h"
#include "shell/Openers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

namespace toplamlarlistesi {

const QString kMoney = QStringLiteral(",0.00 TL");

// Row action of the sub-account grid. It returns 0 whether or not a window was opened, so the
// result does not tell the two cases apart.
int openEkHesapDetay(int ekHesapRecordNo)
{
    // A record number of 0 or less stands for no sub-account, and nothing is opened for it.
    if (ekHesapRecordNo > 0)
        shell::open(shell::OpenerId::ShowEkHesapDetay, {ekHesapRecordNo});
    return 0;
}

// Row action of the agent grid. The number goes to the opener as it comes, with no test of its
// own, and the result is again 0 in every case.
int openKomisyoncuDetay(int komisyoncuRecordNo)
{
    shell::open(shell::OpenerId::ShowKomisyoncuDetay, {komisyoncuRecordNo});
    return 0;
}

// Puts an empty label above everything else on the grid's page; the caller sets the text. It needs
// a grid that already has its page, and a page whose layout is a QVBoxLayout: the static_cast does
// not check this. The page is the label's parent and so deletes it.
QLabel* headingLabel(ListGrid& g)
{
    auto* label = new QLabel(g.page);
    static_cast<QVBoxLayout*>(g.page->layout())->insertWidget(0, label);
    return label;
}

// The value as the headings write it: without its trailing blanks.
QString trimmedEnd(const QString& value)
{
    // Only the space character is cut, and only at the end; leading blanks and tabs stay. "Ege"
    // followed by two spaces loses two characters. A value of nothing but spaces ends empty, where
    // endsWith is false and the loop stops.
    QString v = value;
    while (v.endsWith(u' '))
        v.chop(1);
    return v;
}

}  // namespace toplamlarlistesi

// The base class gets an empty title because the wording depends on the level and is set in the
// body. The value is kept as given in m_value for the statement; its trimmed form is used in the
// heading alone.
TForm_EkHesap_Toplamlar_Listesi::TForm_EkHesap_Toplamlar_Listesi(const QString& value, int level, QWidget* parent)
    : ListWindow(QStringLiteral("TForm_EkHesap_Toplamlar_Listesi"), QString(), Lifecycle::OnDemand, parent),
      m_value(value),
      m_level(level)
{
    using toplamlarlistesi::kMoney;
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    const QString titles[] = {o.EKHESAPGRUP1TITLE, o.EKHESAPGRUP2TITLE, o.EKHESAPGRUP3TITLE,
                              o.MUSTERIGRUP1TITLE, o.MUSTERIGRUP2TITLE, o.MUSTERIGRUP3TITLE};
    // Levels count from 1 and the array from 0: level 5 takes index 4, MUSTERIGRUP2TITLE. The
    // clamp keeps the index inside the six titles, so level 0 reads the first and level 9 the
    // last. m_level itself goes to the statement unclamped.
    const QString t = titles[std::clamp(level, 1, 6) - 1];
    const QString v = toplamlarlistesi::trimmedEnd(value);
    // The split must match the order of the titles above: three for sub-account groups, then three
    // for customer groups. At level 1, with the group title "Bölge" and the value "Ege", the
    // heading reads "Ek Hesap Bölge Grubu Ege'e ait Bakiye Listesi"; the window title leaves the
    // value out.
    if (level <= 3) {
        setWindowTitle(QStringLiteral("Ek Hesap ") + t + QStringLiteral(" Grubu Bakiye Listesi"));
        m_heading = QStringLiteral("Ek Hesap ") + t + QStringLiteral(" Grubu ") + v + QStringLiteral("'")
                    + QStringLiteral("e ait Bakiye Listesi");
    } else {
        setWindowTitle(QStringLiteral("Müşteri ") + t + QStringLiteral(" Grubu Ek Hesap Bakiye Listesi"));
        m_heading = QStringLiteral("Müşteri ") + t + QStringLiteral(" Grubu ") + v + QStringLiteral("'")
                    + QStringLiteral("e ait Ek Hesaplar Bakiye Listesi");
    }
    CB_Bakiye = addOption(QStringLiteral("Bakiyesi Olan Ek Hesapları Listele"), false, true);
    CB_Komisyoncusuz = addOption(QStringLiteral("Komisyoncusuz Ek Hesapları Listele"), false, true);
    CB_Geciken = addOption(QStringLiteral("Gecikeni Olan Ek Hesapları Listele"), false, true);
    ListGrid& g = addGrid({{.field = "MS_NO", .title = "No", .width = 50},
                           {.field = "MS_ADI", .title = "Adı Soyadı", .width = 200},
                           {.field = "EH_BARKODU", .title = "Barkodu", .width = 100},
                           {.field = "EH_ORTAK", .title = "Ortağı", .width = 150},
                           {.field = "KMS_ADI", .title = "Komisyoncu", .width = 150},
                           {.field = "SATIS", .title = "Satış Toplamı", .width = 110, .displayFormat = kMoney},
                           {.field = "T_TAHSILAT", .title = "Toplam Tahsilat", .width = 110, .displayFormat = kMoney},
                           {.field = "BAKIYE", .title = "Bakiye", .width = 110, .displayFormat = kMoney},
                           {.field = "GECIKEN", .title = "Geciken", .width = 110, .displayFormat = kMoney}});
    Label_Baslik = toplamlarlistesi::headingLabel(g);
    Label_Baslik->setText(m_heading);
    // EH_KAYIT_NO has no column, yet the statement must return it, since the row action needs the
    // record number.
    g.recordField = QStringLiteral("EH_KAYIT_NO");
    g.drillDown = &toplamlarlistesi::openEkHesapDetay;
    g.totalsWithRows = true;
    Edit_Satis = addTotal(g, QStringLiteral("Satış :"), QStringLiteral("SATIS"), TotalFormat::Money);
    // E_TAHSILAT and K_TAHSILAT are totalled without being columns of the grid, which shows
    // T_TAHSILAT alone. The statement has to return them all the same.
    Edit_EkHesapTahsilat =
        addTotal(g, QStringLiteral("Müşteri Tahsilatları :"), QStringLiteral("E_TAHSILAT"), TotalFormat::Money);
    Edit_KomisyoncuTahsilat =
        addTotal(g, QStringLiteral("Komisyoncu Tahsilatları :"), QStringLiteral("K_TAHSILAT"), TotalFormat::Money);
    Edit_Tahsilat = addTotal(g, QStringLiteral("Toplam Tahsilatlar :"), QStringLiteral("T_TAHSILAT"), TotalFormat::Money);
    Edit_Bakiye = addTotal(g, QStringLiteral("Bakiye :"), QStringLiteral("BAKIYE"), TotalFormat::Money);
    Edit_Geciken = addTotal(g, QStringLiteral("Geciken :"), QStringLiteral("GECIKEN"), TotalFormat::Money);
    resize(1000, 520);
}

// Reads the option boxes afresh at each build, so a changed tick takes effect with the next
// statement. The three flags are passed by position and are all bool: swapping two would still
// compile and filter by the wrong option.
void TForm_EkHesap_Toplamlar_Listesi::buildStatements()
{
    grid().statement = groupSubAccountsStatement(
        m_value, m_level, branchFilter(),
        {CB_Bakiye->isChecked(), CB_Komisyoncusuz->isChecked(), CB_Geciken->isChecked()});
}

// Describes the page from what the window already holds. The heading stands both over the page and
// as its title, while the job carries the shorter window title without the group value.
std::optional<ListReport> TForm_EkHesap_Toplamlar_Listesi::printForm()
{
    const QString money = QStringLiteral(",0.00");
    ListReport r;
    r.heading = m_heading;
    r.title = m_heading;
    r.jobTitle = windowTitle();
    // The widths add up to 200: 112 for the number and the three names, and four money columns of
    // 22. A further column has to find its room beside these on the landscape page.
    r.columns = {{"No", "MS_NO", 12, Align::Right},
                 {.title = "Müşteri Adı", .field = "MS_ADI", .width = 40, .wordLength = data::kNameWordLength},
                 {.title = "Ortak", .field = "EH_ORTAK", .width = 30, .wordLength = data::kNameWordLength},
                 {.title = "Komisyoncu", .field = "KMS_ADI", .width = 30, .wordLength = data::kNameWordLength},
                 {"Satiş", "SATIS", 22, Align::Right, money},
                 {"Tahsilat", "T_TAHSILAT", 22, Align::Right, money},
                 {"Bakiye", "BAKIYE", 22, Align::Right, money},
                 {"Geciken", "GECIKEN", 22, Align::Right, money}};
    r.orientation = QPageLayout::Landscape;
    r.summaryLabel = QStringLiteral("Toplamlar :");
    // The totals are the texts of the boxes on screen, not sums made anew, so paper and window
    // agree. Each entry names the field of a column above.
    r.totals = {{"SATIS", Edit_Satis->text()},
                {"T_TAHSILAT", Edit_Tahsilat->text()},
                {"BAKIYE", Edit_Bakiye->text()},
                {"GECIKEN", Edit_Geciken->text()}};
    return r;
}

// This window's title is fixed and goes straight to the base class; the group value appears only
// in the heading. As in the sub-account window, m_value keeps the value untrimmed for the
// statement.
TForm_Komisyoncu_Toplamlar_Listesi::TForm_Komisyoncu_Toplamlar_Listesi(const QString& value, QWidget* parent)
    : ListWindow(QStringLiteral("TForm_Komisyoncu_Toplamlar_Listesi"), QStringLiteral("Komisyoncu Toplamlar Listesi"),
                 Lifecycle::OnDemand, parent),
      m_value(value)
{
    const QString money = QStringLiteral(",.## YTL");
    // The group title is copied into the heading here, so a later change of the program options
    // does not reach a window that is already open.
    m_heading = QStringLiteral("Komisyoncu ") + data::ZELPData->ProgramOptions.KOMISYONCUGRUPTITLE
                + QStringLiteral(" Grubu ") + toplamlarlistesi::trimmedEnd(value) + QStringLiteral("'")
                + QStringLiteral("e ait  Toplamlar Listesi");
    CB_Bakiye = addOption(QStringLiteral("Bakiyesi Olan Komisyoncuları Listele"), false, true);
    CB_Geciken = addOption(QStringLiteral("Geciken Borcu  Olan Komisyoncuları Listele"), false, true);
    ListGrid& g = addGrid({{.field = "NO_", .title = "No", .width = 50},
                           {.field = "ADI_", .title = "Komisyoncu", .width = 200},
                           {.field = "EKHESAPSAYISI", .title = "Ek Hesap Sayısı", .width = 80},
                           {.field = "TOPSATIS", .title = "Satış Toplamı", .width = 110, .displayFormat = money},
                           {.field = "TOPEKHESAPTAHSILAT", .title = "Ek Hesap Tahsilat", .width = 110,
                            .displayFormat = money},
                           {.field = "TOPKOMISYONCUTAHSILAT", .title = "Komisyoncu Tah.", .width = 110,
                            .displayFormat = money},
                           {.field = "TOPTAHSILAT", .title = "Toplam Tahsilat", .width = 110, .displayFormat = money},
                           {.field = "TOPBAKIYE", .title = "Bakiye", .width = 110, .displayFormat = money},
                           {.field = "TOPGECIKEN", .title = "Geciken", .width = 110, .displayFormat = money}});
    Label_Baslik = toplamlarlistesi::headingLabel(g);
    Label_Baslik->setText(m_heading);
    // RECNO_ is not shown as a column either; the statement returns it for the row action.
    g.recordField = QStringLiteral("RECNO_");
    g.drillDown = &toplamlarlistesi::openKomisyoncuDetay;
    g.totalsWithRows = true;
    Edit_Satis = addTotal(g, QStringLiteral("Satış :"), QStringLiteral("TOPSATIS"), TotalFormat::Money);
    Edit_EkHesapTahsilat = addTotal(g, QStringLiteral("Müşteri Tahsilatları :"),
                                    QStringLiteral("TOPEKHESAPTAHSILAT"), TotalFormat::Money);
    Edit_KomisyoncuTahsilat = addTotal(g, QStringLiteral("Komisyoncu Tahsilatları :"),
                                       QStringLiteral("TOPKOMISYONCUTAHSILAT"), TotalFormat::Money);
    Edit_Tahsilat = addTotal(g, QStringLiteral("Toplam Tahsilatlar :"), QStringLiteral("TOPTAHSILAT"), TotalFormat::Money);
    Edit_Bakiye = addTotal(g, QStringLiteral("Bakiye :"), QStringLiteral("TOPBAKIYE"), TotalFormat::Money);
    Edit_Geciken = addTotal(g, QStringLiteral("Geciken :"), QStringLiteral("TOPGECIKEN"), TotalFormat::Money);
    // This total is a number of sub-accounts, not an amount, hence the Count format among the
    // Money ones.
    Edit_EkHesap = addTotal(g, QStringLiteral("Ek Hesap :"), QStringLiteral("EKHESAPSAYISI"), TotalFormat::Count);
    resize(1000, 520);
}

void TForm_Komisyoncu_Toplamlar_Listesi::buildStatements()
{
    // Both flags are bool and passed by position, the balance first and the overdue one second.
    grid().statement = groupAgentsStatement(m_value, CB_Bakiye->isChecked(), CB_Geciken->isChecked());
}

std::optional<ListReport> TForm_Komisyoncu_Toplamlar_Listesi::printForm()
{
    const QString money = QStringLiteral(",0.00");
    ListReport r;
    r.heading = m_heading;
    r.title = m_heading;
    r.jobTitle = windowTitle();
    r.orientation = QPageLayout::Landscape;
    // The widths add up to 214: 14, 40 and 16 for the agent and the count, and six money columns
    // of 24. The agent's own collections stand before those of the sub-accounts here, the reverse
    // of the grid.
    r.columns = {{"Kms. No", "NO_", 14, Align::Right},
                 {.title = "Komisyoncu Adı", .field = "ADI_", .width = 40, .wordLength = data::kNameWordLength},
                 {"Ek Hesap", "EKHESAPSAYISI", 16, Align::Right},
                 {"Toplam Satiş", "TOPSATIS", 24, Align::Right, money},
                 {"Kms. Tahsilat", "TOPKOMISYONCUTAHSILAT", 24, Align::Right, money},
                 {"Ek Hesap Tah.", "TOPEKHESAPTAHSILAT", 24, Align::Right, money},
                 {"Top. Tahsilat", "TOPTAHSILAT", 24, Align::Right, money},
                 {"Bakiye", "TOPBAKIYE", 24, Align::Right, money},
                 {"Geciken", "TOPGECIKEN", 24, Align::Right, money}};
    r.summaryLabel = QStringLiteral("Toplamlar :");
    // Entries are paired with the columns by field name, so their texts must come from the box
    // that totals the same field.
    r.totals = {{"EKHESAPSAYISI", Edit_EkHesap->text()},
                {"TOPSATIS", Edit_Satis->text()},
                {"TOPKOMISYONCUTAHSILAT", Edit_KomisyoncuTahsilat->text()},
                {"TOPEKHESAPTAHSILAT", Edit_EkHesapTahsilat->text()},
                {"TOPTAHSILAT", Edit_Tahsilat->text()},
                {"TOPBAKIYE", Edit_Bakiye->text()},
                {"TOPGECIKEN", Edit_Geciken->text()}};
    return r;
}

// Expects the group value first and the level second. QVariantList::value gives an invalid variant
// for a missing argument, which becomes an empty text or level 0, and level 0 is worded like level
// 1. The window is returned without a parent.
QWidget* makeEkHesapToplamlarListesi(const QVariantList& args)
{
    return new TForm_EkHesap_Toplamlar_Listesi(args.value(0).toString(), args.value(1).toInt());
}

// Expects the group value alone; when it is missing, the window is built for an empty value.
QWidget* makeKomisyoncuToplamlarListesi(const QVariantList& args)
{
    return new TForm_Komisyoncu_Toplamlar_Listesi(args.value(0).toString());
}

}  // namespace lists
