#pragma once
// The card-terminal bank pick list of the cash sale and the desk collection:
// the banks with a terminal (POST_VAR set) by name, read again each time the
// list is entered, so that a bank added meanwhile is offered.  A pick with
// the mouse survives: the popup's closing gives the list the focus back
// before the pick is applied, which is no entry, and a reading that finds
// the same banks leaves the list as it is; the bank chosen stays chosen
// through every reading.
#include "platform/db/Database.h"

class QComboBox;
class QEvent;

namespace documents {

class PostBankList {
public:
    // What a first reading chooses: no bank, or the first one by name.
    enum class Start { None, First };
    PostBankList(QComboBox* box, Start start);

    // Whether the event enters the list: it takes the focus, other than
    // back from its own popup.
    static bool entered(const QEvent* event);
    // Reads the banks again, the chosen one kept while it is there.  Throws
    // the database's error.
    void read(platform::db::ReadHandle reader);
    // BANKA.RECORD_NO of the chosen bank; 0 for none.
    int chosen() const;
    bool empty() const;
    QComboBox* box() const { return m_box; }

private:
    QComboBox* m_box;
    Start m_start;
};

}  // namespace documents
