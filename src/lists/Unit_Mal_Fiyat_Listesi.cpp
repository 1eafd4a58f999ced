/*
 * Three windows on goods: a list with four prices, totals per goods group or firm, and totals per
 * item inside one group or firm. The second leads to the third: a row's drill-down sends a group
 * name or firm number with a level from 1 to 3, and the third keeps both for its query and its
 * heading. The queries are built from the filter controls as they stand when buildStatements runs.
 * In the two totals windows buildTitle also sets the window title and the bold heading, and the
 * print forms copy their sums from the total boxes, hidden ones included.
 */
#include "lists/Unit_Mal_Fiyat_Listesi.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"
#include "data/Unit_ZELPData.h"
#include "shell/Openers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

namespace pricelist {
const QString kFiyat = QStringLiteral(",.#####");
const QString kFiyatPara = QStringLiteral(",0.00");

// The label starts without text; buildTitle of the window sets it later. font() gives no access
// for changes in place, so a copy is made bold and set back. The label has a parent that deletes
// it, so the windows keep only a plain pointer.
QLabel* addHeading(QWidget* window, platform::ui::FlowLayout* panel)
{
    auto* l = new QLabel(window);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    panel->addWidget(l);
    return l;
}

// A total box that only the print shows.
QLineEdit* hiddenTotal(QLineEdit* box)
{
    // The box is hidden and not left out, because printForm reads the sum from its text. It is
    // returned so that the call can wrap addTotal.
    box->hide();
    return box;
}
}  // namespace pricelist

using namespace pricelist;

TForm_Mal_Fiyat_Listesi::TForm_Mal_Fiyat_Listesi()
    : MalListesi(QStringLiteral("TForm_Mal_Fiyat_Listesi"), QStringLiteral("Mal Fiyatlar Listesi"))
{
    setHidesPleaseWait(true);
    CB_Stok = addOption(QStringLiteral("Stokdaki Malların Listesi"), false, false);
    // A tick before the window is shown starts no reload; buildStatements reads the box when the
    // list is made.
    connect(CB_Stok, &QCheckBox::toggled, this, [this] {
        if (isVisible())
            reloadWaiting();
    });
    // RECNO and NO_ are two different numbers. The hidden RECNO is the record field for the
    // drill-down to the detail window, while NO_ is what the user sees and the print carries, so
    // the invisible column has to stay.
    ListGrid& g = addGrid({{.field = "RECNO", .visible = false},
                           {.field = "NO_", .title = "No", .width = 50},
                           {.field = "KODU", .title = "Kodu", .width = 70},
                           {.field = "ADI", .title = "Mal Adı", .width = 180},
                           {.field = "KDV", .title = "KDV", .width = 50},
                           {.field = "FIYAT1", .title = "1. Fiyat Seviyesi", .width = 100, .displayFormat = kFiyat},
                           {.field = "FIYAT2", .title = "2. Fiyat Seviyesi", .width = 100, .displayFormat = kFiyat},
                           {.field = "FIYAT3", .title = "3. Fiyat Seviyesi", .width = 100, .displayFormat = kFiyat},
                           {.field = "FIYAT4", .title = "4. Fiyat Seviyesi", .width = 100, .displayFormat = kFiyat}});
    g.searchField = QStringLiteral("ADI");
    g.recordField = QStringLiteral("RECNO");
    g.drillDown = &openMalDetay;
    resize(900, 560);
}

void TForm_Mal_Fiyat_Listesi::buildStatements()
{
    // The filter and the tick are read here and not stored, so a reload is enough to bring a
    // change into the list.
    grid().statement = priceListStatement(goodsFilter(), CB_Stok->isChecked());
}

QString TForm_Mal_Fiyat_Listesi::buildTitle()
{
    // Group 1 follows the firm's part directly here.
    const QString prefix = filterPrefix(false);
    // An empty prefix means that the filter has nothing to name, so the title speaks of all goods.
    return prefix.isEmpty() ? QStringLiteral(" Tüm Malların Fiyat Listesi ")
                            : prefix + QStringLiteral(" Malların Fiyat Listesi ");
}

// Prints the number, the name and the four prices. No summary is set, and KODU and KDV appear on
// the screen only.
std::optional<ListReport> TForm_Mal_Fiyat_Listesi::printForm()
{
    ListReport r;
    r.heading = QStringLiteral("MAL SATIŞ LİSTESİ");
    r.jobTitle = QStringLiteral("Mal Fiyat Listesi");
    r.columns = {{" Mal No ", "NO_", 16, Align::Right},         {.title = " Mal Adı ", .field = "ADI", .width = 56, .wordLength = data::kNameWordLength},
                 {"1. Fiyat", "FIYAT1", 28, Align::Right, kFiyat}, {"2. Fiyat", "FIYAT2", 28, Align::Right, kFiyat},
                 {"3. Fiyat", "FIYAT3", 28, Align::Right, kFiyat}, {"4. Fiyat", "FIYAT4", 28, Align::Right, kFiyat}};
    return r;
}

