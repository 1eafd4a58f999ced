/*
 * Draws a frameless about box of two panes, a painted picture on the left and labels on the right,
 * and works it by mouse. The constructor installs the box as event filter on its panes and labels,
 * and eventFilter decides from the widget and the mouse button whether to open the credits panel
 * or close the box. ShowAbout runs the box modally and keeps it in Form_About, which closeEvent
 * clears again.
 */
#include "shell/Unit_About.h"

#include "shell/Unit_Splash.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {

QPointer<TForm_About> Form_About;

namespace {

// The two panes fill the box exactly: the picture takes 140 of the 470 pixels and the text pane
// the remaining 330.
constexpr int kWidth = 470;
constexpr int kHeight = 240;
constexpr int kPictureWidth = 140;

QPixmap aboutPicture()
{
    QPixmap picture(kPictureWidth, kHeight);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(226, 241, 250));
    sky.setColorAt(0.7, QColor(238, 246, 224));
    sky.setColorAt(1, QColor(214, 232, 190));
    // A new QPixmap has undefined content. This fill covers the whole of it, so it has to come
    // before the other shapes.
    p.fillRect(picture.rect(), sky);
    // The ground line lies at 240 * 0.78 = 187.2. The soil mound spans 177.2 to 203.2 and the
    // sprout's box 67.2 to 189.2, so the box ends inside the mound; the sprout is painted second
    // to stand in front of the soil.
    const double ground = kHeight * 0.78;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 90, 56));
    p.drawEllipse(QRectF(kPictureWidth * 0.18, ground - 10, kPictureWidth * 0.64, 26));
    paintSprout(p, QRectF(kPictureWidth / 2.0 - 50, ground - 120, 100, 122), 1.0);
    return picture;
}

// A pixelSize of 0 keeps the size the label already has, because QFont accepts only pixel sizes
// above zero. The parent owns the label.
QLabel* textLine(const QString& text, QWidget* parent, int pixelSize = 0, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

}  // namespace

TForm_About::TForm_About(const QString& versionText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The box is deleted by closing, so it has to be made with new and never on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("e-vorn Hakkında "));
    setFixedSize(kWidth, kHeight);

    Panel_Picture = new QLabel(this);
    Panel_Picture->setObjectName(QStringLiteral("Panel_Picture"));
    Panel_Picture->setPixmap(aboutPicture());
    Panel_Picture->setGeometry(0, 0, kPictureWidth, kHeight);

    Panel_Text = new QFrame(this);
    Panel_Text->setObjectName(QStringLiteral("Panel_Text"));
    Panel_Text->setFrameShape(QFrame::Box);
    Panel_Text->setAutoFillBackground(true);
    QPalette paper = Panel_Text->palette();
    paper.setColor(QPalette::Window, QColor(250, 252, 245));
    paper.setColor(QPalette::WindowText, QColor(40, 70, 32));
    Panel_Text->setPalette(paper);
    Panel_Text->setGeometry(kPictureWidth, 0, kWidth - kPictureWidth, kHeight);

    Label1 = textLine(QStringLiteral("e-vorn"), Panel_Text, 30, true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = textLine(QStringLiteral("Zirai ilaç, gübre ve tohum bayileri için\n"
                                     "stok, satış, tahsilat ve cari hesap programı"),
                      Panel_Text);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label8 = textLine(versionText, Panel_Text, 0, true);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label_Cikis = textLine(QStringLiteral(" Çıkış "), Panel_Text, 0, true);
    Label_Cikis->setObjectName(QStringLiteral("Label_Cikis"));
    Label_Cikis->setCursor(Qt::PointingHandCursor);
    Label_Cikis->setFrameShape(QFrame::Box);

    auto* text = new QVBoxLayout(Panel_Text);
    text->setContentsMargins(18, 16, 18, 14);
    text->addWidget(Label1);
    text->addWidget(Label2);
    text->addSpacing(10);
    text->addWidget(Label8);
    text->addStretch();
    text->addWidget(Label_Cikis, 0, Qt::AlignRight);

    Panel_Credits = new QFrame(this);
    Panel_Credits->setObjectName(QStringLiteral("Panel_Credits"));
    Panel_Credits->setFrameShape(QFrame::Panel);
    Panel_Credits->setFrameShadow(QFrame::Raised);
    Panel_Credits->setAutoFillBackground(true);
    QPalette note = Panel_Credits->palette();
    note.setColor(QPalette::Window, QColor(232, 243, 214));
    note.setColor(QPalette::WindowText, QColor(40, 70, 32));
    Panel_Credits->setPalette(note);
    auto* credits = new QLabel(QStringLiteral("e-vorn, tarım girdisi satan bayinin\n"
                                              "mal, stok, satış, tahsilat, çek, senet,\n"
                                              "kasa ve cari hesap kayıtlarını\n"
                                              "tek bir veritabanında tutar."),
                               Panel_Credits);
    credits->setAlignment(Qt::AlignCenter);
    // Clicks on the text count as clicks on the panel.
    credits->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* creditsLayout = new QVBoxLayout(Panel_Credits);
    creditsLayout->addWidget(credits);
    // Lies over the text pane with 10 pixels free on either side: x starts at 150 and the width is
    // 470 - 140 - 20 = 310. It runs from y = 36 to 200 of 240, which leaves a strip of the text
    // pane uncovered above and below.
    Panel_Credits->setGeometry(kPictureWidth + 10, 36, kWidth - kPictureWidth - 20, kHeight - 76);
    Panel_Credits->hide();

    // The casts give the list a single element type, since QLabel* and QFrame* are mixed. A
    // further child that should react to the mouse needs a place here and in the tests of
    // eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(Panel_Picture), static_cast<QWidget*>(Panel_Text),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Label8), static_cast<QWidget*>(Label_Cikis),
                       static_cast<QWidget*>(Panel_Credits)})
        w->installEventFilter(this);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// The right button acts on press and the left one on release. The lists differ on purpose of the
// tests: a left click on the picture does not close the box, and a right press on the bare text
// pane does not open the credits. Returning true ends the handling of the event; the rest goes on
// to QDialog.
bool TForm_About::eventFilter(QObject* watched, QEvent* event)
{
    const bool isLine = watched == Label1 || watched == Label2 || watched == Label8;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton
            && (watched == Panel_Picture || isLine || watched == Label_Cikis)) {
            showCredits();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // Qt sends the release to the widget that was pressed, even when the pointer has left it,
        // so the position is checked before the release counts as a click on that widget.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())
            && (watched == Panel_Text || isLine || watched == Label_Cikis || watched == Panel_Credits)) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_About::showCredits()
{
    Panel_Credits->show();
    Panel_Credits->raise();
}

void TForm_About::closeEvent(QCloseEvent* event)
{
    // The QPointer would turn null only when the box is deleted, which comes after this event. The
    // comparison keeps a closing box from clearing the reference to another one.
    if (Form_About == this)
        Form_About = nullptr;
    QDialog::closeEvent(event);
}

void ShowAbout(const QString& versionText)
{
    if (Form_About)
        Form_About->close();
    auto* about = new TForm_About(versionText);
    Form_About = about;
    // Returns when the box has closed. By then it has deleted itself, so `about` must not be used
    // after this line.
    about->exec();
}

}  // namespace shell
