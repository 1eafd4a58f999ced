/*
 * Edits two named cost slots in a modal dialog that serves both purchase tracks; the invoiced one
 * adds a VAT rate per slot and a VAT total. The constructor builds the inputs and ends with
 * fill(), which copies the holder into them. While the user types, showFigures recomputes the
 * totals from typed(), which reads the inputs without touching the holder. Only
 * Action_tamamExecute writes back, so leaving in another way keeps the caller's slots unchanged.
 * The holder is kept by reference and must outlive the dialog.
 */
#include "purchases/Unit_AlisFaturasi_Masraf.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/FormKeys.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace purchases {

namespace {
using platform::text::money;
}  // namespace

// The track decides the layout: three grid columns with VAT, two without. The mode is only stored
// for its getter and changes nothing in the dialog.
CostDialog::CostDialog(Track track, CostSlots& holder, int mode, QWidget* parent)
    : QDialog(parent), m_track(track), m_holder(holder), m_mode(mode)
{
    const bool vat = track == Track::Invoiced;
    setObjectName(vat ? QStringLiteral("Form_AlisFaturasi_Masraf") : QStringLiteral("Form_AlisGFaturasi_Masraf"));
    setWindowTitle(QStringLiteral("Masraf Tanımları"));
    setModal(true);

    auto* grid = new QGridLayout;
    auto name = [this] {
        auto* e = new QLineEdit(this);
        e->setMaxLength(16);
        return e;
    };
    // Makes a right-aligned number input. The length limits what can be typed, so a VAT rate with
    // 0 decimals and length 2 goes up to 99.
    auto number = [this](const QString& mask, int decimals, int length) {
        auto* e = new platform::ui::CurrencyEdit(mask, decimals, this);
        e->setEditMaxLength(length);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    E_Masraf1Adi = name();
    E_Masraf2Adi = name();
    CE_Masraf1 = number(QStringLiteral(",0.00"), 2, 12);
    CE_Masraf2 = number(QStringLiteral(",0.00"), 2, 12);
    int c = 0;
    grid->addWidget(new QLabel(QStringLiteral("Masraf Adı"), this), 0, c++);
    // In the order track these pointers and ST_KDV stay null, so code that uses them must test the
    // track or the pointer first.
    if (vat) {
        CE_Masraf1Kdv = number(QStringLiteral(",0"), 0, 2);
        CE_Masraf2Kdv = number(QStringLiteral(",0"), 0, 2);
        grid->addWidget(new QLabel(QStringLiteral("KDV"), this), 0, c++);
    }
    grid->addWidget(new QLabel(vat ? QStringLiteral("Tutarı") : QStringLiteral("Meblag"), this), 0, c++);
    for (int row = 1; row <= 2; ++row) {
        c = 0;
        grid->addWidget(row == 1 ? E_Masraf1Adi : E_Masraf2Adi, row, c++);
        if (vat)
            grid->addWidget(row == 1 ? CE_Masraf1Kdv : CE_Masraf2Kdv, row, c++);
        grid->addWidget(row == 1 ? CE_Masraf1 : CE_Masraf2, row, c++);
    }
    ST_MasrafToplam = new QLabel(this);
    ST_MasrafToplam->setObjectName(QStringLiteral("ST_MasrafToplam"));
    ST_MasrafToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(new QLabel(QStringLiteral("Toplam Masraf :"), this), 3, 0);
    // After the loop c equals the number of columns, so c - 1 is the amount column: 2 with VAT, 1
    // without. The total therefore stands under the amounts.
    grid->addWidget(ST_MasrafToplam, 3, c - 1);
    if (vat) {
        ST_KDV = new QLabel(this);
        ST_KDV->setObjectName(QStringLiteral("ST_KDV"));
        ST_KDV->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(new QLabel(QStringLiteral("Masraf KDV :"), this), 4, 0);
        grid->addWidget(ST_KDV, 4, c - 1);
    }

    using platform::ui::addCommand;
    Action_tamam = addCommand(this, "Action_tamam", QStringLiteral("Tamam"), Qt::Key_F2);
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    Action_Vazgec = addCommand(this, "Action_Vazgec", QStringLiteral("Vazgeç"), Qt::CTRL | Qt::Key_Z);
    BitBtn_Tamam = new QPushButton(Action_tamam->text(), this);
    BitBtn_Cik = new QPushButton(Action_Cik->text(), this);
    BitBtn_Tamam->setAutoDefault(true);   // Enter on it presses it
    BitBtn_Cik->setAutoDefault(false);
    connect(Action_tamam, &QAction::triggered, this, &CostDialog::Action_tamamExecute);
    connect(Action_Cik, &QAction::triggered, this, &QDialog::reject);
    connect(Action_Vazgec, &QAction::triggered, this, &CostDialog::Action_VazgecExecute);
    // The buttons trigger the actions instead of calling the handlers, so a click and the shortcut
    // key take the same path.
    connect(BitBtn_Tamam, &QPushButton::clicked, Action_tamam, &QAction::trigger);
    connect(BitBtn_Cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_Tamam);
    buttons->addWidget(BitBtn_Cik);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(buttons);

    m_keys = new platform::ui::FormKeys(this);
    if (vat) {
        // Enter goes through the inputs slot by slot as they stand on screen and ends on the
        // confirm button, which a further Enter presses.
        m_keys->setEnterOrder({E_Masraf1Adi, CE_Masraf1Kdv, CE_Masraf1, E_Masraf2Adi, CE_Masraf2Kdv, CE_Masraf2,
                               BitBtn_Tamam});
        // The data module may be absent; the focus colour is then not set here.
        if (data::ZELPData)
            m_keys->setFocusColor(platform::ui::fromWindowsColor(data::ZELPData->ProgramOptions.FOCUSEDCOLOR));
    } else {
        m_keys->setEnterOrder({E_Masraf1Adi, CE_Masraf1, E_Masraf2Adi, CE_Masraf2, BitBtn_Tamam});
        m_keys->setFocusColor(QColor());
    }
    for (QLineEdit* e : {E_Masraf1Adi})
        connect(e, &QLineEdit::textEdited, this, &CostDialog::showFigures);
    // The list holds null pointers for the VAT inputs in the order track, hence the test before
    // connecting.
    for (platform::ui::CurrencyEdit* e : {CE_Masraf1, CE_Masraf2, CE_Masraf1Kdv, CE_Masraf2Kdv})
        if (e)
            connect(e, &platform::ui::CurrencyEdit::valueEdited, this, &CostDialog::showFigures);
    // This has to come last, since it writes to the inputs and total labels created above.
    fill();
}

// Builds a fresh set of slots from the inputs, for both the running totals and the final write. In
// the order track the VAT rates keep the values a new CostSlots starts with.
CostSlots CostDialog::typed() const
{
    CostSlots s;
    s[0].adi = E_Masraf1Adi->text().left(16);
    s[1].adi = E_Masraf2Adi->text().left(16);
    s[0].meblag = CE_Masraf1->value();
    s[1].meblag = CE_Masraf2->value();
    if (m_track == Track::Invoiced) {
        s[0].kdv = CE_Masraf1Kdv->value();
        s[1].kdv = CE_Masraf2Kdv->value();
    }
    return s;
}

// Serves the first display and the undo command alike: whatever was typed is replaced by the
// holder's values, which stay as they were until the dialog is confirmed.
void CostDialog::fill()
{
    E_Masraf1Adi->setText(m_holder[0].adi);
    E_Masraf2Adi->setText(m_holder[1].adi);
    CE_Masraf1->setValue(m_holder[0].meblag);
    CE_Masraf2->setValue(m_holder[1].meblag);
    if (m_track == Track::Invoiced) {
        CE_Masraf1Kdv->setValue(m_holder[0].kdv);
        CE_Masraf2Kdv->setValue(m_holder[1].kdv);
    }
    // QLineEdit does not emit textEdited for setText, so the totals are refreshed explicitly after
    // filling.
    showFigures();
}

void CostDialog::showFigures()
{
    const CostSlots s = typed();
    // The total adds the two amounts without VAT: 100 and 50 show 150. The VAT on them has its own
    // label, present only in the invoiced track.
    ST_MasrafToplam->setText(money(s[0].meblag + s[1].meblag));
    if (ST_KDV)
        ST_KDV->setText(money(costVat(s)));
}

void CostDialog::Action_tamamExecute()
{
    // The holder is written before the dialog closes, so the caller finds the new slots as soon as
    // exec() returns.
    m_holder = typed();
    accept();
}

void CostDialog::Action_VazgecExecute() { fill(); }

}  // namespace purchases
