#include "collections/MovementInputs.h"

#include "data/UndoneMovements.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/BalanceBox.h"
#include "documents/ui/MusteriSearch.h"
#include "platform/ui/CurrencyEdit.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace collections {

namespace movement_inputs {

class ClickFilter : public QObject {
public:
    ClickFilter(QLabel* label, std::function<void()> clicked) : QObject(label), m_clicked(std::move(clicked)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_clicked();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_clicked;
};

}  // namespace movement_inputs

void fillAccountChoice(QComboBox* box, const std::vector<AccountChoice>& accounts, int except)
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (const AccountChoice& a : accounts)
        if (a.recordNo != except)
            box->addItem(a.adi, a.recordNo);
    box->setCurrentIndex(-1);
}

int chosenAccount(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

void chooseAccount(QComboBox* box, int account)
{
    box->setCurrentIndex(box->findData(account));
}

platform::ui::CurrencyEdit* makeAmountEdit(QWidget* parent, const char* name)
{
    auto* edit = new platform::ui::CurrencyEdit(QStringLiteral(",0.00 YTL"), 2, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlusFactor(1000);
    return edit;
}

void MovementFields::collect(AccountMovement& m) const
{
    m.islemTarihi = date->date();
    m.meblag = amount->value();
    m.evrak = evrak->text();
    m.aciklama = aciklama->text();
}

void MovementFields::show(const AccountMovement& m)
{
    {
        const QSignalBlocker quiet(date);
        date->setDate(m.islemTarihi.isValid() ? m.islemTarihi : QDate::currentDate());
    }
    amount->setValue(m.meblag);
    evrak->setText(m.evrak);
    aciklama->setText(m.aciklama);
}

void MovementFields::watch(QObject* context, const std::function<void()>& changed) const
{
    QObject::connect(date, &QDateEdit::dateChanged, context, changed);
    QObject::connect(amount, &platform::ui::CurrencyEdit::valueEdited, context, changed);
    for (QLineEdit* e : {evrak, aciklama})
        QObject::connect(e, &QLineEdit::textEdited, context, changed);
}

void showMovementKind(QLabel* label, const QString& kind, const AccountMovement& movement)
{
    label->setText(movement.undone ? kind + QStringLiteral("  (") + data::kIptalEdilmis + QLatin1Char(')') : kind);
}

void onLabelClick(QLabel* label, std::function<void()> clicked)
{
    label->installEventFilter(new movement_inputs::ClickFilter(label, std::move(clicked)));
}

void openAccountStatement(int account)
{
    if (account <= 0)
        return;
    if (shell::TMainForm* main = documents::mainFormFor(shell::OpenerId::ShowCariIslemDokumu, {account}))
        main->ShowCariIslemDokumu(account);
}

void showAccountBalance(QLabel* label, int account)
{
    const double balance =
        account > 0 ? documents::readAccountFigures(data::reader(), account).balance() : 0.0;
    documents::showBalance(label, documents::balanceText(balance));
}

}  // namespace collections
