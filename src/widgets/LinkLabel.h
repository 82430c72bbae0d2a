#pragma once
// A label that acts as a link: blue, underlined, a hand pointer, and a click signal.
#include <QLabel>

namespace kv {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace kv
