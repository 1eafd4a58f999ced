/*
 * Shows one row of totals per group in a list window and builds the printed report from that
 * window. The kind passed to the constructor stays fixed and decides the columns, the radio
 * groups, the field names and the data source: the agent kind gives the grid a statement, while
 * the other two fill the model themselves in afterOpen. A click on the group level loads the data
 * again, but a click on the listing type only hides or shows columns of what is already there. The
 * report copies the text of the window's total boxes, so the window has to be loaded before it is
 * printed.
 */
#include "lists/Unit_Grup_Toplamlar.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Money.h"
#include "shell/Openers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;
using platform::ui::GridColumn;

namespace gruptoplamlar {

// The field names are the keys that hidden(), openGroup, the total boxes and the report look up,
// so a renamed field has to change in all of them. The agent kind calls the group name GRUP_ADI,
// the other two GRUPADI.
std::vector<GridColumn> columnsOf(GroupTotals kind)
{
    const bool customer = kind == GroupTotals::Musteri;
    const QString money = customer ? QString::fromLatin1(platform::text::kMoneyMask) + QStringLiteral(" YTL")
                          : kind == GroupTotals::EkHesap ? QStringLiteral(",0.00 TL")
                                                         : QStringLiteral(",.##");
    // Differs from the money mask for the EkHesap kind alone, and is used for T_SATIS alone;
    // K_SATIS beside it keeps the two fixed decimals.
    const QString sales = kind == GroupTotals::EkHesap ? QStringLiteral(",.## TL") : money;
    // Marks the eight money columns of the EkHesap kind with 1. The same columns of the customer
    // kind get 0, and the agent columns set no tag.
    const int tag = kind == GroupTotals::EkHesap ? 1 : 0;
    if (kind == GroupTotals::Komisyoncu)
        return {{.field = "GRUP_ADI", .title = "Grup Adı", .width = 150},
                {.field = "KMS_SAYISI", .title = "Kms Sayısı", .width = 70, .displayFormat = ",0"},
                {.field = "EKHESAP", .title = "Ek Hesap", .width = 70, .displayFormat = ",0"},
                {.field = "T_SATIS", .title = "Satış Toplamı", .width = 110, .displayFormat = money},
                {.field = "S_ADET", .title = "Fiş Adedi", .width = 70, .displayFormat = ",0"},
                {.field = "VADEFARKI", .title = "Vade Farkı", .width = 100, .displayFormat = money},
                {.field = "E_TAHSILAT", .title = "Ek Hesap Tah.", .width = 110, .displayFormat = money},
                {.field = "K_TAHSILAT", .title = "Komisyoncu Tah.", .width = 110, .displayFormat = money},
                {.field = "T_TAHSILAT", .title = "Toplam Tahsilat", .width = 110, .displayFormat = money},
                {.field = "BAKIYE", .title = "Bakiye", .width = 110, .displayFormat = money},
                {.field = "GECIKEN", .title = "Geciken", .width = 110, .displayFormat = money}};
    return {{.field = "GRUPADI", .title = "Grup Adı", .width = 150},
            {.field = "EKHESAP", .title = "Ek Hesap", .width = 70},
            {.field = "K_EKHESAP", .title = "Kms.Ek Hesap", .width = 80},
            {.field = "T_SATIS", .title = "Satış Toplamı", .width = 110, .displayFormat = sales, .tag = tag},
            {.field = "K_SATIS", .title = "Komisyonculu Satışlar", .width = 110, .displayFormat = money, .tag = tag},
            {.field = "S_ADET", .title = "Fiş Adedi", .width = 70},
            {.field = "VADEFARKI", .title = "Vade Farkı", .width = 100, .displayFormat = money, .tag = tag},
            {.field = "E_TAHSILAT", .title = "Ek Hesap Tah.", .width = 110, .displayFormat = money, .tag = tag},
            {.field = "K_TAHSILAT", .title = "Komisyoncu Tah.", .width = 110, .displayFormat = money, .tag = tag},
            {.field = "T_TAHSILAT", .title = "Toplam Tahsilat", .width = 110, .displayFormat = money, .tag = tag},
            {.field = "BAKIYE", .title = "Bakiye", .width = 110, .displayFormat = money, .tag = tag},
            {.field = "GECIKEN", .title = "Geciken", .width = 110, .displayFormat = money, .tag = tag}};
}

// The columns hidden in a view: (view, field) pairs as the windows show them.
bool hidden(GroupTotals kind, int view, const QString& field)
{
    // The agent window has two views, 0 for the totals and 1 for the collections, so the view
    // numbers below this block do not apply to it.
    if (kind == GroupTotals::Komisyoncu) {
        if (field == u"S_ADET" || field == u"VADEFARKI")
            return true;
        // The split of the collections appears in view 1 only; T_TAHSILAT stays visible in both
        // views.
        if (field == u"E_TAHSILAT" || field == u"K_TAHSILAT")
            return view == 0;
        return false;
    }
    // From here view 0 is the totals, 1 the sales and 2 the collections. These two columns are
    // hidden in all three, although the grid defines them.
    if (field == u"S_ADET" || field == u"VADEFARKI")
        return true;
    if (field == u"K_EKHESAP")
        return view == 2;
    if (field == u"K_SATIS")
        return view != 1;
    if (field == u"E_TAHSILAT" || field == u"K_TAHSILAT")
        return view != 2;
    // The only rule that depends on which of the two kinds is shown: in the sales view the
    // customer window keeps the total collections and the sub-account window drops them.
    if (field == u"T_TAHSILAT")
        return kind == GroupTotals::EkHesap && view == 1;
    // A field without a rule above is visible in every view, so a newly added column shows up
    // everywhere until it gets a rule here.
    return false;
}

}  // namespace gruptoplamlar

