#include "data/Passwords.h"

#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <array>

namespace data {

using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;

namespace {

constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A stored count beyond this is taken for a damaged row, not waited for.
constexpr int kMaxIterations = 10'000'000;

QByteArray deriveKey(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

// Equal contents, in a time that depends on the lengths only.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto x = i < a.size() ? uchar(a.at(i)) : uchar(0);
        const auto y = i < b.size() ? uchar(b.at(i)) : uchar(0);
        diff |= unsigned(x ^ y);
    }
    return diff == 0;
}

QByteArray fromBase64(const QString& text)
{
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return r ? *r : QByteArray();
}

struct StoredHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
    bool valid = false;
};

StoredHash parseHash(const QString& stored)
{
    StoredHash h;
    if (!isPasswordHash(stored))
        return h;
    const QStringList parts = stored.mid(qsizetype(sizeof(kPasswordHashPrefix) - 1)).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return h;
    bool ok = false;
    h.iterations = parts.at(0).toInt(&ok);
    h.salt = fromBase64(parts.at(1));
    h.key = fromBase64(parts.at(2));
    h.valid = ok && h.iterations >= 1 && h.iterations <= kMaxIterations && !h.salt.isEmpty()
              && h.key.size() == kKeyBytes;
    return h;
}

}  // namespace

QString hashPassword(const QString& password, const QByteArray& salt, int iterations)
{
    return QString::fromLatin1(kPasswordHashPrefix) + QString::number(iterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
           + QString::fromLatin1(deriveKey(password, salt, iterations).toBase64());
}

QString hashPassword(const QString& password)
{
    std::array<quint32, kSaltBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    return hashPassword(password, salt, kPasswordIterations);
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(kPasswordHashPrefix), Qt::CaseSensitive);
}

bool verifyPassword(const QString& typed, const QString& stored, bool acceptClearText)
{
    if (!isPasswordHash(stored))
        return acceptClearText && sameBytes(typed.toUtf8(), stored.toUtf8());
    const StoredHash h = parseHash(stored);
    if (!h.valid)
        return false;
    return sameBytes(deriveKey(typed, h.salt, h.iterations), h.key);
}

bool passwordColumnIsOld(Transaction& tr)
{
    Query q(tr, QStringLiteral(
        "SELECT COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) AS LEN "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = 'ZELPUSERRIGHTS' AND RF.RDB$FIELD_NAME = 'PSSWRD'"));
    q.exec();
    return !q.eof() && q.asInt(QStringLiteral("LEN")) <= kOldPasswordColumnLength;
}

bool checkUserPassword(platform::db::Connection& connection, const QString& userName, const QString& typed)
{
    Transaction tr(connection, TransactionParams::reader());
    QString stored;
    {
        Query q(tr, QStringLiteral("SELECT PSSWRD FROM ZELPUSERRIGHTS WHERE ADI = :ADI"));
        q.bind(QStringLiteral("ADI"), userName);
        q.exec();
        if (q.eof()) {
            q.close();
            tr.rollback();
            return false;
        }
        stored = q.asString(QStringLiteral("PSSWRD"));
        q.close();
    }
    // Only a column too narrow for a hash may still hold a password as typed.
    const bool accepted = verifyPassword(typed, stored, !isPasswordHash(stored) && passwordColumnIsOld(tr));
    tr.rollback();
    return accepted;
}

}  // namespace data
