#pragma once
// The users table as the user editor and the password dialog change it,
// without widgets.  Passwords go in only as salted hashes and never come
// out; each write is one unit of work with one hard commit.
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

// A new user, its password stored hashed.
void addUser(platform::db::Connection& connection, const UserRow& user, const QString& password);
// A user's description and rights, and its password when one is given;
// false when no such user is there (nothing written).
bool changeUser(platform::db::Connection& connection, const UserRow& user, const std::optional<QString>& password);
// False when no such user is there.
bool deleteUser(platform::db::Connection& connection, const QString& name);
// Stores the user's new password hashed; false when no such user is there.
bool changePassword(platform::db::Connection& connection, const QString& name, const QString& password);

}  // namespace data
