// The check that every control shows whole: what it finds on a small window, and that it fails on a
// control it finds and on an exemption that finds nothing any more; what it finds of drop-downs and
// spin boxes in styles that leave their parts out or lay them over each other.
#include "foundation/forms/resize_kit.h"
#include "tests/support/control_parts.h"
#include "tests/support/layout_fit.h"
#include "tests/support/suite_styles.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionComplex>
#include <QTabWidget>

#include <functional>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using testsupport::PlacementFault;

// A main window of 400 × 300 below its menu bar: a tab control whose page ends above the status bar
// and a panel that paints its own background. The cases are the default style's numbers, whatever
// style the desktop gives.
class PlacementCheck : public ::testing::Test
{
protected:
    testsupport::ScopedSuiteStyle style{QStringLiteral("Fusion")};
    PlacementCheck()
    {
        window.menuBar()->addMenu(QStringLiteral("メニュー"));
        central = new QWidget(&window);
        window.setCentralWidget(central);
        window.statusBar()->showMessage(QStringLiteral("ヒント"));
        tabs = new QTabWidget(central);
        tabs->setGeometry(0, 0, 400, 200);
        page = new QWidget;
        page->setObjectName(QStringLiteral("TSpage"));
        tabs->addTab(page, QStringLiteral("頁"));
        panel = new QWidget(central);
        panel->setObjectName(QStringLiteral("Ppanel"));
        panel->setAutoFillBackground(true);
        panel->setGeometry(300, 210, 100, 40);
        foundation::resizeClientArea(&window, {400, 300});
        window.show();
        QCoreApplication::processEvents();
    }
    QPushButton* button(QWidget* parent, const QRect& r)
    {
        auto* b = new QPushButton(QStringLiteral("押す"), parent);
        b->setObjectName(QStringLiteral("Bpush"));
        b->setGeometry(r);
        b->show();
        return b;
    }
    QStringList found()
    {
        QStringList where;
        for (const PlacementFault& f : testsupport::controlsOutsideParents(&window))
            where << f.control + QLatin1Char(' ') + f.where + QLatin1Char(' ') + QString::number(f.by);
        return where;
    }

    QMainWindow window;
    QWidget* central = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* page = nullptr;
    QWidget* panel = nullptr;
};

TEST_F(PlacementCheck, FindsControlsUnderTheStatusBarPastAPageOrUnderAPanel)
{
    const int status = window.statusBar()->height();
    const struct
    {
        bool onPage;
        QRect at;
        QString found; // empty: whole
    } cases[] = {
        {false, {10, 300 - status - 30, 80, 30}, {}},
        {false, {10, 300 - status - 26, 80, 30}, QStringLiteral("Bpush under the status bar 4")},
        {true, {10, 10, 80, 30}, {}},
        {true, {10, page->height() - 20, 80, 30}, QStringLiteral("Bpush past TSpage's edge 10")},
        {false, {280, 210, 40, 30}, QStringLiteral("Bpush under Ppanel 20")},
    };
    for (const auto& c : cases) {
        QPushButton* b = button(c.onPage ? page : central, c.at);
        if (!c.onPage) b->stackUnder(panel);
        EXPECT_EQ(found(), c.found.isEmpty() ? QStringList() : QStringList{c.found}) << c.at.y();
        delete b;
    }
}

TEST_F(PlacementCheck, FailsOnAFaultNotExemptedAndOnAnExemptionThatFindsNothing)
{
    button(central, {10, 290, 80, 30});
    EXPECT_NONFATAL_FAILURE(testsupport::expectControlsInside(&window), "hidden: QMainWindow Bpush");
    testsupport::expectControlsInside(&window,
                                      {{"QMainWindow", "Bpush", "under the status bar", "on purpose"}});
    EXPECT_NONFATAL_FAILURE(testsupport::expectControlsInside(
                                &window, {{"QMainWindow", "Bpush", "under the status bar", "on purpose"},
                                          {"QMainWindow", {}, "under Ppanel", "nothing is under it"}}),
                            "exempted but whole: QMainWindow  under Ppanel");
}

