// Every window the openers make, on every tab page: a box or a grid cell
// painted a colour of its own draws its text in a colour that reads on it
// (a contrast of 3:1 or more), whatever colours it would take from the
// widget it stands in; the blue balance box of the customer's detail shows
// its figure in light ink.
#include "ModalSteps.h"
#include "OpenerWindows.h"
#include "SalesTest.h"

#include "programs/E_VORN/EveryWindow.h"

#include "details/Unit_EkHesap_Detay.h"
#include "details/Unit_Musteri_Detay.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Messages.h"

#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

namespace box_colours {

using platform::ui::contrastRatio;

QColor colourOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QColor ? v.value<QColor>() : v.value<QBrush>().color();
}

// The coloured boxes and cells in view that do not read, as "name: text".
QStringList unreadable(QWidget* window)
{
    QStringList out;
    for (QLabel* box : window->findChildren<QLabel*>()) {
        if (!box->isVisible() || !box->autoFillBackground() || box->text().trimmed().isEmpty())
            continue;
        const QColor back = box->palette().color(box->backgroundRole());
        const QColor text = box->palette().color(box->foregroundRole());
        if (contrastRatio(back, text) < 3.0)
            out << QStringLiteral("%1: %2 (%3 on %4)").arg(box->objectName(), box->text(), text.name(), back.name());
    }
    for (QTableView* view : window->findChildren<QTableView*>()) {
        if (!view->isVisible() || !view->model())
            continue;
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < std::min(model->rowCount(), 50); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                const QVariant back = cell.data(Qt::BackgroundRole);
                if (!back.isValid() || cell.data().toString().trimmed().isEmpty())
                    continue;
                const QVariant fore = cell.data(Qt::ForegroundRole);
                const QColor text = fore.isValid() ? colourOf(fore) : view->palette().color(QPalette::Text);
                const QColor fill = colourOf(back);
                if (contrastRatio(fill, text) < 3.0)
                    out << QStringLiteral("%1 row %2: %3 (%4 on %5)")
                               .arg(view->objectName())
                               .arg(row)
                               .arg(cell.data().toString(), text.name(), fill.name());
            }
    }
    return out;
}

class BoxColours : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        e_vorn::registerEveryWindow();
    }
};

TEST_F(BoxColours, EveryColouredBoxAndCellReads)
{
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int mal = goods({.adi = QStringLiteral("GÜBRE")});
    saleLine(musteri, ek, mal, 1500, 500);
    collection(musteri, ek, 250);
    int looked = 0;
    openerwindows::forEachOpenerWindow(musteri, ek, [&](const shell::OpenerRow&, QWidget* window) {
        const auto look = [&](const QString& page) {
            ++looked;
            QCoreApplication::processEvents();
            const QStringList bad = unreadable(window);
            EXPECT_TRUE(bad.isEmpty()) << window->windowTitle().toStdString() << page.toStdString() << ": "
                                       << bad.join(QStringLiteral("; ")).toStdString();
        };
        look({});
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                look(QStringLiteral(" / ") + tabs->tabText(i));
            }
    });
    EXPECT_GT(looked, 100);

    // The balance drawn: light ink on the blue box of the customer's and of
    // the sub-account's detail.
    const std::vector<std::pair<QWidget* (*)(const QVariantList&), int>> details = {
        {details::makeMusteriDetay, musteri}, {details::makeEkHesapDetay, ek}};
    for (const auto& [make, record] : details) {
        QWidget* detail = make({record});
        ASSERT_NE(detail, nullptr);
        detail->show();
        SCOPED_TRACE(detail->windowTitle().toStdString());
        auto* balance = detail->findChild<QLabel*>(QStringLiteral("StaticText32"));
        ASSERT_NE(balance, nullptr);
        ASSERT_FALSE(balance->text().isEmpty());
        // Within its frame, whose edge is light of itself.
        const QImage shot = balance->grab(balance->contentsRect()).toImage();
        int light = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) > 200)
                    ++light;
        EXPECT_GT(light, 10) << balance->text().toStdString();
        delete detail;
    }
}

}  // namespace box_colours