// m_kind is set in the initialiser list because levelTitle, called from the body for the radio
// captions, already depends on it.
GrupToplamlarListesi::GrupToplamlarListesi(GroupTotals kind, const QString& windowClass, QWidget* parent)
    : ListWindow(windowClass,
                 kind == GroupTotals::Musteri   ? QStringLiteral("Müşteri Grup Toplamları")
                 : kind == GroupTotals::EkHesap ? QStringLiteral("Ek Hesap Grup-1 Toplamları")
                                                : QStringLiteral("Komisyoncu Grup Toplamları"),
                 Lifecycle::OnDemand, parent),
      m_kind(kind)
{
    setHidesPleaseWait(true);
    // The agent kind has a single level, so RG_Grup stays null for it. Code that uses RG_Grup must
    // allow for that, as level() does.
    if (kind != GroupTotals::Komisyoncu) {
        RG_Grup = addRadioGroup(kind == GroupTotals::Musteri ? QStringLiteral("Müşteri Grupları ")
                                                             : QStringLiteral("Ek Hesap Grupları "),
                                {levelTitle(1), levelTitle(2), levelTitle(3)}, 0, false);
        // Each level has its own groups, so a click needs a fresh load and not just a change of
        // columns. The title set here also replaces the initial "Grup-1" wording of the
        // sub-account window, which would be wrong for levels 2 and 3.
        connect(RG_Grup, &QButtonGroup::idClicked, this, [this] {
            setWindowTitle(m_kind == GroupTotals::Musteri ? QStringLiteral("Müşteri Grup Toplamları")
                                                          : QStringLiteral("Ek Hesap Grup Toplamları"));
            reloadWaiting();
        });
    }
    RG_Tur = addRadioGroup(QStringLiteral("Listeleme Türü"),
                           kind == GroupTotals::Komisyoncu
                               ? QStringList{QStringLiteral("Toplamlar"), QStringLiteral("Tahsilatlar")}
                               : QStringList{QStringLiteral("Toplamlar"), QStringLiteral("Satışlar"),
                                             QStringLiteral("Tahsilatlar")},
                           0, false);
    // Only the hidden columns change, so switching the view costs no database read and leaves the
    // rows and totals as they are.
    connect(RG_Tur, &QButtonGroup::idClicked, this, &GrupToplamlarListesi::applyView);

    ListGrid& g = addGrid(gruptoplamlar::columnsOf(kind));
    Label_Baslik = new QLabel(g.page);
    // The cast relies on the grid page having a QVBoxLayout; position 0 puts the heading above the
    // grid.
    static_cast<QVBoxLayout*>(g.page->layout())->insertWidget(0, Label_Baslik);
    // The customer and sub-account groups are worked out by the program
    // from one read of each table (readGroupTotals); the agent groups' procedure
    // runs once per load.
    g.inMemory = kind != GroupTotals::Komisyoncu;
    // The opposite of inMemory: the sums come with the rows only where a statement delivers them,
    // which is the agent kind.
    g.totalsWithRows = !g.inMemory;
    g.model->setRowStyle([](const platform::ui::QueryModel& m, int row) {
        platform::ui::QueryModel::RowStyle style;
        // The comparison is made in cents, so a rounding remnant far below one cent does not
        // colour the row. An empty GECIKEN converts to 0 and leaves the row uncoloured.
        if (platform::text::centsGreater(m.value(row, QStringLiteral("GECIKEN")).toDouble(), 0))
            style.background = Qt::red;
        return style;
    });
    connect(g.grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { openGroup(i.row()); });
    Edit_Satis = addTotal(g, QStringLiteral("Satış :"), QStringLiteral("T_SATIS"), TotalFormat::Money);
    Edit_EkHesapTahsilat =
        addTotal(g, QStringLiteral("Müşteri Tahsilatları :"), QStringLiteral("E_TAHSILAT"), TotalFormat::Money);
    Edit_KomisyoncuTahsilat =
        addTotal(g, QStringLiteral("Komisyoncu Tahsilatları :"), QStringLiteral("K_TAHSILAT"), TotalFormat::Money);
    Edit_Tahsilat = addTotal(g, QStringLiteral("Toplam Tahsilatlar :"), QStringLiteral("T_TAHSILAT"), TotalFormat::Money);
    Edit_Bakiye = addTotal(g, QStringLiteral("Bakiye :"), QStringLiteral("BAKIYE"), TotalFormat::Money);
    Edit_Geciken = addTotal(g, QStringLiteral("Geciken :"), QStringLiteral("GECIKEN"), TotalFormat::Money);
    // The click handler does not run for the initial choice, so the columns are hidden here once.
    // This has to come after both RG_Tur and the grid exist, since applyView uses the two.
    applyView();
    resize(1000, 520);
}

