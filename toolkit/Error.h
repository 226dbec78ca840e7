#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <utility>

// The one kind of error the program raises: it carries the text the error
// dialog shows. Handlers never catch it; the handler runner does.
class Error : public std::exception
{
public:
    explicit Error(QString message)
        : m_message(std::move(message)), m_what(m_message.toUtf8())
    {
    }

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};
