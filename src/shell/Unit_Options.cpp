/*
 * Runs the settings dialog: a page of program settings and a page of users, where the settings are
 * open only to the user kMainUserEvorn. Each non-spontaneous showing reads the settings row again,
 * fills the inputs from it and keeps what they then show as the unchanged state, which closing
 * compares with the inputs. Kaydet gathers the inputs into a row, writes it and has the data
 * module read its options anew. m_loaded ties these steps together: it is true only between a
 * complete load and a save or confirmed close, and without it nothing is written and no question
 * is asked. Colours travel as Windows integers and become QColor only for painting.
 */
#include "shell/Unit_Options.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Money.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"
#include "shell/Unit_Kullanicilar.h"
#include "shell/Unit_Main.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

// A QPointer turns null by itself when the dialog is destroyed with its parent, so the test in
// TMainForm::showOptionsWindow cannot meet a dangling pointer.
QPointer<TForm_Options> Form_Options;

const QString TForm_Options::kUnsavedQuestion =
    QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");

namespace {

// The longest group title an input takes, in characters.
constexpr int kTitleLength = 16;
// Windows order, 0x00BBGGRR: red FF and green FF with blue 00 give yellow. Read as RGB the same
// number would be cyan.
constexpr int kYellow = 0x00FFFF;
// Help context of the window itself, also requested by the Yardım button.
constexpr int kHelpWindow = 2;
// Help context shared by the Kaydet and Çık buttons.
constexpr int kHelpButtons = 18;

QIcon swatch(int windowsColor)
{
    QPixmap p(16, 12);
    p.fill(platform::ui::fromWindowsColor(windowsColor));
    return QIcon(p);
}

// The range also limits what is loaded: QSpinBox clamps setValue, so with max 100 a stored 120
// shows as 100, and collect then reads 100.
QSpinBox* optionsSpin(QWidget* parent, const char* name, int max)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, max);
    s->setSingleStep(1);
    return s;
}

// The limit holds for setText as well as for typing, so a longer stored title is shown cut to its
// first 16 characters.
QLineEdit* groupTitleEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(kTitleLength);
    return e;
}

// A percent kept as a double, in a spin box of whole numbers.
int wholePercent(double value) { return int(platform::text::roundedProduct(value, 1.0)); }

// Colours a label through its palette.
void paintBox(QLabel* box, int windowsColor)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Window, platform::ui::fromWindowsColor(windowsColor));
    box->setPalette(p);
    // A label does not fill its own background by default; without this the palette colour would
    // not be seen.
    box->setAutoFillBackground(true);
    box->update();
}

}  // namespace

// Values are in Windows order, so Kırmızı is 0x0000FF and Mavi is 0xFF0000. The list is built at
// the first call and shared after that; its order is the order of the items in
// ColorComboBox_FocusedColor.
const std::vector<std::pair<QString, int>>& TForm_Options::standardColors()
{
    // The sixteen colours of the list, named in Turkish.
    static const std::vector<std::pair<QString, int>> colors = {
        {QStringLiteral("Siyah"), 0x000000},         {QStringLiteral("Bordo"), 0x000080},
        {QStringLiteral("Yeşil"), 0x008000},         {QStringLiteral("Zeytin Yeşili"), 0x008080},
        {QStringLiteral("Lacivert"), 0x800000},      {QStringLiteral("Mor"), 0x800080},
        {QStringLiteral("Petrol Mavisi"), 0x808000}, {QStringLiteral("Gri"), 0x808080},
        {QStringLiteral("Gümüş"), 0xC0C0C0},         {QStringLiteral("Kırmızı"), 0x0000FF},
        {QStringLiteral("Fıstık Yeşili"), 0x00FF00}, {QStringLiteral("Sarı"), 0x00FFFF},
        {QStringLiteral("Mavi"), 0xFF0000},          {QStringLiteral("Fuşya"), 0xFF00FF},
        {QStringLiteral("Camgöbeği"), 0xFFFF00},     {QStringLiteral("Beyaz"), 0xFFFFFF},
    };
    return colors;
}

