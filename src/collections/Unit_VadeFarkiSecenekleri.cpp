/*
 * Lets the user choose how late-payment interest is calculated and keeps the choices in an options
 * file in the working folder. The widgets themselves hold the current choices: setOptions() writes
 * an InterestOptions into them and options() collects it again, so callers see what is on screen.
 * The constructor connects the signals, sets defaults and then loads the file, which makes the
 * values available before the dialog is first shown. TRadioGroup wraps a button group so that a
 * set of radio buttons can be handled by index, with -1 for no choice.
 */
#include "collections/Unit_VadeFarkiSecenekleri.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace collections {

// Being a QPointer, it turns null by itself when the dialog is destroyed, so it can be tested
// before use.
QPointer<TForm_VadeFarkiSecenekleri> Form_VadeFarkiSecenekleri;

void createInterestOptionsDialog(const QString& workingFolder)
{
    Form_VadeFarkiSecenekleri = new TForm_VadeFarkiSecenekleri(workingFolder);
}

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // The id is the item's position in the list, which lets itemIndex() and setItemIndex() use
        // button ids directly as indexes.
        m_buttons->addButton(b, i);
        layout->addWidget(b);
    }
    // Moving the choice toggles two buttons, the old one off and the new one on. Only the second
    // is passed on, so a change from 0 to 1 emits a single itemIndexChanged(1).
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            emit itemIndexChanged(id);
    });
}

int TRadioGroup::itemIndex() const
{
    // checkedId() gives -1 when no button is checked, the same value that setItemIndex() takes to
    // clear the group.
    return m_buttons->checkedId();
}

int TRadioGroup::count() const
{
    return int(m_buttons->buttons().size());
}

void TRadioGroup::setItemIndex(int index)
{
    // An index that is too high falls back to the last item: with two items, 5 becomes 1. An empty
    // group gives 0 - 1 = -1 and takes the clearing branch, so button(index) below is not called
    // with an unknown id.
    index = std::min(index, count() - 1);
    if (index < 0) {
        // A button group that must keep one checked unchecks none: let go
        // of exclusiveness for the moment.
        m_buttons->setExclusive(false);
        for (auto* b : m_buttons->buttons())
            b->setChecked(false);
        m_buttons->setExclusive(true);
        // The idToggled handler ignores buttons going off, so clearing has to be announced here.
        emit itemIndexChanged(-1);
        return;
    }
    // Emits through idToggled, and only if the button was not checked already; setting the current
    // index again is silent.
    m_buttons->button(index)->setChecked(true);
}

