#include "documents/ui/PostBankList.h"

#include "documents/engine/PaymentRows.h"

#include <QComboBox>
#include <QFocusEvent>

namespace documents {

PostBankList::PostBankList(QComboBox* box, Start start) : m_box(box), m_start(start) {}

bool PostBankList::entered(const QEvent* event)
{
    return event->type() == QEvent::FocusIn
           && static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
}

void PostBankList::read(platform::db::ReadHandle reader)
{
    const std::vector<PostBank> banks = readPostBanks(reader);
    bool same = int(banks.size()) == m_box->count();
    for (int i = 0; same && i < m_box->count(); ++i)
        same = m_box->itemData(i).toInt() == banks[size_t(i)].recordNo && m_box->itemText(i) == banks[size_t(i)].adi;
    if (same)
        return;
    const int was = chosen();
    const QSignalBlocker quiet(m_box);
    m_box->clear();
    for (const PostBank& bank : banks)
        m_box->addItem(bank.adi, bank.recordNo);
    const int kept = m_box->findData(was);
    m_box->setCurrentIndex(was > 0 && kept >= 0 ? kept : m_start == Start::First && !banks.empty() ? 0 : -1);
}

int PostBankList::chosen() const { return m_box->currentIndex() < 0 ? 0 : m_box->currentData().toInt(); }

bool PostBankList::empty() const { return m_box->count() == 0; }

}  // namespace documents
