#pragma once
// The dealer row the regulatory windows show at their top, read through the
// data module's reader; a database error is shown and gives an empty row.
#include <QString>
#include <QVariantMap>

namespace reports {

QVariantMap dealerRow();
// A column of it as text; BAYILIK_IZIN_TARIH as "dd.mm.yyyy", empty for
// none or day zero.
QString dealerText(const QVariantMap& row, const char* column);

}  // namespace reports
