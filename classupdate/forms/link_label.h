#pragma once
// A label that acts as a link: underlined, a hand cursor, and clicked() on a left-button release.
#include <QLabel>

namespace classupdate {

class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace classupdate
