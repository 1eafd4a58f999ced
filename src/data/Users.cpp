#include "data/Users.h"

#include "data/Passwords.h"
#include "data/SqlNames.h"
#include "platform/db/UnitOfWork.h"

namespace data {

const QString kKullaniciAdiBos = QStringLiteral("Kullanıcı Adı Boş Olamaz ");
const QString kSifreBos = QStringLiteral("Şifre Boş Olamaz ");
const QString kSifreAdlaAyni = QStringLiteral("Kullanıcı Adı veya Şifresi Aynı Olamaz ");
const QString kAnaKullaniciSilinmez = QStringLiteral("Ana kullanıcılar silinemez.");

using platform::db::Query;
using platform::db::UnitOfWork;

namespace {

QStringList rightColumns(const QString& prefix = QString())
{
    QStringList names;
    for (int c = 0; c < kRightColumnCount; ++c)
        names << prefix + rightColumnName(c);
    return names;
}

void bindRights(Query& q, const PackedRights& rights)
{
    for (int c = 0; c < kRightColumnCount; ++c)
        q.bind(rightColumnName(c), rights[size_t(c)]);
}

// Runs one statement of one row in its own unit of work; failed when it
// found no row.
Outcome writeOne(platform::db::Connection& connection, const QString& sql, const std::function<void(Query&)>& bind)
{
    UnitOfWork work(connection);
    Query q(work, sql);
    bind(q);
    if (q.execute() != 1)
        return Outcome::failed(Check::error(kKayitHatasiMesaji, {}, kKayitHatasiHelp));
    work.commit();
    return Outcome::writtenAs(0);
}

Outcome refused(const QString& text, const char* input)
{
    return Outcome::refused(Check::error(text, QLatin1String(input)));
}

}  // namespace

std::vector<UserRow> readUsers(platform::db::ReadHandle reader)
{
    std::vector<UserRow> users;
    Query q(reader, QStringLiteral("SELECT ADI, ACIKLAMA, %1 FROM ZELPUSERRIGHTS ORDER BY %2")
                        .arg(rightColumns().join(QStringLiteral(", ")), sql::turkishOrder(QStringLiteral("ADI"))));
    for (q.exec(); !q.eof(); q.next()) {
        UserRow row;
        row.name = q.asString(QStringLiteral("ADI"));
        row.description = q.asString(QStringLiteral("ACIKLAMA"));
        for (int c = 0; c < kRightColumnCount; ++c)
            row.rights[size_t(c)] = int(q.asInt(rightColumnName(c)));
        users.push_back(row);
    }
    return users;
}

Outcome addUser(platform::db::Connection& connection, const UserRow& user, const QString& password)
{
    if (user.name.trimmed().isEmpty())   // blanks are no name
        return refused(kKullaniciAdiBos, "ADI");
    if (password.isEmpty())
        return refused(kSifreBos, "PSSWRD");
    return writeOne(connection,
             QStringLiteral("INSERT INTO ZELPUSERRIGHTS (ADI, PSSWRD, ACIKLAMA, %1) VALUES (:ADI, :PSSWRD, :ACIKLAMA, %2)")
                 .arg(rightColumns().join(QStringLiteral(", ")), rightColumns(QStringLiteral(":")).join(QStringLiteral(", "))),
             [&](Query& q) {
                 q.bind(QStringLiteral("ADI"), user.name);
                 q.bind(QStringLiteral("PSSWRD"), hashPassword(password));
                 q.bind(QStringLiteral("ACIKLAMA"), user.description);
                 bindRights(q, user.rights);
             });
}

Outcome changeUser(platform::db::Connection& connection, const UserRow& user, const std::optional<QString>& password)
{
    if (password && password->isEmpty())
        return refused(kSifreBos, "PSSWRD");
    QStringList sets{QStringLiteral("ACIKLAMA = :ACIKLAMA")};
    if (password)
        sets << QStringLiteral("PSSWRD = :PSSWRD");
    for (const QString& column : rightColumns())
        sets << column + QStringLiteral(" = :") + column;
    return writeOne(connection,
                    QStringLiteral("UPDATE ZELPUSERRIGHTS SET %1 WHERE ADI = :ADI").arg(sets.join(QStringLiteral(", "))),
                    [&](Query& q) {
                        q.bind(QStringLiteral("ADI"), user.name);
                        q.bind(QStringLiteral("ACIKLAMA"), user.description);
                        if (password)
                            q.bind(QStringLiteral("PSSWRD"), hashPassword(*password));
                        bindRights(q, user.rights);
                    });
}

Outcome deleteUser(platform::db::Connection& connection, const QString& name)
{
    if (isMainUser(name) || isMainUser(name.trimmed()))
        return refused(kAnaKullaniciSilinmez, "ADI");
    return writeOne(connection, QStringLiteral("DELETE FROM ZELPUSERRIGHTS WHERE ADI = :ADI"),
                    [&](Query& q) { q.bind(QStringLiteral("ADI"), name); });
}

Outcome changePassword(platform::db::Connection& connection, const QString& name, const QString& password)
{
    if (password.isEmpty())
        return refused(kSifreBos, "PSSWRD");
    // A password equal to the name would be guessed first.
    if (password == name)
        return refused(kSifreAdlaAyni, "PSSWRD");
    return writeOne(connection, QStringLiteral("UPDATE ZELPUSERRIGHTS SET PSSWRD = :PSSWRD WHERE ADI = :ADI"),
                    [&](Query& q) {
                        q.bind(QStringLiteral("PSSWRD"), hashPassword(password));
                        q.bind(QStringLiteral("ADI"), name);
                    });
}

}  // namespace data
