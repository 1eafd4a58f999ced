#include "platform/ui/Messages.h"

#include "platform/os/TerminationSignals.h"
#include "platform/ui/Progress.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace platform::ui {

namespace {

constexpr std::array kButtonOrder = {
    MsgButton::Yes,   MsgButton::No,  MsgButton::Ok,      MsgButton::Cancel,
    MsgButton::Abort, MsgButton::Retry, MsgButton::Ignore, MsgButton::All,
    MsgButton::NoToAll, MsgButton::YesToAll, MsgButton::Help,
};

constexpr const char* kHelpContextProperty = "zelpHelpContext";

MessageResponder* g_responder = nullptr;
bool g_messagesEnded = false;
std::function<void(int)> g_helpHandler;

MsgButton firstButton(MsgButtons buttons)
{
    for (MsgButton b : kButtonOrder)
        if (b != MsgButton::Help && has(buttons, b))
            return b;
    return has(buttons, MsgButton::Help) ? MsgButton::Help : MsgButton::None;
}

// Texts carry "\r\n" and now and then "\n\r"; the box shows each as one
// line break.
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStyle::StandardPixmap iconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QStyle::SP_MessageBoxWarning;
    case MsgKind::Error: return QStyle::SP_MessageBoxCritical;
    case MsgKind::Information: return QStyle::SP_MessageBoxInformation;
    case MsgKind::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case MsgKind::Custom: break;
    }
    return QStyle::SP_CustomBase;
}

// The box itself: icon, text, and the buttons in their fixed order, centred
// under the text.  QMessageBox would reorder the buttons after the desktop's
// conventions, so the box is a dialog of its own.
class MessageBox : public QDialog {
public:
    MessageBox(const Message& message, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
                              | Qt::MSWindowsFixedSizeDialogHint),
          m_buttons(message.buttons ? message.buttons : unsigned(MsgButton::Ok))
    {
        setWindowTitle(message.caption.isEmpty() ? defaultCaption(message.kind) : message.caption);

        auto* body = new QHBoxLayout;
        body->setSpacing(16);
        if (message.kind != MsgKind::Custom) {
            auto* icon = new QLabel(this);
            icon->setObjectName(QStringLiteral("iconLabel"));
            const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(style()->standardIcon(iconOf(message.kind), nullptr, this).pixmap(extent));
            icon->setAlignment(Qt::AlignTop);
            body->addWidget(icon);
        }
        auto* text = new QLabel(displayText(message.text), this);
        text->setObjectName(QStringLiteral("textLabel"));
        text->setTextFormat(Qt::PlainText);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Long lines wrap at about half the screen, as the original boxes do.
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const int maxWidth = screen ? screen->availableGeometry().width() / 2 : 600;
        if (text->sizeHint().width() > maxWidth) {
            text->setWordWrap(true);
            text->setMinimumWidth(maxWidth);
        }
        body->addWidget(text, 1);
        QLabel* detail = nullptr;
        if (!message.detail.isEmpty()) {
            detail = new QLabel(displayText(message.detail), this);
            detail->setObjectName(QStringLiteral("detailLabel"));
            detail->setTextFormat(Qt::PlainText);
            detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
            detail->setWordWrap(true);
            QFont small = detail->font();
            small.setPointSizeF(small.pointSizeF() * 0.9);
            detail->setFont(small);
        }

        auto* row = new QHBoxLayout;
        row->addStretch();
        const MsgButton defaultAnswer = message.defaultAnswer != MsgButton::None && has(m_buttons, message.defaultAnswer)
                                            ? message.defaultAnswer
                                            : defaultButton(m_buttons);
        for (MsgButton b : kButtonOrder) {
            if (!has(m_buttons, b))
                continue;
            auto* button = new QPushButton(buttonCaption(b), this);
            button->setMinimumWidth(75);
            if (b == MsgButton::Help) {
                const int context = message.helpContext;
                connect(button, &QPushButton::clicked, this, [context] { requestHelp(context); });
            } else {
                connect(button, &QPushButton::clicked, this, [this, b] { finish(b); });
            }
            if (b == defaultAnswer) {
                button->setDefault(true);
                button->setFocus();
            }
            row->addWidget(button);
        }
        row->addStretch();

        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addLayout(body);
        if (detail)
            layout->addWidget(detail);
        layout->addSpacing(8);
        layout->addLayout(row);
    }

