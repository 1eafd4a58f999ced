#include "platform/ui/FieldBinder.h"

#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using platform::ui::CurrencyEdit;
using platform::ui::FieldBinder;

namespace {

// One input of every kind, bound to its column.
struct Inputs {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* name = new QLineEdit(window.get());
    QPlainTextEdit* note = new QPlainTextEdit(window.get());
    QComboBox* city = new QComboBox(window.get());         // editable: free text
    QComboBox* kind = new QComboBox(window.get());         // a fixed list of texts
    QComboBox* agent = new QComboBox(window.get());        // keyed
    QSpinBox* days = new QSpinBox(window.get());
    QDoubleSpinBox* rate = new QDoubleSpinBox(window.get());
    QCheckBox* active = new QCheckBox(window.get());
    CurrencyEdit* risk = new CurrencyEdit(QStringLiteral(",0.## YTL"), 2, window.get());
    QDateEdit* due = new QDateEdit(window.get());
    QRadioButton* cash = new QRadioButton(window.get());
    QRadioButton* credit = new QRadioButton(window.get());
    QLineEdit* kept = new QLineEdit(window.get());  // not cleared for a new row
    QString custom;
    FieldBinder binder;

    Inputs()
    {
        city->setEditable(true);
        city->addItems({QStringLiteral("İZMİR"), QStringLiteral("MUĞLA")});
        kind->addItems({QStringLiteral("Bayi"), QStringLiteral("Çiftçi")});
        agent->addItem(QStringLiteral("Ahmet Şahin"), 7);
        agent->addItem(QStringLiteral("Ömer Güneş"), 12);
        days->setRange(0, 999);
        rate->setRange(0, 100);
        due->setMinimumDate(QDate(1900, 1, 1));
        binder.bind(QStringLiteral("adi"), name);
        binder.bind(QStringLiteral("ACIKLAMA"), note);
        binder.bind(QStringLiteral("SEHIR"), city);
        binder.bind(QStringLiteral("TURU"), kind);
        binder.bindKeyedCombo(QStringLiteral("PLASIYER"), agent);
        binder.bind(QStringLiteral("VADE"), days);
        binder.bind(QStringLiteral("ORAN"), rate);
        binder.bind(QStringLiteral("AKTIF"), active);
        binder.bind(QStringLiteral("RISK"), risk);
        binder.bindDate(QStringLiteral("TARIH"), due);
        binder.bindRadioGroup(QStringLiteral("ODEME"), {{cash, 1}, {credit, 2}});
        binder.bind(QStringLiteral("KOD"), kept, false);
        binder.bindCustom(
            QStringLiteral("OZEL"), [this] { return custom.isEmpty() ? QVariant() : QVariant(custom); },
            [this](const QVariant& v) { custom = v.toString(); });
    }
};

}  // namespace

TEST(FieldBinderTest, RowsRoundTripThroughEveryKindOfInput)
{
    Inputs in;
    const QVariantMap full{
        {"ADI", QStringLiteral("Işıl Tarım Ürünleri")},
        {"ACIKLAMA", QStringLiteral("Gübre, ilaç\nve tohum")},
        {"SEHIR", QStringLiteral("Çanakkale")},  // not in the list: kept as typed
        {"TURU", QStringLiteral("Çiftçi")},
        {"PLASIYER", 12},
        {"VADE", 45},
        {"ORAN", 2.5},
        {"AKTIF", 1},
        {"RISK", 1234.5},
        {"TARIH", QDate(2026, 12, 14)},
        {"ODEME", 2},
        {"KOD", QStringLiteral("M-001")},
        {"OZEL", QStringLiteral("ğüşiöç")},
    };
    in.binder.fill(full);
    EXPECT_EQ(in.binder.collect(), full);
    EXPECT_EQ(in.risk->text(), QStringLiteral("1.234,5 YTL"));
    EXPECT_EQ(in.agent->currentText(), QStringLiteral("Ömer Güneş"));

    // NULLs: texts empty, no item, the empty date, no button; numbers 0.
    QVariantMap nulls;
    for (const QString& c : in.binder.columns())
        nulls.insert(c, QVariant());
    in.binder.fill(nulls);
    QVariantMap expected = nulls;
    expected["VADE"] = 0;
    expected["ORAN"] = 0.0;
    expected["AKTIF"] = 0;
    expected["RISK"] = 0.0;
    EXPECT_EQ(in.binder.collect(), expected);
    EXPECT_EQ(in.due->date(), QDate(1900, 1, 1));
    EXPECT_FALSE(in.cash->isChecked() || in.credit->isChecked());
    EXPECT_EQ(in.agent->currentIndex(), -1);

    // Values of another type than the input's: a BIGINT key, a text key,
    // any non-zero number checks, a time stamp's date.
    in.binder.fill({{"PLASIYER", qlonglong(7)}, {"AKTIF", 2}, {"TARIH", QDateTime(QDate(2027, 1, 2), QTime(10, 0))},
                    {"ODEME", QStringLiteral("1")}, {"VADE", QStringLiteral("30")}});
    const QVariantMap row = in.binder.collect();
    EXPECT_EQ(row["PLASIYER"], 7);
    EXPECT_EQ(row["AKTIF"], 1);
    EXPECT_EQ(row["TARIH"], QDate(2027, 1, 2));
    EXPECT_EQ(row["ODEME"], 1);
    EXPECT_EQ(row["VADE"], 30);
    // Columns the row lacks were cleared.
    EXPECT_EQ(row["ADI"], QVariant());
    EXPECT_EQ(row["SEHIR"], QVariant());
}

