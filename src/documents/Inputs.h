#pragma once
// The keys of the inputs most slips share: a window registers its widgets
// under them (documents::EntryFrame), an engine names them in its checks.
#include <QString>

namespace documents {

inline const QString kInputSlipDate = QStringLiteral("FisTarihi");
inline const QString kInputDueDate = QStringLiteral("Vade");
inline const QString kInputGrid = QStringLiteral("Kalemler");
inline const QString kInputCrop = QStringLiteral("Urun");
inline const QString kInputFieldKind = QStringLiteral("TarlaTur");
inline const QString kInputArea = QStringLiteral("Alan");
inline const QString kInputPrescriptionDate = QStringLiteral("ReceteTarih");

}  // namespace documents
