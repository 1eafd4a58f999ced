#include "details/CreditBalanceBox.h"

#include <QLabel>

namespace details {

void showCreditBalance(QLabel* box, double amount, bool credit)
{
    box->setText(creditBalanceText(amount, credit));
    QPalette p = box->palette();
    p.setColor(QPalette::Window, credit ? QColor(255, 0, 0) : QColor(174, 208, 183));
    p.setColor(QPalette::WindowText, credit ? QColor(255, 255, 255) : QColor(0, 0, 0));
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

}  // namespace details
