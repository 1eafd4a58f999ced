/*
 * Shows a customer search list and turns the chosen customer into a call that opens a sale or
 * invoice window. The embedded search object Musteri holds the list and the inputs. The form
 * reacts to its signals and asks it for the current customer at the moment a command runs. Each
 * show by the program resets the search through FormShow. The sale and invoice commands open their
 * window first and then close the picker, which also deletes it.
 */
#include "records/Unit_MusteriAraBul.h"

#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "shell/Unit_AciklamaHatirlat.h"
#include "shell/Openers.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace records {

// Set by makeMusteriAraBul and cleared in closeEvent. As a QPointer it also turns null by itself
// when the form is destroyed.
QPointer<TForm_MusteriAraBul> Form_MusteriAraBul;

namespace {
constexpr int kAraBulHelpContext = 232;
using shell::OpenerId;
}  // namespace

TForm_MusteriAraBul::TForm_MusteriAraBul(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The deletion that follows close() is deferred to the event loop, so a command that calls
    // close() can still return through this object.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_MusteriAraBul"));
    setWindowTitle(QStringLiteral("e-vorn  Müşteri AraBul"));
    platform::ui::setHelpContext(this, kAraBulHelpContext);

    Musteri = new documents::MusteriSearch(this, {.soyadiCaption = QStringLiteral("&SOYADI : "),
                                       .riskFormat = QStringLiteral(",0"),
                                       .soyadiEnterPicksSingle = false});
    // These are second names for widgets that Musteri created, so a change made through either
    // name affects the same input or grid.
    Edit_MusteriNO = Musteri->Edit_MusteriNO;
    Edit_MusteriKODu = Musteri->Edit_MusteriKODu;
    Edit_MusteriADi = Musteri->Edit_MusteriADi;
    Edit_MusteriSOYADi = Musteri->Edit_MusteriSOYADi;
    RxDBGrid_Musteri = Musteri->RxDBGrid_Musteri;
    Qry_Musteri = Musteri->Qry_Musteri;
    connect(Musteri, &documents::MusteriSearch::pickRequested, this, &TForm_MusteriAraBul::PickCustomer);
    // A choice in the grid does both steps at once: PickCustomer fills the inputs and shows the
    // reminder, then Action_TamamExecute opens the sale and closes. pickRequested above stops
    // after the first step.
    connect(Musteri, &documents::MusteriSearch::gridChosen, this, [this] {
        PickCustomer();
        Action_TamamExecute();
    });

    Action_Tamam = platform::ui::addCommand(this, "Action_Tamam", QStringLiteral("Tamam"), Qt::Key_F2);
    Action_Pesin = platform::ui::addCommand(this, "Action_Pesin", QStringLiteral("Peşin"), Qt::CTRL | Qt::Key_P);
    Action_Ozel = platform::ui::addCommand(this, "Action_Ozel", QStringLiteral("Özel"));
    Action_MusteriNIOEOD =
        platform::ui::addCommand(this, "Action_MusteriNIOEOD", QStringLiteral("Müşteri Tanıtımı"), Qt::CTRL | Qt::Key_M);
    Action_Vazgec = platform::ui::addCommand(this, "Action_Vazgec", QStringLiteral("Vazgeç"), Qt::CTRL | Qt::Key_Z);
    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    connect(Action_Tamam, &QAction::triggered, this, &TForm_MusteriAraBul::Action_TamamExecute);
    connect(Action_Pesin, &QAction::triggered, this, &TForm_MusteriAraBul::Action_PesinExecute);
    connect(Action_Ozel, &QAction::triggered, this, &TForm_MusteriAraBul::Action_OzelExecute);
    connect(Action_MusteriNIOEOD, &QAction::triggered, this, &TForm_MusteriAraBul::Action_MusteriNIOEODExecute);
    connect(Action_Vazgec, &QAction::triggered, this, &TForm_MusteriAraBul::Action_VazgecExecute);
    connect(Action_Cik, &QAction::triggered, this, &TForm_MusteriAraBul::Action_CikExecute);

    PopupMenu_Islemler = new QMenu(this);
    PopupMenu_Islemler->addAction(Action_MusteriNIOEOD);
    PopupMenu_Islemler->addSeparator();
    MusteriDetay1 = PopupMenu_Islemler->addAction(QStringLiteral("Müşteri Detay"));
    MusteriDetay1->setObjectName(QStringLiteral("MusteriDetay1"));
    MusteriDetay1->setShortcut(Qt::CTRL | Qt::Key_F5);

    BitBtn_Tamam = documents::commandButton(this, Action_Tamam, "BitBtn_Tamam");
    BitBtn_Pesin = documents::commandButton(this, Action_Pesin, "BitBtn_Pesin", QStringLiteral("Peşin Satış (Ctrl+P)"));
    BitBtn_Ozel = documents::commandButton(this, Action_Ozel, "BitBtn_Ozel");
    BitBtn_Islemler = documents::plainButton(this, QStringLiteral("İşlemler"), "BitBtn_Islemler");
    BitBtn_Islemler->setMenu(PopupMenu_Islemler);
    BitBtn_Vazgec = documents::commandButton(this, Action_Vazgec, "BitBtn_Vazgec", QStringLiteral("Vazgeç (Ctrl+Z)"));
    BitBtn_Cik = documents::commandButton(this, Action_Cik, "BitBtn_Cik");
    BitBtn_Yardim = documents::plainButton(this, QStringLiteral("Yardım"), "BitBtn_Yardim");
    connect(BitBtn_Yardim, &QPushButton::clicked, this, [] { platform::ui::requestHelp(kAraBulHelpContext); });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn_Tamam, BitBtn_Pesin, BitBtn_Ozel, BitBtn_Islemler, BitBtn_Vazgec, BitBtn_Cik,
                           BitBtn_Yardim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Musteri->inputPanel());
    layout->addWidget(RxDBGrid_Musteri, 1);
    layout->addLayout(buttons);
    setTabOrder(Edit_MusteriADi, Edit_MusteriSOYADi);
    setTabOrder(Edit_MusteriSOYADi, RxDBGrid_Musteri);

    documents::giveCommandKeysPriority(this, Musteri->formKeys());
    resize(760, 480);
}