// The captions come from the program options, so each installation can name its groups. The agent
// kind ignores the level, and any level other than 1 or 2 gives the third title.
QString GrupToplamlarListesi::levelTitle(int level) const
{
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    if (m_kind == GroupTotals::Komisyoncu)
        return o.KOMISYONCUGRUPTITLE;
    if (m_kind == GroupTotals::Musteri)
        return level == 1 ? o.MUSTERIGRUP1TITLE : level == 2 ? o.MUSTERIGRUP2TITLE : o.MUSTERIGRUP3TITLE;
    return level == 1 ? o.EKHESAPGRUP1TITLE : level == 2 ? o.EKHESAPGRUP2TITLE : o.EKHESAPGRUP3TITLE;
}

int GrupToplamlarListesi::level() const
{
    // Button ids count from 0 and levels from 1: the second button has id 1 and gives level 2.
    // Without a radio group the level is 1.
    return RG_Grup ? RG_Grup->checkedId() + 1 : 1;
}

QString GrupToplamlarListesi::heading() const
{
    switch (m_kind) {
    case GroupTotals::Musteri: return QStringLiteral("Müşteri ") + levelTitle(level()) + QStringLiteral(" Toplamları");
    case GroupTotals::EkHesap: return QStringLiteral("Ek Hesap ") + levelTitle(level()) + QStringLiteral(" Toplamları");
    // Leaves the switch for the return below it, so that a path outside the first two cases also
    // returns a heading.
    case GroupTotals::Komisyoncu: break;
    }
    return QStringLiteral("Komisyoncu ") + levelTitle(1) + QStringLiteral(" Toplamları ");
}

