// E_VORN: the dealer's main program.  Until the main window exists it only
// checks that the database named on its command line can be opened.
#include "platform/db/Database.h"
#include "platform/os/FirebirdRoot.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "E_VORN: veritabanı dosyası verilmedi.\n";
        return 2;
    }
    try {
        platform::db::ConnectionParams params;
        params.database = args.at(1);
        platform::db::Connection connection(params);
        out << "E_VORN: veritabanı açıldı: " << params.database << "\n";
    } catch (const platform::db::DbError& e) {
        out << "E_VORN: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
