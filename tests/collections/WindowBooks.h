#pragma once
// The books of CollectionBooks for the tests that open windows: every
// window left open goes at the end, and the interest options dialog with it.
#include "CollectionBooks.h"

#include "collections/Unit_VadeFarkiSecenekleri.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

class WindowBooks : public CollectionBooks {
protected:
    void TearDown() override
    {
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            open.emplace_back(w);
        for (const QPointer<QWidget>& w : open)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete sales::Form_VadeFarkiSecenekleri.data();
        CollectionBooks::TearDown();
    }

    template <class W>
    W* shown(QWidget* made)
    {
        auto* w = static_cast<W*>(made);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // Posted events delivered, windows closed meanwhile deleted.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};
