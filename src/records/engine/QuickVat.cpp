#include "records/engine/QuickVat.h"
#include "records/engine/StampedUpdate.h"
#include "documents/engine/WriteChecks.h"

#include "platform/db/DbErrorText.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace records {

using data::Check;
using data::Outcome;
using platform::db::DbError;
using platform::db::Query;

const QString kVatDone = QStringLiteral("KDV Oranları Değiştirme İşlemi Tamamlandı.");
const QString kVatFailed = QStringLiteral("İŞLEM TAMAMLANAMDI. KAYIT ANINDA HATA OLUŞTU...");

namespace {

QString rateText(int rate) { return platform::text::Format(QStringLiteral("%0.0n"), {double(rate)}); }

}  // namespace

std::vector<double> readVatRates(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT DISTINCT KDVORANI FROM MAL ORDER BY KDVORANI"));
    std::vector<double> rates;
    for (q.exec(); !q.eof(); q.next())
        rates.push_back(q.asDouble(QStringLiteral("KDVORANI")));
    return rates;
}

std::optional<Check> checkVatRates(int oldRate, int newRate, const std::vector<double>& rates, bool zeroConfirmed)
{
    if (newRate < 0)
        return Check::error(QStringLiteral(" Yeni KDV Oranı - (Eksi) Değerinde Olamaz. Lütfen Kontrol Ediniz..."));
    if (newRate == 0 && !zeroConfirmed)
        return Check::ask(QStringLiteral(" KDV Oranını Sıfırlıyorsunuz Eminmisiniz"), data::CheckKind::Error);
    if (newRate == oldRate)
        return Check::error(QStringLiteral(" Yeni ve Eski KDV Oranları Aynı Değerde, Lütfen Kontrol Ediniz..."));
    if (std::find(rates.begin(), rates.end(), double(oldRate)) == rates.end())
        return Check::error(rateText(oldRate)
                            + QStringLiteral(" Değerinde KDV Oranında Kayıtınız Yok. Lütfen Kontrol Ediniz..."));
    return std::nullopt;
}

QString vatQuestion(int oldRate, int newRate)
{
    return QStringLiteral("KDV Oranı ") + rateText(oldRate) + QStringLiteral(" olanları ") + rateText(newRate)
           + QStringLiteral(" olarak Değiştirmek İstediğinizden  Eminmisiniz ?");
}

Outcome replaceVatRate(platform::db::Connection& connection, int oldRate, int newRate)
{
    // A rate a goods card takes, whoever calls.
    if (!documents::validPercentage(newRate))
        return Outcome::refused(Check::error(documents::kKdvOraniAraligi));
    try {
        platform::db::UnitOfWork work(connection);
        struct Goods {
            int recordNo;
            QDateTime stamp;
            QString name;
        };
        std::vector<Goods> goods;
        {
            Query q(work, QStringLiteral("SELECT RECORD_NO, RECORD_DATETIME, ADI FROM MAL "
                                         "WHERE RECORD_CODE > 0 AND KDVORANI = :Oran"));
            q.bind(QStringLiteral("Oran"), oldRate);
            for (q.exec(); !q.eof(); q.next())
                goods.push_back({q.value(QStringLiteral("RECORD_NO")).toInt(),
                                 q.asDateTime(QStringLiteral("RECORD_DATETIME")), q.asString(QStringLiteral("ADI"))});
        }
        StampedUpdate upd(work, QStringLiteral("MAL"), {QStringLiteral("KDVORANI")});
        for (const Goods& g : goods) {
            if (const quint8 code = upd.write(g.recordNo, g.stamp, {double(newRate)})) {
                Outcome r = data::changedOutcome(code);
                r.check->text = g.name + QStringLiteral("\n\r")
                                + QStringLiteral("Mal Kayıtı Başka Kullanıcı Tarfından Değiştirilmiş ... ");
                return r;
            }
        }
        work.commit();
    } catch (const DbError& e) {
        if (e.isConnectionLost())
            throw;
        const QString own = platform::db::ownMessageOf(e);
        return Outcome::failed(Check::error(own.isEmpty() ? platform::db::kDatabaseErrorText : own), e);
    }
    return Outcome::writtenAs(0);
}

}  // namespace records