    ~MessageBox() override { openBoxes().removeAll(this); }

    MsgButton answer() const { return m_answer; }

    void reject() override { finish(escapeButton(m_buttons)); }

    // The boxes shown at this moment (nested ones too), newest last.
    static QList<MessageBox*>& openBoxes()
    {
        static QList<MessageBox*> boxes;
        return boxes;
    }

private:
    void finish(MsgButton b)
    {
        m_answer = b;
        done(QDialog::Accepted);
    }

    MsgButtons m_buttons;
    MsgButton m_answer = MsgButton::None;
};

}  // namespace

QString buttonCaption(MsgButton button)
{
    switch (button) {
    case MsgButton::Yes: return QStringLiteral("Evet");
    case MsgButton::No: return QStringLiteral("Hayır");
    case MsgButton::Ok: return QStringLiteral("Tamam");
    case MsgButton::Cancel: return QStringLiteral("İptal");
    case MsgButton::Abort: return QStringLiteral("Durdur");
    case MsgButton::Retry: return QStringLiteral("Yeniden Dene");
    case MsgButton::Ignore: return QStringLiteral("Yoksay");
    case MsgButton::All: return QStringLiteral("Tümü");
    case MsgButton::NoToAll: return QStringLiteral("Hiçbiri");
    case MsgButton::YesToAll: return QStringLiteral("Tümüne Evet");
    case MsgButton::Help: return QStringLiteral("Yardım");
    case MsgButton::None: break;
    }
    return QString();
}

QString defaultCaption(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QStringLiteral("Uyarı");
    case MsgKind::Error: return QStringLiteral("Hata");
    case MsgKind::Information: return QStringLiteral("Bilgi");
    case MsgKind::Confirmation: return QStringLiteral("Onay");
    case MsgKind::Custom: break;
    }
    return QGuiApplication::applicationDisplayName();
}

MsgButton escapeButton(MsgButtons buttons)
{
    if (has(buttons, MsgButton::Cancel))
        return MsgButton::Cancel;
    if (has(buttons, MsgButton::No))
        return MsgButton::No;
    return firstButton(buttons);
}

MsgButton defaultButton(MsgButtons buttons)
{
    for (MsgButton b : {MsgButton::Ok, MsgButton::Yes, MsgButton::Retry})
        if (has(buttons, b))
            return b;
    return firstButton(buttons);
}

MsgButton showMessage(const Message& message, QWidget* parent)
{
    if (g_responder)
        return g_responder->respond(message);

    if (!parent)
        parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    if (g_messagesEnded)
        return escapeButton(message.buttons);
    QPointer<MessageBox> box = new MessageBox(message, parent);
    MessageBox::openBoxes().append(box);
    box->adjustSize();
    if (const QScreen* screen = box->screen())
        box->move(screen->availableGeometry().center() - box->rect().center());
    box->exec();
    // The parent may have gone while the box was open, and the box with it.
    if (!box)
        return escapeButton(message.buttons);
    const MsgButton answer = box->answer();
    delete box;
    return answer;
}

MsgButton messageDlg(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext)
{
    Message m;
    m.text = text;
    m.kind = kind;
    m.buttons = buttons;
    m.helpContext = helpContext;
    return showMessage(m);
}

bool confirmDiscard(const QString& text, int helpContext)
{
    Message m;
    m.text = text;
    m.kind = MsgKind::Confirmation;
    m.buttons = MsgButton::Yes | MsgButton::No;
    m.helpContext = helpContext;
    m.defaultAnswer = MsgButton::No;
    return showMessage(m) == MsgButton::Yes;
}

