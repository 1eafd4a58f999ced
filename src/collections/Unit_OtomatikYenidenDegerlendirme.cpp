/*
 * Builds and keeps the one dialog in which the user chooses how an automatic revaluation is to
 * run. otomatikYenidenDegerlendirme() makes it on first use and hands out the same object
 * afterwards; the caller shows it and then takes the choices through options(). The controls
 * themselves are the only store of those choices, so Cancel does not bring back earlier values.
 * The date controls follow their check box through dateRangeToggled(), which also empties the
 * dates when the range is switched off.
 */
#include "collections/Unit_OtomatikYenidenDegerlendirme.h"

#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace collections {

namespace {

using platform::db::kZeroDate;

// An empty date box shows nothing: its minimum is the zero date.
QDateEdit* dateBox(QWidget* parent)
{
    auto* e = new platform::ui::DateEdit(parent);
    e->setCalendarPopup(true);
    return e;
}

// A QDateEdit cannot hold an invalid date, so the zero date stands for "empty" and is turned into
// a null QDate here. Code that needs a date from these boxes should read it through this function.
QDate dateOf(const QDateEdit* e) { return e->date() > kZeroDate ? e->date() : QDate(); }

// A QPointer goes back to null when the dialog is deleted, so the test in the function below never
// sees a dangling pointer.
QPointer<TForm_OtomatikYenidenDegerlendirme> g_dialog;

}  // namespace

TForm_OtomatikYenidenDegerlendirme* otomatikYenidenDegerlendirme()
{
    if (!g_dialog) {
        // Made without a parent, so no window deletes it when closing. qApp must already exist at
        // the first call.
        g_dialog = new TForm_OtomatikYenidenDegerlendirme;
        // Kept for the run; the application takes it down at its end.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_dialog.data(), &QObject::deleteLater);
    }
    return g_dialog;
}

