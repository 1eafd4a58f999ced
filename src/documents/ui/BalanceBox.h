#pragma once
// The label that shows an account's balance as balanceText words it: a
// credit balance on red with white text, any other in the label's own
// colours.
#include "documents/engine/BalanceText.h"

class QLabel;

namespace documents {

void showBalance(QLabel* box, const BalanceText& balance);
// A balance as creditMarkedText words it: white text on red for a credit
// balance, on blue for any other.
void showMarkedBalance(QLabel* box, const BalanceText& balance);

}  // namespace documents
