/*
 * Lists the accounts, filtered by two group combos and sortable by column title. Unlike windows
 * that load their rows into memory, it gives the grid an SQL statement: buildStatements makes a
 * new one from the combos and carries over the order the user chose. Window title and print form
 * follow the same filter and group titles. The group titles come from the program options and are
 * read again whenever they are needed.
 */
#include "lists/Unit_Cari_Listesi.h"

#include "data/SqlNames.h"
#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/StatementReads.h"

#include <QComboBox>
#include <QLabel>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

QPointer<TForm_Cari_Listesi> Form_Cari_Listesi;

TForm_Cari_Listesi::TForm_Cari_Listesi()
    : ListWindow(QStringLiteral("TForm_Cari_Listesi"), QStringLiteral("Cari Listesi"), Lifecycle::OnDemand)
{
    const auto& options = data::dm().ProgramOptions;
    // Each combo gets a function that reads its names through the handle passed to it; the two
    // differ only in the group number.
    Grup1Sec = addLookupCombo(&Label_Grup1, options.CARIGRUP1TITLE,
                              [](platform::db::ReadHandle r) { return readAccountGroupNames(r, 1); });
    Grup2Sec = addLookupCombo(&Label_Grup2, options.CARIGRUP2TITLE,
                              [](platform::db::ReadHandle r) { return readAccountGroupNames(r, 2); });
    ListGrid& g = addGrid({{.field = "RECORD_ID", .title = "No", .width = 60},
                           {.field = "ID", .title = "Kodu", .width = 90},
                           {.field = "ADI", .title = "Cari Adı", .width = 260},
                           {.field = "GRUP1", .title = options.CARIGRUP1TITLE, .width = 130},
                           {.field = "GRUP2", .title = options.CARIGRUP2TITLE, .width = 130}});
    // Maps a column to the SQL expression it is sorted by. Texts go through turkishOrder so that
    // letters such as ç and ş sort by the Turkish alphabet, while the number is sorted as it is.
    // The group columns have no entry. The alias Cr has to match the one in the account statement.
    g.sortable = {{"RECORD_ID", {"Cr.RECORD_ID"}},
                  {"ID", {data::sql::turkishOrder(QStringLiteral("Cr.ID"))}},
                  {"ADI", {data::sql::turkishOrder(QStringLiteral("Cr.ADI"))}}};
    resize(760, 520);
}

void TForm_Cari_Listesi::buildStatements()
{
    // The group titles as the settings have them now.
    const auto& options = data::dm().ProgramOptions;
    Label_Grup1->setText(options.CARIGRUP1TITLE);
    Label_Grup2->setText(options.CARIGRUP2TITLE);
    // 3 and 4 are the zero-based places of GRUP1 and GRUP2 in the addGrid list; a column put in
    // before them shifts both numbers.
    grid().model->setColumnTitle(3, options.CARIGRUP1TITLE);
    grid().model->setColumnTitle(4, options.CARIGRUP2TITLE);
    // A filter change keeps the order the titles chose.
    const SortOrder order = grid().statement.order();
    // The assignment replaces the whole statement together with its order, which is why the order
    // is copied first. If it was empty, the new statement keeps the order it comes with.
    grid().statement = accountListStatement(Grup1Sec->currentText(), Grup2Sec->currentText());
    if (!order.isEmpty())
        grid().statement.orderBy(order);
}

QString TForm_Cari_Listesi::buildTitle()
{
    // isHepsi recognises the entry that means no filter. With both combos on it the title speaks
    // of all accounts; with A and B chosen it reads "A,B Ait Carilerin Listesi".
    const bool all1 = isHepsi(Grup1Sec->currentText());
    const bool all2 = isHepsi(Grup2Sec->currentText());
    if (all1 && all2)
        return QStringLiteral(" Tüm Carilerin Listesi ");
    QString t;
    if (!all1)
        t += Grup1Sec->currentText() + u',';
    if (!all2)
        t += Grup2Sec->currentText();
    return t + QStringLiteral(" Ait Carilerin Listesi ");
}

std::optional<ListReport> TForm_Cari_Listesi::printForm() { return TForm_CariListesiQR(*this); }

// Needs the window only for its title; the columns name fields of the grid's statement, and the
// group headings are taken from the options at print time.
ListReport TForm_CariListesiQR(const TForm_Cari_Listesi& list)
{
    const auto& options = data::dm().ProgramOptions;
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.columns = {{"No", "RECORD_ID", 14, Align::Right},
                 {.title = "Kodu", .field = "ID", .width = 24, .codeLength = data::kKodLength},
                 {.title = "CARİ ADI", .field = "ADI", .width = 60, .wordLength = data::kNameWordLength},
                 {options.CARIGRUP1TITLE, "GRUP1", 40},
                 {options.CARIGRUP2TITLE, "GRUP2", 40}};
    return r;
}

// Takes no arguments, as the filter is chosen in the window itself. The global pointer follows the
// newest window.
QWidget* makeCariListesi(const QVariantList&)
{
    auto* w = new TForm_Cari_Listesi;
    Form_Cari_Listesi = w;
    return w;
}

}  // namespace lists
