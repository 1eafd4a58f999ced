#pragma once
// The inputs the cash, bank and free movement windows share: the account
// choice over the general accounts, the amount box whose "+" multiplies by
// 1000, balance labels that open a statement when clicked, and the
// statement itself through the main window's opener.
#include "collections/engine/AccountMovements.h"

#include <QObject>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform::ui {
class CurrencyEdit;
}

namespace collections {

// A choice of accounts; `except` (the cash box, or 0) is left out.  No
// account is chosen afterwards.
void fillAccountChoice(QComboBox* box, const std::vector<AccountChoice>& accounts, int except = 0);
// The chosen account's number, 0 when none is chosen.
int chosenAccount(const QComboBox* box);
// Chooses the account (none for a number not offered).
void chooseAccount(QComboBox* box, int account);

// The amount box: ",0.00 YTL", "+" multiplies by 1000.
platform::ui::CurrencyEdit* makeAmountEdit(QWidget* parent, const char* name);

// The date, amount, document number and description inputs of a movement.
struct MovementFields {
    QDateEdit* date = nullptr;
    platform::ui::CurrencyEdit* amount = nullptr;
    QLineEdit* evrak = nullptr;
    QLineEdit* aciklama = nullptr;

    // The four values into the row.
    void collect(AccountMovement& movement) const;
    // The row's four values into the inputs, without telling a change.
    void show(const AccountMovement& movement);
    // `changed` runs whenever the user changes one of them.
    void watch(QObject* context, const std::function<void()>& changed) const;
};

// The movement's kind in the label, marked when a counter-entry has taken
// the movement out (it is shown, never changed again).
void showMovementKind(QLabel* label, const QString& kind, const AccountMovement& movement);

// The label runs `clicked` on a left click.
void onLabelClick(QLabel* label, std::function<void()> clicked);

// The account statement (ShowCariIslemDokumu) of an account above 0.
void openAccountStatement(int account);

// The balance of the account (0: none) in the label, B / A / 0.
void showAccountBalance(QLabel* label, int account);

}  // namespace collections
