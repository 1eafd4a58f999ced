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
            // The shell's own windows: modal ones are closed from within
            // their loop, modeless ones after the entry.
            QString shownClass;
            const bool modal = row.show == ShowMode::Modal;
            if (windowReady(row) && modal)
                testsupport::onNextModal([&](QWidget* w) {
                    shownClass = QString::fromLatin1(w->metaObject()->className());
                    w->close();
                });
            runEntry(*form, row, sample);
            if (windowReady(row) && !modal) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()).endsWith(row.windowClass)) {
                        shownClass = QString::fromLatin1(w->metaObject()->className());
                        w->close();
                    }
            }

            const bool opensNothing = !row.factory && !row.forwards();
            const bool keptOpen = row.instances == Instances::KeepOpen;
            if (windowReady(row)) {
                EXPECT_EQ(shownClass, QStringLiteral("shell::") + row.windowClass);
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

// What each opener and command must do, written down on its own from what
// the system requires, row by row; the opener table is compared with it.
namespace expected {

constexpr auto Opener = EntryKind::Opener;
constexpr auto Action = EntryKind::Action;
constexpr auto Click = EntryKind::Click;
constexpr auto Handler = EntryKind::Handler;
constexpr auto None = ZeroGuard::None;
constexpr auto FirstNumber = ZeroGuard::FirstNumber;
constexpr auto FirstPositive = ZeroGuard::FirstPositive;
constexpr auto EitherNumber = ZeroGuard::EitherNumber;
constexpr auto EmptyGroupName = ZeroGuard::EmptyGroupName;
constexpr auto P = Instances::ClosePrevious;
constexpr auto New = Instances::OneMore;
constexpr auto Keep = Instances::KeepOpen;
constexpr auto Startup = Instances::StartupWindow;
constexpr auto M = ShowMode::Modal;
constexpr auto S = ShowMode::NonModal;
constexpr auto MFlag = ShowMode::ModalWhenFlag;
// Steps besides the show: the please-wait window, the normal state, and a
// window kept in no reference.
constexpr int W = 1, N = 2, NoRef = 4;
// A refusal whose wording is free, as long as there is one.
const char* const kAnyText = "*";
// A command that does nothing at all.
const char* const kNothing = "-";

struct Row {
    const char* name;
    EntryKind kind;
    QStringList rights;
    const char* refusal;
    ZeroGuard zero;
    Instances instances;
    ShowMode show;
    int steps;
    // The opener or command that the row calls instead of making a window.
    const char* forwardTo;
    const char* windowClass;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
    {"ShowEkHesap", Opener, {"EKHESAP_TANIM"}, "Ek Hesap Tanıtım Hakkınız Verilmemiştir.", None, New, S, N, "", "TForm_EkHesap"},
    {"ShowMusteriEkHesapAraBul", Opener, {}, "", None, P, S, N, "", "TForm_MusteriEkHesapAraBul"},
    {"ShowMusteriAraBul", Opener, {}, "", None, P, S, N, "", "TForm_MusteriAraBul"},
    {"ShowSatisBarkod", Opener, {"SATIS_YAP"}, "Satış İşlemine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_SatisBarkod"},
    {"ShowTahsilat", Opener, {"TAHSILAT_YAP"}, "Tahsilat İşlemine Girme Hakkınız Verilmemiştir.", None, P, S, N, "", "TForm_Tahsilat"},
    {"ShowYenidenDegerlendirme", Opener, {"YENIDEN_DEG"}, "Müşteri Yeniden Değerlendirme İşlemine Girme Hakkınız Verilmemiştir.", None, P, S, N, "", "TForm_YenidenDegerlendirme"},
    {"ShowIade", Opener, {"IADE_YAP"}, "Müşteri İade İşlemine Girme Hakkınız Verilmemiştir.", None, P, S, N, "", "TForm_Iade"},
    {"ShowPesinSatis", Opener, {"SATIS_PESIN"}, "Peşin Satış İşlemine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_PesinSatisB"},
    {"ShowFaturaliSatis", Opener, {}, "", None, P, MFlag, N, "", "TForm_FaturaliSatis"},
    {"ShowOzelFatura", Opener, {}, "", None, New, MFlag, 0, "", "TFrom_OZEL_FATURA"},
    {"ShowSatisFisDetay", Opener, {}, "", None, P, S, N, "", "TForm_SatisFis_Detay"},
    {"ShowIadeFisDetay", Opener, {"IADE_DETAY"}, "Iade Detay Görme Hakkınız Verilmemiştir.", None, P, S, N, "", "TForm_IadeFis_Detay"},
    {"ShowPesinSatisFisDetay", Opener, {}, "", None, P, S, N, "", "TForm_PesinSatisFis_Detay"},
    {"ShowMusteriFaturaListesi", Opener, {"SATISF_LIST"}, "Satış Faturası Listesini Görme Hakkınız Verilmemiştir.", FirstNumber, New, M, 0, "", "TForm_MusteriFaturaListesi"},
    {"ShowSatisFaturasiDetay", Opener, {"SATISF_DETAY"}, "Satış Faturası Detay Görme Hakkınız Verilmemiştir.", FirstNumber, New, M, 0, "", "TForm_SatisFaturasiDetay"},
    {"ShowSatisFaturaKalanMallar", Opener, {"ALIS_R_LIST"}, "ALış Fatura Kalemlerini \n\rGörme Hakkınız Verilmemiştir.", FirstNumber, New, M, 0, "", "TForm_SatisFaturaKalanMallar"},
    {"ShowAlisKalemSatilanMallar", Opener, {}, "", FirstNumber, New, M, 0, "", "TForm_AlisKalemSatilanMallar"},
    {"ShowFaturaliIade", Opener, {"IADEF_GIR"}, "İade Fatura Giriş Hakkınız Verilmemiştir.", None, P, S, N, "", "TForm_FaturaliIade"},
    {"ShowSatisMalStokListesi", Opener, {}, "", None, P, S, W, "", "TForm_SatisMalStokListesi"},
    {"ShowTahsilatinOdedigiMallarListesi", Opener, {}, "", FirstNumber, P, M, 0, "", "TForm_TahsilatinOdedigiMallarListesi"},
    {"ShowFazlaTahsilatKapatma", Opener, {}, "", FirstNumber, New, M, 0, "", "TForm_FazlaTahsilatKapatma"},
    {"ShowKomisyoncuAraBul", Opener, {}, "", None, P, S, N, "", "TForm_KomisyoncuAraBul"},
    {"ShowKomisyoncudanTahsilat", Opener, {}, "", None, New, S, N|NoRef, "", "TForm_KomisyoncudanTahsilat"},
    {"ShowKomisyoncuTahsilatDagilimi", Opener, {}, "", None, P, M, N, "", "TForm_Komisyoncu_Tahsilat_Dagilimi"},
    {"ShowSezonSonuIslemi", Opener, {"EKHESAP_SEZON"}, "Sezon Sonu İşlemine Girme Hakkınız Verilmemiştir.", FirstNumber, P, M, 0, "", "TForm_SezonSonuIslemi"},
    {"ShowSezonSonuEkHesap", Opener, {"MUSTERI_SEZON"}, "Sezon Sonu Hesaplar Listesine Girme Hakkınız Verilmemiştir.", FirstNumber, P, S, 0, "", "TForm_SezonSonuEkHesap"},
    {"ShowCekSenetTahsilatDetay", Opener, {"FIRMA_ODEME_DEG"}, "Firma Odeme Detaya Girme Hakkınız Verilmemiştir.", None, P, M, 0, "", "TForm_CekSenetTahsilatDetay"},
    {"ShowCiroIptal", Opener, {}, "", None, P, M, 0, "", "TForm_CiroIptal"},
    {"ShowCariIslem", Opener, {"BANKA_ISLEMLERI"}, "Cari Hareket Detaya Girme Hakkınız Verilmemiştir.", None, New, S, 0, "", "TForm_CariIslem"},
    {"ShowBankaIslemDetay", Opener, {"BANKA_LIST", "BANKA_ISLEMLERI"}, "Banka Liste Görme Hakkınız Verilmemiştir.", None, P, M, 0, "", "TForm_BankaIslemDetay"},
    {"ShowBankaCiroTahsil", Opener, {}, "", None, P, M, 0, "", "TForm_BankaCiroTahsil"},
    {"ShowBankaPostDurum", Opener, {}, "", None, P, S, 0, "", "TFORM_BANKA_POST_DURUM"},
    {"ShowTlYtlListe", Opener, {}, "", None, New, S, 0, "", "TForm_TL_YTL_LISTE"},
    {"ShowMalDetay", Opener, {"MAL_DETAY"}, "Mal Detaya Bakma Hakkınız Verilmemiştir.", None, P, S, N, "", "TForm_Mal_Detay"},
    {"ShowUrunRuhsat", Opener, {}, "", None, P, S, 0, "", "TFRM_URUN_RUHSAT"},
    {"ShowMalSatisListeleri", Opener, {}, "", None, P, S, N, "", "TForm_Mal_Satis_Listeleri"},
    {"ShowMalSatis2Listeleri", Opener, {}, "", None, P, S, N, "", "TForm_Mal_Satis2_Listeleri"},
    {"ShowMalToplamlarListesi", Opener, {}, "", None, P, S, N, "", "TForm_Mal_Toplamlar_Listesi"},
    {"ShowMalDepoStok", Opener, {"DEPO_LISTE"}, "Depolar Stok Dagılımını Görme Hakkınız Verilmemiştir.", FirstNumber, New, M, 0, "", "TForm_MalDepoStok"},
    {"ShowMalFaturaliAlislar", Opener, {"ALIS_R_LIST"}, "Mala Ait Alışları Görme Hakkınız Verilmemiştir.", FirstNumber, New, M, 0, "", "TForm_MalFaturaliAlislar"},
    {"ShowMalFaturaliGAlislar", Opener, {"ALIS_G_LIST"}, "Mala Ait Sipariş Alışları Görme Hakkınız Verilmemiştir.", FirstNumber, New, M, 0, "", "TForm_MalFaturaliGAlislar"},
    {"ShowMalFaturaliSatislar", Opener, {}, "", FirstNumber, New, M, 0, "", "TForm_MalFaturaliSatislar"},
    {"ShowMalFaturaliIadeler", Opener, {}, "", FirstNumber, New, M, 0, "", "TForm_MalFaturaliIadeler"},
    {"ShowMalAlisIadeler", Opener, {}, "", FirstNumber, New, M, 0, "", "TForm_MalAlisIadeler"},
    {"ShowMalDevir", Opener, {}, "", None, New, M, 0, "", "TForm_MalDevir"},
    {"ShowMalDevirIslemi", Opener, {"GENEL_DEVR_MAL"}, "Mal Devir Stok Girme Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_MalDevirIslemi"},
    {"ShowMalSDevirIslemi", Opener, {"GENEL_DEVR_MSP"}, "Mal Sipariş Devir Stok Girme Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_MalSDevirIslemi"},
    {"ShowMalDevirListesi", Opener, {"LISTE_MAL_DEVIR"}, "Mal Devir Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_MalDevirListesi"},
    {"ShowDepoMalHareketListesi", Opener, {}, "", EitherNumber, New, S, 0, "", "TForm_DepoMalHareketListesi"},
    {"ShowDepoStokListesi", Opener, {"DEPO_LISTE"}, "Depo Stok Listesini Görme Hakkınız Verilmemiştir.", FirstNumber, New, M, 0, "", "TForm_DepoStokListesi"},
    {"ShowDepoHareketDetay", Opener, {}, "", FirstNumber, New, M, 0, "", "TForm_DepoHareketDetay"},
    {"ShowAlisFaturasiDetay", Opener, {"ALIS_R_DETAY"}, "Alis Faturası İçeriğini Görme Hakkınız Verilmemiştir.", FirstNumber, New, M, 0, "", "TForm_AlisFaturasiDetay"},
    {"ShowAlisGFaturasiDetay", Opener, {"ALIS_G_DETAY"}, "Alis Sipariş İçeriğini Görme Hakkınız Verilmemiştir.", FirstNumber, New, M, 0, "", "TForm_AlisGFaturasiDetay"},
    {"ShowAlisIadeDetay", Opener, {}, "", None, P, M, 0, "", "TForm_AlisIadeDetay"},
    {"ShowFirmaDevirIslemi", Opener, {"GENEL_DEVR_FRM"}, "Firma Devir Girme Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_FirmaDevirIslemi"},
    {"ShowFirmaMutabakat", Opener, {"FIRMA_EXTRE"}, "Firma Muatbakata Girme Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_FirmaMutabakat"},
    {"ShowFirmaAlisFaturalari", Opener, {}, "", None, P, S, 0, "", "TForm_FirmaAlisFaturalari"},
    {"ShowFirmaAlisGFaturalari", Opener, {}, "", None, P, S, 0, "", "TForm_FirmaAlisGFaturalari"},
    {"ShowFirmaAlisIadeler", Opener, {}, "", None, P, S, 0, "", "TForm_FirmaAlisIadeler"},
    {"ShowGunlukOdemeler", Opener, {"ODEME_DOKUM_GUN"}, "Günlük Ödemeleri Görme Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_GunlukOdemeler"},
    {"ShowAyGunOdemeDokumu", Opener, {"ODEME_DOKUM_AY"}, "Aylık Ödemeleri Görme Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_Ay_GunOdemeDokumu"},
    {"ShowYillikOdemelerDokumu", Opener, {"ODEME_DOKUM_YIL"}, "Yıllık Ödemeleri Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_YillikOdemelerDokumu"},
    {"ShowBankaCekListesi", Opener, {"BANKA_LIST"}, "Banka Liste Görme Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_Banka_Cek_Listesi"},
    {"ShowVerilenOdemeyiKapatma", Opener, {"ODEME_KAPAMA_GIR"}, "Ödeme Kapama İşlemi Yapma Hakkınız Verilmemiştir.", None, P, M, 0, "", "TForm_VerilenOdemeyiKapatma"},
    {"ShowVerilenCekSenetOdemeleri", Opener, {"ODEME_KAPAMA_LIST"}, "Ödeme Kapama Listesini Görme Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_VerilenCekSenetOdemeleri"},
    {"ShowSatilanMallarListesi", Opener, {}, "", FirstNumber, Startup, S, 0, "", "TForm_SatilanMallarListesi"},
    {"ShowEkHesapTahsilatListesi", Opener, {}, "", FirstPositive, Startup, S, 0, "", "TForm_EkHesapTahsilatListesi"},
    {"ShowSatilanMalOdemelerListesi", Opener, {}, "", None, New, M, 0, "", "TForm_SatilanMalOdemelerListesi"},
    {"ShowMusteriEkHesaplarListesi", Opener, {}, "", None, P, S, N, "", "TForm_Musteri_EkHesaplar_Listesi"},
    {"ShowEkHesapGecikenler", Opener, {}, "", None, P, S, N, "", "TForm_EkHesap_Gecikenler"},
    {"ShowEkHesapToplamlarListesi", Opener, {}, "", None, P, S, N, "", "TForm_EkHesap_Toplamlar_Listesi"},
    {"ShowEkHesapIadeler", Opener, {"IADE_EKH_LISTE"}, "Ek Hesap İadelerini Görme Hakkınız Verilmemiştir.", None, P, S, N, "", "TForm_EkHesap_Iadeler"},
    {"ShowEkHesapFisListesi", Opener, {}, "", None, P, S, N, "", "TForm_EkHesap_Fis_Listesi"},
    {"ShowEkhesapSatilanMalToplamlari", Opener, {}, "", None, New, S, 0, "", "TForm_EkhesapSatilanMalToplamlari"},
    {"ShowVadeFarkliListe", Opener, {}, "", FirstNumber, New, S, 0, "", "TForm_VadeFarkliListe"},
    {"ShowKomisyoncuEkHesaplarListesi", Opener, {}, "", None, P, S, N, "", "TForm_Komisyoncu_EkHesaplar_Listesi"},
    {"ShowKomisyoncuEkHesapTahsilatlari", Opener, {}, "", None, P, S, N, "", "TForm_Komisyoncu_EkHesap_Tahsilatlari"},
    {"ShowKomisyoncuTahsilatlarListesi", Opener, {}, "", None, P, M, N, "", "TForm_Komisyoncu_Tahsilatlar_Listesi"},
    {"ShowKomisyoncuGecikenler", Opener, {}, "", None, P, S, N, "", "TForm_Komisyoncu_Gecikenler"},
    {"ShowKomisyoncuToplamlarListesi", Opener, {}, "", None, P, S, N, "", "TForm_Komisyoncu_Toplamlar_Listesi"},
    {"ShowCariIslemDokumu", Opener, {"CARI_LISTE"}, "Cari Döküm Görme Hakkınız Verilmemiştir.", None, P, S, N, "", "TForm_Cari_Islem_Dokumu"},
    {"ShowCariGrupListe", Opener, {}, "", EmptyGroupName, New, M, 0, "", "TForm_CariGrupListe"},
    {"ShowBankaCiroluCekListesi", Opener, {"BANKA_LIST", "BANKA_CIRO_CEKLER"}, "Bankaya Ait Liste Alma Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_BankaCiroluCekListesi"},
    {"ShowMusteriDetay", Opener, {"MUSTERI_DETAY"}, "Müşteri Detaya Bakma Hakkınız Verilmemiştir.", None, P, S, N, "", "TForm_Musteri_Detay"},
    {"ShowEkHesapDetay", Opener, {"EKHESAP_DETAY"}, "Ek Hesap Detaya Bakma Hakkınız Verilmemiştir.", None, P, S, N, "", "TForm_EkHesap_Detay"},
    {"ShowKomisyoncuDetay", Opener, {}, "", None, P, S, N, "", "TForm_Komisyoncu_Detay"},
    {"ShowKomisyoncuEkHesaplarDetay", Opener, {}, "", None, P, S, N, "", "TForm_Komisyoncu_EkHesaplar_Detay"},
    {"ShowCariDetay", Opener, {"CARI_DETAY"}, "Cari Detay Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_CariDetay"},
    {"ShowFirmaDetay", Opener, {"FIRMA_DETAY"}, "Firma Detayını Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_FirmaDetay"},
    {"ShowBankaDetay", Opener, {"BANKA_DETAY"}, "Banka Detayını Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_BankaDetay"},
    {"ShowMstEkhKom", Opener, {}, "", None, New, S, 0, "", "TForm_MST_EKH_KOM"},
    {"ShowBankaPostTahsil", Opener, {"BANKA_CEK_TAHSIL"}, "Banka Post Tahsil İşlemine Girme Hakkınız Verilmemiştir.", None, Keep, S, 0, "", "TFORM_BANKA_POST_TAHSIL"},
    {"Action_MusteriNIOEOD", Action, {}, "", None, New, S, N, "", "TForm_Musteri"},
    {"Action_KomisyoncuNIOEOD", Action, {}, "", None, New, S, N, "", "TForm_Komisyoncu"},
    {"Action_MalNIOEOD", Action, {}, "", None, New, S, N, "", "TForm_Mal"},
    {"Action_FirmaNIOEOD", Action, {}, "", None, New, S, N, "", "TForm_Firma"},
    {"Action_CariNIOEOD", Action, {}, "", None, New, S, N, "", "TForm_Cari"},
    {"Action_DepoNIOEOD", Action, {}, "", None, New, S, N, "", "TForm_Depo"},
    {"Action_Satis", Action, {}, "", None, New, S, 0, "ShowMusteriEkHesapAraBul", ""},
    {"Action_Tahsilat", Action, {}, "", None, New, S, 0, "ShowMusteriEkHesapAraBul", ""},
    {"Action_YenidenDegerlendirme", Action, {}, "", None, New, S, 0, "ShowMusteriEkHesapAraBul", ""},
    {"Action_Iade", Action, {}, "", None, New, S, 0, "ShowMusteriEkHesapAraBul", ""},
    {"Action_PesinSatis", Action, {}, "", None, New, S, 0, "ShowPesinSatis", ""},
    {"Action_KomisyoncudanTahsilat", Action, {}, "", None, New, S, 0, "ShowKomisyoncuAraBul", ""},
    {"Action_STKasaIslem", Action, {"KASA_ISLEMLERI"}, "Kasa İşlemlerine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_KasaIslem"},
    {"Action_STKasaEldenSenetTahsili", Action, {"KASA_CEK_TAHSIL"}, "Kasa Çek Tahsil İşlemlerine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_CekSenetTahsilati"},
    {"Action_STCariHareketGirisi", Action, {"CARI_HAREKET"}, "Cari Hareket İşlemlerine Girme Hakkınız Verilmemiştir.", None, New, S, 0, "", "TForm_CariIslem"},
    {"Action_STDepoHareketleri", Action, {"DEPO_HAREKET"}, "Depo Hareket İşlemlerine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_DepoHareket"},
    {"Action_AlisFaturasi", Action, {"ALIS_R_GIR"}, "Ali Faturasi Giriş Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_AlisFaturasi"},
    {"Action_FaturaliIade", Action, {"IADEF_GIR"}, "İade Fatura Giriş Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_FirmaDevir"},
    {"Action_CekSenetTahsil", Action, {"KASA_CEK_TAHSIL"}, "Çek Tahsil İşlemine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_CekSenetTahsilati"},
    {"Action_CekSenetListesi", Action, {"ODEME_LISTE_MUST"}, "Müşteri Ödemelerini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Elimizdeki_Cek_Dokumu"},
    {"Action_GenelYenidenDegerlendirme", Action, {"GENEL_YENIDEN_DEG", "GENEL_YENI_DGR"}, "Genel Yeniden Değerlendirme İşlem Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_GenelYenidenDegerlendirme"},
    {"Action_HizliFiyatTanitimi", Action, {"MAL_FIYATLA", "GENEL_HIZL_FYT"}, "Hızlı Fiyat Tanımın Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_HizliFiyatTanitimi"},
    {"Action_KdvTanimlari", Action, {"GENEL_HIZL_KDV"}, "Hızlı KDV Değiştirme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_HizliKVDDegistirme"},
    {"Action_MalDevir", Action, {"GENEL_DEVR_MAL"}, "Mal Devir Stok Girme Hakkınız Verilmemiştir.", None, New, S, 0, "ShowMalDevir", ""},
    {"Action_MalsiparisDevir", Action, {"GENEL_DEVR_MSP"}, "Mal Sipariş Devir Stok Girme Hakkınız Verilmemiştir.", None, New, S, 0, "ShowMalDevir", ""},
    {"Action_MusteriCekDevir", Action, {}, "", None, New, S, 0, kNothing, ""},
    {"Action_GunlukMalSatislari", Action, {"GUNLUK_MAL_SATIS"}, "Günlük Mal Satışlarını Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Gunluk_Mal_Satislari"},
    {"Action_GunlukMalSatisToplamlari", Action, {"GUNLUK_MAL_TOPLAM"}, "Günlük Mal Toplamlarını Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Gunluk_Mal_Toplamlari"},
    {"Action_GunlukDepoFisi", Action, {"GUNLUK_DEPO_FIS"}, "Günlük Depo Fişlerini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Gunluk_Depo_Islemleri"},
    {"Action_GunlukIadeListesi", Action, {"GUNLUK_IADE_LIST"}, "Günlük İade Malları Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Gunluk_Mal_Iadeleri"},
    {"Action_GunlukIadeToplamlari", Action, {"GUNLUK_IADE_TOPLAM"}, "Günlük Mal İade Toplamlarını\n\rGörme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Gunluk_Iade_Toplamlari"},
    {"Act_GunlukMalAlislariR", Action, {"GUNLUK_MAL_SATIS"}, "Günlük Mal Alışlarını Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_GunlukMalAlislarR"},
    {"Action_GunlukKasaListesi", Action, {"GUNLUK_KASA_LISTE"}, "Günlük Kasa Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Kasa_Dokumu"},
    {"Action_GunlukKasaToplami", Action, {"GUNLUK_KASA_TOPLAM"}, "Günlük Kasa Toplamlamını Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Gunluk_Kasa_Toplami"},
    {"Action_GunlukTahsilatListesi", Action, {"GUNLUK_TAHSILAT_LST"}, "Günlük Tahsilat Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Gunluk_Tahsilatlar_Listesi"},
    {"Action_AlinanCeklerSenetler", Action, {"GUNLUK_KASA_LISTE"}, "Günlük Çek Girişleri Listesini\n\rGörme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Kasa_Cek_Dokumu"},
    {"N3FaturaToplamlar1Click", Click, {"GUNLUK_FATURA_TOPL", "RAPOR_TOP_FAT"}, "Günlük Fatura Toplamlarını\n\rGörme Hakkınız Verilmemiştir.", None, New, S, 0, "", "TMAL_FATURALAR_TOPLAMLARI"},
    {"Action_MusteriListesi", Action, {"LISTE_MUSTERI"}, "Müşteri Listesini Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Musteri_Listesi"},
    {"Action_EkHesapListesi", Action, {"LISTE_EKHESAP"}, "Ek Hesaplar Listesini Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_EkHesap_Listesi"},
    {"Action_EkHesapKmsyncListesi", Action, {"LISTE_EK_KOMISYONCU"}, "Ek Hesap komisyoncu Listesini Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_EkHesap_Kmsync_Listesi"},
    {"Action_EkHesapVadeliListe", Action, {"LISTE_EK_VADEF"}, "Ek Hesap Vade Farklı Listeyi Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_EkHesap_Vadeli_Listesi"},
    {"Action_KomisyoncuListesi", Action, {"LISTE_KOMISYON"}, "Komisyoncu Listesini Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Komisyoncu_Listesi"},
    {"Action_MalFiyatListesi", Action, {"LISTE_MAL_FIYAT"}, "Mal Fiyat Listesini Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Mal_Fiyat_Listesi"},
    {"Action_MalDevirlerListesi", Action, {"LISTE_MAL_DEVIR"}, "Mal Devir Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_MalDevirListesi"},
    {"Action_FirmaListesi", Action, {"LISTE_FIRMA"}, "Firma Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Firma_Listesi"},
    {"Action_CariListesi", Action, {"LISTE_CARI_LIST"}, "Cari Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Cari_Listesi"},
    {"Action_MalStokListesi", Action, {"LISTE_MAL_STOK"}, "Mal Stok Listesini Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Mal_Stok_Listesi"},
    {"Action_Net_Stok_Listesi", Action, {"LISTE_MAL_NET"}, "Mal Net Stok Listesini Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Mal_NetStok_Listesi"},
    {"Action_Depo_Stok_Listesi", Action, {"LISTE_MAL_DEPO"}, "Mal Depo Stok Listesini Görme Hakkınız Verilmemiştir.", None, New, S, 0, "", "TForm_Depo_Stoklar_Listesi"},
    {"Act_Mal_Kritik_Stoklistesi", Action, {"LISTE_MAL_STOK"}, "Mal Kritik Stok Listesini Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Mal_KritikStok_Listesi"},
    {"Action_IlceTarimListesi", Action, {}, "", None, P, S, 0, "", "TForm_IlceTarimListesi"},
    {"MalsatlarListesi1Click", Click, {}, "", None, P, S, 0, "", "TForm_Mal_Satislar_Listesi"},
    {"N5MalAlSatListesi1Click", Click, {"GENEL_ILCE_TAR", "ALIS_R_LIST", "LISTE_FAT_ALISLAR"}, "İlçe Tarım Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TFORM_MAL_SARZ_LISTESI2"},
    {"N4MalSarzListesi1Click", Click, {}, "", None, P, S, 0, "", "TForm_Mal_ICERIK_LISTESI"},
    {"Act_Recete_listesi", Action, {}, "", None, New, S, 0, "", "TForm_Recete_liste"},
    {"Action_AlisFaturaListesi", Action, {"ALIS_R_LIST", "LISTE_FAT_ALISLAR"}, "Alis Fatura Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_AlisFaturaListesi"},
    {"Action_AlisIadeListesi", Action, {"IADEF_LIST", "LISTE_FAT_AL_IADE"}, "İade Fatura Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_SatisFaturaListesi"},
    {"Action_GenelGecikenler", Action, {"RAPOR_GECIKENLER"}, "Genel Gecikenler Listesini Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Genel_Gecikenler"},
    {"Action_VadeliSatislar", Action, {"RAPOR_VADELI"}, "Vadeli Satışlar Listesini Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_VadeliSatislarListesi"},
    {"Action_MusteriGrupToplamlari", Action, {"RAPOR_TOP_MUSTERI"}, "Müşteri Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Musteri_Grup_Toplamlar"},
    {"Action_EkHesapGrupToplamlari", Action, {"RAPOR_TOP_EKH"}, "Ek Hesap Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_EkHesap_Grup_Toplamlar"},
    {"Action_KomisyoncuGrupToplamlari", Action, {"RAPOR_TOP_KOM"}, "Komisyoncu Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Komisyoncu_Grup_Toplamlar"},
    {"Action_MalGrupToplamlari", Action, {"RAPOR_TOP_MAL"}, "Mal Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Mal_Grup_Toplamlar"},
    {"Action_CariGrupToplamlari", Action, {"RAPOR_TOP_CAR"}, "Cari Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_CariGrupToplamlari"},
    {"Action_KdvRaporu", Action, {"RAPOR_GNL_KDV"}, "Genl KDV Raporunu Alma \n\r Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_KDVRaporu"},
    {"ActionMalMaliyetListesi", Action, {"RAPOR_GNL_MML"}, "Mal Maliyet Raporunu Alma \n\r Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Mal_Maliyet_Listesi"},
    {"Action_Donemsel_Maliyet", Action, {"RAPOR_GNL_MDM"}, "Mal Dönemsel Maliyet Raporunu Alma \n\r Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Mal_Donemsel_Maliyet"},
    {"Action_MalStokMaliyet", Action, {"RAPOR_GNL_MNM"}, "Mal Net Maliyet Raporunu Alma \n\r Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Mal_StokMaliyet_Listesi"},
    {"Action_SatisTahsilatAnalizi", Action, {"ANALIZ_SAT_TAH"}, "Satış Tahsilat Analizini \n\rAlma Hakkınız Verilmemiştir.", None, P, S, W, "", "TForm_Satis_Tahsilat_Analiz"},
    {"Action_MalSatisAnalizi", Action, {"ANALIZ_MAL_SAT"}, "Mal Satış Analizini \n\rAlma Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Aylik_Mal_Toplamlari"},
    {"Action_TahsilatToplamlari", Action, {"ANALIZ_TAHSIL"}, "Aylık Tahsilat Analizini \n\rAlma Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Aylik_Tahsilat_Toplamlari"},
    {"Action_AlisAnalizi", Action, {"ANALIZ_MAL_ALS"}, "Mal Alış Analizini \n\rAlma Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Aylik_Mal_Alis_Toplamlari"},
    {"TarihSatKarAnalizi1Click", Click, {"ANALIZ_SAT_TAH"}, "Satış Kar Analizini \n\rAlma Hakkınız Verilmemiştir.", None, New, S, 0, "", "TForm_Tarih_Mal_Kar_Analiz"},
    {"Yazici1Click", Click, {}, "", None, New, S, 0, "", "TForm_PRINTERSET"},
    {"BayiTanm1Click", Click, {"AYAR_BAYI"}, "Bayi Tanıtım Hakkınız Verilmemiştir.", None, P, M, 0, "", "TForm_BAYI_TANITIM"},
    {"Action_MusteriGrup1", Action, {"AYAR_MUSTERI"}, "Müşteri Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_MusteriGrup1"},
    {"Action_MusteriGrup2", Action, {"AYAR_MUSTERI"}, "Müşteri Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_MusteriGrup2"},
    {"Action_MusteriGrup3", Action, {"AYAR_MUSTERI"}, "Müşteri Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_MusteriGrup3"},
    {"Action_EkHesapGrup1", Action, {"AYAR_EKHESAP"}, "Ek Hesap Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_EkHesapGrup1"},
    {"Action_EkHesapGrup2", Action, {"AYAR_EKHESAP"}, "Ek Hesap Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_EkHesapGrup2"},
    {"Action_EkHesapGrup3", Action, {"AYAR_EKHESAP"}, "Ek Hesap Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_EkHesapGrup3"},
    {"Action_MalGrup1", Action, {"AYAR_MAL"}, "Mal Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_MalGrup1"},
    {"Action_MalGrup2", Action, {"AYAR_MAL"}, "Mal Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_MalGrup2"},
    {"Action_CariGrup1", Action, {"AYAR_CARI"}, "Cari Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_CariGrup1"},
    {"Action_CariGrup2", Action, {"AYAR_CARI"}, "Cari Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_CariGrup2"},
    {"Action_FirmaGrup", Action, {"AYAR_FIRMA"}, "Firma Grup Düzelt / Silme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_FirmaGrup"},
    {"Action_KomisyoncuGrup", Action, {"AYAR_KOMIS"}, kAnyText, None, New, M, 0, "", "TForm_KomisyoncuGrup"},
    {"lemSaylar1Click", Click, {"AYAR_ISLEM"}, "İşlem Sayılarını görme? Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_IslemSayisi"},
    {"Hakknda1Click", Click, {}, "", None, P, M, 0, "", "TForm_About"},
    {"leTarmListesi11Click", Click, {"GENEL_ILCE_TAR"}, "İlçe Tarım Listesini Görme Hakkınız Verilmemiştir.", None, New, S, 0, "SatisListesiGnder1Click", "TForm_ILCETARIMGONDER"},
    {"Action_FaturaliSatis", Action, {"SATISF_GIR"}, "Satış Faturası Girme Hakkınız Verilmemiştir.", None, New, S, 0, "ShowMusteriAraBul", "TForm_MusteriAraBul"},
    {"Action_AlisGFatura", Action, {"ALIS_G_GIR"}, "Alış Sipariş Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_AlisGFaturasi"},
    {"Action_AlisFaturaGListesi", Action, {"ALIS_G_LIST", "LISTE_FAT_SIPARIS"}, "Alis Siparişleri Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_AlisGFaturaListesi"},
    {"Action_SatisFaturaListesi", Action, {"SATISF_LIST", "LISTE_FAT_SATIS"}, "Satış Fatura Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_SatisFaturaListesi"},
    {"Action_CSFirmaOdeme", Action, {"FIRMA_ODEME_GIR"}, "Firma Ödeme İşlemine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_FirmaOdeme"},
    {"Action_CSVerilenCeklerListesi", Action, {"ODEME_LISTE_VERL", "ODEME_KAPAMA_GIR"}, "Ödeme Kapama İşlemi Yapma Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_VerilenCekSenetListesi"},
    {"Action_YillikOdemeler", Action, {}, "", None, New, S, 0, "ShowYillikOdemelerDokumu", ""},
    {"Action_OdenmisCekSenetler", Action, {"ODEME_LISTE_ODNM"}, "Ödenmiş Çek Senetleri Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_OdenmisCekSenetler"},
    {"Action_CekSenetCiro", Action, {"ODEME_CIRO_FIRMA"}, "Firmaya Çek Ciro İşlemi Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_CekSenetCirosu"},
    {"Action_CiroluCekSenetler", Action, {"ODEME_LISTE_CIRO"}, "Ciro Ödemelerini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_Elimizdeki_Cek_Dokumu"},
    {"Action_FirmaDevir", Action, {"GENEL_DEVR_FRM"}, "Firma Devir Girme Hakkınız Verilmemiştir.", None, New, M, 0, "", "TForm_FirmaDevir"},
    {"Action_AlisIade", Action, {"IADEF_GIR"}, "Sipariş İade Giriş Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_AlisIade"},
    {"Action_SiparisIadeListesi", Action, {"IADEF_LIST", "LISTE_FAT_SP_IADE"}, "Sipariş Alış İadeleri Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_AlisIadeListesi"},
    {"Action_BankaIslemleri", Action, {"BANKA_ISLEMLERI"}, "Banka İşlemlerine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_BankaIslemleri"},
    {"Action_BankaCekVerme", Action, {"ODEME_CIRO_BANKA", "BANKA_CEK_CIRO"}, "Bankaya Çek Verme İşlemine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_BankaCekSenetCirosu"},
    {"Action_BankadaCiroluCekler", Action, {"BANKA_CEK_CIRO"}, "Bankaya Cirolu Çekleri Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_BankaCiroluCekListesi"},
    {"Action_BankaCekIade", Action, {"BANKA_CEK_IADE"}, "Bankaya Çek İade İşlemine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_BankaCiroluCekListesi"},
    {"Action_BankaCiroCekTahsil", Action, {"BANKA_CEK_TAHSIL"}, "Bankaya Çek Tahsil İşlemine Girme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_BankaCiroluCekListesi"},
    {"Action_FirmaODemeAnaliz", Action, {"ANALIZ_FIR_ODE"}, "Firma Ödeme Analizini \n\rAlma Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_FirmaOdemeToplam"},
    {"Act_YazarkasaCikis", Action, {}, "", None, New, S, 0, "", "TForm_Yazarkasa_Cikis"},
    {"Action_Sehirler", Action, {}, "", None, New, M, 0, "", "TForm_Sehirler"},
    {"Action_Ilceler", Action, {}, "", None, New, M, 0, "", "TForm_Ilceler"},
    {"SatisListesiGnder1Click", Click, {"GENEL_ILCE_TAR"}, "İlçe Tarım Listesini Görme Hakkınız Verilmemiştir.", None, P, S, 0, "", "TForm_ILCETARIMGONDER"},
    {"ShowKullaniciSifre", Opener, {}, "", None, P, M, 0, "", "TForm_KullaniciSifre"},
    {"Action_BankaNIOEODExecute", Handler, {}, "", None, New, S, N, "", "TForm_Banka"},
    {"BankalarPostTahsilatiClick", Handler, {}, "", None, New, S, 0, "ShowBankaPostTahsil", ""},
    {"N3MteriSatKarAnalizi1Click", Handler, {"ANALIZ_SAT_TAH"}, "Satış Kar Analizini \n\rAlma Hakkınız Verilmemiştir.", None, New, S, 0, "", "TForm_Musteri_Mal_Kar_Analiz"},
    {"N2MalSatKarAnalizi1Click", Handler, {"ANALIZ_SAT_TAH"}, "Satış Kar Analizini \n\rAlma Hakkınız Verilmemiştir.", None, New, S, 0, "", "TForm_Mal_Kar_Analiz"},
    };
    return table;
}

}  // namespace expected

