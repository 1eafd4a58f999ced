/*
 * Builds and reads the inputs, grids and total rows that the sale detail windows share, and shows
 * their questions and results. A slip's header makes a round trip: makeSlipHeaderInputs creates
 * the widgets, fill loads a saved header into them, and edited copies them back over a header the
 * caller passes in. A grid starts empty from lineGrid and takes its texts through setCell, which
 * widens the columns as they arrive. The rights test and the crop list go through the shared
 * data::ZELPData, which must exist before either is used.
 */
#include "documents/ui/DetailWindow.h"
#include "documents/engine/SlipInputReads.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/DbErrors.h"
#include "shell/Openers.h"

#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TurkishChoice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace documents::detailwindow {

namespace {

using platform::db::kZeroDate;

}  // namespace

using platform::ui::MsgButton;
using platform::ui::MsgKind;

QDateEdit* dateEdit(QWidget* parent)
{
    return new platform::ui::DateEdit(parent);
}

// The input's minimum date stands for blank and comes back as a null QDate. setValue does the
// reverse with kZeroDate, so the round trip holds only while that date is the input's minimum.
QDate valueOf(const QDateEdit* e) { return e->date() == e->minimumDate() ? QDate() : e->date(); }

void setValue(QDateEdit* e, const QDate& d) { e->setDate(d.isValid() ? d : kZeroDate); }

SlipHeaderInputs makeSlipHeaderInputs(QWidget* parent)
{
    SlipHeaderInputs in;
    in.fisTarihi = dateEdit(parent);
    in.aciklama = new QLineEdit(parent);
    in.aciklama->setMaxLength(128);
    in.tarlaTur = new QComboBox(parent);
    // The order of these items is the stored value: TARLA_TUR is saved as the index, so a saved 1
    // shows "Açık Tarla". Reordering them, or inserting one before the end, would change what
    // saved slips mean.
    in.tarlaTur->addItems({QStringLiteral("Kapalı Sera"), QStringLiteral("Açık Tarla"), QStringLiteral("Açık Ağaç"),
                           QStringLiteral("Kapalı Depo")});
    in.urun = new QComboBox(parent);
    // Must come before the lineEdit() call below, which gives null for a combo box that is not
    // editable.
    in.urun->setEditable(true);
    platform::ui::searchInTurkish(in.urun);
    in.urun->lineEdit()->setMaxLength(24);
    in.alan = new platform::ui::CurrencyEdit(QStringLiteral(",0.##"), 2, parent);
    in.receteTarih = dateEdit(parent);
    in.receteNo = new QLineEdit(parent);
    in.receteNo->setMaxLength(15);
    in.receteMuhendis = new QLineEdit(parent);
    in.receteMuhendis->setMaxLength(40);
    in.recete = new QGroupBox(QStringLiteral("Reçete Bilgisi "), parent);
    auto* rl = new QHBoxLayout(in.recete);
    rl->addWidget(new QLabel(QStringLiteral("Tarih"), in.recete));
    // The layout belongs to the group box, so adding the three inputs moves them from parent into
    // it.
    rl->addWidget(in.receteTarih);
    rl->addWidget(new QLabel(QStringLiteral("No"), in.recete));
    rl->addWidget(in.receteNo);
    rl->addWidget(new QLabel(QStringLiteral("Dnsmn"), in.recete));
    rl->addWidget(in.receteMuhendis);
    return in;
}

void SlipHeaderInputs::fill(const SavedSlipHeader& h) const
{
    setValue(fisTarihi, h.FISTARIHI);
    aciklama->setText(h.ACIKLAMA);
    tarlaTur->setCurrentIndex(h.TARLA_TUR);
    // Set as text, not by index, so a saved crop that is no longer in the list still shows.
    urun->setEditText(h.URUN);
    alan->setValue(h.ALAN);
    setValue(receteTarih, h.RECETE_TARIH);
    receteNo->setText(h.RECETE_NO);
    receteMuhendis->setText(h.RECETE_MUHENDIS);
}

