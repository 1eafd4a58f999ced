// The lists limited to the branch of ZELP.INI name it on screen, as the
// main window's openers make them; the lists of every branch name none.
#include "ModalSteps.h"
#include "OpenerWindows.h"
#include "SalesTest.h"

#include "lists/frame/ListWindow.h"
#include "programs/E_VORN/EveryWindow.h"
#include "shell/Openers.h"

#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace branch_caption_test {

class BranchCaption : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        e_vorn::registerEveryWindow();
    }

    // The window the opener row of this class makes, shown; null when the
    // table has no such row.
    QWidget* open(const QString& windowClass, int musteri, int ekHesap)
    {
        for (const shell::OpenerRow& row : shell::openerTable()) {
            if (row.windowClass != windowClass || !row.factory || row.forwards())
                continue;
            QWidget* w = openerwindows::makeRowWindow(row, musteri, ekHesap);
            if (w) {
                w->show();
                QCoreApplication::processEvents();
            }
            return w;
        }
        return nullptr;
    }
};

TEST_F(BranchCaption, ListsOfTheBranchNameItAndListsOfEveryBranchDoNot)
{
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const struct {
        const char* windowClass;
        bool branch;
    } cases[] = {
        {"TForm_Musteri_Listesi", true},
        {"TForm_EkHesap_Listesi", true},
        {"TForm_Musteri_EkHesaplar_Listesi", true},
        {"TForm_Musteri_Grup_Toplamlar", true},
        {"TForm_Genel_Gecikenler", true},
        {"TForm_Gunluk_Mal_Satislari", true},
        {"TForm_Gunluk_Tahsilatlar_Listesi", true},   // rows read into memory
        {"TForm_Mal_Grup_Toplamlar", true},
        {"TForm_Kasa_Cek_Dokumu", true},
        {"TForm_Komisyoncu_Grup_Toplamlar", false},   // agents of every branch
        {"TForm_VadeliSatislarListesi", false},
        {"TForm_Firma_Listesi", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowClass);
        QPointer<QWidget> w = open(QString::fromLatin1(c.windowClass), musteri, ek);
        auto* list = qobject_cast<lists::ListWindow*>(w.data());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Label_Sube->isVisible(), c.branch);
        if (c.branch) {
            EXPECT_EQ(list->Label_Sube->text(), "Şube : MERKEZ");
        }
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w.data();
    }
}

}  // namespace branch_caption_test
