#pragma once

// What the window suites share: controls found by object name, a combo box's
// item chosen by its data, a modal dialog answered once it opens.

#include <QApplication>
#include <QComboBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace practice::testing {

// How long a test waits for a working before calling it hung: the sanitizer
// build on a loaded machine is many times slower than a normal run.
constexpr int kHangLimit = 120000;

template <typename T>
T *child(QObject *root, const QString &name)
{
    T *widget = root->findChild<T *>(name);
    if (!widget)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return widget;
}

inline void choose(QComboBox *combo, const QString &value)
{
    const int index = combo->findData(value);
    if (index < 0)
        qFatal("%s has no item %s", qPrintable(combo->objectName()), qPrintable(value));
    combo->setCurrentIndex(index);
}

// Runs check when the next modal dialog opens, so that exec() returns.
inline void whenModal(std::function<void(QWidget *)> check)
{
    QTimer::singleShot(0, [check] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return whenModal(check);
        check(modal);
    });
}

} // namespace practice::testing
