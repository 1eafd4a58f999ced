/*
 * Gives the goods lists their firm and group filters and turns the choices into a filter value and
 * a title prefix. The constructor builds the combo boxes and decides how a change is handled,
 * fillHeader renews labels and firms, and goodsFilter and filterPrefix read the boxes at the
 * moment of the call.
 */
#include "lists/MalListesi.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/TurkishChoice.h"
#include "shell/Openers.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace lists {

MalListesi::MalListesi(const QString& windowClass, const QString& caption, bool reloadOnChange)
    : ListWindow(windowClass, caption, Lifecycle::OnDemand)
{
    FirmaSec = new QComboBox(this);
    platform::ui::searchInTurkish(FirmaSec);
    FirmaSec->setObjectName(QStringLiteral("FirmaSec"));
    FirmaSec->setMinimumWidth(180);
    // Row 0 carries no data, so an index above 0 means that a firm is chosen.
    FirmaSec->addItem(kHepsi);
    filterPanel()->addWidget(new QLabel(QStringLiteral("Firma :"), this));
    filterPanel()->addWidget(FirmaSec);
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    Grup1Sec = addLookupCombo(&Label_Grup1, o.MALGRUP1TITLE,
                              [](platform::db::ReadHandle r) { return readGoodsGroupNames(r, 1); });
    Grup2Sec = addLookupCombo(&Label_Grup2, o.MALGRUP2TITLE,
                              [](platform::db::ReadHandle r) { return readGoodsGroupNames(r, 2); });
    Grup1Sec->setObjectName(QStringLiteral("Grup1Sec"));
    Grup2Sec->setObjectName(QStringLiteral("Grup2Sec"));
    if (reloadOnChange) {
        connect(FirmaSec, &QComboBox::currentIndexChanged, this, [this] { inputChanged(FirmaSec, true); });
    } else {
        // The lookup combos list again by themselves; these windows wait.
        for (QComboBox* c : {Grup1Sec, Grup2Sec})
            disconnect(c, nullptr, this, nullptr);
        // These connections have to come after the disconnect, which cuts all signals from the
        // combo to this window and would remove them too.
        for (QComboBox* c : {FirmaSec, Grup1Sec, Grup2Sec})
            connect(c, &QComboBox::currentIndexChanged, this, [this] {
                // Changes made before the window is shown must not start a load.
                if (isVisible())
                    filterChanged();
            });
    }
}

void MalListesi::filterChanged() { reloadWaiting(); }

void MalListesi::fillHeader()
{
    // The group labels from the settings row; the firms again, the choice
    // kept by its number.
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    Label_Grup1->setText(o.MALGRUP1TITLE);
    Label_Grup2->setText(o.MALGRUP2TITLE);
    const QVariant chosen = FirmaSec->currentData();
    // Clearing and refilling moves the current index; unblocked, that would set off a reload from
    // inside the header fill.
    const QSignalBlocker block(FirmaSec);
    FirmaSec->clear();
    FirmaSec->addItem(kHepsi);
    for (const FirmChoice& f : readGoodsFirms(data::ZELPData->ReadTransaction()))
        FirmaSec->addItem(f.adi, f.recordNo);
    // A firm no longer in the list gives -1 from findData and falls back to row 0.
    const int at = chosen.isValid() ? FirmaSec->findData(chosen) : 0;
    FirmaSec->setCurrentIndex(at < 0 ? 0 : at);
}

GoodsFilter MalListesi::goodsFilter() const
{
    return {FirmaSec->currentIndex() > 0 ? FirmaSec->currentData() : QVariant(), Grup1Sec->currentText(),
            Grup2Sec->currentText()};
}

QString MalListesi::filterPrefix(bool joinFirstGroup) const
{
    return goodsFilterPrefix(FirmaSec->currentIndex() > 0 ? FirmaSec->currentText() : QString(),
                             Grup1Sec->currentText(), Grup2Sec->currentText(), joinFirstGroup);
}

int openMalDetay(int malRecordNo)
{
    shell::open(shell::OpenerId::ShowMalDetay, {malRecordNo});
    return 0;
}

}  // namespace lists
