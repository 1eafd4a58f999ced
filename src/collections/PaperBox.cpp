#include "collections/PaperBox.h"

#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/FigureLabel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace collections {

PaperBox::PaperBox(QWidget* parent) : QGroupBox(QStringLiteral("Çek Senet"), parent)
{
    setObjectName(QStringLiteral("GroupBox_CekSenet"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    auto pair = [&](const QString& caption, QLabel*& value, QLabel** title = nullptr) {
        auto* t = new QLabel(caption, this);
        // Never narrower than what it shows.
        value = new platform::ui::FigureLabel(this, 120);
        grid->addWidget(t, row, 0);
        grid->addWidget(value, row++, 1);
        if (title)
            *title = t;
    };
    pair(QStringLiteral("Kayıt No :"), Label_KayitNo);
    pair(QStringLiteral("Vade :"), Label_Vade);
    pair(QStringLiteral("Meblağ :"), Label_Meblag);
    pair(QStringLiteral("Evrak No :"), Label_Evrak);
    pair(QStringLiteral("Banka :"), Label_Banka);
    pair(QStringLiteral("Müşteri Adı :"), Label_Musteri);
    pair(QStringLiteral("Gerçek Borçlu :"), Label_Borclu);
    pair(QStringLiteral("Ödenen:"), Label_Odenen, &Label_OdenenTitle);
    pair(QStringLiteral("Kalan :"), Label_Kalan, &Label_KalanTitle);
    // The note's lines keep their place while a cheque hides them, so that
    // the boxes below stay where they are from paper to paper.
    for (QLabel* l : {Label_OdenenTitle, Label_Odenen, Label_KalanTitle, Label_Kalan}) {
        QSizePolicy policy = l->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        l->setSizePolicy(policy);
    }
    Label_Tur = new QLabel(this);
    QFont f = Label_Tur->font();
    f.setBold(true);
    Label_Tur->setFont(f);
    grid->addWidget(Label_Tur, row, 0, 1, 2, Qt::AlignCenter);
}

void PaperBox::showPaper(const PaperBoxValues& v)
{
    using platform::text::money;
    Label_KayitNo->setText(QString::number(v.kayitNo));
    Label_Vade->setText(platform::text::FormatDateTime(QStringLiteral("dd/mm/yyyy"), v.vade));
    Label_Meblag->setText(money(v.meblag));
    Label_Evrak->setText(v.evrak);
    Label_Banka->setText(v.banka);
    Label_Musteri->setText(v.musteri);
    Label_Borclu->setText(v.borclu);
    Label_Tur->setText(v.cheque ? QStringLiteral("Ç E K") : QStringLiteral("S E N E T"));
    Label_Odenen->setText(money(v.odenen));
    Label_Kalan->setText(money(platform::text::roundCents(v.meblag - v.odenen)));
    for (QLabel* l : {Label_OdenenTitle, Label_Odenen, Label_KalanTitle, Label_Kalan})
        l->setVisible(v.showCashed);
}

void PaperBox::clear()
{
    for (QLabel* l : {Label_KayitNo, Label_Vade, Label_Meblag, Label_Evrak, Label_Banka, Label_Musteri, Label_Borclu,
                      Label_Tur, Label_Odenen, Label_Kalan})
        l->clear();
}

QGroupBox* labelBox(QWidget* parent, const QString& title,
                    std::initializer_list<std::pair<QString, QLabel**>> rows)
{
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    int r = 0;
    for (const auto& [caption, label] : rows) {
        grid->addWidget(new QLabel(caption, box), r, 0);
        *label = new QLabel(box);
        grid->addWidget(*label, r++, 1);
    }
    return box;
}

CommandBar addCommandBar(QWidget* window, QBoxLayout* layout, const QString& command, const QString& name)
{
    auto* buttons = new QHBoxLayout;
    CommandBar bar{new QPushButton(command, window), new QPushButton(QStringLiteral("Çık"), window),
                   new QAction(QStringLiteral("Çık"), window)};
    bar.command->setObjectName(name);
    buttons->addStretch();
    buttons->addWidget(bar.command);
    buttons->addWidget(bar.cik);
    layout->addLayout(buttons);
    QObject::connect(bar.cik, &QPushButton::clicked, window, &QWidget::close);
    bar.cikAction->setShortcut(Qt::Key_Escape);
    window->addAction(bar.cikAction);
    QObject::connect(bar.cikAction, &QAction::triggered, window, &QWidget::close);
    return bar;
}

}  // namespace collections
