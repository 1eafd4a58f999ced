#pragma once
// The group editors without widgets: one descriptor row per group table and
// the list, rename and delete of its values.  Master rows hold a group by
// its name, so a rename rewrites every master row that holds the old name in
// the same unit of work as the group row, all or nothing.
#include "platform/db/Database.h"
#include "records/engine/StampedUpdate.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace data {
class LookupTable;
}  // namespace data

namespace records {

// One group table with the master column that holds its names.  After a
// write the window refreshes the data module's copy of groupTable.
struct GroupKind {
    QString windowClass;     // "TForm_MusteriGrup1"
    QString caption;         // "Müşteri Grup-1 Düzenle - Sil"
    QString groupTable;      // "MSTRGRUP1"
    QString titleColumn;     // "MUSTERIGRUP1TITLE" of the settings row
    QString masterTable;     // "MUSTERI"
    QString masterColumn;    // "GRUP1"
    QString emptyPrefix;     // empty list: prefix + title + suffix
    QString emptySuffix;
    QString refusalText;     // name + ", " + title + "'" + refusalText
    QString deleteFailure;   // + the row's name; "{title}" stands for the title
    QString duplicateSuffix; // "Daha önceden bu isimde " + title + duplicateSuffix

    QString emptyListMessage(const QString& title) const;
    QString refusalMessage(const QString& name, const QString& title) const;
    QString deleteFailureMessage(const QString& name, const QString& title) const;
    QString duplicateMessage(const QString& title) const;
};

// The twelve group tables, in menu order.
const std::vector<GroupKind>& groupKinds();
// The row of a window class; nullptr when there is none.
const GroupKind* groupKind(const QString& windowClass);

// The group's title in the settings row (ZELPAPPOPTIONS as the data module
// keeps it).
QString groupTitle(const GroupKind& kind, const data::LookupTable& settings);

// A group value as the list reads it.
struct GroupEntry {
    int recordNo = 0;
    QDateTime stamp;
    QString name;
};

// The group values by name: one query through the reader.
std::vector<GroupEntry> readGroups(platform::db::ReadHandle reader, const GroupKind& kind);

// The required-name message of a rename with an empty name.
extern const QString kGroupNameRequired;

// Renames the chosen group and every master row that holds its old name, in
// one no-wait read-committed unit of work: the duplicate test, the group
// row's stamp, then each master row read there with its stamp and rewritten
// only while that stamp stands.  A stamp that moved, a row another user
// holds or any error writes nothing.  The title goes into the messages.
data::Outcome renameGroup(platform::db::Connection& connection, const GroupKind& kind, const QString& title,
                          const GroupEntry& chosen, const QString& newName);

// Deletes the chosen group when no master row holds its name; the usage test
// and the delete share one unit of work.
data::Outcome deleteGroup(platform::db::Connection& connection, const GroupKind& kind, const QString& title,
                          const GroupEntry& chosen);

}  // namespace records