TForm_MusteriAraBul::~TForm_MusteriAraBul()
{
    // Deletion comes later than the close, so a newer picker may already be registered here. The
    // comparison keeps this one from clearing the newer one's pointer.
    if (Form_MusteriAraBul == this)
        Form_MusteriAraBul = nullptr;
}

void TForm_MusteriAraBul::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Skipping them keeps a half-done search from being reset.
    if (!event->spontaneous())
        FormShow();
}

void TForm_MusteriAraBul::FormShow()
{
    Musteri->clearInputs();
    try {
        Musteri->applySettings(documents::refreshSearchSettings());
        Musteri->open(documents::customerQueryByName(QString(), QString()));
    } catch (const platform::db::DbError& e) {
        // If the settings or the query fail, the list is left closed rather than half filled. The
        // focus line after the catch runs in both cases.
        Musteri->close();
        platform::ui::showDbError(e);
    }
    Edit_MusteriADi->setFocus();
}

void TForm_MusteriAraBul::closeEvent(QCloseEvent* event)
{
    Musteri->close();
    if (Form_MusteriAraBul == this)
        Form_MusteriAraBul = nullptr;
    event->accept();
}

void TForm_MusteriAraBul::PickCustomer()
{
    Musteri->showCurrentInInputs();
    // The reminder gets a function instead of the text, so the note is read from the current row
    // when that function is called.
    if (Musteri->hasCurrent())
        shell::ShowAciklamaHatirlat(Musteri->currentRecordCode(), [this] { return Musteri->currentAciklama(); });
}

void TForm_MusteriAraBul::openFaturaliSatis(int musteri)
{
    // Shown modeless: nothing is invoiced at once.
    shell::open(OpenerId::ShowFaturaliSatis, {musteri, 0});
}

void TForm_MusteriAraBul::Action_TamamExecute()
{
    // Moves the focus out of the input or grid first, since F2 can arrive while the user is still
    // in one of them.
    BitBtn_Tamam->setFocus();
    // Without a current customer the number passed is 0, the same value that Action_PesinExecute
    // passes for a sale without a customer.
    openFaturaliSatis(Musteri->hasCurrent() ? Musteri->currentRecordNo() : 0);
    close();
}

void TForm_MusteriAraBul::Action_PesinExecute()
{
    openFaturaliSatis(0);
    close();
}

void TForm_MusteriAraBul::Action_OzelExecute()
{
    // Read before close(), because closeEvent closes the list this number comes from.
    const int musteri = Musteri->hasCurrent() ? Musteri->currentRecordNo() : 0;
    // Not modal, nothing prefilled.
    shell::open(OpenerId::ShowOzelFatura, {musteri, 0, 0, QString(), 0.0, 0.0});
    close();
}

void TForm_MusteriAraBul::Action_MusteriNIOEODExecute()
{
    shell::open(OpenerId::Action_MusteriNIOEOD);
}

void TForm_MusteriAraBul::Action_VazgecExecute()
{
    Musteri->close();
    FormShow();
}

void TForm_MusteriAraBul::Action_CikExecute() { close(); }

QWidget* makeMusteriAraBul(const QVariantList& args)
{
    auto* form = new TForm_MusteriAraBul;
    // value(0) on an empty list gives an invalid QVariant, whose toInt() is 0, so a call without
    // arguments leaves Tag at 0. The form has no parent and is freed by its delete-on-close
    // attribute.
    form->Tag = args.value(0).toInt();
    Form_MusteriAraBul = form;
    return form;
}

}  // namespace records
