/*
 * Shows debit and credit totals per account group and holds the base window shared with the group
 * detail list. Opening reads the rows for the chosen group number, detail option and date range;
 * showRows turns them into grid cells and sums them into the total boxes. A double click goes
 * through openGroupRow, which opens an account itself and leaves a group row to the virtual
 * openGroup. The print form takes its totals from the boxes, so the rows must have been shown
 * before it is built.
 */
#include "lists/Unit_CariGrupToplam.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "lists/Unit_Firma_Listesi.h"
#include "platform/text/Format.h"
#include "shell/Openers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

// Set by the factory to the window created last. It does not own the window and turns null when
// that window is destroyed.
QPointer<TForm_CariGrupToplamlari> Form_CariGrupToplamlari;

namespace carigrup {

const QString kTutar = QStringLiteral(",0.00");
// The order must match the cells showRows builds, since values and names are paired by position.
// Tur and Rec have no grid column; they are kept in the model for openGroupRow.
const QStringList kFields = {"GrupAdi", "Sayi", "Borc", "Alacak", "Bakiye", "Tur", "Rec"};

}  // namespace carigrup

QString cariGrupBakiyeText(double borc, double alacak) { return firmaBakiyeText(borc, alacak); }

CariGrupPenceresi::CariGrupPenceresi(const QString& windowClass, const QString& caption, bool withCount)
    : ListWindow(windowClass, caption, Lifecycle::OnDemand), m_withCount(withCount)
{
}

// Builds the model rows and the totals in one pass. The derived constructors must have created the
// grid and the three boxes first, because they are used here unchecked.
void CariGrupPenceresi::showRows(const std::vector<AccountGroupRow>& rows, bool sumAll)
{
    double borc = 0, alacak = 0;
    std::vector<std::vector<QVariant>> cells;
    cells.reserve(rows.size());
    for (const AccountGroupRow& r : rows) {
        // Only a group row (Tur 1) has a count; an account row gets an empty QVariant, so its cell
        // stays blank instead of showing 0.
        cells.push_back({r.GrupAdi, r.Tur == 1 ? QVariant(r.Sayi) : QVariant(), r.Borc, r.Alacak,
                         cariGrupBakiyeText(r.Borc, r.Alacak), r.Tur, r.Rec});
        // With the detail option the same amounts come twice, in the group row and in its
        // accounts. A group of 100 followed by accounts of 60 and 40 must total 100, not 200, so
        // account rows are skipped unless sumAll is set.
        if (sumAll || r.Tur == 1) {
            borc += r.Borc;
            alacak += r.Alacak;
        }
    }
    grid().model->setRows(carigrup::kFields, std::move(cells));
    Edit_Borc->setText(platform::text::money(borc));
    Edit_Alacak->setText(platform::text::money(alacak));
    // The total balance is worked out from the two sums; the balances in the rows are finished
    // text and cannot be added.
    Edit_Bakiye->setText(cariGrupBakiyeText(borc, alacak));
}

void CariGrupPenceresi::openGroupRow(int row)
{
    const auto* m = grid().model;
    // A row outside the model, such as -1 for no row, is ignored.
    if (row < 0 || row >= m->rowCount())
        return;
    // Tur 2 marks an account row, and its Rec is the key the account detail is opened with.
    if (m->value(row, QStringLiteral("Tur")).toInt() == 2) {
        shell::open(shell::OpenerId::ShowCariDetay, {m->value(row, QStringLiteral("Rec")).toInt()});
        return;
    }
    // In a group row GrupAdi is the group value itself, so it serves as the argument for the
    // detail list.
    openGroup(m->value(row, QStringLiteral("GrupAdi")).toString());
}

// Const and public so that the free print functions can call it. Column fields must be names from
// kFields, as the report finds its values by them.
ListReport CariGrupPenceresi::groupForm(const QString& heading) const
{
    ListReport r;
    r.heading = heading;
    r.jobTitle = windowTitle();
    r.columns = {{.title = "CARİ ADI", .field = "GrupAdi", .width = 70, .wordLength = data::kNameWordLength}};
    if (m_withCount)
        r.columns.push_back({"Sayı", "Sayi", 14, Align::Right});
    // The columns are pushed one by one so that the optional count lands between the name and the
    // amounts.
    r.columns.push_back({"Borç", "Borc", 30, Align::Right, carigrup::kTutar});
    r.columns.push_back({"Alacak", "Alacak", 30, Align::Right, carigrup::kTutar});
    r.columns.push_back({"Bakiye", "Bakiye", 32, Align::Right});
    r.summaryLabel = QStringLiteral("Toplam :");
    // Totals are copied as text from the boxes, so paper and window agree, including the rule
    // about which rows count.
    r.totals = {{"Borc", Edit_Borc->text()}, {"Alacak", Edit_Alacak->text()}, {"Bakiye", Edit_Bakiye->text()}};
    return r;
}

