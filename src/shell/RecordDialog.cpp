/*
 * Builds the parts the small record windows share: a date input with a popup calendar, and the
 * frame that puts the caller's inputs above the two buttons.
 */
#include "shell/RecordDialog.h"

#include "platform/ui/DateEdit.h"

#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

QDateEdit* emptyableDateEdit(QWidget* parent, const char* name)
{
    auto* e = new platform::ui::DateEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setCalendarPopup(true);
    return e;
}

KayitCikis layOutRecordDialog(QDialog* dialog, QLayout* inputs)
{
    // The dialog owns both buttons. Only "Çıkış" is wired here, so the caller has to connect
    // "Kayıt" itself.
    KayitCikis b{new QPushButton(QStringLiteral("Kayıt"), dialog), new QPushButton(QStringLiteral("Çıkış"), dialog)};
    b.kayit->setObjectName(QStringLiteral("BitBtn_Kayit"));
    b.cikis->setObjectName(QStringLiteral("BitBtn_Cikis"));
    // As auto-default buttons, one of them would be pressed by Enter in an input.
    b.kayit->setAutoDefault(false);
    b.cikis->setAutoDefault(false);
    QObject::connect(b.cikis, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b.kayit);
    buttons->addWidget(b.cikis);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(inputs);
    layout->addLayout(buttons);
    return b;
}

}  // namespace shell
