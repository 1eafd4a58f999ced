/*
 * Edits the dealer's details as one form whose inputs are bound to database columns. The
 * constructor makes the inputs from the dealerInputs() list, binds each under its column name in
 * m_fields and fills them from the stored row. "Kayıt" takes the reverse path: it collects the
 * bound values, writes them, and reloads the options before the window closes. Both ways need
 * data::ZELPData; without it the form stays blank and "Kayıt" does nothing.
 */
#include "shell/Unit_BAYI_TANITIM.h"

#include "data/DealerRecords.h"

#include "data/AppOptions.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "shell/RecordDialog.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using platform::db::DbError;
using platform::db::Query;
using data::dealerInputs;
using data::DealerInput;
using data::readDealerDetails;
using data::writeDealerDetails;


TForm_BAYI_TANITIM::TForm_BAYI_TANITIM(QWidget* parent)
    : QDialog(parent), m_fields(std::make_unique<platform::ui::FieldBinder>())
{
    setObjectName(QStringLiteral("Form_BAYI_TANITIM"));
    setWindowTitle(QStringLiteral("Bayi Tanıtım"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* form = new QFormLayout;
    // Takes the object name, caption and binding from the same list entry, so the column name
    // alone decides where a text is read from and saved to.
    auto text = [&](const DealerInput& input, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("DBEdit_") + QLatin1String(input.column));
        e->setMaxLength(maxLength);
        form->addRow(QString::fromUtf8(input.caption), e);
        m_fields->bind(QLatin1String(input.column), e);
        return e;
    };
    // The members are tied to the list by position: 0 to 8 and 10 are texts, 9 is the permit date.
    // An entry inserted into dealerInputs() shifts those after it, and these indices and lengths
    // must then move along.
    DBEdit_BAYI_ADI = text(dealerInputs()[0], 50);
    DBEdit_BAYI_ADRESI = text(dealerInputs()[1], 100);
    DBEdit_BAYI_ILCE = text(dealerInputs()[2], 25);
    DBEdit_BAYI_IL = text(dealerInputs()[3], 25);
    DBEdit_VERGI_DAIRE = text(dealerInputs()[4], 25);
    DBEdit_VERGI_NO = text(dealerInputs()[5], 25);
    DBEdit_TELEFON = text(dealerInputs()[6], 25);
    DBEdit_FAX = text(dealerInputs()[7], 25);
    DBEdit_BAYILIK_IZIN_NO = text(dealerInputs()[8], 25);
    // Built by hand because the helper above makes line edits only. Its place in the sequence
    // keeps the form rows in list order.
    DBDateEdit_BAYILIK_IZIN_TARIH = emptyableDateEdit(this, "DBDateEdit_BAYILIK_IZIN_TARIH");
    form->addRow(QString::fromUtf8(dealerInputs()[9].caption), DBDateEdit_BAYILIK_IZIN_TARIH);
    m_fields->bindDate(QLatin1String(dealerInputs()[9].column), DBDateEdit_BAYILIK_IZIN_TARIH);
    DBEdit_BAYI_MUDUR_ADI = text(dealerInputs()[10], 50);

    const KayitCikis buttons = layOutRecordDialog(this, form);
    BitBtn_Kayit = buttons.kayit;
    BitBtn_Cikis = buttons.cikis;
    connect(BitBtn_Kayit, &QPushButton::clicked, this, &TForm_BAYI_TANITIM::BitBtn_KayitClick);

    // The row as it is now, or an empty new one.
    m_fields->clear();
    // The blanks come before the read, so that a stored row overwrites them. When there is no row
    // or the read fails, the window still opens with blank inputs.
    DBDateEdit_BAYILIK_IZIN_TARIH->setDate(kEmptyDate);
    if (data::ZELPData) {
        try {
            if (const auto row = readDealerDetails(data::ZELPData->ReadTransaction()))
                m_fields->fill(*row);
        } catch (const DbError& e) {
            platform::ui::showDbError(e);
        }
    }
}

// Defined here, where FieldBinder is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TForm_BAYI_TANITIM::~TForm_BAYI_TANITIM() = default;

void TForm_BAYI_TANITIM::BitBtn_KayitClick()
{
    if (!data::ZELPData)
        return;
    try {
        writeDealerDetails(data::ZELPData->IBDatabase_ZELP, m_fields->collect());
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        // Leaves before the reload and accept, so the typed values stay on screen for another try.
        return;
    }
    // Refreshes the copy some windows still show.
    data::ZELPData->LoadOptions();
    platform::ui::showInfo(QStringLiteral("Kayıt İşlemi Yapılmıştır."));
    accept();
}

}  // namespace shell
