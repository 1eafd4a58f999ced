// The openers and menu commands of the main window, driven from the opener
// table that the main window itself runs: the right tests and refusals, the
// zero guard, the previous window, the please-wait window, modal or not.
#include "ModalSteps.h"
#include "TestSupport.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"
#include "shell/Unit_About.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMetaMethod>

#include <gtest/gtest.h>

#include <memory>

using namespace shell;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

const QString kNotReady = QStringLiteral("Henüz Tamamlanmadı...!");

// A started data module on a private database, with a main window whose
// login is left to the test.
class Openers : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile ini(working.file("ZELP.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
        ini.close();
        dm = std::make_unique<data::TZELPData>(data::SettingsFolders{working.path(), program.path()});
        ASSERT_TRUE(dm->DataModuleCreate());
        data::ZELPData = dm.get();
        form = std::make_unique<TMainForm>(data::SettingsFolders{working.path(), program.path()});
        if (!Form_Bekleyiniz)
            Form_Bekleyiniz = new TForm_Bekleyiniz;
        Form_Bekleyiniz->hide();
    }
    void TearDown() override
    {
        form.reset();
        clearWindowReferences();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != Form_Bekleyiniz.data())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm.reset();
    }

    // Every flag granted but those named.
    void grantAllBut(const QStringList& refused)
    {
        for (const QString& name : data::TOptions::flagNames())
            dm->Options.setFlag(name, !refused.contains(name));
    }

    testsupport::TestDatabase db;
    testsupport::TempDir working;
    testsupport::TempDir program;
    std::unique_ptr<data::TZELPData> dm;
    std::unique_ptr<TMainForm> form;
};

// The TMainForm method that runs the row.
QMetaMethod handlerOf(const OpenerRow& row)
{
    const QMetaObject& mo = TMainForm::staticMetaObject;
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        if (QString::fromLatin1(mo.method(i).name()) == row.handlerName())
            return mo.method(i);
    return {};
}

// Arguments that pass every guard: a record number 7, a text, today.
QVariantList sampleArgs(const QMetaMethod& method)
{
    QVariantList args;
    for (int p = 0; p < method.parameterCount(); ++p) {
        switch (method.parameterMetaType(p).id()) {
        case QMetaType::Int: args << 7; break;
        case QMetaType::Double: args << 1.5; break;
        case QMetaType::Bool: args << true; break;
        case QMetaType::QString: args << QStringLiteral("GRUP A"); break;
        case QMetaType::QDate: args << QDate::currentDate(); break;
        case QMetaType::QDateTime: args << QDateTime::currentDateTime(); break;
        default: ADD_FAILURE() << "argument type " << method.parameterMetaType(p).name(); args << QVariant();
        }
    }
    return args;
}

// The argument lists that the row's zero guard stops.
std::vector<QVariantList> guardedArgs(const OpenerRow& row, const QVariantList& sample)
{
    const auto with = [&](int index, const QVariant& value) {
        QVariantList args = sample;
        args[index] = value;
        return args;
    };
    switch (row.zero) {
    case ZeroGuard::None: return {};
    case ZeroGuard::FirstNumber: return {with(0, 0)};
    case ZeroGuard::FirstPositive: return {with(0, 0), with(0, -1)};
    case ZeroGuard::EitherNumber: return {with(0, 0), with(1, 0)};
    case ZeroGuard::EmptyGroupName: return {with(1, QString())};
    }
    return {};
}

// Runs the row the way the program does: an action is triggered, any other
// row's method is called with the arguments.
void runEntry(TMainForm& form, const OpenerRow& row, const QVariantList& args)
{
    if (row.kind == EntryKind::Action) {
        auto* action = form.findChild<QAction*>(row.name);
        ASSERT_NE(action, nullptr) << "no action " << row.name.toStdString();
        action->trigger();
        return;
    }
    const QMetaMethod method = handlerOf(row);
    ASSERT_TRUE(method.isValid()) << "no method " << row.handlerName().toStdString();
    QVariantList values = args;
    QGenericArgument a[6];
    ASSERT_LE(values.size(), 6);
    for (int p = 0; p < values.size(); ++p) {
        ASSERT_TRUE(values[p].convert(method.parameterMetaType(p)));
        a[p] = QGenericArgument(method.parameterMetaType(p).name(), values[p].constData());
    }
    ASSERT_TRUE(method.invoke(&form, Qt::DirectConnection, a[0], a[1], a[2], a[3], a[4], a[5]));
}

