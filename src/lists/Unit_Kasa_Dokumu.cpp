/*
 * Reads the carry-over and the lines of one cash account, adds them up in memory and shows them in
 * a grid with total boxes. The constructor builds the widgets first, because afterOpen writes
 * straight into them on each load. afterOpen also leaves the lines in m_lines, which openMovement
 * uses to find the movement behind a grid row, so grid and vector must keep the same order. The
 * print takes its figures from the text of the boxes and so repeats the last load instead of
 * computing again.
 */
#include "lists/Unit_Kasa_Dokumu.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "lists/Unit_Cari_Islem_Dokumu.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "shell/Openers.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace lists {

using data::CariIslemKind;
using platform::report::Align;
using platform::report::ListReport;
using platform::text::FormatDateTime;
using platform::text::money;

// Turns null by itself when the window is deleted, so test it before use. It holds the window made
// last by makeKasaDokumu.
QPointer<TForm_Kasa_Dokumu> Form_Kasa_Dokumu;

namespace kasadokumu {

const QString kTutar = QStringLiteral(",0.00");
// The order must match the values pushed for each row in afterOpen, since values and names are
// paired by position. REC_COD has no grid column.
const QStringList kFields = {"FIS_NO", "TARIH", "EVRAK_NO", "CARI_ADI", "ACIKLAM", "BORC", "ALACAK", "REC_COD"};

// Sizes the box for the widest amount, so the carry-over boxes have room for any figure of that
// format.
QLineEdit* box(QWidget* parent) { return figureBox(parent, widestTotal(TotalFormat::Amount)); }

}  // namespace kasadokumu

TForm_Kasa_Dokumu::TForm_Kasa_Dokumu()
    : ListWindow(QStringLiteral("TForm_Kasa_Dokumu"), QStringLiteral("Kasa Dökümü"), Lifecycle::OnDemand)
{
    listAgainAfterWrites();
    Tarihler = addDateRange(false);
    Label_Devir = new QLabel(QStringLiteral(" Devir :"), this);
    filterPanel()->addWidget(Label_Devir);
    Edit_DevirBorc = kasadokumu::box(this);
    Edit_DevirAlacak = kasadokumu::box(this);
    filterPanel()->addWidget(Edit_DevirBorc);
    filterPanel()->addWidget(Edit_DevirAlacak);

    ListGrid& g = addGrid({{.field = "FIS_NO", .title = "Fiş No", .width = 60},
                           {.field = "TARIH", .title = "Tarih", .width = 75},
                           {.field = "EVRAK_NO", .title = "Evrak No", .width = 90},
                           {.field = "CARI_ADI", .title = "Cari Adı", .width = 180},
                           {.field = "ACIKLAM", .title = "Açıklama", .width = 220},
                           {.field = "BORC", .title = "TAHSILAT", .width = 100, .displayFormat = kasadokumu::kTutar,
                            .tag = 1},
                           {.field = "ALACAK", .title = "TEDİYAT", .width = 100,
                            .displayFormat = kasadokumu::kTutar}});
    // The rows come from afterOpen through setRows; buildStatements is empty, so no statement
    // fills this grid.
    g.inMemory = true;
    // The row index is handed over rather than a record number, because the window to open depends
    // on the kind of movement, which openMovement looks up in m_lines.
    g.rowDrillDown = [this](int row) { openMovement(row); };
    // What the opened collection changed shows at once.
    g.reloadAfterDrillDown = true;
    Edit_GunlukBorc = addTotalBox(g, QStringLiteral("Günlük Toplam :"));
    Edit_GunlukAlacak = addTotalBox(g, QString());
    Edit_GenelBorc = addTotalBox(g, QStringLiteral("Genel Toplam :"));
    Edit_GenelAlacak = addTotalBox(g, QString());
    Edit_GenelBakiye = addTotalBox(g, QStringLiteral("Genel Bakiye :"));
    resize(1000, 520);
}

// Puts the carry-over on one side only, lists the lines, then derives the general totals from
// both. The whole result is rebuilt on each call, so nothing is added to figures of an earlier
// load.
void TForm_Kasa_Dokumu::afterOpen()
{
    const int kasa = data::dm().AppSettings.KasaCariRECORDNO;
    const QDate first = Tarihler.firstDate();
    const Carryover devir = readCarryover(data::reader(), kasa, first);
    const double d = devir.balance();
    // The sign is judged in cents, so a rounding remainder below zero does not move the carry-over
    // to the payment side. Zero counts as the debit side.
    const bool debitSide = platform::text::compareCents(d, 0) >= 0;
    Edit_DevirBorc->setText(debitSide ? money(d) : QStringLiteral("0"));
    Edit_DevirAlacak->setText(debitSide ? QStringLiteral("0") : money(-d));
    const bool zero = platform::text::compareCents(d, 0) == 0;
    // The date is shown only when there is an amount to carry and a last movement to date it by.
    Label_Devir->setText(zero || !devir.lastDate.isValid()
                             ? QStringLiteral(" Devir :")
                             : FormatDateTime(QStringLiteral("dd-mm-yyyy"), devir.lastDate) +
                                   QStringLiteral(" den Devir :"));

    // Must be assigned together with the grid rows below: openMovement indexes this vector by grid
    // row.
    m_lines = readStatementLines(data::reader(), kasa, first, Tarihler.lastDate(), false);
    double borc = 0, alacak = 0;
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(m_lines.size());
    for (const StatementLine& l : m_lines) {
        borc += l.BORC;
        alacak += l.ALACAK;
        // The number shown under FIS_NO is slipNo, while openMovement passes the line's own
        // FIS_NO. The two are separate members and must not be swapped.
        rows.push_back({l.slipNo, l.TARIH, l.EVRAK_NO, l.CARI_ADI, l.ACIKLAMA, l.BORC, l.ALACAK, l.REC_COD});
    }
    grid().model->setRows(kasadokumu::kFields, std::move(rows));
    Edit_GunlukBorc->setText(money(borc));
    Edit_GunlukAlacak->setText(money(alacak));
    // The carry-over joins the side it was shown on, with its sign turned for payments. With d =
    // -250, collections of 100 and payments of 40, the totals are 100 and 290; the balance box
    // shows 190 and GenelBakiyeEksi becomes true.
    const double genelBorc = debitSide ? d + borc : borc;
    const double genelAlacak = debitSide ? alacak : -d + alacak;
    Edit_GenelBorc->setText(money(genelBorc));
    Edit_GenelAlacak->setText(money(genelAlacak));
    // Rounded to cents before the sign is dropped, since the difference of two double sums can
    // carry a tiny remainder.
    Edit_GenelBakiye->setText(money(std::fabs(platform::text::roundCents(genelBorc - genelAlacak))));
    GenelBakiyeEksi = platform::text::compareCents(genelBorc, genelAlacak) < 0;
    paintBalanceBox(Edit_GenelBakiye, GenelBakiyeEksi);
}

