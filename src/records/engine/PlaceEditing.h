#pragma once
// The city and district editors without widgets: one descriptor row per
// lookup table, its list and the delete of a name that no master row holds.
#include "platform/db/Database.h"
#include "data/Outcome.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace records {

// A usage test: the master table whose column holds the name, and the
// refusal's text before and after the name.
struct PlaceUsage {
    QString table;
    QString column;
    QString before;
    QString after;
};

// After a delete the window refreshes the data module's copy of table.
struct PlaceKind {
    QString windowClass;      // "TForm_Sehirler"
    QString caption;          // "Sehirler - Sil"
    QString table;            // "SEHIRLER"
    QString label;            // "Şehir "
    QString emptyMessage;     // "Şehirler Kayıdı Yok."
    QString confirmation;     // "Bu Şehir Kayıtını SİLMEK istediğinizden emin misiniz?"
    QString deleteFailure;    // + the name
    std::vector<PlaceUsage> usages;  // in the order they are tried
};

const std::vector<PlaceKind>& placeKinds();   // cities, districts
const PlaceKind* placeKind(const QString& windowClass);

// The names by name: one query through the reader.
QStringList readPlaces(platform::db::ReadHandle reader, const PlaceKind& kind);

// In one fresh unit of work: the usage tests in order (the first that finds
// a row refuses with its message), then the delete of the name.  A name
// already gone, or a delete the database refuses, fails with the
// delete-failure message.
data::Outcome deletePlace(platform::db::Connection& connection, const PlaceKind& kind, const QString& name);

}  // namespace records