TForm_Mal_Grup_Toplamlar::TForm_Mal_Grup_Toplamlar()
    : ListWindow(QStringLiteral("TForm_Mal_Grup_Toplamlar"), QStringLiteral("Mal Grup Toplamları"),
                 Lifecycle::OnDemand)
{
    setHidesPleaseWait(true);
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    // The rest of the class counts on the ids 0 and 1 for the two goods groups and 2 for the
    // firms. The group captions come from the program options, so they vary between installations.
    RG_Gruplar = addRadioGroup(QStringLiteral("Mal Grupları"),
                               {o.MALGRUP1TITLE, o.MALGRUP2TITLE, QStringLiteral("Firmalar")}, 0, false);
    connect(RG_Gruplar, &QButtonGroup::idClicked, this, [this] {
        // The first column wide for the names.
        grid().grid->setColumnWidth(0, 255);
        reloadWaiting();
    });
    Label_Baslik = addHeading(this, filterPanel());
    ListGrid& g = addGrid({{.field = "GRUP_ADI", .title = "Grup Adı", .width = 200},
                           {.field = "MAL_SAYISI", .title = "Mal Sayısı", .width = 70},
                           {.field = "T_SATIS", .title = "Satış Toplamı", .width = 100, .displayFormat = kFiyatPara, .tag = 1},
                           {.field = "K_SATIS", .title = "Komisyonculu Satışlar", .width = 100, .displayFormat = kFiyatPara,
                            .tag = 1},
                           {.field = "TAHSILAT", .title = "Toplam Tahsilat", .width = 100, .displayFormat = kFiyatPara,
                            .tag = 1},
                           {.field = "BAKIYE", .title = "Bakiye", .width = 100, .displayFormat = kFiyatPara, .tag = 1},
                           {.field = "GECIKEN", .title = "Geciken", .width = 100, .displayFormat = kFiyatPara, .tag = 1},
                           {.field = "GRUP_REC", .visible = false}});
    g.totalsWithRows = true;
    Edit_Satis = addTotal(g, QStringLiteral("Satış :"), QStringLiteral("T_SATIS"), TotalFormat::Money);
    // Has no caption and stays hidden, as its sum is needed for the print form alone.
    Edit_KSatis = hiddenTotal(addTotal(g, QString(), QStringLiteral("K_SATIS"), TotalFormat::Money));
    Edit_Tahsilat = addTotal(g, QStringLiteral("Tahsilat :"), QStringLiteral("TAHSILAT"), TotalFormat::Money);
    Edit_Bakiye = addTotal(g, QStringLiteral("Bakiye :"), QStringLiteral("BAKIYE"), TotalFormat::Money);
    Edit_Geciken = addTotal(g, QStringLiteral("Geciken :"), QStringLiteral("GECIKEN"), TotalFormat::Money);
    // A group name (or the firm's number) with the level to the goods totals.
    g.rowDrillDown = [this](int row) {
        // Ids start at 0 and levels at 1. The third button has id 2 and so level 3, for which the
        // firm's number is sent from the hidden GRUP_REC; id 0 gives level 1 and sends the group's
        // name.
        const int level = RG_Gruplar->checkedId() + 1;
        const QString value = level == 3 ? grid().model->value(row, QStringLiteral("GRUP_REC")).toString()
                                         : grid().model->value(row, QStringLiteral("GRUP_ADI")).toString();
        shell::open(shell::OpenerId::ShowMalToplamlarListesi, {value, level});
    };
    resize(900, 520);
}

void TForm_Mal_Grup_Toplamlar::buildStatements()
{
    // The query takes the button id from 0 to 2, not the level from 1 to 3 that the drill-down
    // sends.
    grid().statement = goodsGroupTotalsStatement(RG_Gruplar->checkedId(), branchFilter());
}