SavedSlipHeader SlipHeaderInputs::edited(SavedSlipHeader h) const
{
    if (const QDate d = valueOf(fisTarihi); d.isValid())
        h.FISTARIHI = d;
    h.ACIKLAMA = aciklama->text();
    h.URUN = urun->currentText();
    h.TARLA_TUR = tarlaTur->currentIndex();
    h.ALAN = alan->value();
    // Unlike the slip's own date, a blank prescription date is taken over as null; that is how the
    // user clears it.
    h.RECETE_TARIH = valueOf(receteTarih);
    h.RECETE_NO = receteNo->text();
    h.RECETE_MUHENDIS = receteMuhendis->text();
    return h;
}

// Call it once and before fill: addItems appends, and the first item added to an empty combo box
// becomes current, which would replace a crop name already shown.
void SlipHeaderInputs::readCrops() const
{
    try {
        urun->addItems(documents::readCropNames(data::ZELPData->ReadTransaction()));
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

QWidget* totalsRow(QWidget* parent, const std::vector<std::pair<QString, QLineEdit*>>& totals)
{
    auto* row = new QWidget(parent);
    auto* flow = new platform::ui::FlowLayout(row);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setAlignment(Qt::AlignRight);
    for (const auto& [title, box] : totals) {
        // A title stays beside its box when the row wraps.
        auto* pair = new QWidget(row);
        auto* both = new QHBoxLayout(pair);
        both->setContentsMargins(0, 0, 0, 0);
        both->addWidget(new QLabel(title, pair));
        // The caller's box is moved into the row here, so it is destroyed with the row.
        box->setParent(pair);
        box->setAlignment(Qt::AlignRight);
        both->addWidget(box);
        flow->addWidget(pair);
    }
    return row;
}

QTableWidget* lineGrid(QWidget* parent, const QStringList& titles)
{
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    platform::ui::fitColumnTitles(grid);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line a row: a text never wraps into a row too short for it, its
    // column is widened to it instead (setCell).
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    return grid;
}

void setCell(QTableWidget* grid, int row, int col, const QString& text, bool right)
{
    auto* item = new QTableWidgetItem(text);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, col, item);
    // A goods name reads whole as well as a figure.
    if (const int needed = platform::ui::cellWidth(grid, text); needed > grid->columnWidth(col)) {
        // Columns only grow: at a width of 80, a text needing 120 widens the column to 120, and a
        // later one needing 60 leaves it there. The window is fitted again only after such a
        // change.
        grid->setColumnWidth(col, needed);
        platform::ui::fitAgain(grid->window());
    }
}

bool granted(const char* flag, const QString& refusal)
{
    if (data::ZELPData->Options.flag(QLatin1String(flag)))
        return true;
    shell::announceRefusal(refusal);
    return false;
}

bool yes(const QString& text, MsgKind kind)
{
    // An answer other than Yes counts as a refusal.
    return platform::ui::messageDlg(text, kind, MsgButton::Yes | MsgButton::No) == MsgButton::Yes;
}

void tell(const QString& text, MsgKind kind)
{
    platform::ui::messageDlg(text, kind, unsigned(MsgButton::Ok));
}

bool showOutcome(const data::Outcome& outcome, QWidget* parent)
{
    for (const data::Check& c : outcome.told)
        platform::ui::showMessage(data::messageOf(c), parent);
    if (outcome.check)
        platform::ui::showMessage(data::messageOf(*outcome.check), parent);
    // The engine's error is held back when a message has already been shown, unless it has a
    // message of its own. One told check and an error without its own message give one box; the
    // same error alone is shown.
    const bool toldAny = !outcome.told.empty() || outcome.check;
    if (outcome.error && (!toldAny || platform::ui::hasOwnMessage(*outcome.error)))
        platform::ui::showDbError(*outcome.error);
    return outcome.written();
}

}  // namespace documents::detailwindow
