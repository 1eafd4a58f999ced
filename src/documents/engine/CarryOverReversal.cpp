#include "documents/engine/CarryOverReversal.h"

#include "data/Vocabularies.h"
#include "documents/engine/Postings.h"

namespace documents {

using platform::db::Query;

const QString kDevirZatenIptal =
    QStringLiteral("Bu Devir Kayıtı Daha Önce İptal Edilmiş.\n\rİkinci Kez İptal Edilemez.");

bool carryOverReversed(platform::db::ReadHandle reader, int recordNo)
{
    // NdxCariIslemReferans1
    Query q(reader, QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE REFERANS1RECORDNO = :R AND RECORD_CODE = %1")
                        .arg(data::sql::code(data::CariIslemKind::Cancellation)));
    q.bind(QStringLiteral("R"), recordNo);
    return q.scalar().toInt() > 0;
}

Undone undoMovement(platform::db::UnitOfWork& work, const UndoneMovement& undone, const QString& aciklama,
                    const ReversalContext& context)
{
    if (undone.devirKodu != data::code(data::DevirKodu::CarriedOver)) {
        Query del(work, QStringLiteral("DELETE FROM CARIISLEM WHERE RECORD_NO = :R"));
        del.bind(QStringLiteral("R"), undone.recordNo);
        del.execute();
        return Undone::Deleted;
    }
    if (carryOverReversed(work, undone.recordNo))
        return Undone::AlreadyReversed;
    // The sides swapped, the amount as it stands; no document number.
    CariPosting p;
    p.code = data::CariIslemKind::Cancellation;
    p.borclu = undone.alacakli;
    p.alacakli = undone.borclu;
    p.ref1 = undone.recordNo;
    p.meblag = undone.meblag;
    p.islemTarihi = context.today;
    p.aciklama = aciklama;
    p.devirKodu = data::DevirKodu::Normal;
    postCariIslem(work, p, {context.user, context.sube, context.today});
    return Undone::Reversed;
}

}  // namespace documents
