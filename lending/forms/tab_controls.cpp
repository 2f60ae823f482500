/*
 * Gives a line edit an Enter handler and a page a column of four scroll links. Both keep the
 * caller's handlers, so whatever those capture has to live as long as the edit or the page.
 */
#include "lending/forms/tab_controls.h"

#include "foundation/forms/placement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace lending {

namespace {

// Enter in an edit runs its handler.
class EnterKey : public QObject
{
public:
    EnterKey(QLineEdit* edit, std::function<void()> handler) : QObject(edit), m_handler(std::move(handler))
    {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter both count. Returning true consumes the key, so the edit
        // itself does not emit returnPressed.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        m_handler();
        return true;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void watchEnterKey(QLineEdit* edit, std::function<void()> handler)
{
    // The edit is the parent and deletes the filter, so no pointer is kept.
    new EnterKey(edit, std::move(handler));
}

void addScrollLabels(QWidget* page, int x, int y, const std::array<std::function<void()>, 4>& handlers,
                     const QString& stem)
{
    const QString captions[] = {QStringLiteral("＝"), QStringLiteral("▲"), QStringLiteral("▼"),
                                QStringLiteral("＝")};
    const QString names[] = {QStringLiteral("Top"), QStringLiteral("Up"), QStringLiteral("Dwn"),
                             QStringLiteral("Btm")};
    const QString hints[] = {
        QStringLiteral("リストの先頭に移動します。"), QStringLiteral("1ページスクロールします。"),
        QStringLiteral("1ページスクロールします。"), QStringLiteral("リストの最後に移動します。")};
    // The links are 26 apart: y = 100 gives 100, 126, 152 and 178. The handlers follow the order
    // top, page up, page down, bottom.
    for (int i = 0; i < 4; ++i) {
        auto* l = foundation::place(
            new QLabel(QStringLiteral("<a href=\"#\">") + captions[i] + QStringLiteral("</a>"), page), x,
            y + i * 26, 24, 22, stem + names[i]);
        l->setToolTip(hints[i]);
        QObject::connect(l, &QLabel::linkActivated, page, handlers[i]);
    }
}

} // namespace lending
