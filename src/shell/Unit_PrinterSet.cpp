/*
 * Builds a settings window with three alike sections, each a group box driven by a Section struct,
 * and moves their state between the controls and two INI files. The constructor builds the
 * sections first; each showing then refills the controls from disk, and the save button writes
 * them back and closes the window. Readers and writers share one set of key names and defaults, so
 * a key missing from the file loads as the value an unticked section would store. FATURA alone
 * carries an extra count, recognised by comparing addresses.
 */
#include "shell/Unit_PrinterSet.h"

#include "data/Unit_ZELPData.h"
#include "platform/ini/IniFile.h"
#include "platform/report/Painter.h"
#include "platform/report/SlipLayout.h"
#include "platform/text/ErrorText.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace shell {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

const QString kZelpSection = QStringLiteral("Z.E.L.P.");
// Serves as the top of the spin box range, its starting value and the number stored for an
// unticked FATURA; readSection repeats it as the text "48", so the two must change together.
constexpr int kMaxKalem = 48;

}  // namespace

bool yaziciYazChecked(const QString& value)
{
    // Upper-casing makes the comparison ignore case: "yazma" gives false, while "YAZ", "Yok" and
    // an empty text all give true.
    return value.toUpper() != QLatin1String("YAZMA");
}

TForm_PRINTERSET::TForm_PRINTERSET(const QString& workingFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_workingFolder(workingFolder)
{
    setObjectName(QStringLiteral("Form_PRINTERSET"));
    setWindowTitle(QStringLiteral("Printer Set"));
    // Closing also deletes the window, so a caller must not keep using its pointer after close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    // The sections must be built before the lines below, which place the count inside FATURA's
    // group box and reach for its layout.
    buildSection(SATIS, QStringLiteral("SATIS"), QStringLiteral("Satış İşlem Yazıcısı :"));
    buildSection(TAHSILAT, QStringLiteral("TAHSILAT"), QStringLiteral("Tahsilat Yazıcısı :"));
    buildSection(FATURA, QStringLiteral("FATURA"), QStringLiteral("Fatura Yazıcısı :"));

    auto* kalemLabel = new QLabel(QStringLiteral("Kalem Sayısı :"), FATURA.group);
    KALEM_SAYISI = new QSpinBox(FATURA.group);
    KALEM_SAYISI->setObjectName(QStringLiteral("KALEM_SAYISI"));
    KALEM_SAYISI->setRange(2, kMaxKalem);
    KALEM_SAYISI->setValue(kMaxKalem);
    // The cast holds because buildSection gives every group a QGridLayout; it fills rows 0 to 3,
    // which leaves row 4 for the count.
    auto* grid = static_cast<QGridLayout*>(FATURA.group->layout());
    grid->addWidget(kalemLabel, 4, 0);
    grid->addWidget(KALEM_SAYISI, 4, 1);

    for (Section* s : {&SATIS, &TAHSILAT, &FATURA})
        layout->addWidget(s->group);

    CB_YAZICI = new QCheckBox(QStringLiteral("Yazıcı YAZ "), this);
    CB_YAZICI->setObjectName(QStringLiteral("CB_YAZICI"));
    layout->addWidget(CB_YAZICI);

    auto* buttons = new QHBoxLayout;
    BitBtn_Kayit = new QPushButton(QStringLiteral("Kayıt"), this);
    BitBtn_Kayit->setObjectName(QStringLiteral("BitBtn_Kayit"));
    BitBtn_Cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    BitBtn_Cikis->setObjectName(QStringLiteral("BitBtn_Cikis"));
    buttons->addStretch();
    buttons->addWidget(BitBtn_Kayit);
    buttons->addWidget(BitBtn_Cikis);
    layout->addLayout(buttons);

    connect(BitBtn_Kayit, &QPushButton::clicked, this, &TForm_PRINTERSET::BitBtn_KayitClick);
    connect(BitBtn_Cikis, &QPushButton::clicked, this, &QWidget::close);
    // Esc leaves without saving, as "Çıkış" does and as Esc closes the other windows.
    connect(platform::ui::addCommand(this, "Action_Cikis", QStringLiteral("Çıkış"), QKeySequence(Qt::Key_Escape)),
            &QAction::triggered, this, &QWidget::close);
}

// Fills one Section with its controls and wires them. The section must be a member of this window,
// since the connected lambdas keep a reference to it long after this call returns. The name does
// double duty: it is the INI section and the stem of the object names, so "SATIS" yields CB_SATIS,
// ST_SATIS and CB_SATISSOR.
void TForm_PRINTERSET::buildSection(Section& s, const QString& name, const QString& caption)
{
    s.name = name;
    s.group = new QGroupBox(this);
    s.group->setObjectName(QStringLiteral("GroupBox_") + name);
    auto* grid = new QGridLayout(s.group);

    s.printer = new QCheckBox(caption, s.group);
    s.printer->setObjectName(QStringLiteral("CB_") + name);
    s.index = new QLabel(QStringLiteral("-1"), s.group);
    s.index->setObjectName(QStringLiteral("ST_") + name);
    s.index->setFrameShape(QFrame::Panel);
    s.index->setFrameShadow(QFrame::Sunken);
    s.choose = new QPushButton(QStringLiteral("..."), s.group);
    s.choose->setObjectName(QStringLiteral("BTN_") + name);
    s.copies = new QSpinBox(s.group);
    s.copies->setObjectName(QStringLiteral("EDT_") + name);
    // The spin box clamps whatever is loaded into it, so a stored KOPYA of 0 shows as 1 and 1200
    // shows as 999.
    s.copies->setRange(1, 999);
    s.ask = new QCheckBox(QStringLiteral("Yazıcı Seçimi"), s.group);
    s.ask->setObjectName(QStringLiteral("CB_") + name + QStringLiteral("SOR"));
    s.ask->setChecked(true);
    s.portrait = new QRadioButton(QStringLiteral("Dikey"), s.group);
    s.landscape = new QRadioButton(QStringLiteral("Yatay"), s.group);
    auto* orientation = new QButtonGroup(s.group);
    orientation->addButton(s.portrait);
    orientation->addButton(s.landscape);
    s.portrait->setChecked(true);

    grid->addWidget(s.printer, 0, 0);
    grid->addWidget(s.index, 0, 1);
    grid->addWidget(s.choose, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Kopya Sayısı :"), s.group), 1, 0);
    grid->addWidget(s.copies, 1, 1);
    grid->addWidget(s.ask, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Sayfa Yapısı :"), s.group), 3, 0);
    grid->addWidget(s.portrait, 3, 1);
    grid->addWidget(s.landscape, 3, 2);

    auto enable = [&s](bool on) {
        s.index->setEnabled(on);
        s.copies->setEnabled(on);
        s.ask->setEnabled(on);
    };
    // A new check box is already unticked and toggled fires only on a change, so the disabled
    // starting state has to be set by hand.
    enable(false);
    connect(s.printer, &QCheckBox::toggled, this, enable);
    connect(s.choose, &QPushButton::clicked, this, [this, &s] { chooseClick(s); });
}

QString TForm_PRINTERSET::zelpIniPath() const
{
    return QDir(m_workingFolder).filePath(QStringLiteral("ZELP.INI"));
}

QString TForm_PRINTERSET::printerIniPath() const
{
    return QDir(m_workingFolder).filePath(QStringLiteral("PRINTER_SET.INI"));
}

void TForm_PRINTERSET::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; reading the files again then would throw away edits not yet saved.
    if (!event->spontaneous())
        FormShow();
}

void TForm_PRINTERSET::FormShow()
{
    const platform::ini::IniFile zelp(zelpIniPath());
    CB_YAZICI->setChecked(yaziciYazChecked(zelp.readString(kZelpSection, QStringLiteral("YaziciYaz"),
                                                           QStringLiteral("YAZ"))));
    for (Section* s : {&SATIS, &TAHSILAT, &FATURA})
        readSection(*s);
}

// Loads one section, taking a default for each missing key. A number that does not parse raises an
// error box naming the text and leaves that spin box at its earlier value, while the remaining
// keys still load.
void TForm_PRINTERSET::readSection(Section& s)
{
    using platform::report::parseWholeNumber;
    const platform::ini::IniFile ini(printerIniPath());
    auto text = [&](const char* key, const char* fallback) {
        return ini.readString(s.name, QLatin1String(key), QLatin1String(fallback));
    };
    // Only the exact text "YOK" unticks the box. Setting it also fires toggled, which enables or
    // disables the dependent controls.
    s.printer->setChecked(text("SECIM", "YOK") != QLatin1String("YOK"));
    s.index->setText(text("YAZICI", "-1"));
    auto whole = [&](const char* key, const char* fallback, QSpinBox* box) {
        const QString value = text(key, fallback);
        if (const auto n = parseWholeNumber(value))
            box->setValue(*n);
        else
            platform::ui::messageDlg(platform::text::notAWholeNumberText(value), MsgKind::Error, unsigned(MsgButton::Ok));
    };
    whole("KOPYA", "1", s.copies);
    s.ask->setChecked(text("SORGU", "SOR") == QLatin1String("SOR"));
    // The comparison is exact, so any other text, even "poportrait", selects landscape.
    const bool portrait = text("SAYFA", "poPortrait") == QLatin1String("poPortrait");
    s.portrait->setChecked(portrait);
    // An exclusive button group refuses to untick its checked button directly, so for landscape it
    // is this line, by ticking the other button, that makes the switch.
    s.landscape->setChecked(!portrait);
    if (&s == &FATURA)
        whole("KALEM", "48", KALEM_SAYISI);
}

// Stores a ticked section as shown. An unticked one is reset to the defaults in the file, so its
// printer index, copies and orientation on screen are not kept: index 3 with 2 copies is written
// as -1 and 1.
void TForm_PRINTERSET::writeSection(const Section& s)
{
    platform::ini::IniFile ini(printerIniPath());
    auto write = [&](const char* key, const QString& value) { ini.writeString(s.name, QLatin1String(key), value); };
    if (s.printer->isChecked()) {
        write("SECIM", QStringLiteral("VAR"));
        write("YAZICI", s.index->text());
        write("KOPYA", QString::number(s.copies->value()));
        write("SORGU", s.ask->isChecked() ? QStringLiteral("SOR") : QStringLiteral("SORMA"));
        write("SAYFA", s.portrait->isChecked() ? QStringLiteral("poPortrait") : QStringLiteral("poLandscape"));
        if (&s == &FATURA) {
            const int kalem = KALEM_SAYISI->value();
            write("KALEM", QString::number(kalem > kMaxKalem || kalem < 1 ? kMaxKalem : kalem));
        }
    } else {
        write("SECIM", QStringLiteral("YOK"));
        write("YAZICI", QStringLiteral("-1"));
        write("KOPYA", QStringLiteral("1"));
        write("SORGU", QStringLiteral("SOR"));
        write("SAYFA", QStringLiteral("poPortrait"));
        if (&s == &FATURA)
            write("KALEM", QString::number(kMaxKalem));
    }
}

// Saves the print switch first, then the three sections, then reports and closes. The window stays
// open behind the message until it is answered.
void TForm_PRINTERSET::BitBtn_KayitClick()
{
    const QString yaz = CB_YAZICI->isChecked() ? QStringLiteral("YAZ") : QStringLiteral("YAZMA");
    platform::ini::IniFile(zelpIniPath()).writeString(kZelpSection, QStringLiteral("YaziciYaz"), yaz);
    // The data module holds its own copy of the switch; updating it here makes the new value
    // visible to the running program without reading ZELP.INI again. The pointer is tested because
    // the module may not exist.
    if (data::ZELPData)
        data::ZELPData->AppSettings.YaziciYaz = yaz;
    for (const Section* s : {&SATIS, &TAHSILAT, &FATURA})
        writeSection(*s);
    platform::ui::messageDlg(QStringLiteral("Kayıt işlemi Tamamlandı."), MsgKind::Confirmation,
                             unsigned(MsgButton::Ok));
    close();
}

// Opens the print dialog with the section's present printer and copies, and takes both back only
// when it is accepted. Nothing reaches the file until the save button is pressed.
void TForm_PRINTERSET::chooseClick(Section& s)
{
    platform::report::JobSettings settings;
    // A label text that is not a whole number counts as -1, the same value that stands for no
    // stored printer.
    settings.printerIndex = platform::report::parseWholeNumber(s.index->text()).value_or(-1);
    settings.copies = s.copies->value();
    if (!platform::report::PrinterTarget().askSettings(settings, this))
        return;
    s.index->setText(QString::number(settings.printerIndex));
    s.copies->setValue(settings.copies);
}

// Takes the current directory at the moment of opening; the window keeps that path, so a later
// change of directory does not redirect its reads or writes. The arguments are ignored and the
// window has no parent.
QWidget* makePrinterSet(const QVariantList&)
{
    // The settings files of the working folder, as the data module reads them.
    return new TForm_PRINTERSET(QDir::currentPath());
}

}  // namespace shell