// A style that draws a drop-down or a spin box as a bare field, as Adwaita draws the editable ones
// lower than its own height.
class BareFieldStyle : public QProxyStyle
{
public:
    BareFieldStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_ComboBox || control == CC_SpinBox)
            painter->fillRect(option->rect, option->palette.base());
        else
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

// A style that puts a drop-down's arrow past its edge, a spin box's lower button over its upper one
// and its upper one over the field.
class MisplacedPartsStyle : public QProxyStyle
{
public:
    MisplacedPartsStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        const QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control == CC_ComboBox && sub == SC_ComboBoxArrow) return r.translated(r.width() / 2, 0);
        if (control == CC_SpinBox && sub == SC_SpinBoxDown)
            return QProxyStyle::subControlRect(control, option, SC_SpinBoxUp, widget).translated(0, 2);
        if (control == CC_SpinBox && sub == SC_SpinBoxUp) return r.translated(-r.width() / 2, 0);
        return r;
    }
};

// The drop-downs and spin boxes of the design on a window: an editable drop-down of 90 × 22
// (CBedit), a drop-down list of that size (CBlist), an up-down pair of 18 × 24 beside the edit it
// steps (UDpair) and a spin box of 60 × 22 with a field (UDvalue).
struct PartsWindow
{
    explicit PartsWindow(int height = 22)
    {
        window.resize(320, 60);
        auto* edit = new QComboBox(&window);
        edit->setObjectName(QStringLiteral("CBedit"));
        edit->setEditable(true);
        edit->addItems({QStringLiteral("2026"), QStringLiteral("2025")});
        edit->setGeometry(10, 10, 90, height);
        auto* list = new QComboBox(&window);
        list->setObjectName(QStringLiteral("CBlist"));
        list->addItems({QStringLiteral("全資料"), QStringLiteral("図書")});
        list->setGeometry(110, 10, 90, height);
        auto* pair = new QSpinBox(&window);
        pair->setObjectName(QStringLiteral("UDpair"));
        pair->setRange(0, 1000);
        pair->setValue(100);
        pair->setGeometry(210, 10, 18, 24);
        auto* value = new QSpinBox(&window);
        value->setObjectName(QStringLiteral("UDvalue"));
        value->setRange(0, 1000);
        value->setValue(100);
        value->setGeometry(240, 10, 60, height);
        window.show();
        QCoreApplication::processEvents();
    }
    // The faults found, "control where" each, in order.
    std::string found()
    {
        QStringList where;
        for (const PlacementFault& f : testsupport::controlPartFaults(&window))
            where << f.control + QLatin1Char(' ') + f.where;
        where.sort();
        return where.join(QStringLiteral(", ")).toStdString();
    }

    QWidget window;
};

