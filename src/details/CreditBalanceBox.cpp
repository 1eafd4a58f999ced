#include "details/CreditBalanceBox.h"

#include "platform/db/Database.h"
#include "platform/text/Format.h"

#include <QLabel>

namespace details {

AccountBalance readAccountBalance(platform::db::ReadHandle reader, int cariRecordNo)
{
    platform::db::Query q(reader, QStringLiteral("SELECT C_BORC, C_ALACAK, C_BAKIYE, C_B_A FROM CARIBAKIYE(:CariREC)"));
    q.bind(QStringLiteral("CariREC"), cariRecordNo);
    q.exec();
    AccountBalance b;
    if (!q.eof()) {
        b.borc = q.asDouble("C_BORC");
        b.alacak = q.asDouble("C_ALACAK");
        b.bakiye = q.asDouble("C_BAKIYE");
        b.credit = q.asString("C_B_A") == QLatin1String("A");
    }
    return b;
}

QString creditBalanceText(double amount, bool credit)
{
    const QString text = platform::text::Format(QStringLiteral("%0.2n"), {amount});
    return credit ? QStringLiteral("(A) ") + text : text;
}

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
