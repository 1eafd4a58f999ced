#include "reports/engine/VatReport.h"

namespace reports {

KdvRaporu readKdvRaporu(platform::db::ReadHandle reader, const QDate& ilk, const QDate& son, double kar,
                        bool devirler)
{
    KdvRaporu r;
    platform::db::Query q(reader, QStringLiteral("Select * From KDV_RAPORU(:ILK_TARIH, :SON_TARIH, :DEVIRLER)"));
    q.bind(QStringLiteral("ILK_TARIH"), ilk).bind(QStringLiteral("SON_TARIH"), son);
    q.bind(QStringLiteral("DEVIRLER"), devirler ? 1 : 0);
    for (q.exec(); !q.eof(); q.next()) {
        KdvSatiri s;
        s.Oran = q.value(QStringLiteral("ORAN")).toDouble();
        const double satis = q.value(QStringLiteral("SATIS_TOPLAM")).toDouble();
        s.DevirMatrah = q.value(QStringLiteral("DEVIR_MATRAH")).toDouble();
        s.DevirKDV = s.Oran * s.DevirMatrah / 100;
        s.AlisMatrah = q.value(QStringLiteral("ALIS_MATRAH")).toDouble();
        s.SatisMatrah = kar > 0 ? satis / (1 + kar / 100) : satis;
        s.FarkMatrah = s.DevirMatrah + s.AlisMatrah - s.SatisMatrah;
        s.AlisKDV = s.Oran * s.AlisMatrah / 100;
        s.SatisKDV = s.Oran * s.SatisMatrah / 100;
        s.FarkKDV = s.Oran * s.FarkMatrah / 100;
        r.totals.AlisKDV += s.AlisKDV;
        r.totals.SatisKDV += s.SatisKDV;
        r.totals.AlisMatrah += s.AlisMatrah;
        r.totals.SatisMatrah += s.SatisMatrah;
        r.totals.DevirMatrah += s.DevirMatrah;
        r.totals.DevirKDV += s.DevirKDV;
        r.rows.push_back(s);
    }
    return r;
}

}  // namespace reports