// Gives a range when the two dates differ and a single date when they are equal.
QString TForm_Kasa_Dokumu::buildTitle()
{
    const QString fmt = QStringLiteral("dd-mm-yyyy");
    if (Tarihler.firstDate() != Tarihler.lastDate())
        return FormatDateTime(fmt, Tarihler.firstDate()) + QStringLiteral(" - ") +
               FormatDateTime(fmt, Tarihler.lastDate()) + QStringLiteral(" tarihleri kasa dökümü ");
    return FormatDateTime(fmt, Tarihler.firstDate()) + QStringLiteral(" tarihli kasa dökümü ");
}

bool TForm_Kasa_Dokumu::event(QEvent* e)
{
    // The base class handles the event first, and its answer is returned unchanged; the reload is
    // an addition, not a replacement.
    const bool handled = ListWindow::event(e);
    // An activation that arrives while the window is hidden does not start a load.
    if (e->type() == QEvent::WindowActivate && isVisible())
        FormShow();
    return handled;
}

void TForm_Kasa_Dokumu::openMovement(int row)
{
    // Covers an empty list and a row index left over from a longer one.
    if (row < 0 || row >= int(m_lines.size()))
        return;
    const StatementLine& l = m_lines[size_t(row)];
    // Both kinds open the same window and differ in the second argument, 1 for the collection and
    // 2 for its expense. Other kinds of movement open nothing.
    if (l.REC_COD == int(CariIslemKind::PaperCollected))
        shell::open(shell::OpenerId::ShowCekSenetTahsilatDetay, {l.FIS_NO, 1});
    else if (l.REC_COD == int(CariIslemKind::PaperCollectionExpense))
        shell::open(shell::OpenerId::ShowCekSenetTahsilatDetay, {l.FIS_NO, 2});
}

std::optional<ListReport> TForm_Kasa_Dokumu::printForm() { return TForm_KasaDokumuQR(*this); }

// Needs a list that has been loaded, because the carry-over line, totals and balance are copied
// from its label and boxes. The column fields must be names from kFields.
ListReport TForm_KasaDokumuQR(const TForm_Kasa_Dokumu& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.headerLines = {list.Label_Devir->text() + QStringLiteral("  ") + list.Edit_DevirBorc->text() +
                     QStringLiteral("  ") + list.Edit_DevirAlacak->text()};
    r.columns = {{"Fiş  No", "FIS_NO", 12, Align::Right},
                 {"Fiş  Tarih", "TARIH", 18},
                 {.title = "Evrak No", .field = "EVRAK_NO", .width = 18, .codeLength = data::kEvrakNoLength},
                 {.title = "Cari Adi", .field = "CARI_ADI", .width = 36, .wordLength = data::kNameWordLength},
                 {"Açıklama", "ACIKLAM", 40},
                 {"TAHSİLAT", "BORC", 22, Align::Right, kasadokumu::kTutar},
                 {"TEDİYAT", "ALACAK", 22, Align::Right, kasadokumu::kTutar}};
    r.font.pointSize = 7;
    r.summaryLabel = QStringLiteral("Günlük Toplam :");
    r.totals = {{"BORC", list.Edit_GunlukBorc->text()}, {"ALACAK", list.Edit_GunlukAlacak->text()}};
    // The window tells a negative balance by its colour; paper has its sign.
    r.summaryLines = {QStringLiteral("Devreden Bakiye : ") + (list.GenelBakiyeEksi ? QStringLiteral("-") : QString())
                          + list.Edit_GenelBakiye->text(),
                      QStringLiteral("Genel Toplam : ") + list.Edit_GenelBorc->text() + QStringLiteral("   ") +
                          list.Edit_GenelAlacak->text()};
    return r;
}

// The arguments are ignored, as the account comes from the settings. Calling it again makes
// another window and moves Form_Kasa_Dokumu to that one.
QWidget* makeKasaDokumu(const QVariantList&)
{
    auto* w = new TForm_Kasa_Dokumu;
    Form_Kasa_Dokumu = w;
    return w;
}

}  // namespace lists
