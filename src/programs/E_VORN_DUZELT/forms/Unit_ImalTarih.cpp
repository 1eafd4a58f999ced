/*
 * Counts the records that lack a manufacture date whenever the window is shown, and gives them two
 * typed dates in a single write. The count also decides whether the inputs can be used at all.
 * Leaving the manufacture date fills in the expiry through the event filter, and Bt_AtamaClick
 * asks, checks both dates, writes and closes the window.
 */
#include "Unit_ImalTarih.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "service/repair/RegulatoryData.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace duzelt {

using platform::db::DbError;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

TForm_ImalTarih::TForm_ImalTarih(TDataModule2& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("İmal Tarihi"));
    auto* form = new QFormLayout(this);
    Label_KayitSayi = new QLabel;
    DateEdit_Imal = new platform::ui::DateEdit;
    DateEdit_SonKul = new platform::ui::DateEdit;
    form->addRow(QStringLiteral("Kayıt Sayı"), Label_KayitSayi);
    form->addRow(QStringLiteral("İmal Tarih"), DateEdit_Imal);
    form->addRow(QStringLiteral("Son Kullanma Tarih"), DateEdit_SonKul);
    auto* buttons = new QHBoxLayout;
    Bt_Atama = new QPushButton(QStringLiteral("Atama İşlemi "));
    Bt_Cikis = new QPushButton(QStringLiteral("Çıkış"));
    buttons->addWidget(Bt_Atama);
    buttons->addWidget(Bt_Cikis);
    form->addRow(buttons);
    connect(Bt_Atama, &QPushButton::clicked, this, &TForm_ImalTarih::Bt_AtamaClick);
    connect(Bt_Cikis, &QPushButton::clicked, this, &QDialog::close);
    // The focus events go to the date box, not to the dialog, so without this filter the expiry
    // would never be proposed.
    DateEdit_Imal->installEventFilter(this);
    // Enter in an input never presses a button of the window.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

void TForm_ImalTarih::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The count stays 0 when the read fails. The inputs are then disabled, just as when there is
    // nothing left to assign.
    int count = 0;
    try {
        platform::db::Transaction reader(m_data.IBD_ZELP(), platform::db::TransactionParams::reader());
        count = repair::countMissingManufacture(reader);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
    Label_KayitSayi->setText(QString::number(count));
    for (QWidget* w : {static_cast<QWidget*>(DateEdit_Imal), static_cast<QWidget*>(DateEdit_SonKul),
                       static_cast<QWidget*>(Bt_Atama)})
        w->setEnabled(count > 0);
}

bool TForm_ImalTarih::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DateEdit_Imal && event->type() == QEvent::FocusOut) {
        // The dialog's own filter runs first and its result is passed on, so the event still
        // reaches the date box as usual. The proposal replaces whatever expiry is there, so a
        // different expiry has to be typed after the manufacture date was left for the last time.
        const bool result = QDialog::eventFilter(watched, event);
        if (!DateEdit_Imal->value().isNull())
            DateEdit_SonKul->setValue(repair::proposedExpiry(DateEdit_Imal->value()));
        return result;
    }
    return QDialog::eventFilter(watched, event);
}

// The question comes before the check for empty dates; a missing date ends the method without a
// write and leaves the window open.
void TForm_ImalTarih::Bt_AtamaClick()
{
    if (platform::ui::messageDlg(QStringLiteral("Atama işlemini Onaylıyormusunuz?"), MsgKind::Confirmation,
                                 MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes)
        return;
    const QDate made = DateEdit_Imal->value();
    const QDate expires = DateEdit_SonKul->value();
    if (made.isNull() || expires.isNull()) {
        platform::ui::messageDlg(repair::kTarihlerBosOlamaz, MsgKind::Confirmation,
                                 unsigned(MsgButton::Ok));
        return;
    }
    // On failure the window stays open with both dates still in place for another try.
    if (!writtenShown(m_data, [&](platform::db::Connection& c) { return repair::assignManufactureDates(c, made, expires); },
                      QStringLiteral("Atama işleminde akasama oldu.")))
        return;
    platform::ui::messageDlg(QStringLiteral("Atama işlemi Tamamlandı."), MsgKind::Custom, unsigned(MsgButton::Ok));
    close();
}

}  // namespace duzelt