// Has side effects besides the returned heading: it sets the window title and the bold label, so
// both follow the radio buttons each time the title is built.
QString TForm_Mal_Grup_Toplamlar::buildTitle()
{
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    const int id = RG_Gruplar->checkedId();
    const QString heading = id == 2 ? QStringLiteral("Mal Firma Toplamları")
                                    : QStringLiteral("Mal ") + (id == 0 ? o.MALGRUP1TITLE : o.MALGRUP2TITLE) +
                                          QStringLiteral(" Toplamları");
    // Firms get a window title of their own, while both goods groups share a fixed one and only
    // the heading tells them apart. If group 1 is titled Marka, the label reads "Mal Marka
    // Toplamları". printForm takes the window title as its job title.
    setWindowTitle(id == 2 ? heading : QStringLiteral("Mal Grup Toplamları"));
    Label_Baslik->setText(heading);
    return heading;
}

std::optional<ListReport> TForm_Mal_Grup_Toplamlar::printForm()
{
    ListReport r;
    r.heading = QStringLiteral("MAL GRUP TOPLAM");
    r.jobTitle = windowTitle();
    r.columns = {{.title = "Grup Adı", .field = "GRUP_ADI", .width = 44, .wordLength = data::kNameWordLength},
                 {"Mal Sayısı", "MAL_SAYISI", 16, Align::Right},
                 {"Komisyonculu Satis", "K_SATIS", 26, Align::Right, kFiyatPara},
                 {"Satiş", "T_SATIS", 26, Align::Right, kFiyatPara},
                 {"Tahsilat", "TAHSILAT", 26, Align::Right, kFiyatPara},
                 {"Bakiye", "BAKIYE", 26, Align::Right, kFiyatPara},
                 {"Geciken", "GECIKEN", 26, Align::Right, kFiyatPara}};
    r.summaryLabel = QStringLiteral("Toplamlar :");
    // The sums are tied to the columns by field name and not by position, so a field renamed above
    // has to be renamed here too.
    r.totals = {{"K_SATIS", Edit_KSatis->text()}, {"T_SATIS", Edit_Satis->text()},
                {"TAHSILAT", Edit_Tahsilat->text()}, {"BAKIYE", Edit_Bakiye->text()},
                {"GECIKEN", Edit_Geciken->text()}};
    return r;
}

// Value and level belong together: for level 3 the value is a firm's number as text, otherwise a
// group's name. The caption is passed empty because buildTitle makes it from these two.
TForm_Mal_Toplamlar_Listesi::TForm_Mal_Toplamlar_Listesi(const QString& value, int level)
    : ListWindow(QStringLiteral("TForm_Mal_Toplamlar_Listesi"), QString(), Lifecycle::OnDemand),
      m_value(value), m_level(level)
{
    CB_Satis = addOption(QStringLiteral("Satışı Olan Malları Listele"), false, true);
    Label_Baslik = addHeading(this, filterPanel());
    ListGrid& g = addGrid({{.field = "NOSU", .title = "No", .width = 50},
                           {.field = "MALADI", .title = "Mal Adı", .width = 180},
                           {.field = "T_ADET", .title = "Satis Adet", .width = 70, .displayFormat = QString::fromLatin1(platform::text::kQuantityMask)},
                           {.field = "K_SATIS", .title = "Kmsyn. Satis", .width = 90, .displayFormat = kFiyatPara, .tag = 1},
                           {.field = "T_SATIS", .title = "Satış Toplamı", .width = 90, .displayFormat = kFiyatPara, .tag = 1},
                           {.field = "VADEFARKI", .title = "Vade Farkı ", .width = 80, .displayFormat = kFiyatPara, .tag = 1},
                           {.field = "T_TAHSILAT", .title = "Toplam Tahsilat", .width = 90, .displayFormat = kFiyatPara,
                            .tag = 1},
                           {.field = "BAKIYE", .title = "Bakiye", .width = 90, .displayFormat = kFiyatPara, .tag = 1},
                           {.field = "GECIKEN", .title = "Geciken", .width = 90, .displayFormat = kFiyatPara, .tag = 1}});
    g.totalsWithRows = true;
    g.searchField = QStringLiteral("MALADI");
    // The visible number is itself the key for the drill-down, unlike in the price list with its
    // hidden RECNO.
    g.recordField = QStringLiteral("NOSU");
    g.drillDown = [](int malNo) {
        shell::open(shell::OpenerId::ShowMalSatis2Listeleri, {malNo});
        return 0;
    };
    Edit_Satis = addTotal(g, QStringLiteral("Satış :"), QStringLiteral("T_SATIS"), TotalFormat::Money);
    Edit_Tahsilat = addTotal(g, QStringLiteral("Tahsilat :"), QStringLiteral("T_TAHSILAT"), TotalFormat::Money);
    Edit_Bakiye = addTotal(g, QStringLiteral("Bakiye :"), QStringLiteral("BAKIYE"), TotalFormat::Money);
    Edit_Geciken = addTotal(g, QStringLiteral("Geciken :"), QStringLiteral("GECIKEN"), TotalFormat::Money);
    // This sum and the next are for the print form only; the window shows the columns but no total
    // box for them.
    Edit_KSatis = hiddenTotal(addTotal(g, QString(), QStringLiteral("K_SATIS"), TotalFormat::Money));
    Edit_VadeFarki = hiddenTotal(addTotal(g, QString(), QStringLiteral("VADEFARKI"), TotalFormat::Money));
    resize(980, 520);
}

