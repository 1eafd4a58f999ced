#include "details/CreditBalanceBox.h"

#include "platform/ui/Colors.h"

#include <QLabel>

namespace details {

void showCreditBalance(QLabel* box, double amount, bool credit)
{
    box->setText(creditBalanceText(amount, credit));
    platform::ui::paintBox(box, credit ? QColor(255, 0, 0) : QColor(174, 208, 183),
                           credit ? QColor(255, 255, 255) : QColor(0, 0, 0));
}

}  // namespace details
