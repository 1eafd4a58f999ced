#include "data/GoodsUse.h"

namespace data {

const QString kGoodsInUseRefusal =
    QStringLiteral("Bu malın stok, satış, alış veya fatura hareketleri bulunduğundan silinemez.!");
const QString kMalAdiAyniYaDaBos = QStringLiteral("Aynı isimde iki mal tanıtamaz yada adı boş bırakamazsınız.!");
const QString kMalBarkoduAyni = QStringLiteral("Aynı barkodda iki mal tanıtamaz yada barkodu boş bırakamazsınız.!");

bool goodsHasMovements(platform::db::ReadHandle reader, int goods)
{
    for (const char* table : {"DEPOISLEM", "SATISKALEM", "ALISKALEM", "SATISFATURAKALEM"}) {
        platform::db::Query q(reader, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
                                                     "(SELECT 1 FROM %1 WHERE MALRECORDNO = :M)")
                                          .arg(QLatin1String(table)));
        q.bind(QStringLiteral("M"), goods);
        if (q.scalar().toInt() > 0)
            return true;
    }
    return false;
}

}  // namespace data