// Builds the widgets once and loads no data; that waits for showEvent. The pages come first
// because the Enter order at the end takes the input pointers that the page builders set.
TForm_Options::TForm_Options(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form_Options"));
    setWindowTitle(QStringLiteral("e-vorn   Ayarlar"));
    platform::ui::setHelpContext(this, kHelpWindow);

    PageControl_Options = new QTabWidget(this);
    PageControl_Options->setObjectName(QStringLiteral("PageControl_Options"));
    TabSheet_Genel = buildGenelPage();
    // Made without a parent, like the other page; addTab below hands both to the tab widget, which
    // then owns them.
    TabSheet_Kullanicilar = new TKullanicilarPage;
    TabSheet_Kullanicilar->setObjectName(QStringLiteral("TabSheet_Kullanicilar"));
    PageControl_Options->addTab(TabSheet_Genel, QStringLiteral("Genel"));
    PageControl_Options->addTab(TabSheet_Kullanicilar, QStringLiteral("Kullanıcılar"));
    // Set before the connect below, so building the window cannot set off the check of the user.
    PageControl_Options->setCurrentIndex(0);
    // Only "* e-vorn *" changes the program settings: another main user
    // stays on the users page.
    connect(PageControl_Options, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 1 is the users page, by the order of the addTab calls above. A change of that
        // order must be followed here, in the line below and in showEvent.
        if (index == 1 || mayChangeSettings())
            return;
        // Emits currentChanged again, this time with index 1, and the nested call returns at the
        // test above. The move comes before the message, so the settings page is no longer in
        // front while the modal message waits.
        PageControl_Options->setCurrentIndex(1);
        platform::ui::messageDlg(kMainUserOnly, MsgKind::Error, MsgButton::Abort | MsgButton::Help, kHelpMainUserOnly);
    });

    auto button = [this](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);   // Enter belongs to the inputs
        return b;
    };
    BitBtn_Kaydet = button("BitBtn_Kaydet", QStringLiteral("&Kaydet"), QStyle::SP_DialogSaveButton);
    BitBtn_Yardim = button("BitBtn_Yardim", QStringLiteral("Yardım"), QStyle::SP_DialogHelpButton);
    BitBtn_Vazgec = button("BitBtn_Vazgec", QStringLiteral("Çık"), QStyle::SP_DialogCloseButton);
    platform::ui::setHelpContext(BitBtn_Kaydet, kHelpButtons);
    platform::ui::setHelpContext(BitBtn_Yardim, kHelpWindow);
    platform::ui::setHelpContext(BitBtn_Vazgec, kHelpButtons);

    // F2 and the button run the same slot, as do Escape and Çık below, so key and mouse cannot
    // differ in their checks.
    Kaydet = platform::ui::addCommand(this, "Kaydet", QStringLiteral("&Kaydet"), QKeySequence(Qt::Key_F2));
    Vazgec = platform::ui::addCommand(this, "Vazgec", QStringLiteral("Çık"), QKeySequence(Qt::Key_Escape));
    connect(Kaydet, &QAction::triggered, this, &TForm_Options::KaydetExecute);
    // Escape must come through reject, which asks about unsaved changes. The close button of the
    // title bar gets there too, since QDialog turns a close into a call of the virtual reject.
    connect(Vazgec, &QAction::triggered, this, &TForm_Options::reject);
    connect(BitBtn_Kaydet, &QPushButton::clicked, this, &TForm_Options::KaydetExecute);
    connect(BitBtn_Vazgec, &QPushButton::clicked, this, &TForm_Options::reject);
    connect(BitBtn_Yardim, &QPushButton::clicked, this, [] { platform::ui::requestHelp(kHelpWindow); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn_Kaydet);
    buttons->addWidget(BitBtn_Yardim);
    buttons->addWidget(BitBtn_Vazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl_Options, 1);
    layout->addLayout(buttons);

    // Needed before the first showing: loadSettings sets the focus colour through m_keys without
    // testing it.
    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({ColorComboBox_FocusedColor, RxSE_Indirim, CB_BarkodUygula, RxSE_Kar, RxSE_Kdv,
                           RxSE_Vade, DBEdit_MusteriGrup1Title, DBEdit_MusteriGrup2Title, DBEdit_MusteriGrup3Title,
                           DBEdit_EkHesapGrup1Title, DBEdit_EkHesapGrup2Title, DBEdit_EkHesapGrup3Title,
                           DBEdit_MalGrup1Title, DBEdit_MalGrup2Title, DBEdit_FirmaGrupTitle,
                           DBEdit_KomisyoncuGrupTitle});
}