TEST(OpenerTable, EveryRowAsRequired)
{
    QHash<QString, const expected::Row*> byName;
    for (const expected::Row& row : expected::rows())
        byName.insert(QString::fromLatin1(row.name), &row);
    ASSERT_EQ(byName.size(), int(expected::rows().size()));
    EXPECT_EQ(openerTable().size(), expected::rows().size());

    for (const OpenerRow& row : openerTable()) {
        SCOPED_TRACE(row.name.toStdString());
        const expected::Row* want = byName.value(row.name);
        ASSERT_NE(want, nullptr);
        EXPECT_EQ(row.kind, want->kind);
        EXPECT_EQ(row.rights, want->rights);
        if (want->refusal == expected::kAnyText)
            EXPECT_FALSE(row.refusal.isEmpty());
        else
            EXPECT_EQ(row.refusal, QString::fromUtf8(want->refusal));
        const QString forward = QString::fromLatin1(want->forwardTo);
        if (want->forwardTo == expected::kNothing) {
            EXPECT_FALSE(row.forwards());
            EXPECT_TRUE(row.windowClass.isEmpty());
            EXPECT_EQ(row.factory, nullptr);
            continue;
        }
        if (!forward.isEmpty()) {
            ASSERT_TRUE(row.forwards());
            EXPECT_EQ(openerRow(row.forwardTo).name, forward);
            continue;
        }
        EXPECT_FALSE(row.forwards());
        EXPECT_EQ(row.windowClass, QString::fromLatin1(want->windowClass));
        EXPECT_EQ(row.zero, want->zero);
        EXPECT_EQ(row.instances, want->instances);
        EXPECT_EQ(row.show, want->show);
        EXPECT_EQ(row.pleaseWait, bool(want->steps & expected::W));
        EXPECT_EQ(row.normalState, bool(want->steps & expected::N));
        EXPECT_EQ(row.keepReference, !(want->steps & expected::NoRef));
    }
}
