#include "data/SqlNames.h"

#include <QRegularExpression>

namespace data {

bool isPlainSqlName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return plain.match(name).hasMatch();
}

}  // namespace data