void GrupToplamlarListesi::applyView()
{
    const int view = RG_Tur->checkedId();
    const auto& columns = toplamlar().model->columns();
    // Goes by the field name and not by a fixed position, because the column order differs between
    // the kinds. Each column is set on every call, so nothing stays hidden from the view before.
    for (int c = 0; c < int(columns.size()); ++c)
        toplamlar().grid->setColumnHidden(c, gruptoplamlar::hidden(m_kind, view, columns[size_t(c)].field));
}

void GrupToplamlarListesi::openGroup(int row)
{
    // Guards the value lookups below against a row that is outside the model.
    if (row < 0 || row >= toplamlar().model->rowCount())
        return;
    if (m_kind == GroupTotals::Komisyoncu) {
        // The agent list needs the group name only, as there is one level; the other list also has
        // to be told which level the name belongs to.
        shell::open(shell::OpenerId::ShowKomisyoncuToplamlarListesi,
                    {toplamlar().model->value(row, QStringLiteral("GRUP_ADI")).toString()});
        return;
    }
    // Customer groups are levels 4 to 6 of the sub-account totals list.
    const int seviye = m_kind == GroupTotals::Musteri ? level() + 3 : level();
    shell::open(shell::OpenerId::ShowEkHesapToplamlarListesi,
                {toplamlar().model->value(row, QStringLiteral("GRUPADI")).toString(), seviye});
}

void GrupToplamlarListesi::buildStatements()
{
    // The other kinds get no statement; their rows arrive through afterOpen. Both tests on the
    // kind have to stay complementary, and in step with inMemory.
    if (m_kind == GroupTotals::Komisyoncu)
        toplamlar().statement = agentGroupTotalsStatement();
}

void GrupToplamlarListesi::afterOpen()
{
    // The level and the branch filter are read at this moment, so a reload after a click on
    // another level picks up the new choice.
    if (m_kind != GroupTotals::Komisyoncu)
        toplamlar().model->setRows(kGroupTotalsFields,
                                   readGroupTotals(data::reader(), m_kind, level(), branchFilter()));
}

QString GrupToplamlarListesi::buildTitle()
{
    // The heading label and the returned title are renewed together, so both name the level that
    // is selected at the time of the load.
    Label_Baslik->setText(heading());
    return heading();
}

std::optional<ListReport> GrupToplamlarListesi::printForm()
{
    return grupToplamlariQR(*this);
}

