#include "documents/ui/SlipFieldInputs.h"

#include "documents/Inputs.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "documents/engine/SlipInputReads.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/TurkishChoice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace documents {

SlipFieldInputs makeSlipFieldInputs(QWidget* window)
{
    SlipFieldInputs in;
    in.urun = new QComboBox(window);
    in.urun->setEditable(true);
    platform::ui::searchInTurkish(in.urun);
    in.urun->lineEdit()->setMaxLength(24);
    in.tarlaTur = new QComboBox(window);
    in.tarlaTur->addItems({QStringLiteral("Kapalı Sera"), QStringLiteral("Açık Tarla"), QStringLiteral("Açık Ağaç"),
                           QStringLiteral("Kapalı Depo")});
    in.tarlaTur->setCurrentIndex(-1);
    in.alan = new platform::ui::CurrencyEdit(QStringLiteral(",0.##"), 2, window);
    in.receteTarih = documents::entryDateEdit(window, true);
    in.receteNo = new QLineEdit(window);
    in.receteNo->setMaxLength(15);
    in.receteMuhendis = new QComboBox(window);
    in.receteMuhendis->setEditable(true);
    platform::ui::searchInTurkish(in.receteMuhendis);
    in.receteMuhendis->setInsertPolicy(QComboBox::NoInsert);
    in.receteMuhendis->lineEdit()->setMaxLength(40);
    in.receteMuhendis->lineEdit()->installEventFilter(window);   // Enter goes to the grid
    return in;
}

void SlipFieldInputs::readCrops(platform::db::ReadHandle reader) const
{
    urun->addItems(readCropNames(reader));
}

void SlipFieldInputs::readGivers(platform::db::ReadHandle reader) const
{
    const QString typed = receteMuhendis->currentText();
    receteMuhendis->addItems(readPrescriptionGivers(reader));
    receteMuhendis->setEditText(typed);
}

void SlipFieldInputs::attach(EntryFrame& frame, bool marks) const
{
    frame.addInputs({{kInputCrop, urun}, {kInputFieldKind, tarlaTur}, {kInputArea, alan},
                     {kInputPrescriptionDate, receteTarih}});
    if (!marks)
        return;
    EntryFrame* f = &frame;
    const auto mark = [f] { f->markChanged(); };
    QObject::connect(urun, &QComboBox::editTextChanged, f, mark);
    QObject::connect(tarlaTur, &QComboBox::activated, f, mark);
    QObject::connect(alan, &platform::ui::CurrencyEdit::valueEdited, f, mark);
    QObject::connect(receteTarih, &QDateEdit::dateChanged, f, mark);
    QObject::connect(receteNo, &QLineEdit::textEdited, f, mark);
    QObject::connect(receteMuhendis, &QComboBox::editTextChanged, f, mark);
}

}  // namespace documents