// A window that stands for one of the class still open.
std::unique_ptr<QWidget> openPrevious(const OpenerRow& row)
{
    if (row.windowClass.isEmpty() || row.instances == Instances::StartupWindow)
        return nullptr;
    auto previous = std::make_unique<QWidget>();
    previous->show();
    windowReference(row.windowClass) = previous.get();
    return previous;
}

bool isNotReady(const Message& m)
{
    return m.text == kNotReady && m.kind == MsgKind::Warning && m.buttons == unsigned(MsgButton::Abort);
}

}  // namespace

TEST_F(Openers, TableNamesKnownRightsAndRealEntries)
{
    const auto& table = openerTable();
    ASSERT_EQ(table.size(), std::size_t(OpenerId::Count));
    QSet<QString> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const OpenerRow& row = table[i];
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(row.id, OpenerId(i));
        EXPECT_FALSE(names.contains(row.name));
        names.insert(row.name);
        for (const QString& right : row.rights) {
            EXPECT_TRUE(data::TOptions::isFlagName(right)) << right.toStdString();
        }
        EXPECT_EQ(row.rights.isEmpty(), row.refusal.isEmpty());
        if (!row.refusal.isEmpty()) {
            EXPECT_TRUE(row.refusal.endsWith(QStringLiteral("Hakkınız Verilmemiştir.")));
        }
        EXPECT_TRUE(handlerOf(row).isValid());
        if (row.kind == EntryKind::Action) {
            EXPECT_NE(form->findChild<QAction*>(row.name), nullptr);
        }
        EXPECT_FALSE(row.factory && row.forwards());
        if (row.factory) {
            EXPECT_FALSE(row.windowClass.isEmpty());
        }
    }
}

// Every opener and command through its real entry: granted, refused for each
// of its rights with and without MESAJ_VER, and stopped by its zero guard.
TEST_F(Openers, EveryOpenerAndCommandTestsItsRightsAndGuards)
{
    testsupport::ModalWatchdog watchdog(60000);
    for (const OpenerRow& row : openerTable()) {
        SCOPED_TRACE(row.name.toStdString());
        const QVariantList sample = sampleArgs(handlerOf(row));

        // Granted.
        {
            grantAllBut({});
            auto previous = openPrevious(row);
            bool waitShownAtMessage = false;
            MessageResponder responder([&](const Message&) {
                waitShownAtMessage = Form_Bekleyiniz->isVisible();
                return MsgButton::Abort;
            });
            bool aboutShown = false;
            if (windowReady(row))
                testsupport::onNextModal([&](QWidget* modal) {
                    aboutShown = qobject_cast<TForm_About*>(modal) != nullptr;
                    modal->close();
                });
            runEntry(*form, row, sample);

            const bool opensNothing = !row.factory && !row.forwards();
            const bool keptOpen = row.instances == Instances::KeepOpen;
            if (windowReady(row)) {
                EXPECT_TRUE(aboutShown);
                EXPECT_TRUE(responder.messages().empty());
            } else if (opensNothing || keptOpen) {
                EXPECT_TRUE(responder.messages().empty());
            } else {
                ASSERT_EQ(responder.messages().size(), 1u);
                EXPECT_TRUE(isNotReady(responder.messages()[0]));
                EXPECT_EQ(waitShownAtMessage, row.pleaseWait);
            }
            if (previous) {
                EXPECT_EQ(previous->isVisible(), row.instances != Instances::ClosePrevious);
            }
            Form_Bekleyiniz->hide();
        }

        // Refused: one missing right is enough.
        for (const QString& right : row.rights) {
            SCOPED_TRACE(right.toStdString());
            for (const bool announce : {true, false}) {
                grantAllBut(announce ? QStringList{right} : QStringList{right, QStringLiteral("MESAJ_VER")});
                auto previous = openPrevious(row);
                MessageResponder responder;
                runEntry(*form, row, sample);
                if (announce) {
                    ASSERT_EQ(responder.messages().size(), 1u);
                    const Message& m = responder.messages()[0];
                    EXPECT_EQ(m.text, row.refusal);
                    EXPECT_EQ(m.kind, MsgKind::Confirmation);
                    EXPECT_EQ(m.buttons, unsigned(MsgButton::Ok));
                    EXPECT_EQ(m.helpContext, 0);
                } else {
                    EXPECT_TRUE(responder.messages().empty());
                }
                if (previous) {
                    EXPECT_TRUE(previous->isVisible());
                }
                EXPECT_FALSE(Form_Bekleyiniz->isVisible());
            }
        }

        // The zero guard: nothing at all.
        for (const QVariantList& args : guardedArgs(row, sample)) {
            grantAllBut({});
            auto previous = openPrevious(row);
            MessageResponder responder;
            runEntry(*form, row, args);
            EXPECT_TRUE(responder.messages().empty());
            if (previous) {
                EXPECT_TRUE(previous->isVisible());
            }
        }
    }
}

