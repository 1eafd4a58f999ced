#pragma once
// The box that shows a ledger account's balance: "(A) " in front of a
// credit balance, on red with white text; any other balance on
// (174, 208, 183) with black text.
#include "details/engine/Figures.h"

class QLabel;

namespace details {

// The box shows the amount and takes the colours of its side.
void showCreditBalance(QLabel* box, double amount, bool credit);

}  // namespace details
