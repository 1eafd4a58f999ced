#pragma once
// User passwords.  PSSWRD of ZELPUSERRIGHTS holds a salted, slow hash of the
// password, never the password itself:
//
//     PBKDF2-SHA256$<iterations>$<salt, base64>$<key, base64>
//
// PBKDF2 with HMAC-SHA256 over the UTF-8 bytes of the password, a random
// 16-byte salt and a 32-byte key.  scripts/create-database writes the first
// user's hash in the same form.  A row of an earlier installation may still
// hold its password as typed; such a row is accepted once when the typed text
// is exactly the same, and its password is rewritten as a hash at that login.
#include <QByteArray>
#include <QString>

namespace platform::db {
class Connection;
}

namespace data {

inline constexpr char kPasswordHashPrefix[] = "PBKDF2-SHA256$";
// About a tenth of a second for one check on an ordinary machine.
inline constexpr int kPasswordIterations = 70000;

// A new hash of the password with a fresh random salt.
QString hashPassword(const QString& password);
// The same with a given salt and iteration count.
QString hashPassword(const QString& password, const QByteArray& salt, int iterations);

// True when the stored text is a hash of the form above (not a password of
// an earlier installation).
bool isPasswordHash(const QString& stored);

// True when `typed` is the password that `stored` holds: a hash is checked
// by deriving the key again; a text that is not a hash is compared exactly,
// letter case and blanks included.  A malformed hash matches nothing.  The
// comparison takes the same time wherever the texts differ.
bool verifyPassword(const QString& typed, const QString& stored);

// Reads PSSWRD of the user named `userName` (and nothing else of the users)
// and checks the typed password against it.  When the row still holds its
// password as typed and it matches, PSSWRD is rewritten as a hash and
// committed at once; if that write fails the check still succeeds and the
// row is rewritten at a later login.  False when there is no such user.
bool checkUserPassword(platform::db::Connection& connection, const QString& userName, const QString& typed);

}  // namespace data
