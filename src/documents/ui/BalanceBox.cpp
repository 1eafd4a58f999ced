/*
 * Puts a worded balance into a label and marks its side by colour, through the label's palette.
 */
#include "documents/ui/BalanceBox.h"

#include <QApplication>
#include <QLabel>

namespace documents {

void showBalance(QLabel* box, const BalanceText& balance)
{
    box->setText(balance.text);
    // Starts from the application's palette, not the label's current one, so a label that showed a
    // credit before loses the red when the next balance is none.
    QPalette p = QApplication::palette(box);
    if (balance.side == BalanceSide::Credit) {
        p.setColor(QPalette::Window, QColor(255, 0, 0));
        p.setColor(QPalette::WindowText, QColor(255, 255, 255));
    }
    box->setPalette(p);
    box->setAutoFillBackground(balance.side == BalanceSide::Credit);
}

void showMarkedBalance(QLabel* box, const BalanceText& balance)
{
    box->setText(balance.text);
    QPalette p = QApplication::palette(box);
    p.setColor(QPalette::Window, balance.side == BalanceSide::Credit ? QColor(255, 0, 0) : QColor(0, 0, 255));
    p.setColor(QPalette::WindowText, QColor(255, 255, 255));
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

}  // namespace documents
