#include "platform/text/ErrorText.h"

namespace platform::text {

const QString kUnexpectedErrorText =
    QStringLiteral("İşlem sırasında beklenmeyen bir hata oluştu; işlem tamamlanamadı.");

QString notAWholeNumberText(const QString& text)
{
    return QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(text);
}

QString notANumberText(const QString& text)
{
    return QStringLiteral("'%1' geçerli bir sayı değil.").arg(text);
}

QString tooManyDecimalsText(const QString& text, int decimals)
{
    return QStringLiteral("'%1' geçerli değil: virgülden sonra en fazla %2 hane yazılabilir.").arg(text).arg(decimals);
}

QString numberTooLongText(const QString& text, int length)
{
    return QStringLiteral("'%1' çok uzun: en fazla %2 karakter yazılabilir.").arg(text).arg(length);
}

QString numberOutOfRangeText(const QString& text, const QString& lowest, const QString& highest)
{
    return QStringLiteral("'%1' geçerli değil: %2 ile %3 arasında bir sayı yazılabilir.").arg(text, lowest, highest);
}

}  // namespace platform::text
