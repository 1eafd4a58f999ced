#pragma once
// How the small editors (groups, cities and districts, quick prices, quick
// VAT) show what their engines answer.
#include "records/engine/EditResult.h"

class QWidget;

namespace records {

// The question before unsaved changes are dropped.
inline const QString kLoseChanges = QStringLiteral("Değişikleri kaybedeceksiniz! Emin misiniz?");

// An error box with OK (and Help when the result names a help context),
// the engine's own text beneath; nothing for a result without a text.
void showEditResult(const EditResult& result, QWidget* parent = nullptr);

// A yes/no confirmation; true for Yes.
bool confirmYesNo(const QString& text, int helpContext = 0);

}  // namespace records
