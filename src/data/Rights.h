#pragma once
// The logged-in user's rights: the one-row flag table Options, filled from
// the packed columns RIGHT00 to RIGHT48 of ZELPUSERRIGHTS at each login, and
// the user's name in CurrentUser.
//
// Packing: a packed column holds five decimal digits read from the left; a
// "2" grants the flag of its position, any other digit refuses it.  A value
// of 9 or less grants all five, like 22222.  Digit 3 of RIGHT47 is not a flag
// but the day count GUNLUK_SAY.  Seven columns carry no rights and are
// always written 1.
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <span>

namespace data {

class LookupTable;
class TZELPData;

class TOptions {
public:
    // Every flag false, GUNLUK_SAY empty: the row before the first login.
    TOptions();

    // The flag of that name (SATIS_YAP, MUSTERI_SIL, MESAJ_VER, ...); a name
    // that is not a flag reads false.
    bool flag(const QString& name) const { return m_flags.value(name, false); }
    bool operator[](const QString& name) const { return flag(name); }
    // Names that are not flags are ignored.
    void setFlag(const QString& name, bool on);
    // True when every named flag is granted.
    bool all(const QStringList& names) const;

    // The day count, one character ("1" to "9").
    QString GUNLUK_SAY;

    // The 208 flag names in the order of the table's fields.
    static const QStringList& flagNames();
    static bool isFlagName(const QString& name);
    void clear();

    bool operator==(const TOptions& other) const = default;

private:
    QHash<QString, bool> m_flags;
};

// The logged-in user's name; "* e-vorn *" before the first login.
extern QString CurrentUser;

// The two main users, compared exactly.
inline const QString kMainUserEvorn = QStringLiteral("* e-vorn *");
inline const QString kMainUserGorven = QStringLiteral("* GORVEN *");
bool isMainUser(const QString& name);

// RIGHT00 .. RIGHT48 of one user row, by column number.
constexpr int kRightColumnCount = 49;
using PackedRights = std::array<int, kRightColumnCount>;
QString rightColumnName(int column);   // "RIGHT07"

// What one digit position of a packed column means.
struct RightPosition {
    enum class Kind {
        Flag,       // a flag with its check box on the users page
        Spare,      // a flag without check box, tested by no operation
        DayCount,   // digit 3 of RIGHT47: GUNLUK_SAY
        Empty,      // digit 4 of RIGHT45: belongs to nothing
    };
    Kind kind;
    const char* flag;      // the field of Options (GUNLUK_SAY for the day count)
    const char* caption;   // the check box's caption ("" where there is none)
};

struct RightColumn {
    int column;   // n of RIGHTnn
    std::array<RightPosition, 5> positions;
};

// The packed columns in column order, each with its five positions.
std::span<const RightColumn> rightsMap();
// RIGHT04, RIGHT34, RIGHT35, RIGHT40, RIGHT41, RIGHT43, RIGHT46.
std::span<const int> rightlessColumns();
bool isRightlessColumn(int column);

// Unpacks a user row: every flag and GUNLUK_SAY are replaced.
TOptions DecodeRights(const PackedRights& row);

// Packs the rights of a user being saved.  `dayCount` (1 to 9) is the day
// count to store; `options` holds the flags as the editor shows them, spare
// flags as the row held them.  "* e-vorn *" always gets every right; a new
// user gets its ticked rights, and "2" where no check box stands.  The seven
// columns without rights are 1.
PackedRights EncodeRights(const TOptions& options, int dayCount, const QString& userName, bool isNew);

// RIGHT00 .. RIGHT48 of a users table's current row.
PackedRights packedRightsOf(const LookupTable& users);

// Refreshes the data module's users table and keeps its current row on the
// logged-in user's row (going back to it if the table was moved).  The name
// in CurrentUser is never replaced by another user's: when the logged-in
// user's row is gone, CurrentUser stays as it was.
void LoadUserRights(TZELPData& dm);

}  // namespace data