TEST(PartsCheck, FindsPartsAStyleLeavesOutOrLaysOverEachOther)
{
    const struct
    {
        const char* what;
        std::function<void()> setStyle;
        int height;
        QStringList found;
    } cases[] = {
        {"Fusion", [] { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }, 22, {}},
        {"a style that draws them as bare fields",
         [] { QApplication::setStyle(new BareFieldStyle); },
         22,
         {"CBedit its arrow not drawn", "CBedit its frame not drawn", "CBlist its arrow not drawn",
          "UDpair its down button not drawn", "UDpair its up button not drawn",
          "UDvalue its down button not drawn", "UDvalue its frame not drawn",
          "UDvalue its up button not drawn"}},
        {"a style that misplaces their parts",
         [] { QApplication::setStyle(new MisplacedPartsStyle); },
         22,
         {"CBedit its arrow outside it", "CBlist its arrow outside it", "UDpair its buttons over each other",
          "UDpair its up button outside it", "UDvalue its buttons over each other",
          "UDvalue its up button over its field"}},
        {"Fusion, the drop-downs and the spin box lower than their text",
         [] { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); },
         14,
         {"CBedit its field lower than its text", "CBlist its field lower than its text",
          "UDvalue its field lower than its text"}},
        // Adwaita draws an editable drop-down lower than 29 pixels and a spin box lower than 28 as a
        // bare field, and lays the buttons of a narrow one over each other, a plus over a faint minus.
        {"Adwaita",
         [] { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Adwaita"))); },
         22,
         {"CBedit its arrow not drawn", "CBedit its frame not drawn", "UDpair its buttons over each other",
          "UDpair its down button not drawn", "UDvalue its buttons over each other",
          "UDvalue its down button not drawn", "UDvalue its frame not drawn"}},
        {"the programs' style over Adwaita",
         [] { foundation::setSuiteStyle(QStringLiteral("Adwaita")); },
         22,
         {}},
        {"the programs' style over Adwaita, 24 high",
         [] { foundation::setSuiteStyle(QStringLiteral("Adwaita")); },
         24,
         {}},
        // At one and a half times the design's 22 pixels Adwaita-Dark draws the editable drop-down's
        // frame itself, 18 levels darker than its field.
        {"Adwaita-Dark, 33 high",
         [] { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Adwaita-Dark"))); },
         33,
         {"UDpair its buttons over each other", "UDpair its down button not drawn",
          "UDvalue its buttons over each other", "UDvalue its down button not drawn"}},
        {"the programs' style over Adwaita-Dark, 33 high",
         [] { foundation::setSuiteStyle(QStringLiteral("Adwaita-Dark")); },
         33,
         {}},
        {"the programs' style over Fusion",
         [] { foundation::setSuiteStyle(QStringLiteral("Fusion")); },
         22,
         {}},
        {"the programs' style over Windows",
         [] { foundation::setSuiteStyle(QStringLiteral("Windows")); },
         22,
         {}},
    };
    for (const auto& c : cases) {
        testsupport::ScopedSuiteStyle restored{foundation::suiteStyleKey()};
        c.setStyle();
        PartsWindow w(c.height);
        EXPECT_EQ(w.found(), c.found.join(QStringLiteral(", ")).toStdString()) << c.what;
    }
}

// Whether the programs' style draws the drop-down as the style under it does.
bool drawnAsTheRunningStyle(QComboBox* c)
{
    const auto* style = qobject_cast<const QProxyStyle*>(c->style());
    if (!style) return true;
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    o.currentText = c->currentText();
    o.subControls = QStyle::SC_All;
    const auto drawn = [&](const QStyle* by) {
        QImage image(c->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        by->drawComplexControl(QStyle::CC_ComboBox, &o, &painter, c);
        return image;
    };
    return drawn(style) == drawn(style->baseStyle());
}

// One rule for a frame that shows: the programs' style draws an editable drop-down from its parts
// exactly where the check finds the running style's own drawing without its frame, at the design's
// size and zoomed, in a light style and a dark one, enabled or not.
TEST(PartsCheck, TheProgramsStyleComposesADropDownWhereTheCheckFindsNoFrame)
{
    const struct
    {
        const char* style;
        int height;
        bool enabled;
        bool bare; // the running style draws the drop-down without its frame
    } cases[] = {
        {"Fusion", 22, true, false},       {"Adwaita", 22, true, true},
        {"Adwaita", 33, true, false},      {"Adwaita-Dark", 22, true, true},
        {"Adwaita-Dark", 33, true, false}, {"Adwaita-Dark", 33, false, false},
    };
    const QString frameLeftOut = QStringLiteral("CBedit its frame not drawn");
    for (const auto& c : cases) {
        const std::string what = std::string(c.style) + ", " + std::to_string(c.height) + " high" +
                                 (c.enabled ? "" : ", disabled");
        testsupport::ScopedSuiteStyle restored{foundation::suiteStyleKey()};
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(c.style)));
        {
            PartsWindow running(c.height);
            running.window.setEnabled(c.enabled);
            EXPECT_EQ(QString::fromStdString(running.found()).contains(frameLeftOut), c.bare) << what;
        }
        foundation::setSuiteStyle(QString::fromLatin1(c.style));
        PartsWindow suite(c.height);
        suite.window.setEnabled(c.enabled);
        auto* edit = suite.window.findChild<QComboBox*>(QStringLiteral("CBedit"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(!drawnAsTheRunningStyle(edit), c.bare) << what;
    }
}

} // namespace
