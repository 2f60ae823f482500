#pragma once
// What the walks over a program's dialogs and panels share: each dialog or panel is opened as its
// program opens it (never modally), handed to a visitor while it is shown, and closed again.
#include "tests/support/sample_windows.h"

#include <QTabWidget>
#include <QWidget>

#include <functional>

namespace testsupport {

using DialogVisitor = std::function<void(QWidget*)>;

// The program's form of that class, made by its factory.
template <typename T> T* formOf(SampleWindows& fixture)
{
    for (QWidget* w : std::as_const(fixture.forms))
        if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

// A dialog or panel the program has just shown, visited once the events of its showing ran.
inline void visitNow(SampleWindows& fixture, QWidget* w, const DialogVisitor& visit)
{
    if (!w) {
        ADD_FAILURE() << "no such dialog or panel";
        return;
    }
    fixture.settle();
    visit(w);
}

// A panel or dialog that the program shows at a moment a walk does not reach by itself (a state
// the sample tree does not hold): shown for the visit, then hidden again as it was.
inline void visitShown(SampleWindows& fixture, QWidget* w, const DialogVisitor& visit)
{
    const bool hidden = w && w->isHidden();
    if (hidden) {
        w->show();
        w->raise();
    }
    visitNow(fixture, w, visit);
    if (hidden) w->hide();
    fixture.settle();
}

// Every page of a tab control in turn, from the last, each visited as `root` shows it once every
// page was shown (a page never shown is not laid out yet).
inline void visitPages(SampleWindows& fixture, QTabWidget* pages, QWidget* root, const DialogVisitor& visit)
{
    if (!pages) {
        ADD_FAILURE() << "no such tab control";
        return;
    }
    const int current = pages->currentIndex();
    for (int i = pages->count() - 1; i >= 0; --i) {
        pages->setCurrentIndex(i);
        fixture.settle();
    }
    for (int i = pages->count() - 1; i >= 0; --i) {
        pages->setCurrentIndex(i);
        fixture.settle();
        visit(root);
    }
    pages->setCurrentIndex(current);
    fixture.settle();
}

} // namespace testsupport
