#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace practice {

// Horizontal bars: the share of right answers per kind of task.
class ShareChart : public QWidget
{
    Q_OBJECT

public:
    struct Bar
    {
        QString label;
        int tried = 0;
        int right = 0;
    };

    explicit ShareChart(QWidget *parent = nullptr);

    void setBars(const QList<Bar> &bars);
    const QList<Bar> &bars() const { return m_bars; }

    // The height that shows count bars.
    int heightForBars(qsizetype count) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Bar> m_bars;
};

} // namespace practice