void showInfo(const QString& text)
{
    messageDlg(text, MsgKind::Information, unsigned(MsgButton::Ok));
}

void endMessageBoxes()
{
    g_messagesEnded = true;
    for (MessageBox* box : MessageBox::openBoxes())
        box->reject();
}

namespace {

// How long an exit waits for stopped reads to end before it goes on.
constexpr qint64 kReadsGiveWayMs = 10000;

void giveWayAndExit(const std::function<void()>& exit, int attempt)
{
    // A read a window waits for is stopped first, and the exit waits for it
    // to end (the engine gives the statement up at once): no window is
    // closed, nor the books, under a read still running.
    static QElapsedTimer readsStopping;
    if (ReadProgress::stopAll()) {
        if (!readsStopping.isValid())
            readsStopping.start();
        if (readsStopping.elapsed() < kReadsGiveWayMs) {
            QTimer::singleShot(10, qApp, [exit, attempt] { giveWayAndExit(exit, attempt); });
            return;
        }
    }
    readsStopping.invalidate();
    // A modal window's loop ends only once control returns to it: each one
    // gives way, and the next look comes from the loop below it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && attempt < 50) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(0, qApp, [exit, attempt] { giveWayAndExit(exit, attempt + 1); });
        return;
    }
    if (exit)
        exit();
    // A window left open would stop a quit (a quit asks every window to
    // close): the loops end without asking.  A loop begun only later ends
    // at its first turn.
    QCoreApplication::exit(0);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

}  // namespace

void endAsExit(std::function<void()> exit)
{
    endMessageBoxes();
    QTimer::singleShot(0, qApp, [exit = std::move(exit)] { giveWayAndExit(exit, 0); });
}

void endOnTerminationSignals(std::function<void()> exit)
{
    static QPointer<os::TerminationSignals> termination;
    static std::function<void()> programExit;
    programExit = std::move(exit);
    if (!termination) {
        termination = new os::TerminationSignals(qApp);
        QObject::connect(termination, &os::TerminationSignals::terminationRequested, qApp,
                         [] { endAsExit(programExit); });
    }
    termination->install();
}

void endOnTerminationSignalsFromStart()
{
    os::TerminationSignals::blockInThisThread();
    // The signals reach the event loop once there is one: the watcher
    // starts within the application object's making, before any window.
    qAddPreRoutine([] { endOnTerminationSignals({}); });
}

void setHelpHandler(std::function<void(int)> handler)
{
    g_helpHandler = std::move(handler);
}

void requestHelp(int helpContext)
{
    if (g_helpHandler)
        g_helpHandler(helpContext);
}

void setHelpContext(QWidget* widget, int helpContext)
{
    widget->setProperty(kHelpContextProperty, helpContext);
}

int helpContextOf(const QWidget* widget)
{
    // The search ends at the control's window: a window does not take the
    // help of the window that owns it.
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property(kHelpContextProperty).toInt();
        if (context != 0 || widget->isWindow())
            return context;
    }
    return 0;
}

MessageResponder::MessageResponder(MsgButton answer)
    : MessageResponder(std::function<MsgButton(const Message&)>([answer](const Message&) { return answer; }))
{
}

MessageResponder::MessageResponder(std::function<MsgButton(const Message&)> answer)
    : m_answer(std::move(answer)), m_previous(g_responder)
{
    g_responder = this;
}

MessageResponder::~MessageResponder()
{
    // Normally the newest goes first; should one end out of turn, it is taken
    // out of the chain without disturbing the others.
    if (g_responder == this) {
        g_responder = m_previous;
        return;
    }
    for (MessageResponder* r = g_responder; r; r = r->m_previous) {
        if (r->m_previous == this) {
            r->m_previous = m_previous;
            return;
        }
    }
}

MsgButton MessageResponder::respond(const Message& m)
{
    m_messages.push_back(m);
    return m_answer ? m_answer(m) : MsgButton::Ok;
}

}  // namespace platform::ui
