#pragma once
// The contrast check over a program's walk: every form of the program (the pages of the tab
// controls named too), and every dialog and panel the program's dialog walk opens, its texts read
// with the focus and without, and in a dark style no light ground standing out.
#include "tests/support/contrast.h"
#include "tests/support/dialog_walk.h"

#include <QTabWidget>

namespace testsupport {

using DialogWalk = void (*)(SampleWindows&, const DialogVisitor&);

inline void expectReadableThroughout(SampleWindows& fixture, DialogWalk walk,
                                     const QList<QTabWidget*>& tabs = {},
                                     const QList<PaintedBehind>& painted = {})
{
    QList<HardToRead> found;
    const DialogVisitor check = [&](QWidget* w) {
        found << textsHardToRead(w, painted) << lightGrounds(w, painted);
    };
    for (QTabWidget* pages : tabs)
        visitPages(fixture, pages, fixture.forms.first(), check);
    fixture.forEachFormShown(check);
    walk(fixture, check);
    expectReadable(found);
}

} // namespace testsupport
