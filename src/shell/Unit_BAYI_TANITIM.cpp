#include "shell/Unit_BAYI_TANITIM.h"

#include "data/AppOptions.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "shell/RecordDialog.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using platform::db::DbError;
using platform::db::Query;

namespace {

// Caption and column of each input, in the window's order.
struct DealerInput {
    const char* caption;
    const char* column;
};
const DealerInput kInputs[] = {
    {"Bayi Adı :", "BAYI_ADI"},           {"Adresi :", "BAYI_ADRESI"},
    {"İlçe :", "BAYI_ILCE"},              {"İl :", "BAYI_IL"},
    {"Vergi Dairesi :", "VERGI_DAIRE"},   {"Vergi No :", "VERGI_NO"},
    {"Telefon :", "TELEFON"},             {"Fax :", "FAX"},
    {"Bayilik İzin No :", "BAYILIK_IZIN_NO"}, {"İzin Tarih :", "BAYILIK_IZIN_TARIH"},
    {"Sorumlu Adı :", "BAYI_MUDUR_ADI"},
};

QStringList dealerColumns()
{
    QStringList columns;
    for (const DealerInput& i : kInputs)
        columns << QLatin1String(i.column);
    return columns;
}

// The first row in natural order, by its DB key; empty when none.
QByteArray firstRowKey(platform::db::Transaction& transaction)
{
    Query q(transaction, QStringLiteral("SELECT FIRST 1 RDB$DB_KEY AS K FROM BAYI_BILGILERI"));
    q.exec();
    return q.eof() ? QByteArray() : q.value(0).toByteArray();
}

}  // namespace

std::optional<QVariantMap> readDealerDetails(platform::db::Transaction& reader)
{
    Query q(reader, QStringLiteral("SELECT FIRST 1 ") + dealerColumns().join(QStringLiteral(", "))
                        + QStringLiteral(" FROM BAYI_BILGILERI"));
    q.exec();
    if (q.eof())
        return std::nullopt;
    QVariantMap row;
    for (const QString& c : dealerColumns())
        row.insert(c, q.value(c));
    return row;
}

void writeDealerDetails(platform::db::Connection& connection, const QVariantMap& row)
{
    const QStringList columns = dealerColumns();
    platform::db::UnitOfWork work(connection);
    const QByteArray key = firstRowKey(work);
    QString sql;
    if (key.isEmpty()) {
        QStringList params;
        for (const QString& c : columns)
            params << QLatin1Char(':') + c;
        sql = QStringLiteral("INSERT INTO BAYI_BILGILERI (") + columns.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = :") + c;
        sql = QStringLiteral("UPDATE BAYI_BILGILERI SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE RDB$DB_KEY = :K");
    }
    Query dealer(work, sql);
    for (const QString& c : columns)
        dealer.bind(c, row.value(c));
    if (!key.isEmpty())
        dealer.bind(QStringLiteral("K"), key);
    dealer.execute();

    const QByteArray settingsKey = data::settingsRowKey(work);
    if (!settingsKey.isEmpty()) {
        Query firma(work, QStringLiteral("UPDATE ZELPAPPOPTIONS SET FIRMAADI = :F WHERE RDB$DB_KEY = :K"));
        firma.bind(QStringLiteral("F"), row.value(QStringLiteral("BAYI_ADI")).toString())
            .bind(QStringLiteral("K"), settingsKey);
        firma.execute();
    }
    work.commit();
}

TForm_BAYI_TANITIM::TForm_BAYI_TANITIM(QWidget* parent)
    : QDialog(parent), m_fields(std::make_unique<platform::ui::FieldBinder>())
{
    setObjectName(QStringLiteral("Form_BAYI_TANITIM"));
    setWindowTitle(QStringLiteral("Bayi Tanıtım"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* form = new QFormLayout;
    auto text = [&](const DealerInput& input, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("DBEdit_") + QLatin1String(input.column));
        e->setMaxLength(maxLength);
        form->addRow(QString::fromUtf8(input.caption), e);
        m_fields->bind(QLatin1String(input.column), e);
        return e;
    };
    DBEdit_BAYI_ADI = text(kInputs[0], 50);
    DBEdit_BAYI_ADRESI = text(kInputs[1], 100);
    DBEdit_BAYI_ILCE = text(kInputs[2], 25);
    DBEdit_BAYI_IL = text(kInputs[3], 25);
    DBEdit_VERGI_DAIRE = text(kInputs[4], 25);
    DBEdit_VERGI_NO = text(kInputs[5], 25);
    DBEdit_TELEFON = text(kInputs[6], 25);
    DBEdit_FAX = text(kInputs[7], 25);
    DBEdit_BAYILIK_IZIN_NO = text(kInputs[8], 25);
    DBDateEdit_BAYILIK_IZIN_TARIH = emptyableDateEdit(this, "DBDateEdit_BAYILIK_IZIN_TARIH");
    form->addRow(QString::fromUtf8(kInputs[9].caption), DBDateEdit_BAYILIK_IZIN_TARIH);
    m_fields->bindDate(QLatin1String(kInputs[9].column), DBDateEdit_BAYILIK_IZIN_TARIH);
    DBEdit_BAYI_MUDUR_ADI = text(kInputs[10], 50);

    const KayitCikis buttons = layOutRecordDialog(this, form);
    BitBtn_Kayit = buttons.kayit;
    BitBtn_Cikis = buttons.cikis;
    connect(BitBtn_Kayit, &QPushButton::clicked, this, &TForm_BAYI_TANITIM::BitBtn_KayitClick);

    // The row as it is now, or an empty new one.
    m_fields->clear();
    DBDateEdit_BAYILIK_IZIN_TARIH->setDate(kEmptyDate);
    if (data::ZELPData) {
        try {
            if (const auto row = readDealerDetails(data::ZELPData->ReadTransaction()))
                m_fields->fill(*row);
        } catch (const DbError& e) {
            platform::ui::showDbError(e);
        }
    }
}

TForm_BAYI_TANITIM::~TForm_BAYI_TANITIM() = default;

void TForm_BAYI_TANITIM::BitBtn_KayitClick()
{
    if (!data::ZELPData)
        return;
    try {
        writeDealerDetails(data::ZELPData->IBDatabase_ZELP, m_fields->collect());
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    // Lists and exports read the dealer name from the data module's copy.
    data::ZELPData->LoadOptions();
    platform::ui::showInfo(QStringLiteral("Kayıt İşlemi Yapılmıştır."));
    accept();
}

}  // namespace shell
