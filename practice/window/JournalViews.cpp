#include "practice/window/JournalViews.h"

#include "practice/trainer/Task.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace practice {

namespace {

int percent(const JournalCell &cell)
{
    return cell.tried > 0 ? int(std::lround(100.0 * cell.right / cell.tried)) : 0;
}

QString cellText(const JournalCell &cell)
{
    return cell.tried > 0 ? QStringLiteral("%1 % (%2)").arg(percent(cell)).arg(cell.tried) : QString();
}

QString minutesText(double seconds)
{
    return QString::number(std::lround(seconds / 60.0));
}

// A header is broken into lines of a few words, so that a kind's long title
// does not widen its column of short figures.
QString wrapped(const QString &text, int width = 22)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

// A name or kind from a log is whatever was typed or written there: cut short
// so that it cannot widen the window (the whole of it is the tool tip).
QString shortened(const QString &text, int limit)
{
    const QString oneLine = text.simplified();
    return oneLine.size() > limit ? oneLine.left(limit - 1) + QChar(0x2026) : oneLine;
}

QString columnTitle(const ClassTable::Column &column)
{
    return QStringLiteral("%1\n(%2)").arg(wrapped(shortened(kindTitle(column.kind), 80)),
                                          shortened(levelTitle(column.level), 20));
}

} // namespace

QColor shareColour(double share)
{
    // Light tones, so black text stays readable on every one.
    const double t = std::clamp(share, 0.0, 1.0);
    const QColor red(0xf4, 0xa6, 0xa6), yellow(0xf7, 0xe3, 0x8f), green(0xa8, 0xdc, 0xa8);
    const QColor &a = t < 0.5 ? red : yellow;
    const QColor &b = t < 0.5 ? yellow : green;
    const double u = t < 0.5 ? t * 2 : (t - 0.5) * 2;
    return QColor(int(a.red() + (b.red() - a.red()) * u + 0.5), int(a.green() + (b.green() - a.green()) * u + 0.5),
                  int(a.blue() + (b.blue() - a.blue()) * u + 0.5));
}

void ClassTableModel::setTable(const ClassTable &table)
{
    beginResetModel();
    m_table = table;
    m_order.clear();
    for (int i = 0; i < m_table.pupils.size(); ++i)
        m_order << i;
    endResetModel();
}

int ClassTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_table.pupils.isEmpty() ? 0 : int(m_order.size()) + 1;
}

int ClassTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FirstKindColumn + int(m_table.columns.size()) + 2;
}

JournalCell ClassTableModel::cellAt(int pupil, int column) const
{
    const int kind = column - FirstKindColumn;
    const bool total = kind == int(m_table.columns.size());
    if (pupil < 0)
        return total ? m_table.total : m_table.columns[kind].total;
    return total ? m_table.pupils[pupil].total : m_table.cell(pupil, kind);
}

QVariant ClassTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return value(isTotalsRow(index.row()) ? -1 : m_order[index.row()], index.column(), role);
}