TForm_CariGrupToplamlari::TForm_CariGrupToplamlari()
    : CariGrupPenceresi(QStringLiteral("TForm_CariGrupToplamlari"), QStringLiteral("Cari Grup Toplamları"), true)
{
    const auto& options = data::dm().ProgramOptions;
    RadioGroup_Grup = addRadioGroup(QStringLiteral("Cari Gruplar"),
                                    {options.CARIGRUP1TITLE, options.CARIGRUP2TITLE}, 0, true);
    CheckBox_Detay = addOption(QStringLiteral("Cariler Detayında Listele "), false, true);
    Tarihler = addDateRange(true);
    ListGrid& g = addGrid({{.field = "GrupAdi", .title = "GrupAdi", .width = 260},
                           {.field = "Sayi", .title = "Sayi", .width = 60},
                           {.field = "Borc", .title = "Borc", .width = 120, .displayFormat = carigrup::kTutar,
                            .tag = 1},
                           {.field = "Alacak", .title = "Alacak", .width = 120, .displayFormat = carigrup::kTutar,
                            .tag = 1},
                           {.field = "Bakiye", .title = "Bakiye", .width = 130, .alignment = Qt::AlignRight}});
    g.inMemory = true;
    g.rowDrillDown = [this](int row) { openGroupRow(row); };
    Edit_Borc = addTotalBox(g, QStringLiteral("Toplam :"));
    Edit_Alacak = addTotalBox(g, QString());
    Edit_Bakiye = addTotalBox(g, QString());
    Btn_Cikis->setText(QStringLiteral("Çık"));
    Btn_Yazdir->setText(QStringLiteral("Yazdir"));
    resize(820, 540);
}

// Button ids start at 0 and group numbers at 1, so id 1 gives group 2. Any other id, also the -1
// of a button group with nothing checked, gives group 1.
int TForm_CariGrupToplamlari::grupNo() const { return RadioGroup_Grup->checkedId() == 1 ? 2 : 1; }

void TForm_CariGrupToplamlari::afterOpen()
{
    const bool ranged = Tarihler.check->isChecked();
    // With the range unticked, two invalid dates are passed, which stand for no date limit
    // whatever the date boxes hold.
    showRows(readAccountGroupTotals(data::reader(), grupNo(), CheckBox_Detay->isChecked(),
                                    ranged ? Tarihler.firstDate() : QDate(), ranged ? Tarihler.lastDate() : QDate()));
}

QString TForm_CariGrupToplamlari::buildTitle()
{
    const auto& options = data::dm().ProgramOptions;
    QString t = QStringLiteral("Cari ") + (grupNo() == 2 ? options.CARIGRUP2TITLE : options.CARIGRUP1TITLE) +
                QStringLiteral(" Toplamları");
    if (Tarihler.check->isChecked())
        t = platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), Tarihler.firstDate()) + QStringLiteral(" - ") +
            platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), Tarihler.lastDate()) +
            QStringLiteral(" Tarihlari Arası ") + t;
    return t;
}

// Hands the detail list the same group number and range as this window's filter has at the click,
// in the order makeCariGrupListe reads them: number, value, first date, last date. Both dates are
// invalid when no range is ticked.
void TForm_CariGrupToplamlari::openGroup(const QString& value)
{
    const bool ranged = Tarihler.check->isChecked();
    shell::open(shell::OpenerId::ShowCariGrupListe, {grupNo(), value, ranged ? Tarihler.firstDate() : QDate(),
                                                     ranged ? Tarihler.lastDate() : QDate()});
}

std::optional<ListReport> TForm_CariGrupToplamlari::printForm() { return TForm_CariGrupToplamQR(*this); }

ListReport TForm_CariGrupToplamQR(const TForm_CariGrupToplamlari& list)
{
    return list.groupForm(QStringLiteral("Cari Grup Toplamları"));
}

QWidget* makeCariGrupToplamlari(const QVariantList&)
{
    auto* w = new TForm_CariGrupToplamlari;
    Form_CariGrupToplamlari = w;
    return w;
}

}  // namespace lists