TForm_OtomatikYenidenDegerlendirme::TForm_OtomatikYenidenDegerlendirme(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_OtomatikYenidenDegerlendirme"));
    setWindowTitle(QStringLiteral("e-vorn   Otomatik Yeniden Değerlendirme"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    platform::ui::setHelpContext(this, kHelpContext);

    // The order of the captions is part of the logic: options() casts the index straight to
    // RevaluationLineKind. "Vadesi Geçen Satışlara" is index 3 and becomes RevaluationLineKind(3),
    // so captions and enum values have to be changed together.
    RadioGroup_FisTurleri = new TRadioGroup(
        QStringLiteral(" Fiş Türleri "),
        {QStringLiteral("Tüm Satışlara"), QStringLiteral("Vadesiz Satışlara"), QStringLiteral("Vadeli Satışlara"),
         QStringLiteral("Vadesi Geçen Satışlara"), QStringLiteral("Vadesi Geçmemiş Satışlara")},
        this);
    // The same rule ties these six captions, index 0 to 5, to RevaluationPrice.
    RadioGroup_FiyatSeviyeleri = new TRadioGroup(
        QStringLiteral(" Fiyat Seviyeleri "),
        {QStringLiteral("1. Fiyat Seviyesi"), QStringLiteral("2. Fiyat Seviyesi"), QStringLiteral("3. Fiyat Seviyesi"),
         QStringLiteral("4. Fiyat Seviyesi"), QStringLiteral("İlk Satış Fiyatı"), QStringLiteral("Eski Satış Fiyatı")},
        this);
    RadioGroup_FisTurleri->setObjectName(QStringLiteral("RadioGroup_FisTurleri"));
    RadioGroup_FiyatSeviyeleri->setObjectName(QStringLiteral("RadioGroup_FiyatSeviyeleri"));
    RadioGroup_FisTurleri->setItemIndex(0);
    RadioGroup_FiyatSeviyeleri->setItemIndex(0);

    CB_OncekiDegisiklikleriKoru = new QCheckBox(QStringLiteral("Önceki Değişiklikleri Koru"), this);
    CB_OncekiDegisiklikleriKoru->setChecked(true);
    CB_TarihAraligi = new QCheckBox(QStringLiteral("Tarih Aralığında Etkile"), this);
    Radio_IslemTarihi = new QRadioButton(QStringLiteral("İşlem Tarihi"), this);
    Radio_VadeTarihi = new QRadioButton(QStringLiteral("Vade Tarihi"), this);
    Radio_IslemTarihi->setChecked(true);
    DateEdit_IlkTarih = dateBox(this);
    DateEdit_SonTarih = dateBox(this);

    BitBtn_Tamam = new QPushButton(QStringLiteral("Tamam"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Tamam->setDefault(true);

    auto* range = new QGroupBox(this);
    auto* rg = new QGridLayout(range);
    rg->addWidget(CB_TarihAraligi, 0, 0, 1, 2);
    // Adding the radio buttons to this layout makes them children of the group box. Qt keeps
    // sibling radio buttons exclusive, so these two switch each other off without touching buttons
    // elsewhere in the dialog.
    rg->addWidget(Radio_IslemTarihi, 1, 0);
    rg->addWidget(Radio_VadeTarihi, 1, 1);
    rg->addWidget(new QLabel(QStringLiteral("İlk Tarih : "), this), 2, 0);
    rg->addWidget(DateEdit_IlkTarih, 2, 1);
    rg->addWidget(new QLabel(QStringLiteral("Son Tarih : "), this), 3, 0);
    rg->addWidget(DateEdit_SonTarih, 3, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(RadioGroup_FisTurleri);
    groups->addWidget(RadioGroup_FiyatSeviyeleri);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_Tamam);
    buttons->addWidget(BitBtn_Cik);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(CB_OncekiDegisiklikleriKoru);
    layout->addWidget(range);
    layout->addLayout(buttons);

    new platform::ui::FormKeys(this);
    connect(CB_TarihAraligi, &QCheckBox::toggled, this, &TForm_OtomatikYenidenDegerlendirme::dateRangeToggled);
    connect(BitBtn_Tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QDialog::reject);
    connect(platform::ui::addCommand(this, "Action_Tamam", BitBtn_Tamam->text(), Qt::Key_F2), &QAction::triggered,
            this, &QDialog::accept);
    connect(platform::ui::addCommand(this, "Action_Cik", BitBtn_Cik->text(), Qt::Key_Escape), &QAction::triggered,
            this, &QDialog::reject);
    // The check box starts unticked and has sent no toggled signal, so the disabled look and the
    // empty dates have to be set by hand once.
    dateRangeToggled(false);
}

void TForm_OtomatikYenidenDegerlendirme::dateRangeToggled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Radio_IslemTarihi, Radio_VadeTarihi, DateEdit_IlkTarih,
                                                     DateEdit_SonTarih}) {
        w->setEnabled(on);
        QPalette p = w->palette();
        // setColor() without a colour group sets the colour for all groups, so the grey also shows
        // while the control is disabled.
        p.setColor(QPalette::Base, on ? Qt::white : Qt::lightGray);
        w->setPalette(p);
    }
    // Unticking loses the typed dates, and ticking again starts with empty boxes. The choice
    // between the two radio buttons is kept.
    if (!on) {
        DateEdit_IlkTarih->setDate(kZeroDate);
        DateEdit_SonTarih->setDate(kZeroDate);
    }
}

void TForm_OtomatikYenidenDegerlendirme::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    try {
        // Runs at each show event, not just at creation, because the dialog lives on between uses.
        // If the read fails the error is shown and the dialog still opens.
        data::ZELPData->LoadOptions();
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

AutoRevaluationOptions TForm_OtomatikYenidenDegerlendirme::options() const
{
    AutoRevaluationOptions o;
    // A negative index, meaning no button is chosen, is raised to 0, so the cast yields the first
    // entry.
    o.lineKind = RevaluationLineKind(std::max(0, RadioGroup_FisTurleri->itemIndex()));
    o.price = RevaluationPrice(std::max(0, RadioGroup_FiyatSeviyeleri->itemIndex()));
    o.keepChanges = CB_OncekiDegisiklikleriKoru->isChecked();
    o.dateRange = CB_TarihAraligi->isChecked();
    o.byDueDate = Radio_VadeTarihi->isChecked();
    // With the range off both dates are null, since dateRangeToggled() emptied the boxes. With it
    // on, a box left empty also gives a null date, so a user of the options must expect one.
    o.first = dateOf(DateEdit_IlkTarih);
    o.last = dateOf(DateEdit_SonTarih);
    return o;
}

}  // namespace collections