QVariant ClassTableModel::value(int pupilIndex, int column, int role) const
{
    const int kinds = int(m_table.columns.size());
    const bool totals = pupilIndex < 0;
    if (role == PupilKeyRole)
        return totals ? QVariant() : QVariant(m_table.pupils[pupilIndex].key);
    if (column == ClassColumn || column == PupilColumn) {
        if (role == Qt::FontRole && totals) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if (role != Qt::DisplayRole && role != SortRole && role != Qt::ToolTipRole)
            return {};
        if (totals)
            return column == PupilColumn ? QStringLiteral("Все ученики") : QString();
        const ClassTable::Pupil &pupil = m_table.pupils[pupilIndex];
        const QString text = column == ClassColumn ? pupil.pupilClass
                                                   : (pupil.name.isEmpty() ? QStringLiteral("(без имени)") : pupil.name);
        if (role == SortRole)
            return pupilKey(text);
        return role == Qt::ToolTipRole ? text : shortened(text, column == ClassColumn ? 12 : 40);
    }
    if (column == FirstKindColumn + kinds + 1) {
        const double seconds = totals ? m_table.total.seconds : m_table.pupils[pupilIndex].total.seconds;
        if (role == Qt::DisplayRole)
            return minutesText(seconds);
        if (role == SortRole)
            return seconds;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    const JournalCell cell = cellAt(pupilIndex, column);
    switch (role) {
    case Qt::DisplayRole:
        return cellText(cell);
    case SortRole:
        // Pupils without tasks of the kind sort below those with any.
        return cell.tried > 0 ? cell.share() * 1e6 + cell.tried : -1.0;
    case Qt::BackgroundRole:
        return cell.tried > 0 ? QVariant(shareColour(cell.share())) : QVariant();
    case Qt::ForegroundRole:
        return cell.tried > 0 ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        if (cell.tried == 0)
            return QStringLiteral("Нет заданий");
        return QStringLiteral("Верно %1 из %2; попыток %3; время %4 мин")
            .arg(cell.right).arg(cell.tried).arg(cell.attempts).arg(minutesText(cell.seconds));
    default:
        return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int kinds = int(m_table.columns.size());
    if (section == ClassColumn)
        return QStringLiteral("Класс");
    if (section == PupilColumn)
        return QStringLiteral("Ученик");
    if (section < FirstKindColumn + kinds)
        return columnTitle(m_table.columns[section - FirstKindColumn]);
    return section == FirstKindColumn + kinds ? QStringLiteral("Всего") : QStringLiteral("Время,\nмин");
}

void ClassTableModel::sort(int column, Qt::SortOrder order)
{
    if (m_table.pupils.isEmpty() || column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged();
    QList<QVariant> keys;
    for (int pupil = 0; pupil < m_table.pupils.size(); ++pupil)
        keys << value(pupil, column, SortRole);
    const bool text = keys.first().typeId() == QMetaType::QString;
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        const QVariant &x = order == Qt::AscendingOrder ? keys[a] : keys[b];
        const QVariant &y = order == Qt::AscendingOrder ? keys[b] : keys[a];
        return text ? x.toString() < y.toString() : x.toDouble() < y.toDouble();
    });
    emit layoutChanged();
}

ProgressChart::ProgressChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("journalProgressChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ProgressChart::setPoints(const QList<ProgressPoint> &points, bool byWeek)
{
    m_points = points;
    m_byWeek = byWeek;
    update();
}

QSize ProgressChart::sizeHint() const { return {520, 220}; }
QSize ProgressChart::minimumSizeHint() const { return {240, 140}; }

void ProgressChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    // Room at the right for half the last date, which is centred on its point.
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("00.00")) + 6;
    const QRect area = rect().adjusted(metrics.horizontalAdvance(QStringLiteral("100 %")) + 12, line / 2 + 4,
                                       -std::max(12, labelWidth / 2 + 2), -2 * line - 6);
    if (m_points.isEmpty() || area.width() < 20 || area.height() < 20) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Нет ответов за этот период"));
        return;
    }
    // The scale: 0, 50 and 100 %.
    painter.setPen(palette().color(QPalette::Mid));
    for (int p : {0, 50, 100}) {
        const int y = area.bottom() - area.height() * p / 100;
        painter.drawLine(area.left(), y, area.right(), y);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, y - line / 2, area.left() - 6, line), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1 %").arg(p));
        painter.setPen(palette().color(QPalette::Mid));
    }
    const int n = int(m_points.size());
    auto xOf = [&](int i) { return n == 1 ? area.center().x() : area.left() + area.width() * i / (n - 1); };
    auto yOf = [&](const ProgressPoint &p) {
        return area.bottom() - int(area.height() * double(p.right) / std::max(p.tried, 1) + 0.5);
    };
    QPainterPath path;
    for (int i = 0; i < n; ++i) {
        const QPointF point(xOf(i), yOf(m_points[i]));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // Each point in the colour of its share, its date below when there is room.
    const int every = std::max(1, labelWidth * n / std::max(area.width(), 1) + 1);
    for (int i = 0; i < n; ++i) {
        const ProgressPoint &p = m_points[i];
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.setBrush(shareColour(double(p.right) / std::max(p.tried, 1)));
        painter.drawEllipse(QPointF(xOf(i), yOf(p)), 4, 4);
        if (i % every == 0) {
            const QString label = p.day.toString(QStringLiteral("dd.MM"));
            painter.drawText(QRect(xOf(i) - labelWidth / 2, area.bottom() + 4, labelWidth, line), Qt::AlignCenter, label);
        }
    }
    painter.drawText(QRect(area.left(), area.bottom() + line + 4, area.width(), line), Qt::AlignCenter,
                     m_byWeek ? QStringLiteral("доля верных ответов по неделям (дата — понедельник)")
                              : QStringLiteral("доля верных ответов по дням"));
}

QString selectedCellsText(const QTableView *view)
{
    const QModelIndexList selected = view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return {};
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const QModelIndex &index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column) {
            const QModelIndex index = view->model()->index(row, column);
            QString text = view->selectionModel()->isSelected(index) ? index.data().toString() : QString();
            // A tab or line break inside would split the cell when pasted.
            text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            cells << text;
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void enableCellCopy(QTableView *view)
{
    auto *copy = new QShortcut(QKeySequence::Copy, view, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(copy, &QShortcut::activated, view,
                     [view] { QApplication::clipboard()->setText(selectedCellsText(view)); });
}

QString classTableHtml(const ClassTable &table, const QString &title)
{
    auto escaped = [](const QString &text) { return text.toHtmlEscaped(); };
    QString html = QStringLiteral("<html><body><h3>%1</h3><table border='1' cellspacing='0' cellpadding='3'><tr>"
                                  "<th>Класс</th><th>Ученик</th>")
                       .arg(escaped(title));
    for (const ClassTable::Column &column : table.columns)
        html += QStringLiteral("<th>%1<br>(%2)</th>").arg(escaped(kindTitle(column.kind)), escaped(levelTitle(column.level)));
    html += QStringLiteral("<th>Всего</th><th>Время, мин</th></tr>");
    auto cell = [&](const JournalCell &c) {
        return c.tried > 0 ? QStringLiteral("<td align='center' bgcolor='%1'>%2</td>")
                                 .arg(shareColour(c.share()).name(), cellText(c))
                           : QStringLiteral("<td></td>");
    };
    for (int p = 0; p < table.pupils.size(); ++p) {
        const ClassTable::Pupil &pupil = table.pupils[p];
        html += QStringLiteral("<tr><td>%1</td><td>%2</td>").arg(escaped(pupil.pupilClass), escaped(pupil.name));
        for (int c = 0; c < table.columns.size(); ++c)
            html += cell(table.cell(p, c));
        html += cell(pupil.total) + QStringLiteral("<td align='right'>%1</td></tr>").arg(minutesText(pupil.total.seconds));
    }
    html += QStringLiteral("<tr><td></td><td><b>Все ученики</b></td>");
    for (const ClassTable::Column &column : table.columns)
        html += cell(column.total);
    html += cell(table.total) + QStringLiteral("<td align='right'>%1</td></tr></table></body></html>")
                                    .arg(minutesText(table.total.seconds));
    return html;
}

} // namespace practice