// Prints the same columns whichever view is on screen, so columns hidden in the grid can still
// appear on paper. The widths add up to 228 for the agent kind and 254 for the other two, and the
// page is landscape.
ListReport grupToplamlariQR(GrupToplamlarListesi& list)
{
    const QString money = QStringLiteral(",0.00");
    ListReport r;
    r.heading = list.heading();
    r.title = list.heading();
    r.jobTitle = list.windowTitle();
    r.orientation = QPageLayout::Landscape;
    const bool agents = list.kind() == GroupTotals::Komisyoncu;
    r.columns = {
        {.title = "Grup Adı", .field = agents ? "GRUP_ADI" : "GRUPADI", .width = 40, .wordLength = data::kNameWordLength}};
    if (agents)
        r.columns.push_back({"Kms.Sayısı", "KMS_SAYISI", 16, Align::Right});
    r.columns.push_back({"Ek Hesap", "EKHESAP", 16, Align::Right});
    if (!agents) {
        r.columns.push_back({"Kms. EkH", "K_EKHESAP", 16, Align::Right});
        r.columns.push_back({"Kms. Satis", "K_SATIS", 26, Align::Right, money});
    }
    r.columns.push_back({"Toplam Satiş", "T_SATIS", 26, Align::Right, money});
    r.columns.push_back({"Kms. Tahsilat", "K_TAHSILAT", 26, Align::Right, money});
    r.columns.push_back({"Ek Hesap Tah.", "E_TAHSILAT", 26, Align::Right, money});
    r.columns.push_back({"Top. Tahsilat", "T_TAHSILAT", 26, Align::Right, money});
    r.columns.push_back({"Bakiye", "BAKIYE", 26, Align::Right, money});
    r.columns.push_back({"Geciken", "GECIKEN", 26, Align::Right, money});
    r.summaryLabel = QStringLiteral("Toplamlar :");
    // Taking the text of the boxes keeps the printed totals identical to those on screen, with no
    // second rounding.
    r.totals = {{"T_SATIS", list.Edit_Satis->text()},
                {"K_TAHSILAT", list.Edit_KomisyoncuTahsilat->text()},
                {"E_TAHSILAT", list.Edit_EkHesapTahsilat->text()},
                {"T_TAHSILAT", list.Edit_Tahsilat->text()},
                {"BAKIYE", list.Edit_Bakiye->text()},
                {"GECIKEN", list.Edit_Geciken->text()}};
    // The per-group sums the boxes do not show.
    double kSatis = 0;
    double ekHesap = 0;
    platform::ui::QueryModel& m = *list.toplamlar().model;
    // Has to come before the loop: rowCount() counts the rows the model holds, and rows not
    // fetched yet would be left out of the sums.
    m.fetchAll();
    for (int row = 0; row < m.rowCount(); ++row) {
        kSatis += m.value(row, QStringLiteral("K_SATIS")).toDouble();
        ekHesap += m.value(row, QStringLiteral("EKHESAP")).toDouble();
    }
    // Only one of the two sums is printed. The agent report totals EKHESAP as a count; the other
    // reports total K_SATIS as money, a column the agent report does not have.
    if (agents)
        r.totals[QStringLiteral("EKHESAP")] = formatTotal(TotalFormat::Count, ekHesap);
    else
        r.totals[QStringLiteral("K_SATIS")] = formatTotal(TotalFormat::Money, kSatis);
    return r;
}

// The three subclasses add no behaviour: they fix the kind and pass their own class name on as the
// window class.
TForm_Musteri_Grup_Toplamlar::TForm_Musteri_Grup_Toplamlar(QWidget* parent)
    : GrupToplamlarListesi(GroupTotals::Musteri, QStringLiteral("TForm_Musteri_Grup_Toplamlar"), parent)
{
}
TForm_EkHesap_Grup_Toplamlar::TForm_EkHesap_Grup_Toplamlar(QWidget* parent)
    : GrupToplamlarListesi(GroupTotals::EkHesap, QStringLiteral("TForm_EkHesap_Grup_Toplamlar"), parent)
{
}
TForm_Komisyoncu_Grup_Toplamlar::TForm_Komisyoncu_Grup_Toplamlar(QWidget* parent)
    : GrupToplamlarListesi(GroupTotals::Komisyoncu, QStringLiteral("TForm_Komisyoncu_Grup_Toplamlar"), parent)
{
}

// The three factories ignore their arguments and make a new window without a parent on each call.
QWidget* makeMusteriGrupToplamlar(const QVariantList&) { return new TForm_Musteri_Grup_Toplamlar; }
QWidget* makeEkHesapGrupToplamlar(const QVariantList&) { return new TForm_EkHesap_Grup_Toplamlar; }
QWidget* makeKomisyoncuGrupToplamlar(const QVariantList&) { return new TForm_Komisyoncu_Grup_Toplamlar; }

}  // namespace lists
