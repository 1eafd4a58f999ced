/*
 * Lists the single accounts behind one group value with their debits, credits and balances. The
 * factory stores group number, value and dates in public fields after construction, so the
 * constructor only builds grid and boxes and afterOpen is the first place that uses them. The rows
 * then go to the base class, which fills the grid and the three total boxes; the print form reads
 * those boxes back.
 */
#include "lists/Unit_CariGrupListe.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lists {

using platform::report::ListReport;

TForm_CariGrupListe::TForm_CariGrupListe()
    : CariGrupPenceresi(QStringLiteral("TForm_CariGrupListe"), QStringLiteral("Cari Grup Detay Toplamları"), false)
{
    ListGrid& g = addGrid({{.field = "GrupAdi", .title = "GrupAdi", .width = 260},
                           {.field = "Borc", .title = "Borc", .width = 120, .displayFormat = ",0.00", .tag = 1},
                           {.field = "Alacak", .title = "Alacak", .width = 120, .displayFormat = ",0.00", .tag = 1},
                           {.field = "Bakiye", .title = "Bakiye", .width = 130, .alignment = Qt::AlignRight}});
    // One label heads the amounts, held apart by its spaces only. It goes in at index 0, above the
    // grid, and the cast needs the page's layout to be a QVBoxLayout.
    auto* headings = new QLabel(QStringLiteral("BORÇ          ALACAK          BAKİYE"), g.page);
    headings->setAlignment(Qt::AlignRight);
    static_cast<QVBoxLayout*>(g.page->layout())->insertWidget(0, headings);
    g.inMemory = true;
    g.rowDrillDown = [this](int row) { openGroupRow(row); };
    Edit_Borc = addTotalBox(g, QStringLiteral("Toplam :"));
    Edit_Alacak = addTotalBox(g, QString());
    Edit_Bakiye = addTotalBox(g, QString());
    Btn_Cikis->setText(QStringLiteral("Çık"));
    resize(720, 500);
}

// Without the true, showRows would add up only Tur 1 rows and leave the account rows (Tur 2) out
// of the boxes.
void TForm_CariGrupListe::afterOpen()
{
    // Every row is an account; the totals run over all of them.
    showRows(readAccountGroupDetail(data::reader(), Seviye, Grup, IlkTarih, SonTarih), true);
}

QString TForm_CariGrupListe::buildTitle()
{
    QString t = Grup + QStringLiteral(" Grubuna Ait Carilerin Bakiye Listesi");
    // Only the first date decides whether the range is put before the title; an invalid one means
    // the list has no range.
    if (IlkTarih.isValid())
        t = platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), IlkTarih) + QStringLiteral(" - ") +
            platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), SonTarih) +
            QStringLiteral(" Tarihlari Arası ") + t;
    return t;
}

std::optional<ListReport> TForm_CariGrupListe::printForm() { return TForm_CariGrupListeQR(*this); }

ListReport TForm_CariGrupListeQR(const TForm_CariGrupListe& list)
{
    return list.groupForm(QStringLiteral("Cari Grup Detay Liste"));
}

// A missing argument becomes a default QVariant: the group number then turns into 0, not the
// field's initial 1, and a missing date is invalid, which means no range.
QWidget* makeCariGrupListe(const QVariantList& args)
{
    auto* w = new TForm_CariGrupListe;
    w->Seviye = args.value(0).toInt();
    w->Grup = args.value(1).toString();
    w->IlkTarih = args.value(2).toDate();
    w->SonTarih = args.value(3).toDate();
    return w;
}

}  // namespace lists