// m_value goes into the query as it was received, trailing blanks included; buildTitle shortens
// only its own copy.
void TForm_Mal_Toplamlar_Listesi::buildStatements()
{
    grid().statement =
        goodsTotalsStatement(m_level, m_value, branchFilter(), CB_Satis->isChecked());
}

QString TForm_Mal_Toplamlar_Listesi::buildTitle()
{
    QString caption, heading;
    // The firm's number arrives as text. Blanks around 12 are cut off and give 12, and text that
    // is not a number becomes 0 through toInt(). The name is read from the database each time the
    // title is built.
    if (m_level == 3) {
        caption = heading = readFirmName(data::ZELPData->ReadTransaction(), m_value.trimmed().toInt()) +
                            QStringLiteral(" Firmasına Ait Malların Toplamlar Listesi");
    } else {
        const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
        // A level other than 1 and 3 takes the title of the second group.
        const QString title = m_level == 1 ? o.MALGRUP1TITLE : o.MALGRUP2TITLE;
        caption = QStringLiteral("Mal ") + title + QStringLiteral(" Grubu Toplamlar Listesi");
        // The name without its trailing blanks.
        QString value = m_value;
        // Only blanks at the end are removed, one per turn, so inner and leading ones stay. A
        // value of blanks alone becomes empty, which ends the loop.
        while (value.endsWith(u' '))
            value.chop(1);
        heading = title + QStringLiteral(" Grubu ") + value + QStringLiteral("'e ait Malların Toplamlar Listesi");
    }
    setWindowTitle(caption);
    Label_Baslik->setText(heading);
    return heading;
}

std::optional<ListReport> TForm_Mal_Toplamlar_Listesi::printForm()
{
    ListReport r;
    r.heading = QStringLiteral("MAL TOPLAMLARI");
    r.jobTitle = windowTitle();
    // Nine columns share a portrait page in small type. Their widths add up to 184, so widening
    // one may call for narrowing another.
    r.orientation = QPageLayout::Portrait;
    r.font.pointSize = 8;
    r.columns = {{"Mal No", "NOSU", 12, Align::Right},
                 {.title = "Mal Adı", .field = "MALADI", .width = 38, .wordLength = data::kNameWordLength},
                 {" S.Adet ", "T_ADET", 14, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"SATIS", "T_SATIS", 20, Align::Right, kFiyatPara},
                 {"Kms.Satis", "K_SATIS", 20, Align::Right, kFiyatPara},
                 {"Vade  Farkı", "VADEFARKI", 18, Align::Right, kFiyatPara},
                 {"Toplam Tahsilat", "T_TAHSILAT", 22, Align::Right, kFiyatPara},
                 {"Bakiye", "BAKIYE", 20, Align::Right, kFiyatPara},
                 {"Geciken", "GECIKEN", 20, Align::Right, kFiyatPara}};
    r.summaryLabel = QStringLiteral("Toplamlar  : ");
    // K_SATIS and VADEFARKI come from the hidden boxes, the other four from the visible ones. The
    // text is copied as it stands, so the sheet has the same number format as the window.
    r.totals = {{"T_SATIS", Edit_Satis->text()},       {"K_SATIS", Edit_KSatis->text()},
                {"VADEFARKI", Edit_VadeFarki->text()}, {"T_TAHSILAT", Edit_Tahsilat->text()},
                {"BAKIYE", Edit_Bakiye->text()},       {"GECIKEN", Edit_Geciken->text()}};
    return r;
}

QWidget* makeMalFiyatListesi(const QVariantList&) { return new TForm_Mal_Fiyat_Listesi; }
QWidget* makeMalGrupToplamlar(const QVariantList&) { return new TForm_Mal_Grup_Toplamlar; }
QWidget* makeMalToplamlarListesi(const QVariantList& args)
{
    // The order value, then level matches what the group window's drill-down sends. Missing
    // arguments become an empty text and level 0, which buildTitle treats like the second group.
    return new TForm_Mal_Toplamlar_Listesi(args.value(0).toString(), args.value(1).toInt());
}

}  // namespace lists