// Lays out the settings page: colours and sales side by side on top, the group box below taking
// the spare height.
QWidget* TForm_Options::buildGenelPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Genel"));
    auto* top = new QHBoxLayout;
    top->addWidget(buildRenkBox(page), 1);
    top->addWidget(buildSatisBox(page), 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(buildGruplarBox(page), 1);
    return page;
}

// Makes the colour inputs. The dialog and both labels made here are what setBackgroundColor later
// keeps in step.
QGroupBox* TForm_Options::buildRenkBox(QWidget* page)
{
    // " Renk Uygulamaları "
    auto* renk = new QGroupBox(QStringLiteral(" Renk Uygulamaları "), page);
    StaticText1 = new QLabel(QStringLiteral("  ..."), renk);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFrameShape(QFrame::Panel);
    StaticText1->setFrameShadow(QFrame::Sunken);
    StaticText1->setMinimumWidth(60);
    Renk = new QLabel(renk);
    Renk->setObjectName(QStringLiteral("Renk"));
    Renk->setFrameShape(QFrame::Box);
    Renk->setFixedSize(40, 20);
    for (QLabel* box : {StaticText1, Renk})
        box->installEventFilter(this);
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);

    ColorComboBox_FocusedColor = new QComboBox(renk);
    ColorComboBox_FocusedColor->setObjectName(QStringLiteral("ColorComboBox_FocusedColor"));
    // The Windows integer goes in as the item's data; collect saves that data, and the Turkish
    // name is only for show.
    for (const auto& [name, value] : standardColors())
        ColorComboBox_FocusedColor->addItem(swatch(value), name, value);
    // Has to follow the loop, since setFocusedColor looks the value up in the list. Yellow is
    // found there as Sarı, index 11, so no extra item is added.
    setFocusedColor(kYellow);

    auto* renkGrid = new QGridLayout(renk);
    renkGrid->addWidget(new QLabel(QStringLiteral("Zemin Rengi : "), renk), 0, 0);
    renkGrid->addWidget(StaticText1, 0, 1);
    renkGrid->addWidget(Renk, 0, 2);
    auto* focusLabel = new QLabel(QStringLiteral("Seçili Satır Rengi : "), renk);
    focusLabel->setBuddy(ColorComboBox_FocusedColor);
    renkGrid->addWidget(focusLabel, 1, 0);
    renkGrid->addWidget(ColorComboBox_FocusedColor, 1, 1, 1, 2);
    return renk;
}

QGroupBox* TForm_Options::buildSatisBox(QWidget* page)
{
    // " Satış Uygulamaları "
    auto* satis = new QGroupBox(QStringLiteral(" Satış Uygulamaları "), page);
    RxSE_Indirim = optionsSpin(satis, "RxSE_Indirim", 100);
    CB_BarkodUygula = new QCheckBox(QStringLiteral("Satışta Barkod Uygulaması"), satis);
    CB_BarkodUygula->setObjectName(QStringLiteral("CB_BarkodUygula"));
    auto* satisGrid = new QGridLayout(satis);
    auto* indirimLabel = new QLabel(QStringLiteral("Peşin Satışta % indirm Oranı :"), satis);
    indirimLabel->setBuddy(RxSE_Indirim);
    satisGrid->addWidget(indirimLabel, 0, 0);
    satisGrid->addWidget(RxSE_Indirim, 0, 1);
    satisGrid->addWidget(CB_BarkodUygula, 1, 0, 1, 2);
    return satis;
}

