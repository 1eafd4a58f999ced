/*
 * Swaps a list's grid for a small options form and back. Button E toggles the two, while take
 * copies the controls into m_taken and brings the grid back. Edits in the controls therefore
 * change nothing in options until take is called.
 */
#include "lists/BalanceOptionsPanel.h"

#include "lists/frame/ListWindow.h"
#include "platform/ui/CurrencyEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lists {

BalanceOptionsPanel::BalanceOptionsPanel(QWidget* page) : QObject(page)
{
    auto* bar = new QHBoxLayout;
    Btn_E = new QPushButton(QStringLiteral("E"), page);
    Btn_E->setFixedWidth(24);
    bar->addWidget(Btn_E);
    bar->addStretch(1);
    // The cast is unchecked: the page must already have a QVBoxLayout.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(bar);
    Panel = new QWidget(page);
    auto* form = new QFormLayout(Panel);
    CE_LIMIT = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, Panel);
    CE_LIMIT->setNegativeAllowed(true);   // a balance in credit is below zero
    CB_BAKIYE = new QCheckBox(QStringLiteral("Bakiyeye Göre Listele "), Panel);
    CB_BAKIYE_2 = new QCheckBox(QStringLiteral("Bakiyesi Sıfır Olanları Listeleme "), Panel);
    CB_BAKIYE_2->setChecked(true);
    Btn_Listele = new QPushButton(QStringLiteral("Listele"), Panel);
    form->addRow(QStringLiteral("Alt Bakiye Limiti :"), CE_LIMIT);
    form->addRow(CB_BAKIYE);
    form->addRow(CB_BAKIYE_2);
    form->addRow(Btn_Listele);
    static_cast<QVBoxLayout*>(page->layout())->addWidget(Panel, 1);
    Panel->hide();
}

void BalanceOptionsPanel::attach(ListGrid& grid)
{
    m_grid = &grid;
    // Panel and grid are always set to opposite states, so one of them fills the page. Leaving
    // through E keeps the edits but does not apply them.
    connect(Btn_E, &QPushButton::clicked, this, [this] {
        const bool show = !Panel->isVisible();
        Panel->setVisible(show);
        m_grid->grid->setVisible(!show);
    });
}

BalanceOptions BalanceOptionsPanel::options() const
{
    return m_applied ? m_taken : BalanceOptions{};
}

void BalanceOptionsPanel::take()
{
    Panel->hide();
    if (m_grid)
        m_grid->grid->show();
    m_applied = true;
    // The values are matched by position: hide zero balances, lower limit, list by balance. The
    // order must follow the fields of BalanceOptions.
    m_taken = {CB_BAKIYE_2->isChecked(), CE_LIMIT->value(), CB_BAKIYE->isChecked()};
}

}  // namespace lists
