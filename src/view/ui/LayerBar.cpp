/*
 * Builds the layer row: for each of the seven layers a painted visibility button and a radio
 * button for the active layer, plus a button that opens the layer information. Clicks only emit
 * requests; the buttons change when the owner passes a new LayerState to setLayerState, which also
 * hides the inner layers when the board has none. setColours supplies the colours used for
 * painting and for the information window.
 */
#include "view/ui/LayerBar.h"

#include "view/ui/LayerInfo.h"

#include "base/Language.h"
#include "view/Texts.h"
#include "view/ui/Hint.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

namespace tracora {

namespace {
// The table is indexed by layer − 1, so layer numbers must be 1…7. It gives the object names, for
// example "RB_K1" and "SB_Sichtbar_K1" for layer 1.
const char *const kGermanLabels[] = {"K1", "B1", "K2", "B2", "I1", "I2", "U"};

}  // namespace

QString activeLayerButtonName(int layer) { return QStringLiteral("RB_") + QLatin1String(kGermanLabels[layer - 1]); }
QString visibilityButtonName(int layer) { return QStringLiteral("SB_Sichtbar_") + QLatin1String(kGermanLabels[layer - 1]); }

// A small button painted like the board: the layer label in the layer colour on the
// background colour, a diagonal in the contrast colour when the layer is hidden.
class LayerVisibilityButton : public QAbstractButton {
public:
    LayerVisibilityButton(int layer, QWidget *parent) : QAbstractButton(parent), layer_(layer)
    {
        setObjectName(visibilityButtonName(layer));
        setFixedSize(24, 18);
        setCursor(Qt::PointingHandCursor);
    }
    void setShown(bool v)
    {
        shown_ = v;
        update();
    }
    bool shown() const { return shown_; }
    void setColours(const ColorTable &c)
    {
        colours_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The rectangle is shrunk by one pixel so the frame drawn last lies inside the widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.fillRect(r, QColor(toQRgb(colours_[ColBackground])));
        p.setPen(QColor(toQRgb(colours_.layer(layer_))));
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(11);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, layerLabel(layer_));
        if (!shown_) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(toQRgb(colours_.inverseColour())), 1.5));
            // The hidden mark runs from bottom left to top right in the table's contrast colour.
            p.drawLine(r.bottomLeft(), r.topRight());
        }
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r);
    }

private:
    int layer_;
    bool shown_ = true;
    ColorTable colours_;
};

LayerBar::LayerBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("P_Lagen"));
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 0, 2, 0);
    lay->setSpacing(2);
    for (int layer = 1; layer <= 7; ++layer) {
        auto *vis = new LayerVisibilityButton(layer, this);
        setHint(vis, kHintLayerVisible);
        connect(vis, &QAbstractButton::clicked, this, [this, layer, vis] {
            if (layer == state_.activeLayer) return;  // the active layer is always shown
            // The button does not change itself: it asks for the opposite of what it shows and
            // waits for setLayerState.
            emit visibilityToggled(layer, !vis->shown());
        });
        auto *rb = new QRadioButton(this);
        rb->setObjectName(activeLayerButtonName(layer));
        setHint(rb, kHintLayerActive);
        connect(rb, &QRadioButton::toggled, this, [this, layer](bool on) {
            // toggled also fires for the radio that goes off, and setLayerState checks buttons
            // itself, so only a user's switch-on emits.
            if (on && !updating_) emit activeLayerChosen(layer);
        });
        visibility_[size_t(layer - 1)] = vis;
        active_[size_t(layer - 1)] = rb;
        lay->addWidget(vis);
        lay->addWidget(rb);
        lay->addSpacing(4);
    }
    // "?": the layer information in the current colours, made anew each time.
    auto *info = new QToolButton(this);
    info->setObjectName(QStringLiteral("SB_LayerInfo"));
    info->setText(QStringLiteral("?"));
    info->setAutoRaise(true);
    setHint(info, kLayerInfoHint);
    connect(info, &QToolButton::clicked, this, [this] {
        // A modal window is built on each click, so it shows the colours last passed to
        // setColours.
        TLayerInfo window(colours_, this->window());
        window.exec();
    });
    lay->addWidget(info);
    retranslate();
    setLayerState(state_);
}

void LayerBar::retranslate()
{
    for (int layer = 1; layer <= 7; ++layer) {
        active_[size_t(layer - 1)]->setText(layerLabel(layer));
        // The visibility buttons paint the label themselves, so repainting them picks up the new
        // text.
        visibility_[size_t(layer - 1)]->update();
    }
}

void LayerBar::setLayerState(const LayerState &s)
{
    state_ = s;
    // updating_ keeps the setChecked calls below from reporting an active-layer choice.
    updating_ = true;
    for (int layer = 1; layer <= 7; ++layer) {
        // The inner layers I1 and I2 exist only with s.innerLayers; the other layers always show.
        const bool exists = !(layer == I1 || layer == I2) || s.innerLayers;
        visibility_[size_t(layer - 1)]->setVisible(exists);
        active_[size_t(layer - 1)]->setVisible(exists);
        visibility_[size_t(layer - 1)]->setShown(s.isVisible(layer));
        active_[size_t(layer - 1)]->setChecked(layer == s.activeLayer);
    }
    updating_ = false;
}

void LayerBar::setColours(const ColorTable &c)
{
    colours_ = c;
    for (auto *b : visibility_) b->setColours(c);
}

}  // namespace tracora
