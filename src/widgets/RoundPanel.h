#pragma once
// A rounded, coloured panel with a caption band on top, the frame that holds the
// controls of the program's small dialogs.
#include <QColor>
#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace kv {

class RoundPanel : public QFrame {
    Q_OBJECT
public:
    // The body colour every dialog panel takes.
    static QColor DefaultBodyColour() { return QColor(250, 250, 246); }

    explicit RoundPanel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    QLabel* captionLabel() const { return caption_; }
    // Minimum height of the caption band in pixels.
    void setHeaderHeight(int px);

    QColor bodyColour() const { return body_; }
    // Also the background of the panel's check boxes and option buttons.
    void setBodyColour(const QColor& c);

    // Where the panel's controls go.
    QVBoxLayout* body() const { return bodyLayout_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* caption_;
    QVBoxLayout* bodyLayout_;
    QColor body_;
};

} // namespace kv
