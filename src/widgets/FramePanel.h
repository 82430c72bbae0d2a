#pragma once
// A rounded, coloured panel with a caption: the frame of the main window's screens
// and of the program's dialogs. Check boxes and option buttons on it take its body
// colour as their background.
#include <QColor>
#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace kv {

class FramePanel : public QFrame {
    Q_OBJECT
public:
    // How the panel holds its controls and where its caption stands.
    enum Style {
        Placed, // the caller places the controls; the caption is drawn in bold on the body
        Banded, // the caption sits on a coloured band, the controls go in Body() below it
    };

    // The body colour the program gives its panels.
    static QColor DefaultBodyColour() { return QColor(250, 250, 246); }

    // The body starts in the window colour until SetBodyColour.
    explicit FramePanel(const QString& caption = QString(), QWidget* parent = nullptr, Style style = Placed);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The band's label, for its font; null on a placed panel.
    QLabel* CaptionLabel() const { return captionLabel_; }
    // Minimum height of the caption band in pixels; a placed panel has no band.
    void SetCaptionHeight(int px);

    QColor BodyColour() const { return body_; }
    // The check boxes and option buttons on the panel take the colour too.
    void SetBodyColour(const QColor& c);
    // Gives any other child the body colour as its background (window and button colours).
    void TakeBodyColour(QWidget* child) const;

    // Where a banded panel's controls go; null on a placed panel.
    QVBoxLayout* Body() const { return bodyLayout_; }

    // Where a placed panel draws its caption, and the font it draws it in.
    QRect PlacedCaptionRect() const;
    QFont PlacedCaptionFont() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    QColor body_;
    QLabel* captionLabel_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
};

} // namespace kv