namespace {

// Stands in for the windows still to come, to see what the pattern does
// with a window once it is made.
struct Made {
    QPointer<QDialog> window;
    QVariantList args;
    bool waitShown = false;
};
std::vector<Made> g_made;

QWidget* fixtureWindow(const QVariantList& args)
{
    auto* w = new QDialog;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowState(Qt::WindowMinimized);
    g_made.push_back({w, args, Form_Bekleyiniz && Form_Bekleyiniz->isVisible()});
    return w;
}

}  // namespace

TEST_F(Openers, MadeWindowsFollowTheirSteps)
{
    testsupport::ModalWatchdog watchdog(60000);
    grantAllBut({});
    MessageResponder responder;
    for (const OpenerRow& real : openerTable()) {
        if (!real.factory)
            continue;
        SCOPED_TRACE(real.name.toStdString());
        OpenerRow row = real;
        row.factory = fixtureWindow;
        const QVariantList args = real.kind == EntryKind::Opener ? sampleArgs(handlerOf(real)) : QVariantList{};
        const bool modal = row.show == ShowMode::Modal || row.show == ShowMode::ModalWhenFlag;

        // Twice, to see what becomes of the first window.
        g_made.clear();
        for (int run = 0; run < 2; ++run) {
            bool stepsSeen = false;
            if (modal)
                testsupport::onNextModal([&](QWidget* window) {
                    stepsSeen = true;
                    ASSERT_FALSE(g_made.empty());
                    EXPECT_EQ(window, g_made.back().window.data());
                    if (row.normalState) {
                        EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
                    }
                    static_cast<QDialog*>(window)->done(5);
                });
            const int result = form->open(row, args);
            if (row.instances == Instances::KeepOpen && run == 1) {
                EXPECT_EQ(g_made.size(), 1u);
                continue;
            }
            ASSERT_EQ(g_made.size(), std::size_t(run + 1));
            const Made& made = g_made.back();
            EXPECT_EQ(made.waitShown, row.pleaseWait);
            if (!real.fixedArgs.isEmpty()) {
                EXPECT_EQ(made.args, real.fixedArgs);
            }
            if (modal) {
                EXPECT_TRUE(stepsSeen);
                EXPECT_EQ(result, 5);
                continue;
            }
            ASSERT_TRUE(made.window);
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(made.window->isVisible());
            EXPECT_FALSE(made.window->isModal());
            if (row.normalState) {
                EXPECT_FALSE(made.window->windowState() & Qt::WindowMinimized);
            }
            if (row.caption) {
                EXPECT_EQ(made.window->windowTitle(), row.caption(made.args));
            }
            const bool referenced = row.keepReference && row.instances != Instances::StartupWindow;
            EXPECT_EQ(windowReference(row.windowClass) == made.window, referenced);
            if (row.hideWaitAfterShow) {
                EXPECT_FALSE(Form_Bekleyiniz->isVisible());
            }
        }
        if (!modal && g_made.size() == 2 && g_made[0].window) {
            EXPECT_EQ(g_made[0].window->isVisible(), row.instances != Instances::ClosePrevious);
        }
        for (Made& made : g_made)
            if (made.window)
                made.window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Form_Bekleyiniz->hide();
    }
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(Openers, ArgumentsAsTheWindowsGetThem)
{
    grantAllBut({});
    testsupport::ModalWatchdog watchdog;
    // What the window was given, and whether it ran modally.
    const auto run = [&](OpenerId id, const QVariantList& args, bool expectModal) {
        OpenerRow row = openerRow(id);
        row.factory = fixtureWindow;
        g_made.clear();
        bool ranModal = false;
        if (expectModal)
            testsupport::onNextModal([&](QWidget* w) {
                ranModal = true;
                w->close();
            });
        form->open(row, args);
        EXPECT_EQ(ranModal, expectModal);
        if (!expectModal && !g_made.empty()) {
            EXPECT_TRUE(g_made.back().window && g_made.back().window->isVisible());
        }
        const QVariantList got = g_made.empty() ? QVariantList{} : g_made.back().args;
        for (Made& made : g_made) {
            if (made.window)
                made.window->close();
        }
        return got;
    };
    // A walk-in sale: a customer below 0 gives customer and sub-account 0.
    EXPECT_EQ(run(OpenerId::ShowPesinSatis, {-1, 7}, false), (QVariantList{0, 0}));
    EXPECT_EQ(run(OpenerId::ShowPesinSatis, {0, 0}, false), (QVariantList{0, 0}));
    EXPECT_EQ(run(OpenerId::ShowPesinSatis, {3, 7}, false), (QVariantList{3, 7}));
    // The bank's endorsed papers: mode 1.
    EXPECT_EQ(run(OpenerId::ShowBankaCiroluCekListesi, {4}, false), (QVariantList{4, 1}));
    // The automatic invoice runs modally, the manual one not.
    EXPECT_EQ(run(OpenerId::ShowFaturaliSatis, {9, 0}, false), (QVariantList{9, 0}));
    EXPECT_EQ(run(OpenerId::ShowFaturaliSatis, {9, 1}, true), (QVariantList{9, 1}));
    EXPECT_EQ(run(OpenerId::ShowOzelFatura, {9, 0, 0, QString(), 0.0, 0.0}, false).size(), 6);
}

// The caption that the sub-account card gets after showing.
TEST_F(Openers, SubAccountCardCaptionNamesTheCustomer)
{
    const OpenerRow& row = openerRow(OpenerId::ShowEkHesap);
    EXPECT_EQ(row.caption({12, 345, QStringLiteral("ALİ"), QStringLiteral("YILMAZ")}),
              QStringLiteral("e-vorn   Ek Hesap Tanıtımı ; (345, ALİ YILMAZ)"));
}

// The commands that call another opener reach it with the arguments named
// for them: the opener's previous window closes, and the arguments are
// those the pickers are opened with.
TEST_F(Openers, CommandsReachTheirOpenersWithPurposeAndCaption)
{
    struct Case {
        OpenerId command;
        OpenerId opener;
        QVariantList args;
    };
    const Case cases[] = {
        {OpenerId::Action_Satis, OpenerId::ShowMusteriEkHesapAraBul,
         {1, QStringLiteral("e-vorn   Mal Satış ; Müşteri ve Ek Hesap AraBul")}},
        {OpenerId::Action_Tahsilat, OpenerId::ShowMusteriEkHesapAraBul,
         {2, QStringLiteral("e-vorn   Tahsilat ; Müşteri ve Ek Hesap AraBul")}},
        {OpenerId::Action_YenidenDegerlendirme, OpenerId::ShowMusteriEkHesapAraBul,
         {3, QStringLiteral("e-vorn   Yeniden Değerlendirme ; Müşteri ve Ek Hesap AraBul")}},
        {OpenerId::Action_Iade, OpenerId::ShowMusteriEkHesapAraBul,
         {4, QStringLiteral("e-vorn İade ; Müşteri ve Ek Hesap AraBul")}},
        {OpenerId::Action_KomisyoncudanTahsilat, OpenerId::ShowKomisyoncuAraBul,
         {1, QStringLiteral("e-vorn   Komisyoncudan Tahsilat ; Komisyoncu AraBul")}},
        {OpenerId::Action_FaturaliSatis, OpenerId::ShowMusteriAraBul,
         {1, QStringLiteral("e-vorn   Satış Fatura ; Müşteri AraBul")}},
        {OpenerId::Action_PesinSatis, OpenerId::ShowPesinSatis, {0, 0}},
        {OpenerId::Action_MalDevir, OpenerId::ShowMalDevir, {1}},
        {OpenerId::Action_MalsiparisDevir, OpenerId::ShowMalDevir, {2}},
        {OpenerId::leTarmListesi11Click, OpenerId::SatisListesiGnder1Click, {}},
        {OpenerId::BankalarPostTahsilatiClick, OpenerId::ShowBankaPostTahsil, {}},
    };
    grantAllBut({});
    MessageResponder responder;
    for (const Case& c : cases) {
        const OpenerRow& command = openerRow(c.command);
        SCOPED_TRACE(command.name.toStdString());
        EXPECT_EQ(command.forwardTo, c.opener);
        EXPECT_EQ(command.fixedArgs, c.args);
        const OpenerRow& opener = openerRow(c.opener);
        if (opener.instances != Instances::ClosePrevious)
            continue;
        auto previous = openPrevious(opener);
        form->open(c.command);
        EXPECT_FALSE(previous->isVisible());
    }
    // The yearly payments: today's date and time.
    const OpenerRow& yearly = openerRow(OpenerId::Action_YillikOdemeler);
    EXPECT_EQ(yearly.forwardTo, OpenerId::ShowYillikOdemelerDokumu);
    QVariantList args;
    yearly.adjust(args);
    ASSERT_EQ(args.size(), 1);
    EXPECT_LE(qAbs(args[0].toDateTime().secsTo(QDateTime::currentDateTime())), 2);
}
