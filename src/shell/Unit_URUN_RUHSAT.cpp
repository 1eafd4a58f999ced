/*
 * Shows one goods item's registration data for editing and saves it back under the guard of a
 * change stamp. Showing the dialog reads the item by RecordNo, fills the labels and inputs and
 * keeps the stamp in m_stamp; the save button collects the inputs and passes them on with that
 * stamp. An empty m_stamp means that no item was loaded, and then nothing can be saved. RecordNo
 * is read at show and again on saving, so it must not change in between, or the stamp would belong
 * to another item.
 */
#include "shell/Unit_URUN_RUHSAT.h"

#include "platform/db/UnitOfWork.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "shell/RecordDialog.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using platform::db::DbError;
using platform::db::Query;
using data::readUrunRuhsat;
using data::UrunRuhsat;
using data::UrunRuhsatGoods;
using data::writeUrunRuhsat;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

QPointer<TFRM_URUN_RUHSAT> FRM_URUN_RUHSAT;


TFRM_URUN_RUHSAT::TFRM_URUN_RUHSAT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRM_URUN_RUHSAT"));
    setWindowTitle(QStringLiteral("Ürün Ruhsat Bilgileri"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // The length limit stops the user from typing more than maxLength characters; it has to stay
    // in step with what the column behind the input can hold.
    auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        return e;
    };
    DBText_ADI = label("DBText_ADI");
    DBText_BARKOD = label("DBText_BARKOD");
    DBText_GRUP1 = label("DBText_GRUP1");
    DBText_AMBALAJI = label("DBText_AMBALAJI");
    DBEdit_RUHSAT_FIRMASI = edit("DBEdit_RUHSAT_FIRMASI", 48);
    DBEdit_RUHSAT_NUMARASI = edit("DBEdit_RUHSAT_NUMARASI", 30);
    DBDateEdit_RUHSAT_TARIHI = emptyableDateEdit(this, "DBDateEdit_RUHSAT_TARIHI");
    DBEdit_ETKILIMADDE = edit("DBEdit_ETKILIMADDE", 150);
    DBEdit_FORMULASYON = edit("DBEdit_FORMULASYON", 24);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("İlaç Adı :"), DBText_ADI);
    form->addRow(QStringLiteral("Barkod :"), DBText_BARKOD);
    form->addRow(QStringLiteral("Grup :"), DBText_GRUP1);
    form->addRow(QStringLiteral("Ambalajı :"), DBText_AMBALAJI);
    form->addRow(QStringLiteral("Ürün Sahibi Firma :"), DBEdit_RUHSAT_FIRMASI);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(DBEdit_RUHSAT_NUMARASI, 1);
    numberRow->addWidget(DBDateEdit_RUHSAT_TARIHI);
    form->addRow(QStringLiteral("Ruhsat No ve Tarihi :"), numberRow);
    form->addRow(QStringLiteral("Aktif Madde Adı ve Miktar :"), DBEdit_ETKILIMADDE);
    form->addRow(QStringLiteral("Formülasyonu :"), DBEdit_FORMULASYON);

    const KayitCikis buttons = layOutRecordDialog(this, form);
    BitBtn_Kayit = buttons.kayit;
    BitBtn_Cikis = buttons.cikis;
    connect(BitBtn_Kayit, &QPushButton::clicked, this, &TFRM_URUN_RUHSAT::BitBtn_KayitClick);
}

// The global may already point to a newer window, because a closed dialog is deleted later, from
// the event loop. The comparison makes sure that a late destructor clears only its own entry.
TFRM_URUN_RUHSAT::~TFRM_URUN_RUHSAT()
{
    if (FRM_URUN_RUHSAT == this)
        FRM_URUN_RUHSAT = nullptr;
}

void TFRM_URUN_RUHSAT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cleared before the read, so that a failed or empty read cannot leave the stamp of an earlier
    // show behind for BitBtn_KayitClick().
    m_stamp.reset();
    std::optional<UrunRuhsatGoods> g;
    if (data::ZELPData) {
        try {
            g = readUrunRuhsat(data::ZELPData->ReadTransaction(), RecordNo);
        } catch (const DbError& e) {
            platform::ui::showDbError(e);
        }
    }
    // A goods row not found: nothing to edit, nothing to save.
    BitBtn_Kayit->setEnabled(g.has_value());
    // Reached both when no row was found and after a database error; the inputs keep what they
    // held.
    if (!g)
        return;
    m_stamp = g->stamp;
    DBText_ADI->setText(g->ADI);
    DBText_BARKOD->setText(g->BARKOD);
    DBText_GRUP1->setText(g->GRUP1);
    DBText_AMBALAJI->setText(g->AMBALAJI);
    DBEdit_RUHSAT_FIRMASI->setText(g->ruhsat.RUHSAT_FIRMASI);
    DBEdit_RUHSAT_NUMARASI->setText(g->ruhsat.RUHSAT_NUMARASI);
    // A QDateEdit cannot hold an invalid date, so a missing one is shown as kEmptyDate. The save
    // turns it back.
    DBDateEdit_RUHSAT_TARIHI->setDate(g->ruhsat.RUHSAT_TARIHI.isValid() ? g->ruhsat.RUHSAT_TARIHI : kEmptyDate);
    DBEdit_ETKILIMADDE->setText(g->ruhsat.ETKILIMADDE);
    DBEdit_FORMULASYON->setText(g->ruhsat.FORMULASYON);
}

void TFRM_URUN_RUHSAT::BitBtn_KayitClick()
{
    if (!data::ZELPData || !m_stamp)
        return;
    UrunRuhsat v;
    v.RUHSAT_FIRMASI = DBEdit_RUHSAT_FIRMASI->text();
    v.RUHSAT_NUMARASI = DBEdit_RUHSAT_NUMARASI->text();
    // The reverse of the step at show: kEmptyDate, or a date before it, counts as no date, and
    // v.RUHSAT_TARIHI keeps its initial value.
    if (DBDateEdit_RUHSAT_TARIHI->date() > kEmptyDate)
        v.RUHSAT_TARIHI = DBDateEdit_RUHSAT_TARIHI->date();
    v.ETKILIMADDE = DBEdit_ETKILIMADDE->text();
    v.FORMULASYON = DBEdit_FORMULASYON->text();
    try {
        const data::Outcome out = writeUrunRuhsat(*data::ZELPData, RecordNo, *m_stamp, v);
        // A refusal comes back as a result, not as an exception. The text and help number come
        // from out.check, and the early return keeps the dialog open with the user's input.
        if (!out.written()) {
            platform::ui::messageDlg(out.check->text, MsgKind::Error, MsgButton::Ok | MsgButton::Help,
                                     out.check->helpContext);
            return;
        }
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    platform::ui::showInfo(QStringLiteral("Kayıt İşlemi Yapılmıştır."));
    // Reached only after a successful write. With WA_DeleteOnClose, accept() also has the dialog
    // deleted, so nothing should follow it here.
    accept();
}

}  // namespace shell
