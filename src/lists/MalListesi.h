#pragma once
// The goods lists' filters: supplier firm ("Firma :", live firms by name, the
// firm's number as the value) and goods groups 1 and 2 (labelled with the
// settings row's group titles), each "Hepsi" for none; a change shows the
// please-wait window and lists again.  The filter prefix of the titles: the
// firm's name and " Ait ", then the group names joined by ", ".
#include "lists/engine/GoodsReportReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QComboBox;
class QMenu;
class QLabel;

namespace lists {

class MalListesi : public ListWindow {
    Q_OBJECT
public:
    MalListesi(const QString& windowClass, const QString& caption, bool reloadOnChange = true);

    QComboBox* FirmaSec = nullptr;
    QComboBox* Grup1Sec = nullptr;
    QComboBox* Grup2Sec = nullptr;
    QLabel* Label_Grup1 = nullptr;
    QLabel* Label_Grup2 = nullptr;

    GoodsFilter goodsFilter() const;
    QString filterPrefix(bool joinFirstGroup = true) const;

protected:
    void fillHeader() override;
    // A change of a filter (the window lists again unless it waits for a
    // button).
    virtual void filterChanged();
};

// The goods detail from a list row.
int openMalDetay(int malRecordNo);

}  // namespace lists
