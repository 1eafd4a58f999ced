/*
 * Shows a row's description in a read-only memo as a modal reminder. ShowAciklamaHatirlat is the
 * way in: it leaves rows without the reminder bit alone, binds the one shared window to the
 * caller's text, runs it and unbinds it. The window is hidden rather than deleted on closing, so
 * text, focus and window state have to be set afresh for each showing.
 */
#include "shell/Unit_AciklamaHatirlat.h"

#include "data/Vocabularies.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

QPointer<TForm_AciklamaHatirlat> Form_AciklamaHatirlat;

namespace {
// The window and its "Yardım" button share the first number, so the button asks for the window's
// topic, while "Tamam" has a topic of its own.
constexpr int kWindowHelpContext = 1119;
constexpr int kTamamHelpContext = 1313;
}  // namespace

TForm_AciklamaHatirlat::TForm_AciklamaHatirlat(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Z.E.L.P.   Açıklama Hatırlat"));
    platform::ui::setHelpContext(this, kWindowHelpContext);

    DBMemo_Aciklama = new QPlainTextEdit(this);
    DBMemo_Aciklama->setObjectName(QStringLiteral("DBMemo_Aciklama"));
    DBMemo_Aciklama->setReadOnly(true);
    DBMemo_Aciklama->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    BitBtn_Tamam = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                   QStringLiteral("Tamam"), this);
    BitBtn_Tamam->setObjectName(QStringLiteral("BitBtn_Tamam"));
    BitBtn_Tamam->setDefault(true);
    platform::ui::setHelpContext(BitBtn_Tamam, kTamamHelpContext);

    BitBtn_Yardim = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton),
                                    QStringLiteral("Yardım"), this);
    BitBtn_Yardim->setObjectName(QStringLiteral("BitBtn_Yardim"));
    BitBtn_Yardim->setToolTip(QStringLiteral("Yardım (F1)"));
    // Keeps "Tamam" the button that Enter presses even while "Yardım" has the focus.
    BitBtn_Yardim->setAutoDefault(false);
    platform::ui::setHelpContext(BitBtn_Yardim, kWindowHelpContext);

    Action_Tamam = new QAction(QStringLiteral("Tamam"), this);
    Action_Tamam->setObjectName(QStringLiteral("Action_Tamam"));
    // The shortcut takes Esc before QDialog can treat it as a rejection, so Esc ends the window as
    // accepted, just like the button.
    Action_Tamam->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Action_Tamam);
    connect(Action_Tamam, &QAction::triggered, this, &TForm_AciklamaHatirlat::Action_TamamExecute);
    connect(BitBtn_Tamam, &QPushButton::clicked, this, &TForm_AciklamaHatirlat::Action_TamamExecute);
    connect(BitBtn_Yardim, &QPushButton::clicked, this, &TForm_AciklamaHatirlat::BitBtn_YardimClick);

    // F1 asks for the help of the control in focus.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        platform::ui::requestHelp(platform::ui::helpContextOf(focusWidget() ? focusWidget() : this));
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_Tamam);
    buttons->addWidget(BitBtn_Yardim);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBMemo_Aciklama);
    layout->addLayout(buttons);

    setFixedSize(420, 250);
}

// The source is called once, right here, and the memo keeps the resulting text; a row that changes
// while the window is open is not followed. An empty function gives an empty memo, as calling it
// would throw.
void TForm_AciklamaHatirlat::bindSource(std::function<QString()> source)
{
    m_source = std::move(source);
    DBMemo_Aciklama->setPlainText(m_source ? m_source() : QString());
}

void TForm_AciklamaHatirlat::unbindSource()
{
    // Drops the function together with whatever it captured from the caller, which may not outlive
    // the call that showed the reminder.
    m_source = nullptr;
    DBMemo_Aciklama->clear();
}

void TForm_AciklamaHatirlat::Action_TamamExecute()
{
    BitBtn_Tamam->setFocus();
    // Hides the window and ends exec; the object stays for the next reminder.
    done(QDialog::Accepted);
}

void TForm_AciklamaHatirlat::BitBtn_YardimClick()
{
    // The number is read back from the button, so the constructor is the one place that sets it.
    platform::ui::requestHelp(platform::ui::helpContextOf(BitBtn_Yardim));
}

void TForm_AciklamaHatirlat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Needed at each showing, because "Tamam" left the focus on its button the last time.
    DBMemo_Aciklama->setFocus();
}

void ShowAciklamaHatirlat(int recordCode, const std::function<QString()>& aciklama)
{
    if (!data::hasReminder(recordCode))
        return;
    // Made at start-up; a program part that runs without it gets one here.
    if (!Form_AciklamaHatirlat)
        Form_AciklamaHatirlat = new TForm_AciklamaHatirlat;
    // exec runs an event loop of its own, in which the window could be deleted. This guarded
    // pointer then turns null and the unbinding is skipped.
    QPointer<TForm_AciklamaHatirlat> form = Form_AciklamaHatirlat;
    form->bindSource(aciklama);
    // Clears a minimized or maximized state left over from an earlier showing.
    form->setWindowState(Qt::WindowNoState);
    form->exec();
    if (form)
        form->unbindSource();
}

}  // namespace shell