TEST(FieldBinderTest, ClearStartsANewRow)
{
    Inputs in;
    in.binder.fill({{"ADI", QStringLiteral("Şükrü")}, {"PLASIYER", 7}, {"VADE", 10}, {"AKTIF", 1},
                    {"TARIH", QDate(2020, 5, 1)}, {"ODEME", 2}, {"KOD", QStringLiteral("K1")},
                    {"OZEL", QStringLiteral("x")}, {"RISK", 5.0}, {"TURU", QStringLiteral("Bayi")}});
    in.binder.clear();
    const QVariantMap row = in.binder.collect();
    EXPECT_EQ(row["ADI"], QVariant());
    EXPECT_EQ(row["PLASIYER"], QVariant());
    EXPECT_EQ(row["TURU"], QVariant());
    EXPECT_EQ(row["VADE"], 0);
    EXPECT_EQ(row["AKTIF"], 0);
    EXPECT_EQ(row["RISK"], 0.0);
    EXPECT_EQ(row["TARIH"], QDate::currentDate());
    EXPECT_EQ(row["ODEME"], 1) << "the first button";
    EXPECT_EQ(row["OZEL"], QVariant());
    EXPECT_EQ(row["KOD"], QStringLiteral("K1")) << "bound to stay on a new row";
}

TEST(FieldBinderTest, InputsByColumn)
{
    Inputs in;
    EXPECT_EQ(in.binder.inputOf(QStringLiteral("Adi")), in.name);
    EXPECT_EQ(in.binder.inputOf(QStringLiteral("ODEME")), in.cash);
    EXPECT_EQ(in.binder.inputOf(QStringLiteral("YOK")), nullptr);
    EXPECT_EQ(in.binder.columns().first(), QStringLiteral("ADI"));
    EXPECT_EQ(in.binder.columns().size(), 13);
    // Binding a column again replaces it.
    QLineEdit other;
    in.binder.bind(QStringLiteral("ADI"), &other);
    EXPECT_EQ(in.binder.inputOf(QStringLiteral("ADI")), &other);
    EXPECT_EQ(in.binder.columns().size(), 13);
}

TEST(CurrencyEditTest, ShowsTheMaskAndEditsThePlainNumber)
{
    QWidget window;
    auto* edit = new CurrencyEdit(QStringLiteral(",0.## YTL"), 2, &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    edit->setValue(1234567.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1.234.567,5 YTL"));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    edit->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("1234567,5"));
    EXPECT_EQ(edit->selectedText(), edit->text());
    double edited = -1;
    QObject::connect(edit, &CurrencyEdit::valueEdited, [&](double v) { edited = v; });
    // No number (a letter, three decimals): the value in force stands, and
    // Tab tells why and brings it back.
    QTest::keyClicks(edit, QStringLiteral("12a,345"));
    EXPECT_EQ(edit->text(), QStringLiteral("12a,345"));
    EXPECT_DOUBLE_EQ(edit->value(), 1234567.5);
    {
        platform::ui::MessageResponder told;
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_EQ(told.messages().size(), 1u);
        EXPECT_EQ(told.messages()[0].text, "'12a,345' geçerli bir sayı değil.");
        EXPECT_EQ(edit->text(), QStringLiteral("1234567,5"));
    }
    QTest::keyClicks(edit, QStringLiteral("12,34"));
    EXPECT_DOUBLE_EQ(edited, 12.34);
    EXPECT_DOUBLE_EQ(edit->value(), 12.34);
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("12,34 YTL"));
    EXPECT_DOUBLE_EQ(edit->value(), 12.34);
    // The value is the user property.
    EXPECT_EQ(edit->metaObject()->userProperty().name(), QByteArray("value"));
}