// Makes the three rates and the ten group titles, and ties each title input to its field of the
// settings row in m_titles.
QGroupBox* TForm_Options::buildGruplarBox(QWidget* page)
{
    // " Grup Adları "
    auto* gruplar = new QGroupBox(QStringLiteral(" Grup Adları "), page);
    RxSE_Kar = optionsSpin(gruplar, "RxSE_Kar", 999);
    RxSE_Kdv = optionsSpin(gruplar, "RxSE_Kdv", 100);
    RxSE_Vade = new platform::ui::DecimalSpinBox(gruplar);
    RxSE_Vade->setObjectName(QStringLiteral("RxSE_Vade"));
    // One decimal is also what gets saved: a stored 2.54 shows as 2.5, and collect reads 2.5.
    RxSE_Vade->setDecimals(1);
    RxSE_Vade->setSingleStep(0.1);
    RxSE_Vade->setRange(0, 999.9);
    // Builds one titled box and stores each new input through the address of its member. Captions
    // and object names are walked in parallel without a check, so both lists need the same length
    // and order.
    auto titleGroup = [&](const QString& caption, std::initializer_list<std::pair<QString, QLineEdit**>> inputs,
                          const std::initializer_list<const char*>& names) {
        auto* box = new QGroupBox(caption, gruplar);
        auto* grid = new QGridLayout(box);
        auto name = names.begin();
        int row = 0;
        for (const auto& [label, input] : inputs) {
            *input = groupTitleEdit(box, *name++);
            auto* l = new QLabel(label, box);
            l->setBuddy(*input);
            grid->addWidget(l, row, 0);
            grid->addWidget(*input, row, 1);
            ++row;
        }
        // The empty row after the last input takes the spare height, so a box with one title keeps
        // it at the top beside boxes with three.
        grid->setRowStretch(row, 1);
        return box;
    };
    const QString g1 = QStringLiteral("1.Grup Adı : "), g2 = QStringLiteral("2.Grup Adı : "),
                  g3 = QStringLiteral("3.Grup Adı : "), g = QStringLiteral("Grup Adı : ");
    QGroupBox* musteri = titleGroup(QStringLiteral(" Müşteri "),
                                    {{g1, &DBEdit_MusteriGrup1Title}, {g2, &DBEdit_MusteriGrup2Title},
                                     {g3, &DBEdit_MusteriGrup3Title}},
                                    {"DBEdit_MusteriGrup1Title", "DBEdit_MusteriGrup2Title", "DBEdit_MusteriGrup3Title"});
    QGroupBox* ekHesap = titleGroup(QStringLiteral(" Ek Hesap "),
                                    {{g1, &DBEdit_EkHesapGrup1Title}, {g2, &DBEdit_EkHesapGrup2Title},
                                     {g3, &DBEdit_EkHesapGrup3Title}},
                                    {"DBEdit_EkHesapGrup1Title", "DBEdit_EkHesapGrup2Title", "DBEdit_EkHesapGrup3Title"});
    QGroupBox* mal = titleGroup(QStringLiteral(" Mal "), {{g1, &DBEdit_MalGrup1Title}, {g2, &DBEdit_MalGrup2Title}},
                                {"DBEdit_MalGrup1Title", "DBEdit_MalGrup2Title"});
    QGroupBox* firma = titleGroup(QStringLiteral(" Firma "), {{g, &DBEdit_FirmaGrupTitle}}, {"DBEdit_FirmaGrupTitle"});
    QGroupBox* komisyoncu = titleGroup(QStringLiteral(" Komisyoncu "), {{g, &DBEdit_KomisyoncuGrupTitle}},
                                       {"DBEdit_KomisyoncuGrupTitle"});
    // The order must be that of data::titleColumns(), because the loop below pairs the two by
    // position. Swapping two entries here would load and save each title under the other's column.
    QLineEdit* const titles[] = {DBEdit_MusteriGrup1Title, DBEdit_MusteriGrup2Title, DBEdit_MusteriGrup3Title,
                                 DBEdit_EkHesapGrup1Title, DBEdit_EkHesapGrup2Title, DBEdit_EkHesapGrup3Title,
                                 DBEdit_MalGrup1Title,     DBEdit_MalGrup2Title,     DBEdit_FirmaGrupTitle,
                                 DBEdit_KomisyoncuGrupTitle};
    const auto& columns = data::titleColumns();
    // Compares only the counts, not the order, and is compiled out where QT_NO_DEBUG is defined.
    Q_ASSERT(columns.size() == std::size(titles));
    for (size_t i = 0; i < columns.size(); ++i) {
        // Keeps the input with a pointer to its member of AppOptionsRow, so loadSettings and
        // collect can run over all titles without naming them.
        m_titles.emplace_back(titles[i], columns[i].field);
        titles[i]->setEnabled(columns[i].editable);   // the sub-account titles are shown only
    }

    auto* rates = new QHBoxLayout;
    for (const auto& [label, spin] : {std::pair<QString, QAbstractSpinBox*>{QStringLiteral("Kar "), RxSE_Kar},
                                      {QStringLiteral("Kdv "), RxSE_Kdv},
                                      {QStringLiteral("Vade F."), RxSE_Vade}}) {
        auto* l = new QLabel(label, gruplar);
        l->setBuddy(spin);
        rates->addWidget(l);
        rates->addWidget(spin);
    }
    rates->addStretch(1);
    auto* gruplarGrid = new QGridLayout(gruplar);
    gruplarGrid->addLayout(rates, 0, 0, 1, 3);
    gruplarGrid->addWidget(musteri, 1, 0);
    gruplarGrid->addWidget(ekHesap, 1, 1);
    gruplarGrid->addWidget(mal, 1, 2);
    gruplarGrid->addWidget(firma, 2, 0);
    gruplarGrid->addWidget(komisyoncu, 2, 1);
    return gruplar;
}

