#pragma once
// The users table as the user editor and the password dialog change it,
// without widgets.  Passwords go in only as salted hashes and never come
// out; each write is one unit of work with one hard commit.
#include "data/Outcome.h"
#include "data/Rights.h"
#include "platform/db/Database.h"

#include <functional>
#include <optional>
#include <vector>

namespace data {

struct UserRow {
    QString name;
    QString description;
    PackedRights rights{};
};

// Every user with description and rights, by name; no password.
std::vector<UserRow> readUsers(platform::db::ReadHandle reader);

// The user editor's and the password dialog's refusals.
extern const QString kKullaniciAdiBos;
extern const QString kSifreBos;
extern const QString kSifreAdlaAyni;
extern const QString kAnaKullaniciSilinmez;

// Each write answers written, refused (nothing written: an empty name or
// password, a password equal to the name, a main user's deletion) or failed
// when no such user is there.
// A new user, its password stored hashed.
Outcome addUser(platform::db::Connection& connection, const UserRow& user, const QString& password);
// A user's description and rights, and its password when one is given.
Outcome changeUser(platform::db::Connection& connection, const UserRow& user, const std::optional<QString>& password);
// The main users are never deleted.
Outcome deleteUser(platform::db::Connection& connection, const QString& name);
// Stores the user's new password hashed.
Outcome changePassword(platform::db::Connection& connection, const QString& name, const QString& password);

}  // namespace data
