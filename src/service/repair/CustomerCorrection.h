#pragma once
// The customers' and sub-accounts' required data for the district
// agriculture list: a customer needs a name, a surname and an address; a
// sub-account a crop (GRUP1), a season year (GRUP2), a land state
// (ACIK_ALAN) and an area (DONUM) other than 0.  Each row is written in a
// unit of work of its own after its checks, against the change stamp read
// with it.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace repair {

// The customer list: every customer (RECORD_NO > 0) by name and surname.
QString customerListSql();
// The first customer of that list whose name starts with `text`, if any:
// one step down the name index.
std::optional<int> customerStartingWith(platform::db::ReadHandle reader, const QString& text);

struct CustomerRow {
    int recordNo = 0;
    QString adi, soyadi, adres;
    QDateTime stamp;
};

struct SubAccountRow {
    int recordNo = 0;
    QString ortak, grup1, grup2, grup3;
    QVariant acikAlan;   // null: none chosen
    double donum = 0;
    QDateTime stamp;
};

// Which box a refused customer sends the focus to.
enum class CustomerBox { Adi, Soyadi, Adres };
struct CustomerRefusal {
    QString message;
    CustomerBox box;
};
std::optional<CustomerRefusal> checkCustomer(const CustomerRow& row);
// The first missing item, in the order crop, season, area, land state; an
// area that is no figure above 0 and a land state not of the list are
// refused as well.
std::optional<QString> checkSubAccount(const SubAccountRow& row);

std::vector<SubAccountRow> subAccountsOf(platform::db::ReadHandle reader, int customer);
// The distinct values in use of GRUP1, GRUP2 and GRUP3 of the sub-accounts.
std::array<std::vector<QString>, 3> subAccountGroupValues(platform::db::ReadHandle reader);

// The write makes the window's checks itself: refused with their message,
// nothing written.  Otherwise written with the row's key, its new stamp
// back in the row; changed for a row changed or deleted meanwhile (the data
// module's message); failed with the engine's error.
data::Outcome saveCustomer(platform::db::Connection& connection, CustomerRow& row);
data::Outcome saveSubAccount(platform::db::Connection& connection, SubAccountRow& row);

inline const QString kCustomerWriteFailed =
    QStringLiteral("Müşteri kayıtlarında problem oldu. \r\n        Lütfen kontrol Ediniz");
inline const QString kSubAccountWriteFailed =
    QStringLiteral("Ek Hesap kayıtlarında problem oldu. \r\n        Lütfen kontrol Ediniz");

inline const QString kAlanGecersiz = QStringLiteral("Arazi Alanı sıfırdan büyük bir sayı olmalıdır.");
inline const QString kAraziDurumuGecersiz = QStringLiteral("Arazi Durumu listedeki seçeneklerden biri olmalıdır.");

}  // namespace repair
