#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QLabel>

namespace tracora {

// A clickable colour field.
class ColorSwatch : public QAbstractButton {
public:
    explicit ColorSwatch(QWidget *parent);
    void setColor(const QColor &c);
    QColor color() const { return color_; }
    QSize sizeHint() const override { return {56, 20}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor color_;
};

// A label that shortens a long path in its middle to fit its width; the full path is its tool tip.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget *parent);
    void setFullText(const QString &text);
    const QString &fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void updateText();
    QString full_;
};

}  // namespace tracora
