#pragma once
// TForm_IlceTarimListesi ("İlçe Tarım Listesi"): every sales invoice line
// beside the purchase line (invoice and batch) it was taken from; a line
// served by two purchase lots shows twice.  No totals, print or export.
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace reports {

class TForm_IlceTarimListesi : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_IlceTarimListesi();

protected:
    void buildStatements() override;
};

extern QPointer<TForm_IlceTarimListesi> Form_IlceTarimListesi;

QWidget* makeIlceTarimListesi(const QVariantList& args);

}  // namespace reports
