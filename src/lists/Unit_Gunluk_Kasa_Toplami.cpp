/*
 * Shows the cash figures of one chosen day in a column of read-only boxes. Hesapla does all the
 * work: it reads the day in one call and then fills every box, and it runs when the window is
 * shown and when the date changes while it is visible. Nothing is written back.
 */
#include "lists/Unit_Gunluk_Kasa_Toplami.h"

#include "data/Unit_ZELPData.h"
#include "lists/engine/DailyReportReads.h"
#include "lists/frame/ListWindow.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lists {

QPointer<TForm_Gunluk_Kasa_Toplami> Form_Gunluk_Kasa_Toplami;

namespace kasatoplami {

// The box is filled by the program alone: it cannot be edited, and without focus the Tab key
// passes over it.
QLineEdit* figureBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumWidth(150);
    return box;
}

// Green (lime) for a figure of 0 or more, red below.
void paint(QLineEdit* box, bool positive)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, positive ? QColor(0x00, 0xFF, 0x00) : QColor(Qt::red));
    box->setPalette(p);
}

}  // namespace kasatoplami

TForm_Gunluk_Kasa_Toplami::TForm_Gunluk_Kasa_Toplami()
{
    // Closing by the button or by Escape therefore destroys the window, after which the global
    // QPointer is null.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_Gunluk_Kasa_Toplami"));
    setWindowTitle(QStringLiteral("Gunluk Kasa Toplamı"));
    auto* main = new QVBoxLayout(this);
    auto* figures = new QGridLayout;
    main->addLayout(figures);
    int row = 0;
    // Adds one labelled row and stores the new box through the given member address. The row
    // counter is captured by reference, so the order of the calls is the order on screen.
    auto line = [&](QLabel* label, QLineEdit** box) {
        figures->addWidget(label, row, 0, Qt::AlignRight);
        *box = kasatoplami::figureBox(this);
        figures->addWidget(*box, row, 1);
        ++row;
    };
    auto* dateEdit = new platform::ui::DateEdit(this);
    DateEdit_Tarih = dateEdit;
    DateEdit_Tarih->setCalendarPopup(true);
    DateEdit_Tarih->setDate(QDate::currentDate());
    figures->addWidget(new QLabel(QStringLiteral("Tarih :"), this), row, 0, Qt::AlignRight);
    figures->addWidget(DateEdit_Tarih, row++, 1);
    Label_Devir = new QLabel(QStringLiteral(" Devir :"), this);
    line(Label_Devir, &Edit_Devir);
    line(new QLabel(QStringLiteral("Müşteri Tahsilat :"), this), &Edit_MusteriTahsilat);
    line(new QLabel(QStringLiteral("Komisyoncu Tahsilat :"), this), &Edit_KomisyoncuTahsilat);
    line(new QLabel(QStringLiteral("Çek/Senet Tahsilatı :"), this), &Edit_CekSenetTahsilat);
    line(new QLabel(QStringLiteral("Diğer Tahsilat :"), this), &Edit_DigerTahsilat);
    line(new QLabel(QStringLiteral("Post Tahsilat :"), this), &Edit_PostTahsilat);
    line(new QLabel(QStringLiteral("Toplam Tahsilat :"), this), &Edit_ToplamTahsilat);
    line(new QLabel(QStringLiteral("Tadiyatlar :"), this), &Edit_Tadiyatlar);
    line(new QLabel(QStringLiteral("Mevcut :"), this), &Edit_Mevcut);
    auto* buttons = new QHBoxLayout;
    Btn_Yardim = new QPushButton(QStringLiteral("Yardım"), this);
    Btn_Cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    buttons->addStretch();
    buttons->addWidget(Btn_Yardim);
    buttons->addWidget(Btn_Cikis);
    main->addLayout(buttons);
    connect(Btn_Cikis, &QPushButton::clicked, this, &QWidget::close);
    auto* esc = new QAction(this);
    esc->setShortcut(Qt::Key_Escape);
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, &QWidget::close);
    addAction(esc);
    // Connected after the initial date is set, and ignored while the window is hidden, so building
    // the window causes no read; the first one comes from showEvent.
    connect(DateEdit_Tarih, &QDateEdit::dateChanged, this, [this] {
        if (isVisible())
            Hesapla();
    });
}

// Also runs when the window is shown again, for example after being minimised, so the figures are
// then read anew.
void TForm_Gunluk_Kasa_Toplami::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Hesapla();
}

void TForm_Gunluk_Kasa_Toplami::Hesapla()
{
    CashDay c;
    try {
        // The read is complete before the first box is touched. If it fails, the error is shown
        // and the earlier figures stay as they were, never a mix of two days.
        c = readCashDay(data::reader(), data::ZELPData->AppSettings.KasaCariRECORDNO, DateEdit_Tarih->date());
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    auto money = [](double v) { return formatTotal(TotalFormat::Money, v); };
    using platform::text::toCents;
    // Signs and zero in whole cents.
    kasatoplami::paint(Edit_Devir, toCents(c.devir) >= 0);
    // The amount is shown without its sign, and the colour carries it: a carried balance of -250
    // appears as 250 on red.
    Edit_Devir->setText(money(std::abs(c.devir)));
    // The date is named only when there is a balance of at least a cent and a valid earlier day;
    // otherwise the plain caption returns, which also clears the date left by a previous
    // calculation.
    Label_Devir->setText(toCents(c.devir) != 0 && c.lastBefore.isValid()
                             ? platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), c.lastBefore.startOfDay())
                                   + QStringLiteral(" den Devir :")
                             : QStringLiteral(" Devir :"));
    Edit_MusteriTahsilat->setText(money(c.musteri));
    Edit_KomisyoncuTahsilat->setText(money(c.komisyoncu));
    Edit_PostTahsilat->setText(money(c.post));
    Edit_CekSenetTahsilat->setText(money(c.cekSenet));
    Edit_DigerTahsilat->setText(money(c.diger()));
    Edit_ToplamTahsilat->setText(money(c.toplam()));
    Edit_Tadiyatlar->setText(money(c.tadiyat));
    kasatoplami::paint(Edit_Mevcut, toCents(c.mevcut()) >= 0);
    // Unlike the carried balance, this figure keeps its minus sign as well as turning red.
    Edit_Mevcut->setText(money(c.mevcut()));
}

QWidget* makeGunlukKasaToplami(const QVariantList&)
{
    auto* w = new TForm_Gunluk_Kasa_Toplami;
    Form_Gunluk_Kasa_Toplami = w;
    return w;
}

}  // namespace lists
