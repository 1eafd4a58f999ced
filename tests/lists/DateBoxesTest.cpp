// Every date box of every window the openers make (entry windows, cash and
// bank movements, lists' filters, cards, details), clicked with the mouse
// where its year stands and then typed into as a user types a date: the
// typed date stands, the focus stays in the box, and no digit reaches the
// input after it ("Fatura No" of the purchase invoice once took "112026").
#include "ModalSteps.h"
#include "OpenerWindows.h"
#include "SalesTest.h"

#include "platform/ui/Messages.h"
#include "shell/Unit_Bekleyiniz.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>

#include <map>
#include <set>
#include <string>

namespace date_boxes_test {

using DateBoxes = openerwindows::EveryWindowTest;

// The texts of the window's inputs that take typing, outside its date and
// number boxes.
std::map<QPointer<QLineEdit>, QString> typedTexts(QWidget* window)
{
    std::map<QPointer<QLineEdit>, QString> texts;
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (!e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            texts[e] = e->text();
    return texts;
}

TEST_F(DateBoxes, ADateTypedAfterAClickStandsInEveryWindowAndSpillsNowhere)
{
    testsupport::ModalWatchdog watchdog(240000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const QDate typed(2026, 11, 15);
    std::set<QString> windows;
    int boxes = 0;
    openerwindows::forEachOpenerWindow(musteri, ek, [&](const shell::OpenerRow& row, QWidget* window) {
        QPointer<QWidget> alive = window;
        for (QPointer<QDateEdit> box : window->findChildren<QDateEdit*>()) {
            if (!alive)
                break;
            if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            // Not already the date typed, whatever the box held.
            box->setDate(QDate(2026, 12, 17));
            auto* shown = box->findChild<QLineEdit*>();
            const auto before = typedTexts(window);
            QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(shown->width() * 3 / 4, shown->height() / 2));
            if (!box->hasFocus())
                continue;   // a box the window keeps from the mouse
            // Each key to whatever has the focus then, as a keyboard sends it.
            for (const char key : std::string("15.11.2026"))
                QTest::keyClick(QApplication::focusWidget(), key);
            ++boxes;
            windows.insert(row.name);
            if (!alive || !box)
                continue;
            EXPECT_EQ(box->date(), typed) << row.name.toStdString();
            EXPECT_TRUE(box->hasFocus()) << row.name.toStdString();
            for (const auto& [edit, text] : before) {
                if (edit && edit->text() != text) {
                    EXPECT_FALSE(edit->text().contains(QStringLiteral("2026")))
                        << row.name.toStdString() << ": " << edit->objectName().toStdString() << " took "
                        << edit->text().toStdString();
                }
            }
        }
        if (shell::Form_Bekleyiniz)
            shell::Form_Bekleyiniz->hide();
    });
    // The purchase invoice and the cash movement, where it was found, a list
    // of a date range, and the many others.
    for (const char* name : {"Action_AlisFaturasi", "Action_STKasaIslem", "Action_GunlukTahsilatListesi"})
        EXPECT_EQ(windows.count(QString::fromLatin1(name)), 1u) << name;
    EXPECT_GT(boxes, 60);
    EXPECT_GT(windows.size(), 40u);
}

}  // namespace date_boxes_test
