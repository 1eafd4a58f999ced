#include "documents/engine/CarryOverReversal.h"

#include "data/Vocabularies.h"
#include "documents/engine/Postings.h"

namespace documents {

Undone undoMovement(platform::db::UnitOfWork& work, const UndoneMovement& undone, const QString& aciklama,
                    const ReversalContext& context)
{
    // Either way the one rule of an undone row speaks first.
    if (undone.devirKodu != data::code(data::DevirKodu::CarriedOver)) {
        if (const auto refused = deleteCariIslem(work, undone.recordNo)) {
            if (fixedMovementRefusal(*refused))
                return Undone::AlreadyReversed;
            throw PostingRefused(*refused);
        }
        return Undone::Deleted;
    }
    if (refuseMovementChange(work, undone.recordNo))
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
    p.iptalKodu = data::IptalKodu::CounterEntry;
    postCariIslem(work, p, {context.user, context.sube, context.today});
    return Undone::Reversed;
}

}  // namespace documents
