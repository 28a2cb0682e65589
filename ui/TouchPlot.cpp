/*
 * Draws a velocity table as a curve in a small framed box, over a dashed diagonal where output
 * would equal input; setTouch rebuilds the table from a touch and asks for a repaint.
 */
#include "ui/TouchPlot.h"

#include <QPainter>
#include <QPainterPath>

TouchPlot::TouchPlot(QWidget *parent)
    : QWidget(parent)
    , m_table(kal::instrument::velocityTable({}))
{
    setMinimumSize(72, 54);
}

void TouchPlot::setTouch(const kal::instrument::Touch &touch)
{
    m_table = kal::instrument::velocityTable(touch);
    update();
}

void TouchPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.fillRect(area, palette().base());
    painter.setPen(QPen(palette().mid().color(), 1, Qt::DashLine));
    painter.drawLine(area.bottomLeft(), area.topRight());
    painter.setPen(palette().mid().color());
    painter.drawRect(area);
    QPainterPath curve;
    // Velocity 0 is left out, so the curve starts at 1. Each point puts v across and the table's
    // value upward, both scaled over 0..127, so v = 127 lands on the right edge.
    for (int v = 1; v < 128; ++v) {
        const QPointF point(area.left() + area.width() * v / 127.0,
                            area.bottom() - area.height() * m_table[size_t(v)] / 127.0);
        if (v == 1)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    painter.setPen(QPen(palette().highlight().color(), 2));
    painter.drawPath(curve);
}
