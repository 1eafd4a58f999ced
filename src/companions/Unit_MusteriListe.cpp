/*
 * Shows a filtered balance list of customers with a footer of totals. The constructor creates the
 * filter inputs, the grid with its model and the two caption rows, then calls FormCreate, which
 * fills the group combos and their box titles from the database. Act_LISTExecute turns the inputs
 * into a MusteriFilter, applies the resulting statement to Model and opens it. The rows bring the
 * totals along in extra columns, so the footer labels are filled from the first row, without a
 * second query.
 */
#include "companions/Unit_MusteriListe.h"

#include "companions/engine/CompanionReads.h"
#include "platform/db/Database.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridQueryModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace companions {

namespace musteri_liste {

// Columns to be totalled by the statement. Each comes back as an extra column with SUM_ in front,
// so TOPBAKIYE is read as SUM_TOPBAKIYE in Act_LISTExecute; a name dropped here leaves its footer
// label without a source.
const QString kSums[] = {QStringLiteral("TOPBAKIYE"), QStringLiteral("TOPSATIS"), QStringLiteral("TOPTAHSILAT"),
                         QStringLiteral("TOPGECIKEN")};

// Gives a null QVariant for the blank entry, so the filter can tell no choice from a group name.
QVariant chosen(const QComboBox* combo)
{
    const QString text = combo->currentText();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

}  // namespace musteri_liste

TForm_MusteriListe::TForm_MusteriListe(platform::db::Connection& database, StatusLabels status, QWidget* parent)
    : CompanionListWindow(QStringLiteral("Müşteri Bakiye Listesi"), database, std::move(status), parent)
{
    // Takes the address of the member so that it can both set it and hand the new combo to
    // addSelection. The blank first item is the initial selection, which chosen() turns into null;
    // FormCreate appends the groups after it.
    auto lookup = [this](QComboBox** combo) {
        *combo = new QComboBox(this);
        (*combo)->addItem(QString());
        return *combo;
    };
    // The boxes start untitled; FormCreate writes the captions once they are read.
    Grup1 = addSelection(QString(), lookup(&CB_Grup1));
    Grup2 = addSelection(QString(), lookup(&CB_Grup2));
    Grup3 = addSelection(QString(), lookup(&CB_Grup3));
    CE_Limit = new platform::ui::CurrencyEdit(QStringLiteral(",0.00 TL;-,0.00 TL"), 2, this);
    CE_Limit->setValue(0);
    addSelection(QStringLiteral("Bakiye Alt Limit "), CE_Limit);
    CB_Sifir = new QCheckBox(QStringLiteral("Sıfır olanları Listeleme"), this);
    addSelection(QStringLiteral("Tercihler"), CB_Sifir);

    Model = new platform::ui::QueryModel(m_db, this);
    Grid = new platform::ui::DataGrid(this);
    Grid->setQueryModel(Model);
    const QString money = QStringLiteral(",0.00");
    Grid->setColumns({
        {.field = QStringLiteral("RECNO_"), .title = QStringLiteral("RECNO_"), .visible = false},
        {.field = QStringLiteral("NO_"), .title = QStringLiteral("No"), .width = 60},
        {.field = QStringLiteral("KODU_"), .title = QStringLiteral("KODU_"), .visible = false},
        {.field = QStringLiteral("ADI_"), .title = QStringLiteral("Adı"), .width = 200},
        {.field = QStringLiteral("EKHESAPSAYISI"), .title = QStringLiteral("Hes. Say."), .width = 60,
         .displayFormat = QStringLiteral(",0")},
        {.field = QStringLiteral("ADRES_"), .title = QStringLiteral("ADRES_"), .visible = false},
        {.field = QStringLiteral("SEHIR_"), .title = QStringLiteral("SEHIR_"), .visible = false},
        {.field = QStringLiteral("TOPSATIS"), .title = QStringLiteral("Satış"), .width = 100, .displayFormat = money, .tag = 1},
        {.field = QStringLiteral("TOPEKHESAPTAHSILAT"), .title = QStringLiteral("TOPEKHESAPTAHSILAT"), .visible = false},
        {.field = QStringLiteral("TOPKOMISYONCUTAHSILAT"), .title = QStringLiteral("TOPKOMISYONCUTAHSILAT"),
         .visible = false},
        {.field = QStringLiteral("TOPTAHSILAT"), .title = QStringLiteral("Tahsilat"), .width = 100,
         .displayFormat = money, .tag = 1},
        {.field = QStringLiteral("TOPBAKIYE"), .title = QStringLiteral("Bakiye"), .width = 100, .displayFormat = money,
         .tag = 1},
        {.field = QStringLiteral("TOPGECIKEN"), .title = QStringLiteral("Geciken"), .width = 100,
         .displayFormat = money, .tag = 1},
        {.field = QStringLiteral("TELEFON_"), .title = QStringLiteral("Telefon"), .width = 100},
        {.field = QStringLiteral("CEP_"), .title = QStringLiteral("Cep Telefon"), .width = 100},
    });
    // The bands of the grid, each title over its columns, and the count and
    // sums under theirs.
    auto* bands = new platform::ui::GridFooter(Grid, this);
    // A span is given by its first and last column, so it depends on the column order above:
    // TOPSATIS to TOPGECIKEN covers sales, collections, balance and overdue.
    bands->addSpan(QStringLiteral("NO_"), QStringLiteral("EKHESAPSAYISI"), QStringLiteral("Müşteri Bilgi"));
    bands->addSpan(QStringLiteral("TOPSATIS"), QStringLiteral("TOPGECIKEN"), QStringLiteral("Bakiye Bilgi"));
    bands->addSpan(QStringLiteral("TELEFON_"), QStringLiteral("CEP_"), QStringLiteral("Telefonlar"));
    body()->addWidget(bands);
    body()->addWidget(Grid);
    auto* footer = new platform::ui::GridFooter(Grid, this);
    LB_Adet = footer->addText(QStringLiteral("NO_"));
    LB_Satis = footer->addText(QStringLiteral("TOPSATIS"));
    LB_Tahsilat = footer->addText(QStringLiteral("TOPTAHSILAT"));
    LB_Bakiye = footer->addText(QStringLiteral("TOPBAKIYE"));
    LB_Geciken = footer->addText(QStringLiteral("TOPGECIKEN"));
    body()->addWidget(footer);
    FormCreate();
}

void TForm_MusteriListe::FormCreate()
{
    try {
        // Both reads share one reader transaction. A DbError is shown and the window still opens,
        // with the combos holding at least their blank item.
        platform::db::Transaction reader(m_db, platform::db::TransactionParams::reader());
        QComboBox* const combos[] = {CB_Grup1, CB_Grup2, CB_Grup3};
        // Group numbers start at 1, the array at 0: n = 2 fills combos[1], which is CB_Grup2.
        for (int n = 1; n <= 3; ++n)
            combos[n - 1]->addItems(readCustomerGroups(reader, n));
        const QStringList titles = readCustomerGroupTitles(reader);
        // value() gives an empty string past the end of the list, so a missing title becomes two
        // spaces instead of an out-of-range access.
        Grup1->setTitle(u' ' + titles.value(0) + u' ');
        Grup2->setTitle(u' ' + titles.value(1) + u' ');
        Grup3->setTitle(u' ' + titles.value(2) + u' ');
    } catch (const platform::db::DbError& e) {
        showError(e);
    }
}

void TForm_MusteriListe::Act_LISTExecute()
{
    MusteriFilter filter{musteri_liste::chosen(CB_Grup1), musteri_liste::chosen(CB_Grup2),
                         musteri_liste::chosen(CB_Grup3), CE_Limit->value(), CB_Sifir->isChecked()};
    try {
        // The footer's figures come with the rows: the procedure runs once.
        customerBalanceStatement(filter).applyTo(*Model, {std::begin(musteri_liste::kSums), std::end(musteri_liste::kSums)});
        Model->open();
    } catch (const platform::db::DbError& e) {
        showError(e);
    }
    // Reads a total from row 0, which is enough because the totals travel with the rows. Without
    // rows each figure is 0, so an empty list shows zeros in the footer.
    auto figure = [this](const QString& field) { return Model->rowCount() > 0 ? Model->value(0, field).toDouble() : 0.0; };
    const QString money = QStringLiteral(",0.00");
    LB_Adet->setText(platform::text::formatFloat(QStringLiteral(",0"), figure(QStringLiteral("ROW_COUNT_"))));
    LB_Bakiye->setText(platform::text::formatFloat(money, figure(QStringLiteral("SUM_TOPBAKIYE"))));
    LB_Satis->setText(platform::text::formatFloat(money, figure(QStringLiteral("SUM_TOPSATIS"))));
    LB_Tahsilat->setText(platform::text::formatFloat(money, figure(QStringLiteral("SUM_TOPTAHSILAT"))));
    LB_Geciken->setText(platform::text::formatFloat(money, figure(QStringLiteral("SUM_TOPGECIKEN"))));
}

}  // namespace companions
