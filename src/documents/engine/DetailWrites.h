#pragma once
// What the writes of the detail windows share: the header values a slip
// detail edits, the outcome of a write, one unit of work per action, the
// change-stamp check of a row read at open, and the deletion of a sale line
// with the rows the database made for it.
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Messages.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace documents {

// The header values the detail edits.
struct SavedSlipHeader {
    QDate FISTARIHI;
    QDate FISVADESI;   // null: no due date
    QString ACIKLAMA;
    QString URUN;
    int TARLA_TUR = -1;
    double ALAN = 0;
    QDate RECETE_TARIH;
    QString RECETE_NO;
    QString RECETE_MUHENDIS;
};

// What a write did: done, or stopped with the messages to show (a stale
// row's, the step's own) and the engine's error if there was one.
struct DetailOutcome {
    bool ok = false;
    std::vector<platform::ui::Message> messages;
    std::optional<platform::db::DbError> error;
};

}  // namespace documents

namespace documents::detail {

platform::ui::Message message(const QString& text, platform::ui::MsgKind kind,
                              unsigned buttons = unsigned(platform::ui::MsgButton::Ok), int help = 0);

// The row's stamp checked (and the row locked) in the unit; a stale row
// gives the data module's message.
bool unchanged(platform::db::UnitOfWork& work, const QString& table, int recordNo, const QDateTime& stamp,
               DetailOutcome& out);

// One unit of work: the write answers false to stop (nothing stays
// written), an engine error is kept in the outcome.
template <class Write>
DetailOutcome inUnit(platform::db::Connection& connection, Write write)
{
    DetailOutcome out;
    try {
        platform::db::UnitOfWork work(connection);
        if (!write(work, out))
            return out;
        work.commit();
        out.ok = true;
    } catch (const platform::db::DbError& e) {
        out.error = e;
    }
    return out;
}

// The line, its stock movement and its cash-register row.
void deleteMovementAndLine(platform::db::UnitOfWork& work, int lineNo);

// The cash-register row the database made for a line sent to the register
// takes the line's quantity, price, amount (without interest) and date
// again after the line was corrected.
void carryRegisterRow(platform::db::UnitOfWork& work, int lineNo);

}  // namespace documents::detail
