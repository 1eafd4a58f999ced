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

}  // namespace platform::text
