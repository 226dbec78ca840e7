#include "practice/window/ShareChart.h"

#include "practice/window/JournalViews.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace practice {

namespace {

constexpr int margin = 8;
constexpr int spacing = 6;

} // namespace

ShareChart::ShareChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shareChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ShareChart::setBars(const QList<Bar> &bars)
{
    m_bars = bars;
    // What a screen reader says for the picture: each bar as a line of text.
    QStringList lines;
    for (const Bar &bar : bars)
        lines << QStringLiteral("%1: %2 % верных из %3")
                     .arg(bar.label)
                     .arg(bar.tried > 0 ? qRound(100.0 * bar.right / bar.tried) : 0)
                     .arg(bar.tried);
    setAccessibleName(QStringLiteral("Доля верных ответов по видам заданий"));
    setAccessibleDescription(lines.isEmpty() ? QStringLiteral("В журнале пока нет ответов") : lines.join(QLatin1Char('\n')));
    updateGeometry();
    update();
}

int ShareChart::heightForBars(qsizetype count) const
{
    const int row = fontMetrics().height() + spacing;
    return 2 * margin + row * int(std::max<qsizetype>(count, 1));
}

QSize ShareChart::sizeHint() const
{
    return {480, heightForBars(m_bars.size())};
}

QSize ShareChart::minimumSizeHint() const
{
    return {240, sizeHint().height()};
}

void ShareChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    if (m_bars.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("В журнале пока нет ответов"));
        return;
    }
    // Labels take up to half the width; the rest is the 0–100 % scale.
    int labelWidth = 0;
    for (const Bar &bar : m_bars)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(bar.label) + 2);
    labelWidth = std::min(labelWidth, area.width() * 3 / 5);
    const QString widest = QStringLiteral("100 % из 0000");
    const int valueWidth = metrics.horizontalAdvance(widest);
    const int scaleLeft = area.left() + labelWidth + spacing;
    const int scaleWidth = std::max(area.right() - valueWidth - spacing - scaleLeft, 10);
    const int rowHeight = metrics.height() + spacing;

    int y = area.top();
    for (const Bar &bar : m_bars) {
        const QRect labelRect(area.left(), y, labelWidth, metrics.height());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(bar.label, Qt::ElideRight, labelWidth));
        const double share = bar.tried > 0 ? double(bar.right) / bar.tried : 0.0;
        const QRect track(scaleLeft, y + 2, scaleWidth, metrics.height() - 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::AlternateBase));
        painter.drawRect(track);
        // Coloured by its share, as the journal's table is; the outline keeps light tones visible.
        painter.setBrush(shareColour(share));
        painter.setPen(shareColour(share).darker(160));
        painter.drawRect(QRect(track.left(), track.top(), int(track.width() * share + 0.5), track.height()));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(track.right() + spacing, y, valueWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1 % из %2").arg(int(share * 100 + 0.5)).arg(bar.tried));
        y += rowHeight;
    }
}

} // namespace practice
