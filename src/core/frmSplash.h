#pragma once
// The shaped splash window with its progress bar, shown while the main window loads.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace kv {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(bool smallFonts, QWidget* parent = nullptr);

    void Step();                             // advances the bar by one
    void SetCaption(const QString& caption); // the text drawn on the bar
    QString Caption() const;
    int Value() const;

    QLabel* Label1() const { return label1_; }
    QProgressBar* ccrpPB() const { return bar_; }

    // The artwork; its top-left pixel's colour is the see-through key.
    static QPixmap Artwork();

private:
    QLabel* label1_;
    QProgressBar* bar_;
};

} // namespace kv
