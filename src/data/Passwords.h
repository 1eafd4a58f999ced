#pragma once
// User passwords.  PSSWRD of ZELPUSERRIGHTS holds a salted, slow hash of the
// password, never the password itself:
//
//     PBKDF2-SHA256$<iterations>$<salt, base64>$<key, base64>
//
// PBKDF2 with HMAC-SHA256 over the UTF-8 bytes of the password, a random
// 16-byte salt and a 32-byte key.  scripts/create-database writes the first
// user's hash in the same form.  Only an earlier installation, whose PSSWRD
// column is still eight characters wide and so cannot hold a hash, keeps its
// passwords as typed; there they are compared as they stand.  In a database
// with the wide column a stored text that is not a valid hash never matches,
// an empty one included.
#include <QByteArray>
#include <QString>

namespace platform::db {
class Connection;
class Transaction;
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

// Width of PSSWRD in an earlier installation.
inline constexpr int kOldPasswordColumnLength = 8;

// True when `typed` is the password that `stored` holds: a hash is checked
// by deriving the key again; a text that is not a hash is compared exactly,
// letter case and blanks included, only when `acceptClearText` says so.  A
// malformed hash matches nothing.  The comparison takes the same time
// wherever the texts differ.
bool verifyPassword(const QString& typed, const QString& stored, bool acceptClearText = false);

// True when PSSWRD of ZELPUSERRIGHTS is still as narrow as in an earlier
// installation (kOldPasswordColumnLength characters or fewer).
bool passwordColumnIsOld(platform::db::Transaction& transaction);

// Reads PSSWRD of the user named `userName` (and nothing else of the users)
// and checks the typed password against it; a password stored as typed
// counts only where passwordColumnIsOld.  False when there is no such user.
bool checkUserPassword(platform::db::Connection& connection, const QString& userName, const QString& typed);

}  // namespace data
