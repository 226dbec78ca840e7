#pragma once

#include "practice/trainer/Journal.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;

namespace practice {

class ShareChart;

// «Журнал»: per pupil and kind, answers given and the share right, read
// from every log file in the results folder.
class JournalPage : public QWidget
{
    Q_OBJECT

public:
    explicit JournalPage(const QString &logFolder, QWidget *parent = nullptr);

    void setLogFolder(const QString &folder);
    // Reads the folder again.
    void refresh();

    enum Column { PupilColumn, KindColumn, TriedColumn, RightColumn, ShareColumn };

private:
    void showRows();

    QString m_folder;
    QList<JournalRow> m_rows;
    QComboBox *m_pupil;
    QLabel *m_folderLabel;
    QStandardItemModel *m_model;
    QTableView *m_table;
    ShareChart *m_chart;
};

} // namespace practice