// Prepares the window for every showing, since the same dialog is shown again and again.
void TForm_Options::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. Loading
    // again then would overwrite what the user has typed.
    if (event->spontaneous())
        return;
    // Puts centre on centre: on a 1920 x 1080 screen at the origin, centre 959,539, a window of
    // 800 x 600 with centre 399,299 goes to 560,240.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // Inputs left over from a cancelled showing are replaced here by the stored values.
    loadSettings();
    if (!mayChangeSettings()) {
        // The page is changed without currentChanged, so its handler does not run. For
        // kMainUserEvorn the page last open stays in front.
        const QSignalBlocker quiet(PageControl_Options);
        PageControl_Options->setCurrentIndex(1);
    }
}

// Reads CurrentUser at each call, so a user change counts at once. Blanks around the name are
// ignored, but upper and lower case must match.
bool TForm_Options::mayChangeSettings()
{
    return data::CurrentUser.trimmed() == data::kMainUserEvorn;
}

// Fills the inputs from the settings row. On a missing data module, a database error or no row it
// returns with m_loaded false, which keeps KaydetExecute from writing inputs that were never
// filled.
void TForm_Options::loadSettings()
{
    data::TZELPData* dm = data::ZELPData;
    m_loaded = false;
    if (!dm)
        return;
    std::optional<data::AppOptionsRow> row;
    try {
        dm->LoadOptions();
        row = data::readAppOptions(dm->ReadTransaction());
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    // Comes before the test of the row, so the focus colour is set even when no row could be read.
    m_keys->setFocusColor(platform::ui::fromWindowsColor(dm->ProgramOptions.FOCUSEDCOLOR));
    if (!row)
        return;
    const data::AppOptionsRow& r = *row;
    CB_BarkodUygula->setChecked(r.BARKODLUSATIS);
    RxSE_Indirim->setValue(wholePercent(r.INDIRIM));
    setBackgroundColor(r.BACKGROUNDCOLOR);
    setFocusedColor(r.FOCUSEDCOLOR);
    RxSE_Kdv->setValue(wholePercent(r.KDV));
    RxSE_Kar->setValue(wholePercent(r.KAR));
    RxSE_Vade->setValue(r.VADEFARKIORANI);
    for (const auto& [input, field] : m_titles)
        input->setText(r.*field);
    // What the inputs show now, rounded as they show it, is the unchanged
    // state.
    m_shown = collect();
    // Set last, once m_shown holds the inputs, so that hasUnsavedChanges never compares with the
    // values of an earlier showing.
    m_loaded = true;
}

// Reads the inputs back into a fresh row, the reverse of loadSettings. A new setting has to be
// added to both: missing here, it would go to writeAppOptions with its default value.
data::AppOptionsRow TForm_Options::collect() const
{
    data::AppOptionsRow r;
    r.BARKODLUSATIS = CB_BarkodUygula->isChecked();
    r.INDIRIM = RxSE_Indirim->value();
    // Taken from the field, since the labels only paint this colour and hold no number.
    r.BACKGROUNDCOLOR = m_backgroundColor;
    r.FOCUSEDCOLOR = ColorComboBox_FocusedColor->currentData().toInt();
    r.KDV = RxSE_Kdv->value();
    r.KAR = RxSE_Kar->value();
    r.VADEFARKIORANI = RxSE_Vade->value();
    for (const auto& [input, field] : m_titles)
        r.*field = input->text();
    return r;
}

// Compares values and not keystrokes: a title changed and then typed back as it was counts as
// unchanged. The comparison is with m_shown and not the stored row, so rounding at loading raises
// no question.
bool TForm_Options::hasUnsavedChanges() const
{
    return m_loaded && collect() != m_shown;
}

// Keeps the number to be saved, the dialog's starting colour and both labels alike. The main
// window is left alone, as this also runs at loading.
void TForm_Options::setBackgroundColor(int windowsColor)
{
    m_backgroundColor = windowsColor;
    ColorDialog1->setCurrentColor(platform::ui::fromWindowsColor(windowsColor));
    paintBox(StaticText1, windowsColor);
    paintBox(Renk, windowsColor);
}

// Selects the colour in the list, adding it first when it is not one of the sixteen. 0xC0DCC0, for
// example, appears as $00C0DCC0; the cast to uint makes a negative value print as its eight hex
// digits, -1 as $FFFFFFFF.
void TForm_Options::setFocusedColor(int windowsColor)
{
    // Also finds colours added by earlier calls, so showing the window repeatedly does not add the
    // same one twice.
    int index = ColorComboBox_FocusedColor->findData(windowsColor);
    if (index < 0) {
        // A colour of its own keeps its place in the list under its value.
        ColorComboBox_FocusedColor->addItem(swatch(windowsColor),
                                            QStringLiteral("$%1").arg(uint(windowsColor), 8, 16, QLatin1Char('0')).toUpper(),
                                            windowsColor);
        index = ColorComboBox_FocusedColor->count() - 1;
    }
    ColorComboBox_FocusedColor->setCurrentIndex(index);
}

// Labels have no double-click signal, so the dialog watches the two colour boxes itself. Returning
// true ends the event there; everything else goes on to QDialog.
bool TForm_Options::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == StaticText1 || watched == Renk)) {
        chooseBackgroundColor();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_Options::chooseBackgroundColor()
{
    if (ColorDialog1->exec() != QDialog::Accepted)
        return;
    // The lines below pack it in Windows order: red 255, green 128, blue 0 becomes 0x0080FF.
    const QColor c = ColorDialog1->selectedColor();
    if (!c.isValid())
        return;
    // $00BBGGRR
    setBackgroundColor(c.red() | (c.green() << 8) | (c.blue() << 16));
    if (MainForm)
        MainForm->setBackgroundColor(platform::ui::fromWindowsColor(m_backgroundColor));
}

// Saves and closes with Accepted. When the write fails or is refused, the window stays open with
// the inputs as they are, ready for another try.
void TForm_Options::KaydetExecute()
{
    data::TZELPData* dm = data::ZELPData;
    if (!m_loaded || !dm)
        return;
    // Repeats the check of the user before anything is written, because F2 and the button work on
    // the users page too.
    if (!mayChangeSettings()) {
        // The users page saves its own rows; the settings stay as they are.
        done(QDialog::Rejected);
        return;
    }
    // A number being typed counts.
    for (QAbstractSpinBox* s : std::initializer_list<QAbstractSpinBox*>{RxSE_Indirim, RxSE_Kar, RxSE_Kdv, RxSE_Vade})
        s->interpretText();
    data::Outcome written;
    try {
        // Must follow the loop above: F2 does not take the focus from a spin box, so a half-typed
        // number might not yet be its value.
        written = data::writeAppOptions(dm->IBDatabase_ZELP, collect());
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    // The message is that of the check that refused the row, or the general save error when the
    // outcome carries no check.
    if (!written.written()) {
        // A figure refused, or no settings row to write into.
        platform::ui::showMessage(data::messageOf(written.check.value_or(
            data::Check::error(data::kKayitHatasiMesaji, {}, data::kKayitHatasiHelp))));
        return;
    }
    // Every window reads the new values from here on.
    try {
        // The row is already written here, so a failure is shown but does not keep the window
        // open.
        dm->LoadOptions();
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    // Ends the load that has now been saved; the next showing starts a new one.
    m_loaded = false;
    done(QDialog::Accepted);
}

// The one way out for Çık, Escape and the title bar. Declining the question leaves the window and
// its inputs untouched.
void TForm_Options::reject()
{
    if (hasUnsavedChanges()
        && !platform::ui::confirmDiscard(kUnsavedQuestion))
        return;
    // Cleared once the changes are given up, so a further call before the next load does not ask
    // again.
    m_loaded = false;
    QDialog::reject();
}

}  // namespace shell
