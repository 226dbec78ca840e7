#pragma once

#include <QString>

#include <stdexcept>

namespace practice {

// Bad input, with the message a pupil reads and the argument that caused it
// (an index into the arguments given to solve(), -1 when no single one).
class InputError : public std::runtime_error
{
public:
    explicit InputError(const QString &message, int argument = -1)
        : std::runtime_error(message.toStdString()), m_message(message), m_argument(argument)
    {
    }

    QString message() const { return m_message; }
    int argument() const { return m_argument; }

private:
    QString m_message;
    int m_argument;
};

} // namespace practice
