#pragma once
// The books of CollectionBooks for the tests that open windows: every
// window left open goes at the end, and the interest options dialog with it.
#include "CollectionBooks.h"

#include "collections/Unit_VadeFarkiSecenekleri.h"

#include <QApplication>
#include <QCoreApplication>

class WindowBooks : public CollectionBooks {
protected:
    void TearDown() override
    {
        testsupport::deleteWindowsBut();
        delete collections::Form_VadeFarkiSecenekleri.data();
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
