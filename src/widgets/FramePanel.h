#pragma once
// A rounded panel with a caption along its top edge and a body colour; check boxes
// and option buttons placed on it take the body colour as their background.
#include <QColor>
#include <QFrame>

namespace kv {

class FramePanel : public QFrame {
    Q_OBJECT
public:
    explicit FramePanel(const QString& caption = QString(), QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor BodyColour() const { return body_; }
    void SetBodyColour(const QColor& c);
    // Gives a child the panel's body colour as its background.
    void TakeBodyColour(QWidget* child) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    QColor body_;
};

} // namespace kv