TForm_VadeFarkiSecenekleri::TForm_VadeFarkiSecenekleri(const QString& workingFolder, QWidget* parent)
    : QDialog(parent), m_path(QDir(workingFolder).filePath(kInterestOptionsFile))
{
    setObjectName(QStringLiteral("Form_VadeFarkiSecenekleri"));
    setWindowTitle(QStringLiteral("e-vorn   Vade Farkı Seçenekleri"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    platform::ui::setHelpContext(this, kHelpContext);

    RadioGroup_FiyatSeviyesi = new TRadioGroup(
        QStringLiteral("Fiyat Seviyesi"),
        {QStringLiteral("İlk Satış Fiyatı Üzerinden"), QStringLiteral("Aktif Satış Fiyatı Üzerinden")}, this);
    RadioGroup_BaslangicTarihi = new TRadioGroup(
        QStringLiteral("Başlangıç Tarihi"), {QStringLiteral("Satış Tarihinden"), QStringLiteral("Vade Tarihinden")},
        this);
    RadioGroup_OranBelirleme = new TRadioGroup(
        QStringLiteral("Oran Belirleme"),
        {QStringLiteral("Mallarda Belirlenen Oranda"), QStringLiteral("Sabit Oranda")}, this);
    RadioGroup_VadeFarkiSuresi = new TRadioGroup(
        QStringLiteral("Vade Farkı Süresi"), {QStringLiteral("Aylık Oran"), QStringLiteral("Sabit Oran")}, this);
    RadioGroup_FiyatSeviyesi->setObjectName(QStringLiteral("RadioGroup_FiyatSeviyesi"));
    RadioGroup_BaslangicTarihi->setObjectName(QStringLiteral("RadioGroup_BaslangicTarihi"));
    RadioGroup_OranBelirleme->setObjectName(QStringLiteral("RadioGroup_OranBelirleme"));
    RadioGroup_VadeFarkiSuresi->setObjectName(QStringLiteral("RadioGroup_VadeFarkiSuresi"));

    auto* oran = new platform::ui::DecimalSpinBox(this);
    oran->setObjectName(QStringLiteral("RxSpinEdit_Oran"));
    oran->setRange(0, 100);
    // With one decimal the box rounds what it is given: a rate of 2.34 from the file becomes 2.3,
    // and that is what options() returns and a save writes.
    oran->setDecimals(1);
    oran->setSingleStep(0.1);
    oran->setTypedLength(3);
    RxSpinEdit_Oran = oran;

    CB_VadeliSatislar = new QCheckBox(QStringLiteral("Vadeli Satışlara Uygula"), this);
    CB_VadesizSatislar = new QCheckBox(QStringLiteral("Vadesiz Satışlara Uygula"), this);
    CB_VadeKontrol = new QCheckBox(QStringLiteral("Vade Kontrolü Yap"), this);
    CB_VadeliSatislar->setObjectName(QStringLiteral("CB_VadeliSatislar"));
    CB_VadesizSatislar->setObjectName(QStringLiteral("CB_VadesizSatislar"));
    CB_VadeKontrol->setObjectName(QStringLiteral("CB_VadeKontrol"));

    BitBtn_Tamam = new QPushButton(QStringLiteral("Tamam"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Yardim = new QPushButton(QStringLiteral("Yardım"), this);
    BitBtn_Tamam->setObjectName(QStringLiteral("BitBtn_Tamam"));
    BitBtn_Cik->setObjectName(QStringLiteral("BitBtn_Cik"));
    BitBtn_Yardim->setObjectName(QStringLiteral("BitBtn_Yardim"));
    BitBtn_Tamam->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(RadioGroup_FiyatSeviyesi, 0, 0);
    grid->addWidget(RadioGroup_BaslangicTarihi, 0, 1);
    auto* rate = new QVBoxLayout;
    rate->addWidget(RadioGroup_OranBelirleme);
    rate->addWidget(RxSpinEdit_Oran);
    grid->addLayout(rate, 1, 0);
    grid->addWidget(RadioGroup_VadeFarkiSuresi, 1, 1);
    auto* checks = new QVBoxLayout;
    checks->addWidget(CB_VadeliSatislar);
    checks->addWidget(CB_VadesizSatislar);
    checks->addWidget(CB_VadeKontrol);
    grid->addLayout(checks, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_Tamam);
    buttons->addWidget(BitBtn_Cik);
    buttons->addWidget(BitBtn_Yardim);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    m_keys = new platform::ui::FormKeys(this);
    m_keys->watch(RxSpinEdit_Oran);

    // Connected before the first setOptions() below, so the rate box follows the choice from the
    // start.
    connect(RadioGroup_OranBelirleme, &TRadioGroup::itemIndexChanged, this, [this] { updateRateBox(); });
    connect(BitBtn_Tamam, &QPushButton::clicked, this, &TForm_VadeFarkiSecenekleri::tamam);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QDialog::reject);
    connect(platform::ui::addCommand(this, "Action_Tamam", BitBtn_Tamam->text(), Qt::Key_F2), &QAction::triggered,
            this, &TForm_VadeFarkiSecenekleri::tamam);
    connect(platform::ui::addCommand(this, "Action_Cik", BitBtn_Cik->text(), Qt::Key_Escape), &QAction::triggered,
            this, &QDialog::reject);
    connect(BitBtn_Yardim, &QPushButton::clicked, this, [] { platform::ui::requestHelp(kHelpContext); });

    // Defaults go in first so that every widget has a defined state, then the values from the file
    // replace them.
    setOptions(InterestOptions{});
    LoadInterestOptions();
}

InterestOptions TForm_VadeFarkiSecenekleri::options() const
{
    InterestOptions o;
    o.fiyatSeviyesi = RadioGroup_FiyatSeviyesi->itemIndex();
    o.baslangicTarihi = RadioGroup_BaslangicTarihi->itemIndex();
    o.oranBelirleme = RadioGroup_OranBelirleme->itemIndex();
    o.vadeFarkiSuresi = RadioGroup_VadeFarkiSuresi->itemIndex();
    o.oran = RxSpinEdit_Oran->value();
    o.vadeliSatislar = CB_VadeliSatislar->isChecked();
    o.vadesizSatislar = CB_VadesizSatislar->isChecked();
    o.vadeKontrol = CB_VadeKontrol->isChecked();
    // There is no widget for this value. It is carried from setOptions() to the next save so that
    // rewriting the file does not lose it.
    o.reserved = m_reserved;
    return o;
}

void TForm_VadeFarkiSecenekleri::setOptions(const InterestOptions& o)
{
    RadioGroup_FiyatSeviyesi->setItemIndex(o.fiyatSeviyesi);
    RadioGroup_BaslangicTarihi->setItemIndex(o.baslangicTarihi);
    RadioGroup_OranBelirleme->setItemIndex(o.oranBelirleme);
    RadioGroup_VadeFarkiSuresi->setItemIndex(o.vadeFarkiSuresi);
    RxSpinEdit_Oran->setValue(o.oran);
    CB_VadeliSatislar->setChecked(o.vadeliSatislar);
    CB_VadesizSatislar->setChecked(o.vadesizSatislar);
    CB_VadeKontrol->setChecked(o.vadeKontrol);
    m_reserved = o.reserved;
    // Called directly because setItemIndex() emits nothing when the index is unchanged, and the
    // rate box must match in that case too.
    updateRateBox();
}

double TForm_VadeFarkiSecenekleri::oran() const
{
    return RxSpinEdit_Oran->value();
}

void TForm_VadeFarkiSecenekleri::LoadInterestOptions()
{
    setOptions(loadInterestOptions(m_path));
}

void TForm_VadeFarkiSecenekleri::SaveInterestOptions()
{
    // The check comes before the write, so refused options leave the file as it was.
    if (const auto refused = interestOptionsRefusal(options())) {
        platform::ui::Message m;
        m.text = *refused;
        m.kind = platform::ui::MsgKind::Error;
        platform::ui::showMessage(m, this);
        return;
    }
    // Reads the widgets a second time; nothing changes them between the check and the write.
    if (!saveInterestOptions(m_path, options())) {
        platform::ui::Message m;
        m.text = QStringLiteral("VFSECENEK.ZELP Hata");
        m.kind = platform::ui::MsgKind::Custom;
        platform::ui::showMessage(m, this);
    }
}

// Reached from both the button and F2. Saving, with any message it shows, is finished before
// accept() closes the dialog.
void TForm_VadeFarkiSecenekleri::tamam()
{
    SaveInterestOptions();
    accept();
}

// The fixed rate is an input only while "Sabit Oranda" is chosen.
void TForm_VadeFarkiSecenekleri::updateRateBox()
{
    // Index 1 is "Sabit Oranda", the second item. Both index 0 and -1, no choice, lock the box.
    // Its number is kept while locked, so it returns when the fixed rate is chosen again.
    const bool fixed = RadioGroup_OranBelirleme->itemIndex() == 1;
    RxSpinEdit_Oran->setEnabled(fixed);
    RxSpinEdit_Oran->setReadOnly(!fixed);
    RxSpinEdit_Oran->setButtonSymbols(fixed ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    // Without this the Tab key or a click could still move the focus into a locked box.
    RxSpinEdit_Oran->setFocusPolicy(fixed ? Qt::StrongFocus : Qt::NoFocus);
    // palette() returns a const reference, so a copy is changed and set back. The normal colour
    // comes from the dialog's palette, because the box's own may already be grey from an earlier
    // call.
    QPalette p = RxSpinEdit_Oran->palette();
    p.setColor(QPalette::Base, fixed ? palette().color(QPalette::Active, QPalette::Base) : QColor(Qt::lightGray));
    RxSpinEdit_Oran->setPalette(p);
}

void TForm_VadeFarkiSecenekleri::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Clears only the minimised and maximised bits, so the dialog appears at its normal size and
    // other state flags survive.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // The dialog also works without the data module; it then keeps the focus colour it has.
    // Options are reloaded on each show, so a changed colour takes effect the next time the dialog
    // opens.
    if (data::ZELPData) {
        data::ZELPData->LoadOptions();
        m_keys->setFocusColor(platform::ui::fromWindowsColor(data::ZELPData->ProgramOptions.FOCUSEDCOLOR));
    }
    RadioGroup_FiyatSeviyesi->setFocus();
    // The buttons were created in item order, so the first one found is item 0. It receives the
    // focus whichever item is checked, and the choice itself is left alone.
    if (auto* first = RadioGroup_FiyatSeviyesi->findChild<QRadioButton*>())
        first->setFocus();
}

}  // namespace collections
