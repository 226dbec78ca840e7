#include "practice/teacher/QuizExport.h"

#include "practice/engine/Solver.h"
#include "practice/render/HtmlRenderer.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <exception>

namespace practice {

namespace {

// Digits a double holds exactly, so that Moodle's numerical marking is exact.
bool isPlainDecimalInteger(const Task &task)
{
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,15}$"));
    return task.answerBase == 10 && integer.match(task.answer).hasMatch();
}

bool hasLetters(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

QString questionHtml(const QString &text)
{
    return QStringLiteral("<p>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
        + QStringLiteral("</p>");
}

// In a short answer "*" is a wildcard; a literal one is written "\*".
QString shortAnswerText(const QString &answer)
{
    QString text = answer;
    return text.replace(QLatin1Char('*'), QStringLiteral("\\*"));
}

void writeText(QXmlStreamWriter &xml, const QString &element, const QString &text, const QString &format = {})
{
    xml.writeStartElement(element);
    if (!format.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), format);
    xml.writeTextElement(QStringLiteral("text"), text);
    xml.writeEndElement();
}

} // namespace

QList<QuizQuestion> quizQuestions(const VariantSet &set)
{
    QList<QuizQuestion> questions;
    for (const Variant &variant : set.variants) {
        int number = 0;
        for (const Task &task : variant.tasks) {
            ++number;
            QuizQuestion question;
            question.category = QStringLiteral("Варианты, серия %1/Вариант %2")
                                    .arg(set.settings.seed)
                                    .arg(variant.number, 3, 10, QLatin1Char('0'));
            question.name = QStringLiteral("Вариант %1, задание %2").arg(variant.number).arg(number);
            question.text = task.text;
            question.numerical = isPlainDecimalInteger(task);
            question.answers = question.numerical ? QStringList{task.answer} : acceptedAnswers(task);
            if (question.answers.isEmpty())
                question.answers = QStringList{task.answer};
            // Case matters only when the marking tells the two cases apart.
            question.caseSensitive = hasLetters(task.answer) && !isRightAnswer(task, task.answer.toLower());
            if (set.settings.withWorking && !task.solve.isEmpty()) {
                try {
                    question.feedback = renderHtml(solve(task.solve));
                } catch (const std::exception &) {
                    // The answer alone still marks the question.
                }
            }
            questions.append(question);
        }
    }
    return questions;
}

QByteArray moodleXml(const VariantSet &set)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    QString category;
    for (const QuizQuestion &question : quizQuestions(set)) {
        if (question.category != category) {
            category = question.category;
            xml.writeStartElement(QStringLiteral("question"));
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
            writeText(xml, QStringLiteral("category"), QStringLiteral("$course$/top/") + category);
            xml.writeEndElement();
        }
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"),
                           question.numerical ? QStringLiteral("numerical") : QStringLiteral("shortanswer"));
        writeText(xml, QStringLiteral("name"), question.name);
        writeText(xml, QStringLiteral("questiontext"), questionHtml(question.text), QStringLiteral("html"));
        writeText(xml, QStringLiteral("generalfeedback"), question.feedback, QStringLiteral("html"));
        xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        if (!question.numerical)
            xml.writeTextElement(QStringLiteral("usecase"), question.caseSensitive ? QStringLiteral("1") : QStringLiteral("0"));
        for (const QString &answer : question.answers) {
            xml.writeStartElement(QStringLiteral("answer"));
            xml.writeAttribute(QStringLiteral("fraction"), QStringLiteral("100"));
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("moodle_auto_format"));
            xml.writeTextElement(QStringLiteral("text"), question.numerical ? answer : shortAnswerText(answer));
            writeText(xml, QStringLiteral("feedback"), QString(), QStringLiteral("html"));
            if (question.numerical)
                xml.writeTextElement(QStringLiteral("tolerance"), QStringLiteral("0"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QString giftEscaped(const QString &text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': case '~': case '=': case '#': case '{': case '}': case ':':
            result += QLatin1Char('\\');
            result += c;
            break;
        case '\n':
            // A blank line would end the question.
            result += QStringLiteral("\\n");
            break;
        case '\r':
            break;
        default:
            result += c;
        }
    }
    return result;
}

QByteArray gift(const VariantSet &set)
{
    QString out;
    QString category;
    for (const QuizQuestion &question : quizQuestions(set)) {
        if (question.category != category) {
            category = question.category;
            out += QStringLiteral("$CATEGORY: $course$/top/") + category + QStringLiteral("\n\n");
        }
        out += QStringLiteral("::") + giftEscaped(question.name) + QStringLiteral("::[html]")
            + giftEscaped(questionHtml(question.text)) + QStringLiteral(" {");
        if (question.numerical) {
            out += QStringLiteral("#") + giftEscaped(question.answers.constFirst());
        } else {
            for (const QString &answer : question.answers)
                out += QStringLiteral("=") + giftEscaped(answer) + QLatin1Char(' ');
        }
        if (!question.feedback.isEmpty())
            out += QStringLiteral("####") + giftEscaped(question.feedback);
        out += QStringLiteral("}\n\n");
    }
    return out.toUtf8();
}

} // namespace practice
